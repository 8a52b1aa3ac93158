// The automation seam for tests: with TALVO_AUTOMATION naming a JavaScript
// file, the host waits until the page's status line has said "ready", runs the
// file's content as the body of an async function in the page, prints
// "AUTOMATION_RESULT <json>" (or "AUTOMATION_ERROR <message>") and quits. When
// the page is replaced before the script finishes (its web process crashed, or
// it navigated and the host loaded the app again), the script runs again on the
// new page once it says "ready". Without the variable none of this is set up.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "gtk/gobject_ptr.h"

namespace talvo {

class Automation {
 public:
  // Null when TALVO_AUTOMATION is not set. When the file cannot be read, prints
  // the error line and returns null with `failed` set.
  static std::unique_ptr<Automation> fromEnvironment(bool& failed);

  // `report` false: no AUTOMATION_ lines (a seam that only waits for "ready").
  explicit Automation(std::string script, bool report = true);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Watches the page (before it loads) and closes the window when done.
  void attach(WebKitWebView* view, WebKitUserContentManager* manager, GtkWidget* window);
  int exitCode() const { return exitCode_; }
  // Runs once the script has succeeded, before the window closes; it calls its
  // argument with whether it succeeded in turn.
  using Next = std::function<void(std::function<void(bool ok)> finished)>;
  void setNext(Next next) { next_ = std::move(next); }

 private:
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                         gpointer self);
  // Drops the calls made in the page that is going away.
  void abandonPage();
  void waitForReady();
  static void onReady(GObject* view, GAsyncResult* result, gpointer self);
  static void onScriptDone(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean onTimeout(gpointer self);
  // The value of a finished call made in page `page`, or null after reporting its
  // failure (or when that page has been replaced since).
  Owned<JSCValue> finishCall(GObject* view, GAsyncResult* result, const char* failurePrefix,
                             unsigned page);
  // Calls a function in the page; `done` gets the result and the page it was made in.
  void callInPage(const char* body, const char* world, const char* sourceUri,
                  GAsyncReadyCallback done);
  void startTimer();
  void finish(bool ok, const std::string& text);
  void closeWindow();

  std::string script_;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  Owned<GCancellable> cancellable_;
  unsigned page_ = 0;  // counts the pages the script has been started in
  guint timer_ = 0;
  guint graceTimer_ = 0;  // a failed call waits to see whether a new page takes over
  bool waiting_ = false;
  bool finished_ = false;
  std::string stage_;
  int exitCode_ = 1;
  bool report_ = true;
  Next next_;
};

}  // namespace talvo
