#pragma once
// The four ways the interface can stand, as the platform names them.

namespace platform {

enum class InterfaceOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
};

constexpr bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
constexpr bool isPortrait(InterfaceOrientation o) {
    return !isLandscape(o);
}

}  // namespace platform
