// Ending the host in an orderly way when the session ends or the user stops it
// (SIGTERM, SIGINT, SIGHUP), so that the page and the host finish their writes.
//
// The signals are blocked before any thread or process starts, and a handler is
// installed for the whole process. A library thread that unblocks them (one of
// JavaScriptCore's does) receives them in that handler, which only writes the
// signal's number to a pipe; while every thread blocks them, they wait in the
// process and a signalfd reads them. Both wake the main loop, so a signal is
// never lost whichever thread the kernel picks. WebKit's web and network
// processes inherit the blocked mask (a handler does not survive exec, but a
// blocked signal stays blocked), so a terminal's Ctrl+C to the whole process
// group leaves them running until the host has closed its window.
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
