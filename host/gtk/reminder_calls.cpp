/*
 * Handles the page's reminders.* calls on the main thread, reading and writing the reminder files
 * under profileDir_ and the entry at autostartEntryPath(). beginSession() consumes startDay_ and
 * moves the window's last-seen time to now; setAutostart() changes the entry and, when enabling,
 * also launches the program in background mode.
 */
#include "gtk/reminder_calls.h"

#include <glib/gstdio.h>

#include <cerrno>

#include "background/autostart_entry.h"
#include "background/reminder_files.h"
#include "core/app_config.h"
#include "core/json_text.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

// g_get_real_time() is in microseconds; dividing by 1000 gives the milliseconds passed to
// writeWindowSeen and unseenSpans.
int64_t nowMs() { return g_get_real_time() / 1000; }

std::string ownProgram() {
  // The running program's own path, so the entry and the spawned service start this same binary;
  // when the link cannot be read, the configured executable name is used instead.
  OwnedChars path(g_file_read_link("/proc/self/exe", nullptr));
  return path ? path.get() : kAppConfig.executableName;
}

}  // namespace

ReminderCalls::ReminderCalls(std::string profileDir, std::string startDay)
    : profileDir_(std::move(profileDir)), startDay_(std::move(startDay)) {}

void ReminderCalls::handle(const std::string& method, JSCValue* args, const ReplyPtr& reply) {
  if (method == "beginSession") return beginSession(reply);
  if (method == "autostart") {
    return reply->json(g_file_test(autostartEntryPath().c_str(), G_FILE_TEST_EXISTS) ? "true"
                                                                                     : "false");
  }
  if (method == "setAutostart") return setAutostart(args, reply);
  throw CallError("the host offers no operation reminders." + method);
}

void ReminderCalls::markSeen() const {
  const std::string error = writeWindowSeen(profileDir_, nowMs());
  // A failed save is only printed; the caller gets no error.
  if (!error.empty())
    g_printerr("The reminders' last-seen time was not saved: %s\n", error.c_str());
}

// {"unseen": [[from, to], ...], "openDay": key or null}; from then on the
// window counts as having seen everything up to now.
void ReminderCalls::beginSession(const ReplyPtr& reply) {
  std::string error;
  const ReminderState state = readReminderState(profileDir_, error);
  // Spans come from the last-seen time as it was before markSeen() below overwrites it; one span
  // from 1000 to 2000 with no day asked for gives {"unseen":[[1000,2000]],"openDay":null}.
  const std::vector<UnseenSpan> spans = unseenSpans(state, readWindowSeen(profileDir_), nowMs());
  std::string json = "{\"unseen\":[";
  for (size_t i = 0; i < spans.size(); ++i) {
    if (i) json += ',';
    json += "[" + std::to_string(spans[i].from) + "," + std::to_string(spans[i].to) + "]";
  }
  json +=
      "],\"openDay\":" + (startDay_.empty() ? std::string("null") : jsonString(startDay_)) + "}";
  // Cleared so that a later beginSession, such as after a reload, answers openDay null.
  startDay_.clear();
  markSeen();
  reply->json(json);
}

// Installs or removes the entry; with it installed the service starts now too
// (a second one on the profile stands down by itself).
void ReminderCalls::setAutostart(JSCValue* args, const ReplyPtr& reply) {
  Owned<JSCValue> enabled = property(args, "enabled");
  if (!enabled || !jsc_value_is_boolean(enabled.get())) {
    throw CallError("setAutostart needs enabled: true or false");
  }
  const std::string path = autostartEntryPath();
  if (!jsc_value_to_boolean(enabled.get())) {
    // A missing entry counts as removed, so turning autostart off twice answers false both times.
    if (g_remove(path.c_str()) != 0 && errno != ENOENT) {
      return reply->error("the autostart entry " + path +
                          " could not be removed: " + g_strerror(errno));
    }
    return reply->json("false");
  }
  OwnedChars folder(g_path_get_dirname(path.c_str()));
  GError* rawError = nullptr;
  const std::string program = ownProgram();
  // A line break would split the entry's text, so such a path is refused before anything is
  // written.
  if (program.find_first_of("\n\r") != std::string::npos) {
    return reply->error(
        "the calendar's program path holds a line break, which an autostart "
        "entry cannot name");
  }
  const std::string text = autostartEntryText(program);
  if (g_mkdir_with_parents(folder.get(), 0700) != 0 ||
      !g_file_set_contents(path.c_str(), text.c_str(), static_cast<gssize>(text.size()),
                           &rawError)) {
    OwnedError failure(rawError);
    // When g_mkdir_with_parents failed, rawError stays null and errno holds the reason.
    return reply->error("the autostart entry " + path + " could not be written: " +
                        (failure ? failure->message : g_strerror(errno)));
  }
  const gchar* argv[] = {program.c_str(), "--background", nullptr};
  g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                nullptr, nullptr);
  reply->json("true");
}

}  // namespace talvo
