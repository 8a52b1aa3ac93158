// Reminder notifications on the desktop through the freedesktop notification
// service (org.freedesktop.Notifications on the session bus), with the
// application's icon. Pressing one of a notification's actions (a click on it
// is "default") hands its notice and the action's key to `onActivated`.
// Without a session bus or a service, post() reports why and nothing else happens.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/reminder_notice.h"
#include "gtk/gobject_ptr.h"

namespace talvo {

struct NoticeAction {
  std::string key;  // "default" is a click on the notification itself
  std::string label;
};

class DesktopNotifier {
 public:
  using Done = std::function<void(const std::string& error)>;  // empty when posted
  using Activated = std::function<void(const ReminderNotice& notice, const std::string& action)>;

  DesktopNotifier();
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void setOnActivated(Activated onActivated) { onActivated_ = std::move(onActivated); }
  // While `busName` has an owner on the session bus, post() shows nothing and
  // reports success: that owner posts the reminders.
  void standDownWhileOwned(std::string busName) { standDownFor_ = std::move(busName); }
  // The notice must have passed checkReminderNotice.
  void post(const ReminderNotice& notice, Done done,
            std::vector<NoticeAction> actions = {{"default", "Open"}});

 private:
  struct Pending;
  static void onBus(GObject*, GAsyncResult* result, gpointer pending);
  static void onCapabilities(GObject* bus, GAsyncResult* result, gpointer pending);
  static void onOwnerAsked(GObject* bus, GAsyncResult* result, gpointer pending);
  static void onNotified(GObject* bus, GAsyncResult* result, gpointer pending);
  static void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* signal, GVariant* parameters, gpointer self);
  void subscribe(GDBusConnection* bus);
  void askOwner(Pending* pending);
  void notify(Pending* pending);

  Owned<GCancellable> cancellable_;
  Owned<GDBusConnection> bus_;
  guint subscription_ = 0;
  bool capabilitiesKnown_ = false;
  bool bodyMarkup_ = false;
  std::map<guint32, ReminderNotice> shown_;  // notification id → its notice, until it closes
  Activated onActivated_;
  std::string standDownFor_;
};

}  // namespace talvo
