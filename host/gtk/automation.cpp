/*
 * Runs one automated test pass in the page and prints a single outcome line. fromEnvironment loads
 * the script, attach injects the ready watch and starts the first stage's timer, onLoadChanged
 * waits for the page's ready promise, and onReady then runs the script, with onScriptDone printing
 * its JSON value. Each stage has its own timer, restarted by startTimer, and stage_ names what
 * that timer waits for. Every path out goes through finish, which lets only the first outcome
 * print, cancels pending calls, sets the exit code and closes the window.
 */
#include "gtk/automation.h"

#include <cstdio>

#include "core/app_config.h"

extern "C" {
extern const char talvo_ready_watch_js_data[];  // NUL-terminated (see incbin.S.in)
}

namespace talvo {
namespace {

// Applies to each stage separately: startTimer restarts it when the script begins.
constexpr guint kStageTimeoutSeconds = 20;
// The ready watch and the wait for it run in this named script world, apart from the page's own
// scripts.
constexpr char kWorld[] = "talvo-automation";

// Keeps each printed result on a single line, so the reader of stdout can take it line by line.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::unique_ptr<Automation> Automation::fromEnvironment(bool& failed) {
  failed = false;
  const char* path = g_getenv("TALVO_AUTOMATION");
  // An empty value counts as not set.
  if (!path || !*path) return nullptr;
  gchar* contents = nullptr;
  GError* error = nullptr;
  if (!g_file_get_contents(path, &contents, nullptr, &error)) {
    std::printf("AUTOMATION_ERROR %s\n", oneLine(error->message).c_str());
    std::fflush(stdout);
    g_error_free(error);
    failed = true;
    return nullptr;
  }
  // The script text is copied into the std::string before the buffer is freed.
  auto automation = std::make_unique<Automation>(contents);
  g_free(contents);
  return automation;
}

Automation::Automation(std::string script)
    : script_(std::move(script)), cancellable_(g_cancellable_new()) {}

Automation::~Automation() {
  if (timer_) g_source_remove(timer_);
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
}

void Automation::attach(WebKitWebView* view, WebKitUserContentManager* manager, GtkWidget* window) {
  view_ = view;
  window_ = window;
  // The allow list limits the watch script to the app origin's pages.
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {appPages.c_str(), nullptr};
  WebKitUserScript* watch = webkit_user_script_new_for_world(
      talvo_ready_watch_js_data, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, watch);
  webkit_user_script_unref(watch);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  // Used by onTimeout to say which stage ran out of time.
  stage_ = "the page did not say \"ready\"";
  startTimer();
}

void Automation::startTimer() {
  // Removes a running timer first, so only the current stage's timer can fire.
  if (timer_) g_source_remove(timer_);
  timer_ = g_timeout_add_seconds(kStageTimeoutSeconds, onTimeout, this);
}

void Automation::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  // From the moment the page's document exists: the load itself may finish much
  // later (a slow web font), but "ready" is all that counts.
  if (event != WEBKIT_LOAD_COMMITTED || automation->waiting_ || automation->finished_) return;
  // waiting_ makes the ready wait start once, however many loads commit.
  automation->waiting_ = true;
  // Polls every 5 ms until the watch script has created the promise, then awaits it.
  static const char kWaitForReady[] =
      "while (!globalThis.talvoPageReady) await new Promise((r) => setTimeout(r, 5));"
      "return await globalThis.talvoPageReady;";
  webkit_web_view_call_async_javascript_function(view, kWaitForReady, -1, nullptr, kWorld, nullptr,
                                                 automation->cancellable_, onReady, automation);
}

JSCValue* Automation::finishCall(GObject* view, GAsyncResult* result, const char* failurePrefix) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) {
    // A cancelled call belongs to a run that has already finished.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      finish(false, failurePrefix + std::string(error->message));
    }
    g_error_free(error);
  }
  return value;
}

void Automation::onReady(GObject* view, GAsyncResult* result, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  JSCValue* value = automation->finishCall(view, result, "waiting for the page: ");
  if (!value) return;
  // Only that the promise resolved matters; its value is dropped.
  g_object_unref(value);
  automation->stage_ = "the automation script did not finish";
  automation->startTimer();
  // A null world runs the script in the page's own world; the name given serves as its source URL
  // in error messages.
  webkit_web_view_call_async_javascript_function(
      automation->view_, automation->script_.c_str(), -1, nullptr, nullptr, "talvo-automation.js",
      automation->cancellable_, onScriptDone, automation);
}

void Automation::onScriptDone(GObject* view, GAsyncResult* result, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  JSCValue* value = automation->finishCall(view, result, "");
  if (!value) return;
  // undefined (and anything JSON cannot express) prints as null.
  gchar* json = jsc_value_to_json(value, 0);
  automation->finish(true, json ? json : "null");
  g_free(json);
  g_object_unref(value);
}

gboolean Automation::onTimeout(gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  // Cleared first, because returning G_SOURCE_REMOVE already removes this source and finish must
  // not remove it again.
  automation->timer_ = 0;
  // E.g. "the page did not say "ready" within 20 s".
  automation->finish(false,
                     automation->stage_ + " within " + std::to_string(kStageTimeoutSeconds) + " s");
  return G_SOURCE_REMOVE;
}

void Automation::finish(bool ok, const std::string& text) {
  // Only the first outcome counts; later timeouts or failed calls are ignored.
  if (finished_) return;
  finished_ = true;
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  // Pending calls then end as cancelled, which finishCall does not report.
  g_cancellable_cancel(cancellable_);
  std::printf("%s %s\n", ok ? "AUTOMATION_RESULT" : "AUTOMATION_ERROR", oneLine(text).c_str());
  std::fflush(stdout);
  // exitCode_ starts at 1, so a run that never reaches finish exits as a failure.
  exitCode_ = ok ? 0 : 1;
  // Closed from the main loop, not from inside the web view's callback.
  g_idle_add(
      [](gpointer window) {
        gtk_widget_destroy(GTK_WIDGET(window));
        return G_SOURCE_REMOVE;
      },
      window_);
}

}  // namespace talvo
