#pragma once
// The sample site's HTML pages share one small page frame: a phone-width page in the district's
// blue, with every text escaped.
//
//     HtmlPage page("新闻标题");
//     page.heading("新闻标题").line("经济发展局  2013-06-28").paragraph(text);
//     response.setContent(page.text(), "text/html; charset=utf-8");

#include <string>
#include <string_view>

namespace devserver {

// `text` with &, <, >, " and ' as character references.
std::string escapeHtml(std::string_view text);

class HtmlPage final {
  public:
    explicit HtmlPage(std::string_view title);

    HtmlPage& heading(std::string_view text);
    HtmlPage& subheading(std::string_view text);
    HtmlPage& line(std::string_view text);  // a grey information line
    HtmlPage& paragraph(std::string_view text);
    HtmlPage& picture(std::string_view address, std::string_view caption);
    HtmlPage& link(std::string_view address, std::string_view text);

    std::string text() const;

  private:
    std::string title_;
    std::string body_;
};

}  // namespace devserver
