#pragma once
// The district server's pages shown in the app's web views: articles (news items and the items
// of the public lists: service hall, investment, policies, opinions) at
// "/qeltAPI/Article/<id>.html", book introductions at "/qeltAPI/Books/<id>.html" and the
// district overview under "/qeltAPI/Account/". An unknown page answers 404 with a page that
// says so.

#include <memory>

namespace devserver {

class Server;
class SampleSite;

void registerDistrictPages(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
