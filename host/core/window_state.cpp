/*
 * Reads and writes the window-state file's "key=value" lines and fits a saved state to a screen's
 * work area. parseWindowState scans every line, turns each recognised key's value into an int with
 * toInt, and accepts the result only when a positive width and height were found.
 * formatWindowState writes the same keys, leaving out x and y when the state has no position.
 * fitToWorkArea first bounds the size and then, through clampInto, moves a positioned window so
 * that it lies inside the area.
 */
#include "window_state.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace talvo {
namespace {

// A whole decimal number that fits an int; nothing for anything else.
std::optional<int> toInt(const std::string& text) {
  // Needed because strtol on "" stops at the terminating NUL and would pass as 0.
  if (text.empty()) return std::nullopt;
  // strtol only sets errno on overflow, so a stale value must be cleared first.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The end check rejects trailing text such as "12px"; the range check matters where long is
  // wider than int.
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Places a span of `length` inside [start, start + room): its start when it fits.
int clampInto(int position, int length, int start, int room) {
  // E.g. position 900, length 300, start 0, room 1000: min(900, 700) = 700. A span longer than the
  // room gets `start`, since max is applied last.
  return std::max(start, std::min(position, start + room - length));
}

}  // namespace

std::optional<WindowState> parseWindowState(const std::string& text) {
  std::optional<int> width, height, x, y, maximized;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    // A key seen twice keeps its last value, and an unreadable later value clears an earlier good
    // one.
    const std::optional<int> value = toInt(line.substr(equals + 1));
    if (key == "width") width = value;
    if (key == "height") height = value;
    if (key == "x") x = value;
    if (key == "y") y = value;
    if (key == "maximized") maximized = value;
  }
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  WindowState state;
  state.width = *width;
  state.height = *height;
  // A position needs both coordinates; either one alone is dropped.
  state.hasPosition = x && y;
  state.x = x.value_or(0);
  state.y = y.value_or(0);
  // Any nonzero number counts as maximised.
  state.maximized = maximized.value_or(0) != 0;
  return state;
}

std::string formatWindowState(const WindowState& state) {
  std::ostringstream text;
  text << "width=" << state.width << "\nheight=" << state.height << "\n";
  if (state.hasPosition) text << "x=" << state.x << "\ny=" << state.y << "\n";
  text << "maximized=" << (state.maximized ? 1 : 0) << "\n";
  return text.str();
}

WindowState fitToWorkArea(WindowState state, const ScreenRect& workArea, int minWidth,
                          int minHeight) {
  // The minimum wins over a work area smaller than it, because max is applied after min.
  state.width = std::max(minWidth, std::min(state.width, workArea.width));
  state.height = std::max(minHeight, std::min(state.height, workArea.height));
  if (state.hasPosition) {
    state.x = clampInto(state.x, state.width, workArea.x, workArea.width);
    state.y = clampInto(state.y, state.height, workArea.y, workArea.height);
  }
  return state;
}

}  // namespace talvo
