// The background reminder service of one profile: it holds the profile's
// well-known bus name (so one runs per profile and the window stands down
// while it does), reads the schedule the page writes and follows its changes,
// keeps one timer for the next instant, and posts each due reminder with the
// actions Open, Snooze 10 min, Snooze 1 hour and Dismiss. Snoozes, dismissals
// and how far it has posted are kept in the profile, so a restart neither
// repeats a reminder nor loses a snooze.
#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "background/reminder_files.h"
#include "background/service_clock.h"
#include "core/unique_fd.h"
#include "gtk/bridge/desktop_notifier.h"
#include "gtk/gobject_ptr.h"

namespace talvo {

class ReminderService {
 public:
  // `windowProgram` is the calendar's executable, started by "Open".
  ReminderService(std::string profileDir, std::string windowProgram, ServiceClock clock);
  ~ReminderService();
  ReminderService(const ReminderService&) = delete;
  ReminderService& operator=(const ReminderService&) = delete;

  // Asks for the bus name and runs until the name is lost; the exit status.
  int run();

 private:
  static void onNameAcquired(GDBusConnection*, const gchar* name, gpointer self);
  static void onNameLost(GDBusConnection*, const gchar* name, gpointer self);
  static void onScheduleChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event,
                                gpointer self);
  static gboolean onTimer(gint fd, GIOCondition, gpointer self);

  void start();
  void noteUnseenSpan();
  void loadSchedule();
  void saveState();
  void armTimer(int64_t now);
  void postDue();
  void post(const ScheduledReminder& reminder);
  void onAction(const ReminderNotice& notice, const std::string& action);
  void openDay(const std::string& dateKey);

  std::string profileDir_;
  std::string windowProgram_;
  ServiceClock clock_;
  int64_t startedAt_;  // instants before this fell while nothing ran: the window lists them
  ReminderState state_;
  std::vector<ScheduledReminder> schedule_;
  DesktopNotifier notifier_;
  Owned<GFileMonitor> monitor_;
  GMainLoop* loop_ = nullptr;
  guint nameOwner_ = 0;
  UniqueFd timerFd_;
  guint timerSource_ = 0;
  int status_ = 0;
  bool started_ = false;
};

}  // namespace talvo
