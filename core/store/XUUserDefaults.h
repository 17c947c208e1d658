#pragma once
// The defaults and skin store: the constant settings of the resource "constantSetting.plist",
// the chosen colour skin (a bundle folder among the resources, such as "pelmora.bundle")
// remembered in the user defaults under "skinBundle", and colours by key from that skin's
// "ColorSetting.plist". Without a chosen skin, or when the chosen one has no colour table, the
// colours come from "pelmora.bundle/ColorSetting.plist".
//
// A skin name is one folder name inside the resources: a name from the user defaults or given
// to setSkinBundle that is empty, "." or "..", or holds a "/" or a NUL, is no skin at all
// (it is neither used nor stored). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

namespace core {

class XUUserDefaults final {
  public:
    static constexpr const char* kSkinBundleKey = "skinBundle";
    static constexpr const char* kDefaultSkin = "pelmora.bundle";

    // The shared store over the standard user defaults and the current resources folder,
    // created on first use.
    static std::shared_ptr<XUUserDefaults> instance();

    // A store over `defaults` and the resource folder `resources` (tests; the shared one uses
    // the standard defaults and the current app folders' resources).
    XUUserDefaults(std::shared_ptr<platform::UserDefaults> defaults, std::string resources);

    const platform::Dictionary& constantSetting() const { return constantSetting_; }
    const platform::Dictionary& skinColors() const { return skinColors_; }

    // "CFBundleDisplayName" and "CFBundleVersion" of the resources' "Info.plist" ("" when
    // missing).
    std::string appName() const;
    std::string appVersion() const;
    platform::Color tintColor() const { return getColorByColorKey("tint_color"); }

    // The stored skin, else the first of the constant settings' "Skins"; nothing when neither
    // gives one.
    std::optional<std::string> skinBundle() const;
    // Stores `name` (saved at once) and loads its colour table (empty when it has none).
    // False, changing nothing, when `name` is not a single folder name.
    bool setSkinBundle(std::string_view name);

    // The skin's colour for `key`: a key the table lacks that holds "_0x" is read as the
    // hexadecimal colour after its "_" ("line_0x4a667b"); otherwise the table's value as a
    // 24-bit number, black when the table has no entry.
    platform::Color getColorByColorKey(std::string_view key) const;

    // Whether `name` is one folder name (see above).
    static bool isSkinName(std::string_view name);

  private:
    std::string resourcePath(std::string_view name) const;
    platform::Dictionary readDictionary(const std::string& path) const;
    std::string infoValue(std::string_view key) const;

    std::shared_ptr<platform::UserDefaults> defaults_;
    std::string resources_;
    platform::Dictionary constantSetting_;
    platform::Dictionary skinColors_;
};

}  // namespace core
