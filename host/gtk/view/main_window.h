// The window "main" with its web view: the application's event loop.
#pragma once

#include <string>

#include "gtk/view/app_context.h"

namespace talvo {

// Opens the window, loads the page and runs until the window closes. Returns the
// process's exit status; `error` is set when the application cannot run.
int runApplication(const AppContext& context, std::string& error);

}  // namespace talvo
