// Reminder notifications on the desktop through the freedesktop notification
// service (org.freedesktop.Notifications on the session bus), with the
// application's icon. Clicking a notification hands its day to `onActivated`.
// Without a session bus or a service, post() reports why and nothing else happens.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <string>

#include "core/reminder_notice.h"
#include "gtk/gobject_ptr.h"

namespace talvo {

class DesktopNotifier {
 public:
  using Done = std::function<void(const std::string& error)>;  // empty when posted
  using Activated = std::function<void(const std::string& dateKey)>;

  DesktopNotifier();
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void setOnActivated(Activated onActivated) { onActivated_ = std::move(onActivated); }
  // The notice must have passed checkReminderNotice.
  void post(const ReminderNotice& notice, Done done);

 private:
  struct Pending;
  static void onBus(GObject*, GAsyncResult* result, gpointer pending);
  static void onCapabilities(GObject* bus, GAsyncResult* result, gpointer pending);
  static void onNotified(GObject* bus, GAsyncResult* result, gpointer pending);
  static void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* signal, GVariant* parameters, gpointer self);
  void subscribe(GDBusConnection* bus);
  void notify(Pending* pending);

  Owned<GCancellable> cancellable_;
  Owned<GDBusConnection> bus_;
  guint subscription_ = 0;
  bool capabilitiesKnown_ = false;
  bool bodyMarkup_ = false;
  std::map<guint32, std::string> shown_;  // notification id → its day, until it closes
  Activated onActivated_;
};

}  // namespace talvo
