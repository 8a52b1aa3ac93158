// Hands a URL to the system's default handler: the bridge's `opener` service and
// the links the navigation policy lets leave the app.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace talvo {

// Opens the URL with the system's default handler; `done` gets an empty text or the error.
void openWithDefaultHandler(GtkWindow* window, const std::string& url,
                            std::function<void(const std::string& error)> done);

}  // namespace talvo
