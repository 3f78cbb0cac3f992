#pragma once

#include <QString>

// The end of the desktop session: the user logs off or the system shuts down (SIGTERM, SIGHUP,
// the session manager's request to commit), or Ctrl+C (SIGINT) in the terminal the program was
// started from. The program then ends as its own end does, every window closing once through its
// closing handler, but nobody is there to answer: nothing is asked, nothing is saved unasked, and
// what is left unsaved goes to the error log. A save, a deletion run or a report preparation
// under way (WorkUnderWay) finishes first.
namespace SessionEnd {

// Catches the signals from the program's first instant, before the application object exists;
// called first thing in main. A signal that comes before install() is kept until then.
void catchSignals();

// Watches the signals and the session manager; called once, right after the application object is
// made. A signal already caught ends the program here, as it would at any later moment.
void install();

// The ending itself, as a signal or the session manager starts it. Only the first call acts.
void end();

// The program's event loop. The ending leaves it, and the windows then close in a loop of their
// own, once nothing that was running in them is left on the stack.
int exec();

// True once the desktop session is ending.
bool isEnding();

// Notes in the error log what a window leaves unsaved because nobody could be asked.
void logUnsaved(const QString &module, const QString &procedure, const QString &what);

// For tests: forget that the session ended.
void reset();

}  // namespace SessionEnd
