/*
 * Builds the process's font setup once, inside a function-local static, and makes it current. Both
 * public functions only read the stored result, so whichever is called first does the work.
 */
#include "platform/ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"

namespace platform {

namespace {

struct Loaded {
    bool ok = false;
    std::string file;
};

const Loaded& loaded() {
    static const Loaded state = [] {
        Loaded result;
        // Our aliases first, so they see the families as asked for, then the system's setup.
        FcConfig* config = FcConfigCreate();
        std::string file = AppFolders::current().pathForResource("fonts.conf");
        if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcFalse)) {
            result.ok = true;
            result.file = file;
        } else {
            console("fonts: cannot read " + file + "; using the system font setup");
        }
        if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !FcConfigBuildFonts(config)) {
            FcConfigDestroy(config);
            config = FcInitLoadConfigAndFonts();
            // The replacement configuration was loaded without our aliases, so the success flag
            // and path recorded above must be dropped; otherwise callers would be told that
            // fonts.conf is in effect.
            result = {};
            if (!config)
                return result;
        }
        FcConfigSetCurrent(config);
        return result;
    }();
    return state;
}

}  // namespace

bool loadFontConfiguration() {
    return loaded().ok;
}

std::string fontConfigurationFile() {
    return loaded().file;
}

}  // namespace platform
