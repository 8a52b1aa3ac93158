/*
 * Runs one profile's reminders on a GLib main loop. run asks for the profile's bus name, and only
 * when it is granted does start load the saved state, record any unseen span, create a realtime
 * timerfd, watch the schedule file and post what is due. After that, three events drive the
 * service: a change to the schedule file (loadSchedule), the timer firing (onTimer) and a
 * notification action (onAction). Each ends by saving the state when it changed and re-arming the
 * single timer through armTimer. Losing the name ends the loop, and run returns status_.
 */
#include "background/reminder_service.h"

#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/app_config.h"
#include "core/atomic_file.h"
#include "core/profile_lock.h"

namespace talvo {
namespace {

constexpr int64_t kMinuteMs = 60 * 1000;

void report(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

// startedAt_ is read once here; postDue never posts a scheduled instant earlier than it.
ReminderService::ReminderService(std::string profileDir, std::string windowProgram,
                                 ServiceClock clock)
    : profileDir_(std::move(profileDir)),
      windowProgram_(std::move(windowProgram)),
      clock_(clock),
      startedAt_(clock_.nowMs()),
      loop_(g_main_loop_new(nullptr, FALSE)) {
  // The callback captures `this`; notifier_ is a member, so it is destroyed with the service.
  notifier_.setOnActivated([this](const ReminderNotice& notice, const std::string& action) {
    onAction(notice, action);
  });
}

ReminderService::~ReminderService() {
  // The GLib source is removed in the body, before the members are destroyed and timerFd_ is
  // closed, so the loop never polls a closed descriptor.
  if (timerSource_) g_source_remove(timerSource_);
  // The monitor may outlive this service in GIO's hands; its signal must not.
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  if (nameOwner_) g_bus_unown_name(nameOwner_);
  g_main_loop_unref(loop_);
}

int ReminderService::run() {
  const std::string name = reminderServiceBusName(profileDir_);
  // DO_NOT_QUEUE makes the request fail at once when another process owns the name, and onNameLost
  // then ends the loop instead of waiting in line.
  nameOwner_ = g_bus_own_name(G_BUS_TYPE_SESSION, name.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                              nullptr, onNameAcquired, onNameLost, this, nullptr);
  // Blocks until onNameLost or a failure in start quits the loop.
  g_main_loop_run(loop_);
  return status_;
}

void ReminderService::onNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
  static_cast<ReminderService*>(data)->start();
}

// Either another service holds the name already, or the bus went away.
void ReminderService::onNameLost(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* self = static_cast<ReminderService*>(data);
  // The name already held elsewhere exits with status 0, and losing the bus exits with 1. A name
  // lost after start while the bus remains quits quietly with 0.
  if (!self->started_ && bus) {
    report("The reminder service is already running on this profile.");
  } else if (!bus) {
    report("The reminder service cannot reach the session bus.");
    self->status_ = 1;
  }
  g_main_loop_quit(self->loop_);
}

void ReminderService::start() {
  // Set first so that a later onNameLost is not reported as "already running".
  started_ = true;
  std::string error;
  // The state must be loaded before noteUnseenSpan and postDue use postedThrough, posted and
  // dismissed.
  state_ = readReminderState(profileDir_, error);
  if (!error.empty()) report("Reminder service: " + error + "; starting with no snoozes.");
  noteUnseenSpan();
  // The timer has to exist before loadSchedule, because postDue ends in armTimer on this
  // descriptor.
  timerFd_.reset(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK));
  if (!timerFd_) {
    report("The reminder service cannot create its timer.");
    status_ = 1;
    return g_main_loop_quit(loop_);
  }
  timerSource_ = g_unix_fd_add(timerFd_.get(), G_IO_IN, onTimer, this);
  Owned<GFile> file(g_file_new_for_path((profileDir_ + "/" + kScheduleFileName).c_str()));
  // When no monitor can be made the service still runs on the schedule read at start, without
  // following later changes.
  monitor_.reset(g_file_monitor_file(file.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  if (monitor_) g_signal_connect(monitor_.get(), "changed", G_CALLBACK(onScheduleChanged), this);
  loadSchedule();
  report("The reminder service is running.");
}

// The time since the last post or the window's last look, when neither ran
// (an open window shows its reminders itself): the window lists it later.
void ReminderService::noteUnseenSpan() {
  // When otherCopiesUsing returns anything for the calendar executable, the window is taken to be
  // running and no span is recorded.
  if (!otherCopiesUsing(profileDir_, kAppConfig.executableName).empty()) return;
  const int64_t since = std::max(state_.postedThrough, readWindowSeen(profileDir_).value_or(-1));
  // Nothing is recorded when neither a post nor a window look was ever noted (since < 0). With
  // postedThrough = 1000, seen = 1500 and startedAt_ = 5000, the span {1500, 5000} is saved.
  if (since < 0 || since >= startedAt_) return;
  state_.unseen.push_back({since, startedAt_});
  saveState();
}

void ReminderService::onScheduleChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event,
                                        gpointer data) {
  // The page replaces the file by a rename; a write in place ends with CHANGES_DONE.
  if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT || event == G_FILE_MONITOR_EVENT_CREATED ||
      event == G_FILE_MONITOR_EVENT_RENAMED || event == G_FILE_MONITOR_EVENT_MOVED_IN ||
      event == G_FILE_MONITOR_EVENT_DELETED) {
    // All of these end in a full re-read; a deletion reads no file and, with no error, clears the
    // schedule.
    static_cast<ReminderService*>(data)->loadSchedule();
  }
}

void ReminderService::loadSchedule() {
  std::string error;
  std::optional<std::string> text =
      readFileWithoutLinks(profileDir_ + "/" + kScheduleFileName, kMaxScheduleBytes, error);
  size_t skipped = 0;
  // When parsing fails, parseSchedule returns an empty list, so schedule_ is emptied. When the
  // file cannot be read and an error is set, the previous schedule is kept.
  if (text) {
    schedule_ = parseSchedule(*text, skipped, error);
  } else if (error.empty()) {
    schedule_.clear();  // no schedule yet: the window has not run on this profile
  }
  if (!error.empty()) report("Reminder service: the schedule cannot be read (" + error + ").");
  if (skipped) report("Reminder service: " + std::to_string(skipped) + " damaged entries skipped.");
  // Called after every load, so instants that an edit has moved into the past are posted at once.
  postDue();
}

void ReminderService::saveState() {
  const std::string error = writeReminderState(profileDir_, state_);
  if (!error.empty()) report("Reminder service: snoozes could not be saved (" + error + ").");
}

// Posts whatever is due now and was not posted yet, then sets the timer for
// the next instant. Instants before the service started fell while nothing ran
// (or while the window showed them): the window lists those, the service does not.
void ReminderService::postDue() {
  const int64_t now = clock_.nowMs();
  bool changed = false;
  for (const ScheduledReminder& reminder : schedule_) {
    // The schedule is sorted by instant, so the first future instant ends the scan.
    if (reminder.at > now) break;
    const std::string& id = reminder.notice.id;
    // Instants before startedAt_ are left to the window; posted and dismissed ids are never shown
    // twice.
    if (reminder.at < startedAt_ || state_.posted.count(id) || state_.dismissed.count(id)) continue;
    state_.posted[id] = reminder.at;
    state_.postedThrough = std::max(state_.postedThrough, reminder.at);
    changed = true;
    post(reminder);
  }
  // Pending snoozes stay first in their original order; the due ones are moved into `back` before
  // they are erased from the state.
  auto due = std::stable_partition(state_.snoozed.begin(), state_.snoozed.end(),
                                   [now](const SnoozedReminder& s) { return s.due > now; });
  std::vector<SnoozedReminder> back(due, state_.snoozed.end());
  state_.snoozed.erase(due, state_.snoozed.end());
  // A snooze that comes back is not added to `posted`; its id is usually there already.
  for (const SnoozedReminder& snoozed : back) post(snoozed.reminder);
  // The file is written only when something changed, but the timer is re-armed every time.
  if (changed || !back.empty()) saveState();
  armTimer(now);
}

void ReminderService::post(const ScheduledReminder& reminder) {
  // The id is copied because the result callback may run after this schedule entry is gone.
  const std::string id = reminder.notice.id;
  notifier_.post(reminder.notice,
                 [id](const std::string& error) {
                   // Success is reported as a "REMINDER_POSTED <id>" line on stderr; a failure
                   // names the id and the notifier's error.
                   report(error.empty()
                              ? "REMINDER_POSTED " + id
                              : "Reminder service: \"" + id + "\" was not shown: " + error);
                 },
                 {{"default", "Open"},
                  {"snooze-10", "Snooze 10 min"},
                  {"snooze-60", "Snooze 1 hour"},
                  {"dismiss", "Dismiss"}});
}

// One timer, set for the next instant on the wall clock (a realtime timer also
// fires on time after the computer wakes from sleep); nothing wakes in between.
void ReminderService::armTimer(int64_t now) {
  int64_t next = std::numeric_limits<int64_t>::max();
  // Sorted schedule: the first future instant is the earliest one. Snoozes are not sorted, so all
  // of them are scanned.
  for (const ScheduledReminder& reminder : schedule_) {
    if (reminder.at > now) {
      next = reminder.at;
      break;
    }
  }
  for (const SnoozedReminder& snoozed : state_.snoozed) next = std::min(next, snoozed.due);
  // A zeroed it_value disarms a timerfd, which is what happens when nothing is pending.
  itimerspec when{};
  if (next != std::numeric_limits<int64_t>::max()) {
    // Clamped to at least 1 ms, since an absolute time of 0 would disarm the timer. A wall time of
    // 5,250 ms becomes 5 s and 250,000,000 ns.
    const int64_t wall = std::max<int64_t>(clock_.wallTimeOf(next), 1);
    when.it_value.tv_sec = wall / 1000;
    when.it_value.tv_nsec = (wall % 1000) * 1000000;
  }
  ::timerfd_settime(timerFd_.get(), TFD_TIMER_ABSTIME, &when, nullptr);
}

gboolean ReminderService::onTimer(gint fd, GIOCondition, gpointer data) {
  uint64_t expirations = 0;
  // Reading the 8-byte expiration count clears the readable state, so the source does not fire
  // again at once.
  [[maybe_unused]] ssize_t got = ::read(fd, &expirations, sizeof expirations);
  static_cast<ReminderService*>(data)->postDue();
  // The source stays installed; postDue has already re-armed the timer.
  return G_SOURCE_CONTINUE;
}

void ReminderService::onAction(const ReminderNotice& notice, const std::string& action) {
  auto at = std::find_if(schedule_.begin(), schedule_.end(),
                         [&](const ScheduledReminder& r) { return r.notice.id == notice.id; });
  // The occurrence's scheduled instant, or the current time when the schedule no longer holds that
  // id.
  const int64_t instant = at != schedule_.end() ? at->at : clock_.nowMs();
  // "Open" changes no state, so it returns before the save.
  if (action == "default") return openDay(notice.dateKey);
  if (action == "snooze-10" || action == "snooze-60") {
    // 10 min = 600,000 ms and 1 hour = 3,600,000 ms, counted from now on the service clock.
    const int64_t wait = (action == "snooze-10" ? 10 : 60) * kMinuteMs;
    state_.snoozed.push_back({{notice, instant}, clock_.nowMs() + wait});
    report("REMINDER_SNOOZED " + notice.id);
  } else if (action == "dismiss") {
    state_.dismissed[notice.id] = instant;
    // Dismissing also drops any pending snoozes of the same occurrence, so it cannot come back.
    state_.snoozed.erase(
        std::remove_if(state_.snoozed.begin(), state_.snoozed.end(),
                       [&](const SnoozedReminder& s) { return s.reminder.notice.id == notice.id; }),
        state_.snoozed.end());
    report("REMINDER_DISMISSED " + notice.id);
  } else {
    // Unknown action names change nothing and are not saved.
    return;
  }
  saveState();
  // The timer is re-armed because a new snooze may be due before the current next instant.
  armTimer(clock_.nowMs());
}

// "Open": the calendar starts on that day, or the running window shows it.
void ReminderService::openDay(const std::string& dateKey) {
  const std::string day = "--open-day=" + dateKey;
  const gchar* argv[] = {windowProgram_.c_str(), day.c_str(), nullptr};
  GError* rawError = nullptr;
  // The calendar runs as an unwaited child; only a failure to start it is reported.
  if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                     nullptr, &rawError)) {
    OwnedError error(rawError);
    report("Reminder service: the calendar could not be started (" + std::string(error->message) +
           ").");
  }
}

}  // namespace talvo
