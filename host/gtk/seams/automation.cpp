#include "gtk/seams/automation.h"

#include <cstdio>

#include "core/app_config.h"

extern "C" {
extern const char talvo_ready_watch_js_data[];  // NUL-terminated (see incbin.S.in)
}

namespace talvo {
namespace {

// Each stage (the page saying "ready", the script) ends a hang, not a slow start:
// a page on a loaded machine takes many seconds to say "ready".
constexpr guint kStageTimeoutSeconds = 60;
constexpr char kWorld[] = "talvo-automation";
constexpr guint kPageGoneGraceMs = 10000;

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
  if (!path || !*path) return nullptr;
  gchar* contents = nullptr;
  GError* error = nullptr;
  const bool read = g_file_get_contents(path, &contents, nullptr, &error);
  OwnedChars ownedContents(contents);
  OwnedError ownedError(error);
  if (!read) {
    std::printf("AUTOMATION_ERROR %s\n", oneLine(error->message).c_str());
    std::fflush(stdout);
    failed = true;
    return nullptr;
  }
  return std::make_unique<Automation>(contents);
}

// The script runs inside a wrapper that answers with a text: "R" and the JSON of
// its value, or "E" and the message of what it threw. A call that fails instead
// failed because its page went away.
Automation::Automation(std::string script, bool report)
    : script_("try {\n  const value = await (async () => {\n" + script +
              "\n  })();\n  return 'R' + (JSON.stringify(value) ?? 'null');\n"
              "} catch (error) {\n"
              "  return 'E' + (error instanceof Error ? error.message : String(error));\n}"),
      cancellable_(g_cancellable_new()),
      report_(report) {}

Automation::~Automation() {
  if (view_) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
  if (timer_) g_source_remove(timer_);
  if (graceTimer_) g_source_remove(graceTimer_);
  g_cancellable_cancel(cancellable_.get());
}

void Automation::attach(WebKitWebView* view, WebKitUserContentManager* manager, GtkWidget* window) {
  view_ = view;
  // Cleared when the view goes, so that the destructor disconnects only from a live view.
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view_));
  window_ = window;
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {appPages.c_str(), nullptr};
  WebKitUserScript* watch = webkit_user_script_new_for_world(
      talvo_ready_watch_js_data, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, watch);
  webkit_user_script_unref(watch);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  stage_ = "the page did not say \"ready\"";
  startTimer();
}

void Automation::startTimer() {
  if (timer_) g_source_remove(timer_);
  timer_ = g_timeout_add_seconds(kStageTimeoutSeconds, onTimeout, this);
}

void Automation::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  // From the moment the page's document exists: the load itself may finish much
  // later (a slow web font), but "ready" is all that counts.
  if (event != WEBKIT_LOAD_COMMITTED || automation->finished_) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || !g_str_has_prefix(uri, kAppOrigin)) return;  // the host loads the app again
  if (automation->waiting_) automation->abandonPage();
  automation->waiting_ = true;
  automation->waitForReady();
}

gboolean Automation::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                            gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  if (!automation->finished_) automation->abandonPage();
  return FALSE;
}

void Automation::abandonPage() {
  ++page_;
  g_cancellable_cancel(cancellable_.get());
  cancellable_.reset(g_cancellable_new());
  stage_ = "the page did not say \"ready\" again";
  startTimer();
}

void Automation::waitForReady() {
  static const char kWaitForReady[] =
      "while (!globalThis.talvoPageReady) await new Promise((r) => setTimeout(r, 5));"
      "return await globalThis.talvoPageReady;";
  callInPage(kWaitForReady, kWorld, nullptr, onReady);
}

// What a call in the page carries to its callback.
struct PageCall {
  Automation* automation;
  unsigned page;
};

void Automation::callInPage(const char* body, const char* world, const char* sourceUri,
                            GAsyncReadyCallback done) {
  webkit_web_view_call_async_javascript_function(view_, body, -1, nullptr, world, sourceUri,
                                                 cancellable_.get(), done,
                                                 new PageCall{this, page_});
}

Owned<JSCValue> Automation::finishCall(GObject* view, GAsyncResult* result,
                                       const char* failurePrefix, unsigned page) {
  GError* rawError = nullptr;
  Owned<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                              result, &rawError));
  OwnedError error(rawError);
  if (page != page_) return nullptr;  // the answer of a page that has been replaced
  if (!value) {
    // A cancelled call belongs to a run that has already finished. Any other failure
    // means that the page went away (the script's own errors come back as its answer),
    // sometimes before the host hears why: it counts only if no new page has taken
    // over a while later.
    // The first such failure of a page is the one reported.
    if (!g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED) && !graceTimer_) {
      struct Failure {
        Automation* automation;
        unsigned page;
        std::string message;
      };
      graceTimer_ = g_timeout_add_full(
          G_PRIORITY_DEFAULT, kPageGoneGraceMs,
          [](gpointer data) -> gboolean {
            auto* failure = static_cast<Failure*>(data);
            failure->automation->graceTimer_ = 0;
            if (failure->automation->page_ == failure->page) {
              failure->automation->finish(false, failure->message);
            }
            return G_SOURCE_REMOVE;
          },
          new Failure{this, page, failurePrefix + std::string(error->message)},
          [](gpointer data) { delete static_cast<Failure*>(data); });
    }
  }
  return value;
}

void Automation::onReady(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageCall> call(static_cast<PageCall*>(data));
  Automation* automation = call->automation;
  if (!automation->finishCall(view, result, "waiting for the page: ", call->page)) return;
  automation->stage_ = "the automation script did not finish";
  automation->startTimer();
  automation->callInPage(automation->script_.c_str(), nullptr, "talvo-automation.js", onScriptDone);
}

void Automation::onScriptDone(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageCall> call(static_cast<PageCall*>(data));
  Automation* automation = call->automation;
  Owned<JSCValue> value = automation->finishCall(view, result, "", call->page);
  if (!value) return;
  // undefined (and anything JSON cannot express) prints as null.
  OwnedChars answer(jsc_value_to_string(value.get()));
  automation->finish(answer.get()[0] == 'R', answer.get() + 1);
}

gboolean Automation::onTimeout(gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  automation->timer_ = 0;
  automation->finish(false,
                     automation->stage_ + " within " + std::to_string(kStageTimeoutSeconds) + " s");
  return G_SOURCE_REMOVE;
}

void Automation::finish(bool ok, const std::string& text) {
  if (finished_) return;
  finished_ = true;
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  g_cancellable_cancel(cancellable_.get());
  if (report_) {
    std::printf("%s %s\n", ok ? "AUTOMATION_RESULT" : "AUTOMATION_ERROR", oneLine(text).c_str());
    std::fflush(stdout);
  } else if (!ok) {
    std::fprintf(stderr, "%s\n", oneLine(text).c_str());
  }
  exitCode_ = ok ? 0 : 1;
  if (!ok || !next_) return closeWindow();
  next_([this](bool nextOk) {
    if (!nextOk) exitCode_ = 1;
    closeWindow();
  });
}

void Automation::closeWindow() {
  // Closed from the main loop, not from inside the web view's callback.
  g_idle_add(
      [](gpointer window) {
        gtk_widget_destroy(GTK_WIDGET(window));
        return G_SOURCE_REMOVE;
      },
      window_);
}

}  // namespace talvo
