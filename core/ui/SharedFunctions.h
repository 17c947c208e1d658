#pragma once
// The functions the screens and the core share, in one include: the waiting overlay, the
// one-button alert, the synchronous JSON fetch, the weather request, a new UUID text, the
// resource path and the control factories.

#include "core/net/JsonFromURLString.h"
#include "core/net/WeatherRequest.h"
#include "core/ui/AlertMessage.h"
#include "core/ui/ControlFactories.h"
#include "core/ui/ResourcePath.h"
#include "core/ui/UuidString.h"
#include "core/ui/WaitView.h"
