/*
 * Answers settings, the app's name and version, and skin colours out of property lists in the
 * resource folder. The constructor loads the constant settings and one colour table into memory;
 * after that only setSkinBundle replaces the colours, while the Info.plist values are read from
 * disk on each request. A missing or malformed list counts as an empty dictionary, so lookups go
 * on with their fallbacks.
 */
#include "core/store/XUUserDefaults.h"

#include <cstdint>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

namespace core {
namespace {

constexpr const char* kColorTable = "/ColorSetting.plist";

}  // namespace

std::shared_ptr<XUUserDefaults> XUUserDefaults::instance() {
    // The resource folder is taken at the first call; a later change of the app folders does not
    // reach this store.
    static const std::shared_ptr<XUUserDefaults> shared =
        std::make_shared<XUUserDefaults>(platform::UserDefaults::standardUserDefaults(),
                                         platform::AppFolders::current().resourcesDirectory());
    return shared;
}

XUUserDefaults::XUUserDefaults(std::shared_ptr<platform::UserDefaults> defaults,
                               std::string resources)
    : defaults_(std::move(defaults)), resources_(std::move(resources)) {
    // Must precede skinBundle(), which falls back to the "Skins" list in these settings.
    constantSetting_ = readDictionary(resourcePath("constantSetting.plist"));
    std::optional<std::string> skin = skinBundle();
    std::string table = skin ? resourcePath(*skin + kColorTable) : std::string();
    // Only a missing file leads to the default skin; one that exists but is no dictionary leaves
    // the colours empty.
    if (table.empty() || !platform::fileExists(table))
        table = resourcePath(std::string(kDefaultSkin) + kColorTable);
    skinColors_ = readDictionary(table);
}

bool XUUserDefaults::isSkinName(std::string_view name) {
    // The explicit length 2 keeps the NUL in the search set; as a plain C string the set would end
    // after "/".
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string XUUserDefaults::appName() const {
    return infoValue("CFBundleDisplayName");
}

std::string XUUserDefaults::appVersion() const {
    return infoValue("CFBundleVersion");
}

std::optional<std::string> XUUserDefaults::skinBundle() const {
    if (std::optional<std::string> stored = defaults_->stringForKey(kSkinBundleKey)) {
        if (isSkinName(*stored))
            return stored;
        // An unusable stored name is not fatal: the search goes on with the constant settings.
        platform::console("skinBundle: not a skin folder name, ignored");
    }
    const platform::Value& skins = constantSetting_["Skins"];
    if (skins.isList() && !skins.list().empty() && skins.list().front().isText() &&
        isSkinName(skins.list().front().text()))
        return skins.list().front().text();
    return std::nullopt;
}

bool XUUserDefaults::setSkinBundle(std::string_view name) {
    if (!isSkinName(name)) {
        platform::console("setSkinBundle: not a skin folder name, refused");
        return false;
    }
    defaults_->setString(std::string(name), kSkinBundleKey);
    // A failed save is only logged; the new colours still apply to this run.
    if (platform::Status saved = defaults_->synchronize(); !saved)
        platform::console("setSkinBundle: " + saved.error());
    skinColors_ = readDictionary(resourcePath(std::string(name) + kColorTable));
    return true;
}

platform::Color XUUserDefaults::getColorByColorKey(std::string_view key) const {
    const platform::Value* entry = skinColors_.find(key);
    std::size_t marker = key.find("_0x");
    // A table entry wins over the colour in the key. For "line_0x4a667b" the marker is at 4, so
    // "0x4a667b" is parsed; unreadable digits give black.
    if (!entry && marker != std::string_view::npos)
        return platform::Color::fromHex(key.substr(marker + 1)).value_or(platform::Color::black());
    std::int64_t value = entry ? entry->longLongValue() : 0;
    // The mask drops everything above 24 bits: 4875899 is 0x4a667b, and 0xff4a667b gives the same
    // colour.
    return platform::Color::fromRgb24(static_cast<std::uint32_t>(value) & 0xFFFFFFu);
}

std::string XUUserDefaults::resourcePath(std::string_view name) const {
    return resources_ + "/" + std::string(name);
}

platform::Dictionary XUUserDefaults::readDictionary(const std::string& path) const {
    if (!platform::fileExists(path))
        return {};
    platform::Result<platform::Value> list = platform::PropertyList::readFile(path);
    if (!list || !list->isDictionary()) {
        // Cuts the folder and its slash off the path, so `path` has to come from resourcePath.
        platform::console("XUUserDefaults: " + path.substr(resources_.size() + 1) +
                          " is not a dictionary property list");
        return {};
    }
    return list->dictionary();
}

std::string XUUserDefaults::infoValue(std::string_view key) const {
    const platform::Dictionary info = readDictionary(resourcePath("Info.plist"));
    const platform::Value& value = info[key];
    return value.isText() ? value.text() : std::string();
}

}  // namespace core
