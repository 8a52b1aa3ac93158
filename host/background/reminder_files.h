// The files and the bus name the window and the reminder service share for a
// profile: the schedule the page writes, the service's state (snoozes,
// dismissals, how far it has posted), the window's last-seen time, and the
// well-known D-Bus name the service holds while it runs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/reminder_notice.h"

namespace talvo {

inline constexpr char kScheduleFileName[] = "reminders.json";
inline constexpr char kStateFileName[] = "reminder-state.json";
inline constexpr char kWindowSeenFileName[] = "reminders-seen";
inline constexpr size_t kMaxScheduleBytes = 4 * 1024 * 1024;

// A reminder of the schedule: its notice (with the occurrence's id) and its instant.
struct ScheduledReminder {
  ReminderNotice notice;
  int64_t at = 0;  // ms since the epoch
};

// The reminders of a schedule text, earliest first. Entries that are not whole
// (a missing field, a notice checkReminderNotice refuses) are left out and
// counted in `skipped`; `error` is set when the text is not a schedule at all.
std::vector<ScheduledReminder> parseSchedule(const std::string& text, size_t& skipped,
                                             std::string& error);

struct SnoozedReminder {
  ScheduledReminder reminder;
  int64_t due = 0;
};

// A span of time (ms, from exclusive, to inclusive) in which nothing ran.
struct UnseenSpan {
  int64_t from = 0;
  int64_t to = 0;
};

// What the service keeps between runs.
struct ReminderState {
  int64_t postedThrough = -1;                // the last instant posted (-1: none yet)
  std::vector<SnoozedReminder> snoozed;      // come back at `due`
  std::map<std::string, int64_t> posted;     // occurrence id → its instant
  std::map<std::string, int64_t> dismissed;  // occurrence id → its instant
  // Spans before the service's starts in which neither it nor the window ran:
  // the window lists their reminders as missed at its next start.
  std::vector<UnseenSpan> unseen;
};

// Reads <profile>/reminder-state.json; an absent file is an empty state, and a
// damaged one too, with `error` saying so.
ReminderState readReminderState(const std::string& profileDir, std::string& error);
// Writes it atomically; empty on success, else why not. Posts and dismissals
// older than a week before postedThrough are dropped (the schedule no longer
// holds them), and so
// are unseen spans the window has shown since (ending before its last-seen time).
[[nodiscard]] std::string writeReminderState(const std::string& profileDir,
                                             const ReminderState& state);

// The window's last-seen time: when it last started or closed (ms), if ever.
std::optional<int64_t> readWindowSeen(const std::string& profileDir);
[[nodiscard]] std::string writeWindowSeen(const std::string& profileDir, int64_t ms);

// The spans whose reminders the window lists as missed now (`now` in ms): the
// service's recorded spans and the time since the later of the last post and
// the window's last-seen time, each begun no earlier than that last-seen time.
// None before the window or the service has ever run.
std::vector<UnseenSpan> unseenSpans(const ReminderState& state, std::optional<int64_t> windowSeen,
                                    int64_t now);

// The service's well-known name on the session bus for this profile folder.
std::string reminderServiceBusName(const std::string& profileDir);

}  // namespace talvo
