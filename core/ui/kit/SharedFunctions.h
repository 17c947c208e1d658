#pragma once
// The functions the screens and the core share, in one include: the waiting overlay, the
// one-button alert, the synchronous JSON fetch, the weather request, a new UUID text, the
// resource path and the control factories.

#include "core/net/JsonFromURLString.h"
#include "core/net/WeatherRequest.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/ResourcePath.h"
#include "core/ui/kit/UuidString.h"
#include "core/ui/kit/WaitView.h"
