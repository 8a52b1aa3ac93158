// The main window's size, position and maximised state, kept from one run to
// the next in a small text file of the profile folder, and fitted to the
// screen's work area when the window opens.
#pragma once

#include <optional>
#include <string>

namespace talvo {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowState {
  int width = 0;  // inner size in logical pixels, as it was when not maximised
  int height = 0;
  bool hasPosition = false;  // the system places a window without one
  int x = 0;
  int y = 0;
  bool maximized = false;
};

// The file's name inside the profile folder.
inline constexpr char kWindowStateFile[] = "window-state";

// Reads the file's "key=value" lines; nothing when the size is missing or not a
// positive number (a damaged file: the window then opens at its default size).
std::optional<WindowState> parseWindowState(const std::string& text);
std::string formatWindowState(const WindowState& state);

// The state shrunk to fit the work area (never below the minimum inner size)
// and, when it has a position, moved so that the whole window lies inside it.
WindowState fitToWorkArea(WindowState state, const ScreenRect& workArea, int minWidth,
                          int minHeight);

}  // namespace talvo
