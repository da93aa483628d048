// SharedCounter: a named counter shared by the processes of one user, used
// by the programs to let only one copy run.
#pragma once
#include "CString.h"

#include <vector>

namespace platform {

// How it works: the counter is a folder <root>/<name>/ holding a guard file
// and slot files "slot.<n>". A Decrement takes one slot by holding an flock
// on its file for as long as the slot is held; the value is the initial
// value minus the number of slots that some process holds. Every operation
// runs under an exclusive flock on the guard file, so decrements and
// increments are atomic with respect to each other and each returns the
// value it produced.
//
// Because the kernel drops flocks when a process ends, a crashed or killed
// process gives its slots back by itself: the counter can never stay stuck,
// and with no process holding a slot it reads the initial value again (as a
// shared data section starts afresh when no copy of the program is loaded).
//
// Consequences of the design:
// - Increment gives back a slot that this object holds; with none held it
//   changes nothing and returns the current value, so the value never rises
//   above the initial value. (The programs decrement at start, increment back
//   when the result is below 0 and at exit.)
// - Every user of one name passes the same initial value; the value is
//   computed from the caller's initial value, it is not stored.
// - Slot locks are not inherited across exec (close-on-exec). A child made
//   by fork() shares the parent's held slots until it ends; give a child its
//   own SharedCounter object.
//
// Root folder: SetRoot(path) when set, else $DRAVOLIN_COUNTER_ROOT, else
// $XDG_RUNTIME_DIR/dravolin/counters, else /tmp/dravolin-<uid>/counters.
// Folders are made with mode 0700; the counter's folder must belong to the
// user and every folder above it to the user or to root (CFileException
// accessDenied otherwise).
class SharedCounter {
public:
    // Opens (making the folder when needed) the counter named name.
    // Characters other than letters, digits, '.', '-' and '_' in the name
    // become '_'. Throws CFileException* when the folder cannot be made or
    // used (badPath for an empty name).
    SharedCounter(const char* name, int initialValue);
    // Gives back every slot this object still holds.
    ~SharedCounter();
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    // Takes a slot; returns the new value (below 0 when more holders than
    // the initial value allows). Throws CFileException* on a file error.
    int Decrement();
    // Gives back the slot taken last by this object; returns the new value.
    int Increment();
    // The current value.
    int GetValue() const;
    // Slots held by this object.
    int GetHeldCount() const { return static_cast<int>(m_slots.size()); }

    // The folder of all counters; "" restores the default.
    static void SetRoot(const char* path);
    static CString GetRoot();

private:
    int CountHeldLocked() const; // caller holds the guard

    CString m_dir;
    int m_initial;
    std::vector<int> m_slots; // fds of the slot files we hold locked
};

} // namespace platform
