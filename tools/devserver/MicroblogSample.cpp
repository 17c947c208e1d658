/*
 * Makes repeatable sample timelines for two services out of the district's accounts and news plus
 * the phrases and logins of microblog.json. build() reads and checks the file first, then runs
 * buildService once per service, which fills authors, posts and comments in that order. Texts,
 * clients and times are picked by index arithmetic instead of chance, so the same data gives the
 * same content. addBusyTweet and the login authors come last, since they build on what is already
 * there.
 */
#include "tools/devserver/MicroblogSample.h"

#include <algorithm>

#include "tools/devserver/JsonFieldReader.h"

namespace devserver {

namespace {

constexpr std::int64_t kNewestPost = 1372384800;  // 2013-06-28 10:00 in the district
constexpr int kPostsPerAccount = 24;

// What buildService needs besides the news. The two services get the same remarks, but their
// residents have different keys.
struct Phrases {
    std::vector<MicroblogAuthor> residents;
    std::vector<std::string> remarks;
};

// The district's news and articles, in a fixed mixed order, as the stuff of posts.
struct Story {
    std::string id, title, summary;
};

// Takes the first item of each channel, then the second of each, and so on, passing over channels
// that have run out. Channels A with three items and B with one give A0, B0, A1, A2.
std::vector<Story> stories(const SampleData& data) {
    std::vector<Story> out;
    size_t longest = 0;
    for (const auto& channel : data.newsChannels())
        longest = std::max(longest, channel.items.size());
    for (size_t i = 0; i < longest; ++i) {
        for (const auto& channel : data.newsChannels()) {
            if (i < channel.items.size()) {
                const auto& item = channel.items[i];
                out.push_back({item.id, item.title, item.abstract});
            }
        }
    }
    return out;
}

// Expects content.clients to be filled and content.authors to be empty, because the accounts are
// addressed by their index from 0. Without news or accounts it leaves only authors, with no posts
// or comments.
void buildService(const SampleData& data, const Phrases& phrases, const std::string& type,
                  std::int64_t idBase, MicroblogContent& content) {
    for (const auto& group : data.accountGroups()) {
        for (const auto& account : group.accounts) {
            if (account.type == type) {
                content.authors.push_back({type == "新浪微博" ? account.uid : account.id,
                                           account.title, account.description});
            }
        }
    }
    // Counted before the residents are added, so that only the district's accounts write posts.
    const size_t accounts = content.authors.size();
    for (const auto& resident : phrases.residents)
        content.authors.push_back(resident);
    std::vector<Story> pool = stories(data);
    if (pool.empty() || accounts == 0)
        return;
    // Ids grow with time, as the services' do: the newest post has the largest.
    const auto total = static_cast<std::int64_t>(kPostsPerAccount * accounts);
    // Ids count down from the front of the list: with 3 accounts total is 72, so post 0 gets
    // idBase + 71 and the last one idBase.
    auto idOf = [&](std::int64_t index) { return idBase + total - 1 - index; };
    // Post k of every account, newest first, accounts taking turns.
    for (int k = 0; k < kPostsPerAccount; ++k) {
        for (size_t a = 0; a < accounts; ++a) {
            // Accounts start five stories apart and move on by one each round. In a pool of 20,
            // account 2 in round 3 gets story 13.
            const Story& story = pool[(a * 5 + static_cast<size_t>(k)) % pool.size()];
            MicroblogPost post;
            post.id = idOf(static_cast<std::int64_t>(content.posts.size()));
            post.author = content.authors[a].key;
            // The factor comes to 6000 seconds: one account step is 100 minutes and one round is 5
            // hours. For k = 1 and a = 2 the post lies 5 * 6000 = 30000 seconds before
            // kNewestPost.
            post.time = kNewestPost - (k * 3 + static_cast<std::int64_t>(a)) * 3600 * 5 / 3;
            post.client =
                content.clients.empty()
                    ? std::string()
                    : content.clients[(a + static_cast<size_t>(k)) % content.clients.size()];
            // Every fifth post from the second round on reposts the previous account's post.
            if (k % 5 == 4 && accounts > 1) {
                // Adding `accounts` before taking 1 away keeps the unsigned index from wrapping
                // below zero: for account 0 of 3 this gives 2.
                size_t other = (a + accounts - 1) % accounts;
                post.repostOf = idOf(static_cast<std::int64_t>(
                    (k - 1) * static_cast<int>(accounts) + static_cast<int>(other)));
                post.text = "转发微博：值得关注！";
            } else {
                post.text = "【" + story.title + "】" + story.summary;
                // Sits in the branch for original posts, so round 9, which is also a multiple of
                // 3, has no pictures when its posts are reposts.
                if (k % 3 == 0)
                    post.picture = story.id;
            }
            content.posts.push_back(std::move(post));
        }
    }
    // The second account's newest post on Sina shows an animated picture.
    if (type == "新浪微博" && content.posts.size() > 1)
        content.posts[1].picture = kAnimatedPictureId;
    // Comments by the residents, none to a few per post.
    std::int64_t commentId = idBase + 500'000;
    for (size_t p = 0; p < content.posts.size() && !phrases.remarks.empty(); ++p) {
        // Five posts in a row get 0, 2, 4, 1 and 3 comments, then the pattern repeats. The newest
        // post therefore starts with none.
        size_t count = (p * 7) % 5;
        for (size_t c = 0; c < count; ++c) {
            MicroblogComment comment;
            // Comment ids start 500000 above idBase, while post ids fill idBase to idBase + total
            // - 1, so the two ranges stay apart up to 500000 posts.
            comment.id = commentId++;
            comment.postId = content.posts[p].id;
            // The modulo needs at least one resident; build() refuses an empty commenter list
            // before it gets here.
            comment.author = phrases.residents[(p + c) % phrases.residents.size()].key;
            comment.text = phrases.remarks[(p * 3 + c) % phrases.remarks.size()];
            // Comments follow their post at ten-minute steps, the first after 600 seconds.
            comment.time = content.posts[p].time + 600 * static_cast<std::int64_t>(c + 1);
            content.comments.push_back(std::move(comment));
        }
    }
}

// The newest Tencent tweet gets kBusyTweetComments comments more, so its relays and comments
// fill more than two pages of ten.
void addBusyTweet(const Phrases& phrases, MicroblogContent& content) {
    // An empty posts list has no front(), and empty remarks or residents would make the modulo
    // below divide by zero.
    if (content.posts.empty() || phrases.remarks.empty() || phrases.residents.empty())
        return;
    // This reference stays valid through the loop because only content.comments grows there.
    const MicroblogPost& busy = content.posts.front();
    std::int64_t id = 0;
    // New ids continue from the highest one in use, so they cannot repeat an earlier comment's id.
    for (const auto& comment : content.comments)
        id = std::max(id, comment.id);
    for (int i = 0; i < kBusyTweetComments; ++i) {
        MicroblogComment comment;
        comment.id = ++id;
        comment.postId = busy.id;
        comment.author = phrases.residents[static_cast<size_t>(i) % phrases.residents.size()].key;
        comment.text = phrases.remarks[static_cast<size_t>(i) % phrases.remarks.size()];
        comment.time = busy.time + 60 * (i + 1);
        content.comments.push_back(std::move(comment));
    }
}

}  // namespace

// Returns the first match, or nullptr. The pointer leads into `authors` and must not be used after
// that vector grows.
const MicroblogAuthor* MicroblogContent::author(const std::string& key) const {
    for (const auto& author : authors) {
        if (author.key == key)
            return &author;
    }
    return nullptr;
}

const MicroblogPost* MicroblogContent::post(std::int64_t id) const {
    for (const auto& post : posts) {
        if (post.id == id)
            return &post;
    }
    return nullptr;
}

// An unreadable file ends the build at once. Problems with single fields gather in the reader and
// are tested once, before any content is built, so that buildService never sees half-read phrases.
platform::Result<MicroblogSample> MicroblogSample::build(const SampleData& data) {
    JsonFieldReader reader("microblog.json");
    auto file = reader.parseFile(data.folder());
    if (!file)
        return platform::Failure{file.error()};
    Phrases sinaPhrases, tencentPhrases;
    const Json& commenters = reader.list(*file, "commenters", "");
    for (size_t i = 0; i < commenters.size(); ++i) {
        std::string at = JsonFieldReader::element("", "commenters", i);
        std::string name = reader.text(commenters[i], "name", at);
        std::string id = reader.text(commenters[i], "id", at);
        sinaPhrases.residents.push_back({id, name, name + "的微博"});
        // Tencent keys are made from the position, counted from 1: the first commenter is "yx_r1".
        // The Sina key is the id in the file.
        tencentPhrases.residents.push_back({"yx_r" + std::to_string(i + 1), name, name + "的微博"});
    }
    sinaPhrases.remarks = reader.texts(*file, "remarks", "");
    tencentPhrases.remarks = sinaPhrases.remarks;
    MicroblogSample sample;
    sample.sina.clients = reader.texts(*file, "sina_clients", "");
    sample.tencent.clients = reader.texts(*file, "tencent_clients", "");
    // Declared outside the lambda because login() returns a reference to it, which must outlive
    // the call.
    const Json empty = Json::object();
    auto login = [&](const char* key) -> const Json& {
        auto found = file->find(key);
        if (found == file->end() || !found->is_object()) {
            // Reading goes on with the empty object, and the missing texts it then reports do not
            // replace this first message.
            reader.fail("", std::string("missing \"") + key + "\"");
            return empty;
        }
        return *found;
    };
    const Json& sinaLogin = login("sina_login");
    sample.sina.login = {reader.text(sinaLogin, "username", "sina_login"),
                         reader.text(sinaLogin, "password", "sina_login"),
                         reader.text(sinaLogin, "uid", "sina_login"), ""};
    const Json& tencentLogin = login("tencent_login");
    sample.tencent.login = {reader.text(tencentLogin, "username", "tencent_login"),
                            reader.text(tencentLogin, "password", "tencent_login"),
                            reader.text(tencentLogin, "name", "tencent_login"),
                            reader.text(tencentLogin, "openid", "tencent_login")};
    std::string tencentNick = reader.text(tencentLogin, "nick", "tencent_login");
    if (reader.ok() && sinaPhrases.residents.empty())
        reader.fail("", "\"commenters\" must not be empty");
    if (!reader.ok())
        return platform::Failure{reader.failure()};
    buildService(data, sinaPhrases, "新浪微博", 9'007'199'300'000'001, sample.sina);
    buildService(data, tencentPhrases, "腾讯微博", 281'474'976'710'700, sample.tencent);
    // Must follow buildService, as it needs the newest post and the highest comment id.
    addBusyTweet(tencentPhrases, sample.tencent);
    // The login may already be one of the authors. Otherwise it is appended at the end, which
    // keeps the accounts in front and lets author() find the login's key.
    if (!sample.sina.author(sample.sina.login.key))
        sample.sina.authors.push_back({sample.sina.login.key, sample.sina.login.username, ""});
    if (!sample.tencent.author(sample.tencent.login.key))
        sample.tencent.authors.push_back({sample.tencent.login.key, tencentNick, ""});
    return sample;
}

}  // namespace devserver
