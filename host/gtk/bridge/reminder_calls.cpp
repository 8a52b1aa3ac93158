/*
 * Serves the page's reminders calls and records when the window last saw its reminders. handle
 * answers autostart at once from whether the entry file exists, and sends beginSession and
 * setAutostart to the shared worker, whose jobs capture copies of what they need instead of this.
 * beginSession works out the unseen spans from the service's state and the window's last-seen
 * time, then stamps that time with now. setAutostart writes or removes the entry file and, once it
 * is enabled, starts the program with --background from the main thread.
 */
#include "gtk/bridge/reminder_calls.h"

#include <glib/gstdio.h>

#include <cerrno>

#include "background/autostart_entry.h"
#include "background/reminder_files.h"
#include "core/app_config.h"
#include "core/json_text.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

// g_get_real_time gives microseconds since the epoch; dividing by 1000 gives milliseconds.
int64_t nowMs() { return g_get_real_time() / 1000; }

void markSeenNow(const std::string& profileDir) {
  const std::string error = writeWindowSeen(profileDir, nowMs());
  // A failed write is only printed; callers get no error.
  if (!error.empty()) {
    g_printerr("The reminders' last-seen time was not saved: %s\n", error.c_str());
  }
}

std::string ownProgram() {
  // The resolved link of the running program; when it cannot be read, the configured executable
  // name stands in.
  OwnedChars path(g_file_read_link("/proc/self/exe", nullptr));
  return path ? path.get() : kAppConfig.executableName;
}

// Writes the autostart entry naming `program`, or removes it. Empty on success,
// else the reason.
std::string writeAutostartEntry(const std::string& path, const std::string& program, bool enable) {
  if (!enable) {
    // A missing entry (ENOENT) already means disabled and counts as success.
    if (g_remove(path.c_str()) != 0 && errno != ENOENT) {
      return "the autostart entry " + path + " could not be removed: " + g_strerror(errno);
    }
    return {};
  }
  OwnedChars folder(g_path_get_dirname(path.c_str()));
  const std::string text = autostartEntryText(program);
  GError* rawError = nullptr;
  // The folder is made with its missing parents, mode 0700; a failed mkdir leaves rawError null,
  // so the message falls back to errno.
  if (g_mkdir_with_parents(folder.get(), 0700) != 0 ||
      !g_file_set_contents(path.c_str(), text.c_str(), static_cast<gssize>(text.size()),
                           &rawError)) {
    OwnedError failure(rawError);
    return "the autostart entry " + path +
           " could not be written: " + (failure ? failure->message : g_strerror(errno));
  }
  return {};
}

}  // namespace

ReminderCalls::ReminderCalls(std::string profileDir, std::string startDay, SerialWorker& worker)
    : profileDir_(std::move(profileDir)), startDay_(std::move(startDay)), worker_(worker) {}

void ReminderCalls::handle(const std::string& method, JSCValue* args, const ReplyPtr& reply) {
  if (method == "beginSession") return beginSession(reply);
  if (method == "autostart") {
    // Answered at once without the worker: true when the entry file exists.
    return reply->json(g_file_test(autostartEntryPath().c_str(), G_FILE_TEST_EXISTS) ? "true"
                                                                                     : "false");
  }
  if (method == "setAutostart") return setAutostart(args, reply);
  throw CallError("the host offers no operation reminders." + method);
}

void ReminderCalls::markSeen() const { markSeenNow(profileDir_); }

// {"unseen": [[from, to], ...], "openDay": key or null}; from then on the
// window counts as having seen everything up to now.
void ReminderCalls::beginSession(const ReplyPtr& reply) {
  // Quoted as a JSON string, or the bare word null when no day was given.
  const std::string openDay = startDay_.empty() ? std::string("null") : jsonString(startDay_);
  // Cleared so only the first session gets the day; a later beginSession sends null.
  startDay_.clear();
  worker_.post(
      [profileDir = profileDir_, openDay, reply]() -> std::function<void()> {
        std::string error;
        const ReminderState state = readReminderState(profileDir, error);
        const std::vector<UnseenSpan> spans =
            unseenSpans(state, readWindowSeen(profileDir), nowMs());
        std::string json = "{\"unseen\":[";
        for (size_t i = 0; i < spans.size(); ++i) {
          if (i) json += ',';
          json += "[" + std::to_string(spans[i].from) + "," + std::to_string(spans[i].to) + "]";
        }
        // With one span and no day the answer is {"unseen":[[1000,2000]],"openDay":null}.
        json += "],\"openDay\":" + openDay + "}";
        // Now counts as seen, so the next session's spans start after this one.
        markSeenNow(profileDir);
        return [reply, json]() { reply->json(json); };
      },
      rejectWhenFailed(reply));
}

// Installs or removes the entry (on the worker); with it installed the service
// starts now too (a second one on the profile stands down by itself).
void ReminderCalls::setAutostart(JSCValue* args, const ReplyPtr& reply) {
  Owned<JSCValue> enabled = property(args, "enabled");
  if (!enabled || !jsc_value_is_boolean(enabled.get())) {
    throw CallError("setAutostart needs enabled: true or false");
  }
  const bool enable = jsc_value_to_boolean(enabled.get());
  const std::string program = ownProgram();
  // Refused before anything is written, and only when enabling, since removing the entry does not
  // name the program.
  if (enable && program.find_first_of("\n\r") != std::string::npos) {
    throw CallError(
        "the calendar's program path holds a line break, which an autostart entry cannot name");
  }
  worker_.post(
      [path = autostartEntryPath(), program, enable, reply]() -> std::function<void()> {
        const std::string error = writeAutostartEntry(path, program, enable);
        return [error, program, enable, reply]() {
          if (!error.empty()) return reply->error(error);
          if (enable) {
            // Started only after the entry was written, from the main thread where the answer
            // runs.
            const gchar* argv[] = {program.c_str(), "--background", nullptr};
            g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                          nullptr, nullptr, nullptr);
          }
          // The answer reports the state just set.
          reply->json(enable ? "true" : "false");
        };
      },
      rejectWhenFailed(reply));
}

}  // namespace talvo
