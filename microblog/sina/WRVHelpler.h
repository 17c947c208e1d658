#pragma once
// Shared helpers of the Sina screens: the current account, factories for three layer
// animations (a straight move of "position", a "transform.scale" and an "opacity" change) and
// the height of a text in the system font. One shared instance. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class BasicAnimation;
class KeyframeAnimation;
}  // namespace platform

namespace microblog {

class User;

class WRVHelpler final {
  public:
    static WRVHelpler& getInstance();

    const std::shared_ptr<User>& user() const { return user_; }
    void setUser(std::shared_ptr<User> user) { user_ = std::move(user); }

    static std::shared_ptr<platform::KeyframeAnimation> animationMoveFrom(platform::Point from,
                                                                          platform::Point to,
                                                                          double duration,
                                                                          double beginTime);
    static std::shared_ptr<platform::BasicAnimation> animationWithScaleFrom(double from, double to,
                                                                            double duration,
                                                                            double beginTime);
    static std::shared_ptr<platform::BasicAnimation> animationWithOpacityFrom(double from,
                                                                              double to,
                                                                              double duration,
                                                                              double beginTime);
    // The height of `text` in the system font of `fontSize`, word-wrapped within width - 16,
    // plus `addition`; the addition alone without text.
    static double getTextViewHeight(const std::string& text, double width, double fontSize,
                                    double addition);

  private:
    std::shared_ptr<User> user_;
};

}  // namespace microblog
