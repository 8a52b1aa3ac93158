// Native dialogs: the save dialog and the page's notices.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

struct SaveFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct SaveOptions {
  std::vector<SaveFilter> filters;
  std::string defaultPath;  // a file name, or an absolute path to start in
};

// Shows the save dialog; `done` gets the chosen path, or nothing when the user cancels.
void showSaveDialog(GtkWindow* parent, const SaveOptions& options,
                    std::function<void(std::optional<std::string>)> done);

// At most this many message boxes are open at once; a page cannot bury the screen.
inline constexpr int kMaxOpenNotices = 3;

// Shows a message box and returns at once; the box stays until the user dismisses it.
// False (and nothing shown) while kMaxOpenNotices boxes are open.
bool showNotice(GtkWindow* parent, const char* message);

}  // namespace talvo
