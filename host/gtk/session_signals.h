// Ending the host in an orderly way when the session ends or the user stops it
// (SIGTERM, SIGINT, SIGHUP), so that WebKit writes out the page's storage.
//
// The signals are ignored and blocked before any thread or process starts:
// WebKit's web and network processes inherit both and so live on when the
// signal hits the whole process group, until the host, having read the signal
// from a signalfd, closes its window and they finish their writes and end with it.
#pragma once

#include <functional>

namespace talvo {

// Call first in main, before GTK or any thread starts. False when the signals
// cannot be taken over (the host then runs with the system's defaults).
bool takeOverSessionSignals();

// Calls `onSignal` on the main loop for each session signal that arrives.
void watchSessionSignals(std::function<void(int signal)> onSignal);

// For a child process the host starts for the user (the opener's default
// handler): gives it the system's default signal handling back. Safe to call
// between fork and exec.
void restoreDefaultSignals();

}  // namespace talvo
