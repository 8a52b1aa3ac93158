#include "gtk/bridge/opener.h"

#include <gio/gdesktopappinfo.h>

#include "gtk/gobject_ptr.h"
#include "gtk/session_signals.h"

namespace talvo {
namespace {

// The application the system opens a URL with: the scheme's handler, or the
// file manager for a folder (the only file: URLs the host opens).
Owned<GAppInfo> defaultAppFor(const std::string& url) {
  OwnedChars scheme(g_uri_parse_scheme(url.c_str()));
  if (!scheme) return nullptr;
  if (g_ascii_strcasecmp(scheme.get(), "file") == 0) {
    return adopt(g_app_info_get_default_for_type("inode/directory", FALSE));
  }
  return adopt(g_app_info_get_default_for_uri_scheme(scheme.get()));
}

// Runs in the started application's process before it executes: the host's
// ignored session signals are not for it.
void inChildBeforeExec(gpointer) { restoreDefaultSignals(); }

}  // namespace

void openWithDefaultHandler(GtkWindow* window, const std::string& url,
                            std::function<void(const std::string& error)> done) {
  Owned<GAppInfo> app = defaultAppFor(url);
  if (!app) return done("no application is set to open \"" + url + "\"");
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  Owned<GdkAppLaunchContext> launch = adopt(gdk_display_get_app_launch_context(display));
  GList uris{const_cast<char*>(url.c_str()), nullptr, nullptr};
  GError* error = nullptr;
  gboolean launched =
      G_IS_DESKTOP_APP_INFO(app.get())
          ? g_desktop_app_info_launch_uris_as_manager(
                G_DESKTOP_APP_INFO(app.get()), &uris, G_APP_LAUNCH_CONTEXT(launch.get()),
                G_SPAWN_SEARCH_PATH, inChildBeforeExec, nullptr, nullptr, nullptr, &error)
          : g_app_info_launch_uris(app.get(), &uris, G_APP_LAUNCH_CONTEXT(launch.get()), &error);
  OwnedError failure(error);
  if (launched) return done("");
  done(failure ? failure->message : "the system could not open \"" + url + "\"");
}

}  // namespace talvo
