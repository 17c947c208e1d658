#pragma once
// Today's most commented (type 2, "今日热门评论") or most reposted (type 0, "今日热门转发") posts,
// a Sina sample screen opened from the settings screen. The list (50 posts) is asked for on the
// first appearance, with the status-bar notice "正在载入，请稍后..." until it is in; once it has
// come, later appearances ask for nothing. A pull up or down asks for the same list again. A
// screen of another type shows the title "主页" and asks for nothing. Main thread only.

#include <memory>

#include "microblog/sina/StatusViewContrillerBase.h"

namespace microblog {

class WRVHotRepostViewController final : public StatusViewContrillerBase {
  public:
    static constexpr int kMostReposted = 0;
    static constexpr int kMostCommented = 2;
    static constexpr int kCount = 50;
    static constexpr const char* kMostRepostedTitle = "今日热门转发";
    static constexpr const char* kMostCommentedTitle = "今日热门评论";

    static std::shared_ptr<WRVHotRepostViewController> initWithType(int type);
    explicit WRVHotRepostViewController(int type);
    ~WRVHotRepostViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidUnload() override;

    void didGetHotStatus(const platform::Notification& notification);

    int type() const { return type_; }
    void setType(int type) { type_ = type; }

  protected:
    bool requestTimeline() override;
    bool takesFailure(const platform::Dictionary& request) override;

  private:
    // The answer's notification name for the type; none for another type.
    const char* answerName() const;

    int type_;
    bool hasResult_ = false;
    bool waiting_ = false;
};

}  // namespace microblog
