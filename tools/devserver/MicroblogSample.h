#pragma once
// The sample content of the two microblog stand-ins: the district's accounts of accounts.json
// on each service, a timeline for each made from the district's news and lists (every third
// post with a picture, every fifth a repost of another account's post), comments by a few
// residents, and one login account per service (microblog.json). Post, comment and account ids
// on the Sina service lie above 2^53, so a client that reads them as doubles loses them.
//
// Built once from SampleData; read only afterwards (the services keep what is posted later
// in their own state).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Result.h"
#include "tools/devserver/SampleData.h"

namespace devserver {

struct MicroblogAuthor {
    std::string key;   // the Sina user id, or the Tencent account name
    std::string nick;  // display name
    std::string description;
};

// Comments added to the newest Tencent tweet besides its usual few.
inline constexpr int kBusyTweetComments = 24;

// The picture of a post that shows the site's animated GIF (one Sina post has it).
inline constexpr const char* kAnimatedPictureId = "animated";

struct MicroblogPost {
    std::int64_t id = 0;
    std::string author;  // MicroblogAuthor::key
    std::string text;
    std::int64_t time = 0;      // seconds since 1970
    std::string picture;        // a news item id whose pictures it shows, kAnimatedPictureId or ""
    std::int64_t repostOf = 0;  // the id of the post it reposts, 0 for none
    std::string client;
};

struct MicroblogComment {
    std::int64_t id = 0;
    std::int64_t postId = 0;
    std::string author;  // MicroblogAuthor::key
    std::string text;
    std::int64_t time = 0;
};

struct MicroblogLogin {
    std::string username;
    std::string password;
    std::string key;     // the Sina uid or the Tencent account name
    std::string openid;  // Tencent only
};

// One service's content.
struct MicroblogContent {
    std::vector<MicroblogAuthor> authors;  // the district's accounts first, then the residents
    std::vector<MicroblogPost> posts;      // newest first
    std::vector<MicroblogComment> comments;
    MicroblogLogin login;
    std::vector<std::string> clients;

    const MicroblogAuthor* author(const std::string& key) const;
    const MicroblogPost* post(std::int64_t id) const;
};

struct MicroblogSample {
    MicroblogContent sina;
    MicroblogContent tencent;

    // Reads microblog.json of data.folder() and builds both services' content.
    static platform::Result<MicroblogSample> build(const SampleData& data);
};

}  // namespace devserver
