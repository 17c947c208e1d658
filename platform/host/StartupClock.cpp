/*
 * Measures how long the process has been running, by taking its start as the kernel recorded it
 * from the time since boot, and prints that once at the first frame.
 */
#include "platform/host/StartupClock.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/foundation/Console.h"

namespace platform {

double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name (field 2) may hold spaces; the fields after it follow its ')'.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skips the ')' and the blank after it, so the stream opens on field 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 3 is the first after the name; the start time is field 22.
    for (int index = 3; index < 22; ++index)
        fields >> field;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return -1;
    long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // The recorded start counts clock ticks since boot, so the present must be read on the boot
    // clock too. At 100 ticks a second a start of 12345 is 123.45 s; read at 123.95 s, the answer
    // is 0.5.
    timespec boot{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return -1;
    double sinceBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
    return sinceBoot - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

void reportFirstFrame() {
    static bool reported = false;
    if (reported || !std::getenv("DISTRICT_REPORT_FIRST_FRAME"))
        return;
    reported = true;
    double seconds = secondsSinceProcessStart();
    console("first frame after " + std::to_string(static_cast<long>(seconds * 1000 + 0.5)) + " ms");
}

}  // namespace platform
