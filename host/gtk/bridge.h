// The bridge between the page and the host services: a user script defines
// window.__SOLLUM__ in frames of the app origin, and its calls arrive here
// through WebKit's reply-capable script message handler.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "core/file_write_policy.h"

namespace talvo {

class Bridge {
 public:
  explicit Bridge(GtkWindow* window);
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Adds the user script and the message handler to the web view's content manager.
  void install(WebKitUserContentManager* manager);

 private:
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);
  void dispatch(const std::string& service, const std::string& method, JSCValue* args,
                WebKitScriptMessageReply* reply);
  void invokeCommand(JSCValue* args, WebKitScriptMessageReply* reply);
  void saveDialog(JSCValue* args, WebKitScriptMessageReply* reply);
  void writeTextFile(JSCValue* args, WebKitScriptMessageReply* reply);
  void openUrl(JSCValue* args, WebKitScriptMessageReply* reply);
  void revealItemInDir(JSCValue* args, WebKitScriptMessageReply* reply);
  // Hands a URI to the system's default handler and answers the page when it has.
  void openAndReply(const std::string& uri, JSCValue* args, WebKitScriptMessageReply* reply);

  GtkWindow* window_;
  std::string token_;  // proves a message came from the bridge script
  FileWritePolicy writePolicy_;
};

}  // namespace talvo
