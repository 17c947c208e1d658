/*
 * Builds ready-configured layer animations and measures wrapped text for the Sina screens. The
 * scale and opacity factories go through one file-local builder and differ only in the key path
 * they pass, while the move factory sets up a keyframe animation of its own. The factories and the
 * measurement neither read nor change the shared instance, so they need no call to getInstance()
 * first.
 */
#include "microblog/sina/WRVHelpler.h"

#include "microblog/sina/User.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace microblog {

WRVHelpler& WRVHelpler::getInstance() {
    static WRVHelpler instance;
    return instance;
}

std::shared_ptr<platform::KeyframeAnimation> WRVHelpler::animationMoveFrom(platform::Point from,
                                                                           platform::Point to,
                                                                           double duration,
                                                                           double beginTime) {
    // Two key values make the path a straight line, and the linear timing keeps the speed constant
    // along it.
    auto animation = platform::KeyframeAnimation::create("position");
    animation->setValues({from, to});
    animation->setDuration(duration);
    animation->setBeginTime(beginTime);
    animation->setRepeatCount(0);
    // The finished move stays on its layer until someone removes it; the scale and opacity
    // animations leave this setting at its default.
    animation->setRemovedOnCompletion(false);
    animation->setTimingFunction(platform::TimingFunction::linear());
    return animation;
}

namespace {

std::shared_ptr<platform::BasicAnimation> basic(const char* keyPath, double from, double to,
                                                double duration, double beginTime) {
    auto animation = platform::BasicAnimation::create(keyPath);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(duration);
    animation->setBeginTime(beginTime);
    animation->setRepeatCount(0);
    // The value runs once from `from` to `to` and does not play back.
    animation->setAutoreverses(false);
    return animation;
}

}  // namespace

std::shared_ptr<platform::BasicAnimation> WRVHelpler::animationWithScaleFrom(double from, double to,
                                                                             double duration,
                                                                             double beginTime) {
    return basic("transform.scale", from, to, duration, beginTime);
}

std::shared_ptr<platform::BasicAnimation> WRVHelpler::animationWithOpacityFrom(double from,
                                                                               double to,
                                                                               double duration,
                                                                               double beginTime) {
    return basic("opacity", from, to, duration, beginTime);
}

double WRVHelpler::getTextViewHeight(const std::string& text, double width, double fontSize,
                                     double addition) {
    // Returning early leaves the bare addition, so an empty text takes no line height.
    if (text.empty())
        return addition;
    // Wrapping is measured 16 points narrower than the given width: a width of 320 measures within
    // 304, and a text 40 high with an addition of 10 gives 50.
    platform::Size size =
        platform::sizeWithFont(text, platform::Font::systemFontOfSize(fontSize), {width - 16, 0},
                               platform::LineBreakMode::WordWrap);
    return size.height + addition;
}

}  // namespace microblog
