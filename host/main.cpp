// Talvo Calendar: one window with a web view showing the embedded page.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "core/app_config.h"
#include "gtk/app_context.h"
#include "gtk/main_window.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvo;
  g_set_prgname(kAppConfig.executableName);
  g_set_application_name(kAppConfig.mainWindow.title);

  // The application with the toolkit's defaults.
  if (!gtk_init_check(&argc, &argv)) {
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
