// The bridge between the page and the host services: a user script defines
// window.__SOLLUM__ in frames of the app origin, and its calls arrive here
// through WebKit's reply-capable script message handler.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "core/calendar_feed.h"
#include "core/file_write_policy.h"
#include "gtk/bridge/desktop_notifier.h"
#include "gtk/bridge/js_values.h"
#include "gtk/bridge/profile_service.h"
#include "gtk/bridge/reminder_calls.h"
#include "gtk/bridge/serial_worker.h"
#include "gtk/gobject_ptr.h"

namespace talvo {

class Bridge {
 public:
  // Null, with `error` set, when the system cannot give the bridge its random token.
  // `startDay`: the day a reminder's "Open" asked this launch to show, or empty.
  static std::unique_ptr<Bridge> create(GtkWindow* window, const std::string& profileDir,
                                        const std::string& startDay, std::string& error);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Adds the user script and the message handler to the web view's content manager.
  void install(WebKitUserContentManager* manager);

  // Where a click on a reminder notification goes: the day it names.
  void setOnNotificationActivated(DesktopNotifier::Activated onActivated) {
    notifier_.setOnActivated(std::move(onActivated));
  }

  // The window closes: it has seen every reminder up to now.
  void markRemindersSeen() const { reminders_.markSeen(); }

 private:
  Bridge(GtkWindow* window, const std::string& profileDir, const std::string& startDay,
         std::string token);

  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);
  void dispatch(const std::string& service, const std::string& method, JSCValue* args,
                const ReplyPtr& reply);
  void invokeCommand(JSCValue* args, const ReplyPtr& reply);
  void saveDialog(JSCValue* args, const ReplyPtr& reply);
  void writeTextFile(JSCValue* args, const ReplyPtr& reply);
  void openUrl(JSCValue* args, const ReplyPtr& reply);
  void revealItemInDir(JSCValue* args, const ReplyPtr& reply);
  void postReminder(JSCValue* args, const ReplyPtr& reply);
  // feed.<method>: the calendar file kept up to date (core/calendar_feed.h).
  void feedCall(const std::string& method, JSCValue* args, const ReplyPtr& reply);
  void chooseFeed(JSCValue* args, const ReplyPtr& reply);
  // Hands a URI to the system's default handler and answers the page when it has.
  void openAndReply(const std::string& uri, const ReplyPtr& reply);

  GtkWindow* window_;
  std::string token_;  // proves a message came from the bridge script
  FileWritePolicy writePolicy_;
  bool saveDialogOpen_ = false;
  // Expires with the bridge: callbacks that may outlive it (the save dialog's) hold a
  // weak reference and do nothing once it has gone.
  std::shared_ptr<void> alive_ = std::make_shared<bool>(true);
  ProfileService profile_;
  ReminderCalls reminders_;
  DesktopNotifier notifier_;
  Owned<WebKitUserContentManager> manager_;
  gulong messageHandler_ = 0;
  CalendarFeed feed_;  // used only on fileWorker_'s thread
  // Last member: destroyed first, finishing the writes the page started
  // (the kept calendar file's included, while feed_ lives).
  SerialWorker fileWorker_;
};

}  // namespace talvo
