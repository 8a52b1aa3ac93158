// The bridge's `reminders` namespace: what the page needs from the host to
// work with the background reminder service. beginSession() tells the page
// which spans of time went unseen (neither the window nor the service ran, so
// their reminders are listed as missed) and the day a notification asked the
// window to open; the autostart calls install or remove the XDG autostart
// entry that starts the service at login.
#pragma once

#include <jsc/jsc.h>

#include <string>

#include "gtk/bridge/js_values.h"
#include "gtk/bridge/serial_worker.h"

namespace talvo {

class ReminderCalls {
 public:
  // The files are read and written on `worker`, which must outlive every call's job.
  ReminderCalls(std::string profileDir, std::string startDay, SerialWorker& worker);

  // Handles reminders.<method>; throws CallError for arguments it refuses.
  void handle(const std::string& method, JSCValue* args, const ReplyPtr& reply);

  // Records that the window has seen every reminder up to now; at close, when the
  // window has gone, so it writes at once.
  void markSeen() const;

 private:
  void beginSession(const ReplyPtr& reply);
  void setAutostart(JSCValue* args, const ReplyPtr& reply);

  std::string profileDir_;
  std::string startDay_;  // from --open-day, handed to the page once
  SerialWorker& worker_;
};

}  // namespace talvo
