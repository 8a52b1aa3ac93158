#include "background/autostart_entry.h"

#include <glib.h>

#include "core/app_config.h"

namespace talvo {
namespace {

// An Exec argument quoted as the desktop entry rules ask: inside double quotes
// ", `, $ and \ take a backslash, and the value's own escaping doubles every
// backslash; % is written %%.
std::string quotedExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
    quoted += c == '%' ? std::string("%%") : std::string(1, c);
  }
  return quoted + "\"";
}

}  // namespace

std::string autostartEntryPath() {
  return std::string(g_get_user_config_dir()) + "/autostart/" + kAppConfig.identifier + ".desktop";
}

std::string autostartEntryText(const std::string& program) {
  return std::string("[Desktop Entry]\n") +
         "Type=Application\n"
         "Name=" +
         kAppConfig.mainWindow.title +
         " reminders\n"
         "Comment=Shows the calendar's reminders while its window is closed\n"
         "Exec=" +
         quotedExecArgument(program) +
         " --background\n"
         "Icon=" +
         kAppConfig.executableName +
         "\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace talvo
