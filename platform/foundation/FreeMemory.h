#pragma once
// Giving the heap's free pages back to the system. The C library's allocator returns the pages
// of freed memory only from the top of each heap; what a screen that went away held (its views,
// layer pictures, rows and texts) mostly lies below memory still in use, and its pages stay
// the process's own until they are used again. Releasing them costs a walk over the free
// blocks of every heap (about 2 ms after a screen of the app) and a page fault for each page
// when it is used again, so it is done once a burst of freeing is over, not on every free.

namespace platform {

// Releases the free pages of every heap once the event being handled is over (posted to the
// main run loop); calls made before it runs share that one release. Any thread.
void releaseFreeMemorySoon();

}  // namespace platform
