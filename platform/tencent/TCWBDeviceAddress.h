#pragma once
// The device's address as the Tencent open API's "clientip" field wants it: the first IPv4
// address of an interface that is up and not the loopback, else "127.0.0.1".

#include <string>

namespace platform {

std::string tcwbDeviceAddress();

}  // namespace platform
