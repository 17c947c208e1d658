/*
 * Joins the resources folder and a name without checking the file exists.
 */
#include "core/ui/kit/ResourcePath.h"

#include "platform/foundation/AppFolders.h"

namespace core {

std::string resourcePathForName(std::string_view name) {
    return platform::AppFolders::current().resourcesDirectory() + "/" + std::string(name);
}

}  // namespace core
