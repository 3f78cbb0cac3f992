#pragma once

// For the start-up benchmark only. When BREVIO_STARTUP_MARKS holds the number of an open file
// descriptor, the program writes there two lines on the monotonic clock, in nanoseconds:
// "shown <t>" when its first window is exposed, and "ready <t>" when, no splash being left on
// screen, an exposed window's event loop has run a task posted after it came up. Without the
// variable nothing is watched.
namespace StartupMarks {

// Called right after the application object is made.
void install();

}  // namespace StartupMarks
