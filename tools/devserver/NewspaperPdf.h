#pragma once
// The district newspaper's pages as PDF files, drawn with Cairo's PDF surface: one file per
// page of an issue at "/newspaper/<yyyy-MM-dd>/<periodical>.pdf", three PDF pages each (the
// page's masthead, its articles taken from the news channels and lists it names, and a photo
// on every sheet), a few hundred KB. The bytes of a file are the same on every request and
// every run (fixed creation dates, fixed photo noise), so a resumed download fits; Range is
// applied by the server.

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace devserver {

class Server;
class SampleSite;
class SampleData;
struct NewspaperIssue;
struct NewspaperPage;

inline constexpr int kNewspaperSheets = 3;

std::string renderNewspaperPage(const SampleData& data, const NewspaperIssue& issue,
                                const NewspaperPage& page);

// Rendered files by address, rendered once.
class NewspaperPdfCache final {
  public:
    std::string get(const std::string& key, const SampleData& data, const NewspaperIssue& issue,
                    const NewspaperPage& page);

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
};

void registerNewspaperPages(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
