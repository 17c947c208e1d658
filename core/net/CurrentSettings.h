#pragma once
// The settings the application core reads (district server address, "sig", "app_key", the
// development server default, the weather service): installed once at start-up, before any
// request, and read by the request layer, the district URLs and the weather request.
// Until something is installed every setting is empty. Install from the main thread; reads
// from any thread get a consistent copy.

#include "platform/foundation/Settings.h"

namespace core {

void setCurrentSettings(platform::Settings settings);
// A copy of the installed settings.
platform::Settings currentSettings();

}  // namespace core
