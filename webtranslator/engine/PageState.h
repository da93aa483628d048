// The page operations' program-wide state that the main window reads: the
// stop request, the translated-state flag, the state before a command and
// the state of the target's stored page version.
#pragma once
#include <atomic>

extern std::atomic<unsigned char> g_stopRequested;
extern bool g_frameTranslated;
extern int g_stateBeforeCommand;
extern int g_pageOperation;

// 2: no record of the target window; else 1 when its last record is toggled, 0 when not.
int GetTargetPageState();
