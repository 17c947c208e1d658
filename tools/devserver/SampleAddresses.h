#pragma once
// The paths of the sample site's pages, pictures and files, in one place: rows of the district
// endpoints name them and the routes that serve them parse them back. Every identifier in a
// path was checked by SampleData to be letters, digits, '-' or '_' (no escaping needed).

#include <string>
#include <string_view>

namespace devserver::addresses {

inline constexpr std::string_view kQueryPrefix = "/qeltAPI/SelectMessage/";
inline constexpr std::string_view kMailbox = "/qeltAPI/Add/submitmailbox.ashx";
inline constexpr std::string_view kOverviewPage =
    "/qeltAPI/Account/fda8f414-aaf4-4865-872c-a328ac6c6a2b.html";
inline constexpr std::string_view kArticlePrefix = "/qeltAPI/Article/";  // <id>.html
inline constexpr std::string_view kBookPrefix = "/qeltAPI/Books/";       // <id>.html
inline constexpr std::string_view kPicturePrefix = "/pictures/";         // <kind>/<id>.png
inline constexpr std::string_view kAnimatedPicture = "/pictures/animated.gif";
inline constexpr std::string_view kAvatarPrefix = "/avatar/";               // 50|180/<id>.png
inline constexpr std::string_view kTencentPicturePrefix = "/tencent/pic/";  // <id>/120|160|460
inline constexpr std::string_view kNewspaperPrefix = "/newspaper/";    // <date>/<periodical>.pdf
inline constexpr std::string_view kWeatherPrefix = "/data/cityinfo/";  // <code>.html
inline constexpr std::string_view kVideoPrefix = "/player/getM3U8/vid/";
inline constexpr std::string_view kForumSite = "/forum/";
inline constexpr std::string_view kForumLogin = "/DZ7.2/SelectMessage/Login.ashx";

inline std::string article(std::string_view id) {
    return std::string(kArticlePrefix) + std::string(id) + ".html";
}
// The book page's path below "/qeltAPI" (a book row's "detailurl").
inline std::string bookDetail(std::string_view id) {
    return "/Books/" + std::string(id) + ".html";
}
// kind: "thumb", "banner", "album", "photo", "book".
inline std::string picture(std::string_view kind, std::string_view id) {
    return std::string(kPicturePrefix) + std::string(kind) + "/" + std::string(id) + ".png";
}
inline std::string newspaperPage(std::string_view date, std::string_view periodical) {
    return std::string(kNewspaperPrefix) + std::string(date) + "/" + std::string(periodical) +
           ".pdf";
}
// The playlist of a video; `dept` is the video's identifier.
inline std::string videoPlaylist(std::string_view dept) {
    return std::string(kVideoPrefix) + std::string(dept) + "/type/mp4/v.m3u8";
}
inline std::string forumThread(std::string_view id) {
    return std::string(kForumSite) + "thread/" + std::string(id) + ".html";
}

}  // namespace devserver::addresses
