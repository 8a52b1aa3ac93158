// Where the web view keeps the page's data (its local storage among them).
#pragma once

#include <string>

namespace talvo {

// $TALVO_DATA_DIR when set, else $XDG_DATA_HOME/talvo-calendar, else
// $HOME/.local/share/talvo-calendar. Arguments are the variables' values or null.
std::string profileDirectory(const char* talvoDataDir, const char* xdgDataHome, const char* home);

}  // namespace talvo
