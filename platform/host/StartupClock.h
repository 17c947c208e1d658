#pragma once
// Seconds since the process started (by the kernel's record of its start), for the start-up
// measurements: with DISTRICT_REPORT_FIRST_FRAME set in the environment the host writes
// "first frame after N ms" to the console once the first frame of the screen is drawn.

namespace platform {

// Negative when the start time cannot be read.
double secondsSinceProcessStart();

// Writes the console line once per process when the environment asks for it.
void reportFirstFrame();

}  // namespace platform
