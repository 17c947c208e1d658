#pragma once
// GTK 4, which the program binds on the first call into it (GtkLibrary.cpp) rather than at its
// start, so a headless run never loads it.

namespace platform {

// Binds GTK now, at a moment chosen for it: loading holds the dynamic loader, which any other
// thread starting a thread or loading a library meanwhile waits for. Main thread.
void loadGtkLibrary();

}  // namespace platform
