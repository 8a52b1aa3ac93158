// The bridge's `reminders` namespace: what the page needs from the host to
// work with the background reminder service. beginSession() tells the page
// which spans of time went unseen (neither the window nor the service ran, so
// their reminders are listed as missed) and the day a notification asked the
// window to open; the autostart calls install or remove the XDG autostart
// entry that starts the service at login.
#pragma once

#include <jsc/jsc.h>

#include <string>

#include "gtk/js_values.h"

namespace talvo {

class ReminderCalls {
 public:
  ReminderCalls(std::string profileDir, std::string startDay);

  // Handles reminders.<method>; throws CallError for arguments it refuses.
  void handle(const std::string& method, JSCValue* args, const ReplyPtr& reply);

  // Records that the window has seen every reminder up to now (at start and at close).
  void markSeen() const;

 private:
  void beginSession(const ReplyPtr& reply);
  void setAutostart(JSCValue* args, const ReplyPtr& reply);

  std::string profileDir_;
  std::string startDay_;  // from --open-day, handed to the page once
};

}  // namespace talvo
