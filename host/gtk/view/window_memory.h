// The main window opens as the user left it (size, position, maximised), fitted
// to the screen's work area; the first time, at the configured size fitted the
// same way. What the window looks like is kept while it is open and written to
// the profile folder when it closes.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "core/app_config.h"

namespace talvo {

// Call before the window is shown.
void rememberWindowState(GtkWindow* window, const std::string& profileDir,
                         const WindowConfig& options);

}  // namespace talvo
