// How a second launch on the same profile reaches the copy already running: an
// abstract unix-domain socket whose name is derived from the profile folder, so
// each profile has its own and no file is left behind. The caller may name a
// day to show (one line, then it stops writing); the running copy answers
// "raised" once it has brought its window forward.
#pragma once

#include <functional>
#include <string>

namespace talvo {

// Listens on the profile's socket and calls `onRaise` on the main loop for each
// request, with the day it names (empty for none). False when the socket cannot
// be set up (a second launch then cannot raise this window, and says so).
bool listenForRaise(const std::string& profileDir,
                    std::function<void(const std::string& dateKey)> onRaise);

// Asks the copy running on the profile to raise its window (and show `dateKey`
// when not empty); true once it has.
bool askToRaise(const std::string& profileDir, const std::string& dateKey = "");

}  // namespace talvo
