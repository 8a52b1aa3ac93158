// Talvo Calendar: one window with a web view showing the embedded page.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "core/app_config.h"
#include "gtk/app_context.h"
#include "gtk/main_window.h"
#include "gtk/session_signals.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

constexpr char kGlVariable[] = "GDK_GL";
constexpr char kNoGlNotice[] = "Disabled hardware acceleration because GTK failed to initialize GL";

// WebKit reports the GL context GDK now refuses; with acceleration off by
// choice that notice says nothing, so it alone is dropped.
void dropNoGlNotice(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (g_str_has_prefix(message, kNoGlNotice)) return;
  g_log_default_handler(domain, level, message, nullptr);
}

// Starts GTK without OpenGL. The window draws with cairo and the web view
// renders in software, so GL would only cost memory and start-up time: GDK
// would load the GL driver to choose visuals, and WebKit would create a GL
// context that is never used. GDK reads the switch once, while starting; it
// is removed again afterwards so that the web processes and the applications
// the opener starts see the user's own environment. A GDK_GL the user set is
// left as it is.
bool startToolkitWithoutGl(int* argc, char*** argv) {
  const bool userChoice = g_getenv(kGlVariable) != nullptr;
  if (!userChoice) g_setenv(kGlVariable, "disable", TRUE);
  const bool started = gtk_init_check(argc, argv);
  if (!userChoice) g_unsetenv(kGlVariable);
  g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, dropNoGlNotice, nullptr);
  return started;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvo;
  // Before GTK starts threads or WebKit starts its processes, which inherit the setting.
  if (!takeOverSessionSignals()) std::fprintf(stderr, "cannot take over the session signals\n");
  g_set_prgname(kAppConfig.executableName);
  g_set_application_name(kAppConfig.mainWindow.title);

  if (!startToolkitWithoutGl(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    return fail(std::string("error while running sollum application: cannot open display ") +
                (display ? display : "(DISPLAY is not set)"));
  }

  // The services (geolocation, dialog, fs, opener) and the `greet` command are
  // attached to the web view when the window is built; the context comes first.
  AppContext context;
  std::string detail;
  switch (buildContext(context, detail)) {
    case ContextBuild::ThreadUnavailable:
      return fail("unable to create thread with 8MiB stack");
    case ContextBuild::Failed:
      return fail("the generated Sollum `Context` panicked during creation\n" + detail);
    case ContextBuild::Built:
      break;
  }

  std::string error;
  int status = runApplication(context, error);
  if (!error.empty()) return fail("error while running sollum application: " + error);
  return status;
}
