// Talvo Calendar: one window with a web view showing the embedded page.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/app_config.h"
#include "core/reminder_notice.h"
#include "gtk/gobject_ptr.h"
#include "gtk/session_signals.h"
#include "gtk/view/app_context.h"
#include "gtk/view/main_window.h"

namespace {

using namespace talvo;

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

// The reminder service is a program of its own (GLib only, no GTK or WebKit
// mapped, so it stays small): beside this one in the build, in
// libexec/talvo-calendar once installed. The signal mask is still the default here.
int runBackgroundService() {
  OwnedChars self(g_file_read_link("/proc/self/exe", nullptr));
  const std::string program = self ? self.get() : kAppConfig.executableName;
  OwnedChars folder(g_path_get_dirname(program.c_str()));
  const std::string beside = std::string(folder.get()) + "/talvo-reminders";
  const std::string installed =
      std::string(folder.get()) + "/../libexec/talvo-calendar/talvo-reminders";
  const std::string service =
      g_file_test(beside.c_str(), G_FILE_TEST_IS_EXECUTABLE) ? beside : installed;
  const std::string window = "--window-program=" + program;
  const char* argv[] = {service.c_str(), window.c_str(), nullptr};
  ::execv(service.c_str(), const_cast<char**>(argv));
  return fail("the reminder service " + service + " cannot be started: " + std::strerror(errno));
}

// --open-day=YYYY-MM-DD (a reminder's "Open"): the day to show, taken out of the arguments.
std::string takeStartDay(int& argc, char** argv) {
  std::string day;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (g_str_has_prefix(argv[i], "--open-day=")) {
      const std::string given = argv[i] + 11;
      if (isGregorianDayKey(given)) day = given;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return day;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvo;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--background") == 0) return runBackgroundService();
  }
  const std::string startDay = takeStartDay(argc, argv);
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
  context.startDay = startDay;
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
