#pragma once
// The district forum: its website at "/forum/" (boards with their threads, a page per thread
// at "/forum/thread/<id>.html") and its login endpoint "/DZ7.2/SelectMessage/Login.ashx".
//
// Login: POST (body "{}", the request layer's headers) or GET with "sig", "app_key",
// "method=login", then "username" and "userpassword" twice: first the app's fixed forum
// account (SampleSiteOptions), then the user's, and "deviceid". Success answers the envelope
// with "datas" {"username", "uid"}; a wrong fixed account, unknown user, wrong password or
// missing device id answers error 1 with a message and no "datas" object.

#include <memory>

namespace devserver {

class Server;
class SampleSite;

void registerForumSite(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
