#pragma once
// The district query endpoints "/qeltAPI/SelectMessage/<name>.ashx", as POST (the request
// layer) and GET (the screens' paging reads, the job detail), and the mailbox
// "/qeltAPI/Add/submitmailbox.ashx". Every answer is the envelope (Envelope.h); a request that
// fails the checks of DistrictQuery.h, names an unknown list, or pages out of range answers
// error 1 with a message.
//
// Each list pages in the convention of the screen that reads it (Paging.h):
//   page index  Publiclist (服务大厅, 视频, 意见征集), photonext, searchnews, InfoList,
//               NewspaperList, BooksList, newstop, questionresult
//   offset      newscenter, Publiclist (招商引资, 政策法规), selectphotolist, recruit, searchpost,
//               Introduce
// Introduce also answers the company's profile at the top level ("nature", "scale",
// "industry", "introduce", "location") beside its positions.
// The paging of the endpoints that no screen pages is the implementer's: they use the one
// their list is read with.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Paging.h"

namespace devserver {

class Server;
class SampleSite;

// The names of the query endpoints, in the order they are registered.
std::vector<std::string> districtEndpointNames();

// The paging convention of `endpoint` for a request with `listName` ("id" of Publiclist).
PageStart districtPaging(std::string_view endpoint, std::string_view listName);

void registerDistrictEndpoints(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
