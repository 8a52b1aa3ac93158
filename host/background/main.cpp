// talvo-reminders: the Talvo Calendar's background reminder service, started
// by `talvo-calendar --background`. GLib and GIO only (no GTK, no WebKit), so
// it stays small while it waits for the next reminder.
#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "background/reminder_service.h"
#include "core/profile_dir.h"

int main(int argc, char** argv) {
  using namespace talvo;
  std::string windowProgram = "talvo-calendar";
  for (int i = 1; i < argc; ++i) {
    if (g_str_has_prefix(argv[i], "--window-program=")) windowProgram = argv[i] + 17;
  }
  const std::string profile =
      profileDirectory(g_getenv("TALVO_DATA_DIR"), g_getenv("XDG_DATA_HOME"), g_get_home_dir());
  if (g_mkdir_with_parents(profile.c_str(), 0700) != 0) {
    std::fprintf(stderr, "cannot create the profile folder %s: %s\n", profile.c_str(),
                 std::strerror(errno));
    return 1;
  }
  ReminderService service(profile, windowProgram, ServiceClock::fromEnvironment());
  return service.run();
}
