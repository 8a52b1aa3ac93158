// The automation seam for tests: with TALVO_AUTOMATION naming a JavaScript
// file, the host waits until the page's status line has said "ready", runs the
// file's content as the body of an async function in the page, prints
// "AUTOMATION_RESULT <json>" (or "AUTOMATION_ERROR <message>") and quits.
// Without the variable none of this is set up.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace talvo {

class Automation {
 public:
  // Null when TALVO_AUTOMATION is not set. When the file cannot be read, prints
  // the error line and returns null with `failed` set.
  static std::unique_ptr<Automation> fromEnvironment(bool& failed);

  explicit Automation(std::string script);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Watches the page (before it loads) and closes the window when done.
  void attach(WebKitWebView* view, WebKitUserContentManager* manager, GtkWidget* window);
  int exitCode() const { return exitCode_; }

 private:
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void onReady(GObject* view, GAsyncResult* result, gpointer self);
  static void onScriptDone(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean onTimeout(gpointer self);
  // The value of a finished call, or null after reporting its failure.
  JSCValue* finishCall(GObject* view, GAsyncResult* result, const char* failurePrefix);
  void startTimer();
  void finish(bool ok, const std::string& text);

  std::string script_;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  GCancellable* cancellable_;
  guint timer_ = 0;
  bool waiting_ = false;
  bool finished_ = false;
  std::string stage_;
  int exitCode_ = 1;
};

}  // namespace talvo
