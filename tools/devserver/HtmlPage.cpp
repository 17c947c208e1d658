/*
 * Builds a page by appending markup to body_ in call order; text() then puts the frame and style
 * sheet around it. Texts and addresses are escaped as they come in, so callers pass raw text, and
 * title_ and body_ already hold finished markup. The adding methods return the page itself so that
 * calls can be chained.
 */
#include "tools/devserver/HtmlPage.h"

#include "platform/foundation/MarkupEscape.h"

namespace devserver {

std::string escapeHtml(std::string_view text) {
    return platform::escapeMarkup(text, platform::MarkupQuotes::DoubleSingle);
}

HtmlPage::HtmlPage(std::string_view title) : title_(escapeHtml(title)) {}

HtmlPage& HtmlPage::heading(std::string_view text) {
    body_ += "<h1>" + escapeHtml(text) + "</h1>\n";
    return *this;
}

HtmlPage& HtmlPage::subheading(std::string_view text) {
    body_ += "<h2>" + escapeHtml(text) + "</h2>\n";
    return *this;
}

HtmlPage& HtmlPage::line(std::string_view text) {
    body_ += "<p class=\"info\">" + escapeHtml(text) + "</p>\n";
    return *this;
}

HtmlPage& HtmlPage::paragraph(std::string_view text) {
    body_ += "<p>" + escapeHtml(text) + "</p>\n";
    return *this;
}

// The address and the first copy of the caption stand inside double-quoted attributes, so escaping
// must cover quotes too, not just & and <.
HtmlPage& HtmlPage::picture(std::string_view address, std::string_view caption) {
    body_ += "<figure><img src=\"" + escapeHtml(address) + "\" alt=\"" + escapeHtml(caption) +
             "\"><figcaption>" + escapeHtml(caption) + "</figcaption></figure>\n";
    return *this;
}

HtmlPage& HtmlPage::link(std::string_view address, std::string_view text) {
    body_ += "<p class=\"link\"><a href=\"" + escapeHtml(address) + "\">" + escapeHtml(text) +
             "</a></p>\n";
    return *this;
}

// Inserts title_ and body_ as they are, since escaping them again would show the markup as text.
// It changes nothing in the page, so more fragments can be added and text() called again.
std::string HtmlPage::text() const {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=320\"><title>" +
           title_ +
           "</title><style>"
           "body{margin:0;padding:8px 12px;font-family:sans-serif;font-size:15px;color:#333;"
           "background:#fff;line-height:1.6}"
           "h1{font-size:18px;color:#1d5fa8;margin:6px 0}h2{font-size:16px;color:#1d5fa8}"
           ".info{color:#888;font-size:12px}img{width:100%;border-radius:4px}"
           "figure{margin:8px 0}figcaption{color:#888;font-size:12px;text-align:center}"
           ".link a{color:#1d5fa8;text-decoration:none}"
           "</style></head><body>\n" +
           body_ + "</body></html>\n";
}

}  // namespace devserver
