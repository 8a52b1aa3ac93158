// The XDG autostart entry that starts the reminder service at login.
#pragma once

#include <string>

namespace talvo {

// $XDG_CONFIG_HOME/autostart/<application id>.desktop (~/.config when unset).
std::string autostartEntryPath();

// The entry's text: it runs `program --background`.
std::string autostartEntryText(const std::string& program);

}  // namespace talvo
