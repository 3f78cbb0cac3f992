#pragma once

// Marks, for as long as it lives, work that must not be cut short: a save, a deletion run, a
// report preparation. Such work lets pending events run while its window's code is still on the
// stack, so the end of the desktop session, which those events may bring, waits for it to finish
// before it closes any window.
class WorkUnderWay
{
public:
    WorkUnderWay();
    ~WorkUnderWay();
    WorkUnderWay(const WorkUnderWay &) = delete;
    WorkUnderWay &operator=(const WorkUnderWay &) = delete;

    // True while any such work is under way.
    static bool any();
};
