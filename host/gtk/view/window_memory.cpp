/*
 * Restores the main window's size, position and maximised state from a file in the profile folder
 * and writes them back when the window is destroyed. rememberWindowState reads the saved state, or
 * the configured size, fits it to a monitor's work area and applies it. It then connects handlers
 * that keep a heap-held Memory current: configure events copy the normal geometry and window-state
 * events track maximisation. The destroy handler writes the state atomically, and its destroy
 * notify frees the Memory.
 */
#include "gtk/view/window_memory.h"

#include <cstdio>

#include "core/atomic_file.h"
#include "core/window_state.h"

namespace talvo {
namespace {

// The byte limit passed to the reader for the state file.
constexpr size_t kMaxStateBytes = 4096;

struct Memory {
  std::string path;
  WindowState state;
};

// The work area of the monitor that holds the middle of the saved window, else
// of the primary monitor; nothing without a display.
std::optional<ScreenRect> workAreaFor(const WindowState& state) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  // The middle of a window saved at 100,50 with size 800 by 600 is the point 500,350.
  GdkMonitor* monitor = state.hasPosition
                            ? gdk_display_get_monitor_at_point(display, state.x + state.width / 2,
                                                               state.y + state.height / 2)
                            : gdk_display_get_primary_monitor(display);
  // No monitor at that point, or no primary one: fall back to the first.
  if (!monitor && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) return std::nullopt;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return ScreenRect{area.x, area.y, area.width, area.height};
}

WindowState savedOrDefault(const std::string& path, const WindowConfig& options) {
  std::string error;
  const std::optional<std::string> text = readFileWithoutLinks(path, kMaxStateBytes, error);
  if (!error.empty()) std::fprintf(stderr, "window state not read: %s\n", error.c_str());
  if (text) {
    // A file that does not parse is reported and replaced by the default size.
    if (std::optional<WindowState> saved = parseWindowState(*text)) return *saved;
    std::fprintf(stderr, "window state in %s is damaged; the window opens at its default size\n",
                 path.c_str());
  }
  WindowState initial;
  initial.width = options.width;
  initial.height = options.height;
  return initial;
}

// The normal (not maximised) size and position follow every change, so that a
// maximised window comes back to them when it is restored.
gboolean onConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  auto* memory = static_cast<Memory*>(data);
  GtkWindow* window = GTK_WINDOW(widget);
  // While maximised, the maximised size is not recorded, so the last normal geometry survives to
  // be saved and restored.
  if (!memory->state.maximized) {
    gtk_window_get_size(window, &memory->state.width, &memory->state.height);
    gtk_window_get_position(window, &memory->state.x, &memory->state.y);
    memory->state.hasPosition = true;
  }
  return FALSE;
}

gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  static_cast<Memory*>(data)->state.maximized =
      (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  return FALSE;
}

void onDestroy(GtkWidget*, gpointer data) {
  auto* memory = static_cast<Memory*>(data);
  const std::string failure = writeFileAtomically(memory->path, formatWindowState(memory->state));
  if (!failure.empty()) std::fprintf(stderr, "window state not saved: %s\n", failure.c_str());
}

}  // namespace

void rememberWindowState(GtkWindow* window, const std::string& profileDir,
                         const WindowConfig& options) {
  auto* memory = new Memory{profileDir + "/" + kWindowStateFile, {}};
  WindowState state = savedOrDefault(memory->path, options);
  // Without a display the saved state is applied without fitting.
  if (std::optional<ScreenRect> area = workAreaFor(state)) {
    state = fitToWorkArea(state, *area, options.minWidth, options.minHeight);
  }
  memory->state = state;
  gtk_window_set_default_size(window, state.width, state.height);
  if (state.hasPosition) gtk_window_move(window, state.x, state.y);
  if (state.maximized) gtk_window_maximize(window);

  g_signal_connect(window, "configure-event", G_CALLBACK(onConfigure), memory);
  g_signal_connect(window, "window-state-event", G_CALLBACK(onWindowState), memory);
  // The destroy notify frees the Memory once the handler is disconnected, after onDestroy has
  // written the state.
  g_signal_connect_data(
      window, "destroy", G_CALLBACK(onDestroy), memory,
      [](gpointer data, GClosure*) { delete static_cast<Memory*>(data); }, GConnectFlags(0));
}

}  // namespace talvo
