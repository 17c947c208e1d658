#pragma once
// The application's feature table: the core's twelve entries, each entry's factory set to its
// feature's screen once that screen exists (until then the entry opens a placeholder titled
// after the feature).

#include "core/ui/shell/FeatureTable.h"

namespace app {

core::FeatureTable applicationFeatureTable();

}  // namespace app
