#include "gtk/view/page_recovery.h"

#include <string>

#include "core/app_config.h"
#include "core/link_policy.h"
#include "gtk/bridge/js_values.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

constexpr gint64 kMinReloadIntervalUs = 5 * G_USEC_PER_SEC;
// A world of its own: page scripts can neither see nor change what is kept there.
constexpr char kRecoveryWorld[] = "talvo-recovery";
constexpr char kDocumentStartedHandler[] = "talvoDocumentStarted";
// Runs in the recovery world at the start of every document of the top frame,
// whether a load brought it or a javascript: URL wrote it.
constexpr char kAnnounceDocument[] =
    "window.webkit.messageHandlers.talvoDocumentStarted.postMessage(null);";

struct Recovery {
  gint64 lastReload = 0;  // monotonic time of the last reload after a crash
  guint pendingReload = 0;
  bool appDocumentKept = false;  // the recovery world holds the app page's document
  bool noticePending = false;
  WebKitWebView* view = nullptr;
  Owned<WebKitUserContentManager> manager;
  gulong documentStarted = 0;

  ~Recovery() {
    if (pendingReload) g_source_remove(pendingReload);
    if (documentStarted) g_signal_handler_disconnect(manager.get(), documentStarted);
  }
};

void loadAppPage(WebKitWebView* view) { webkit_web_view_load_uri(view, kStartUrl); }

// Once the reloaded page has said "ready", its status line tells the user what happened.
void showRestartedNotice(WebKitWebView* view) {
  const std::string body =
      "const status = () => document.getElementById('status-msg');"
      "for (let i = 0; i < 600 && !/ready/i.test(status()?.textContent ?? ''); i++)"
      "  await new Promise((r) => setTimeout(r, 50));"
      "if (status()) status().textContent = " +
      jsonString(kRestartedNotice) + ";";
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, kRecoveryWorld,
                                                 nullptr, nullptr, nullptr, nullptr);
}

// A javascript: URL can write a new document over the app's page with no load,
// URI or title change that the view reports, but every new document runs the
// recovery world's document-start script. Once the app's page has loaded, the
// recovery world keeps its document; each new document that starts while no load
// is under way has the host check it and load the app's page again when the frame
// holds any other document. Nothing runs while the page stays as it is.
void rememberAppDocument(WebKitWebView* view) {
  webkit_web_view_call_async_javascript_function(view, "globalThis.appDocument = document;", -1,
                                                 nullptr, kRecoveryWorld, nullptr, nullptr, nullptr,
                                                 nullptr);
}

void onDocumentChecked(GObject* source, GAsyncResult* result, gpointer) {
  auto* view = WEBKIT_WEB_VIEW(source);
  GError* rawError = nullptr;
  Owned<JSCValue> same(
      webkit_web_view_call_async_javascript_function_finish(view, result, &rawError));
  OwnedError error(rawError);
  // No answer: a load or a crash is under way, and those are watched on their own.
  if (!same || !jsc_value_is_boolean(same.get()) || jsc_value_to_boolean(same.get())) return;
  if (webkit_web_view_is_loading(view)) return;
  g_warning("the app's document was replaced without a load; loading the page again");
  loadAppPage(view);
}

void onDocumentStarted(WebKitUserContentManager*, gpointer /* the message: none */, gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  // During a load the load's own signals decide (see onLoadChanged).
  if (recovery->appDocumentKept && !webkit_web_view_is_loading(recovery->view)) {
    webkit_web_view_call_async_javascript_function(
        recovery->view, "return globalThis.appDocument === document;", -1, nullptr, kRecoveryWorld,
        nullptr, nullptr, onDocumentChecked, nullptr);
  }
}

void watchNewDocuments(Recovery* recovery) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(recovery->view);
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kAnnounceDocument, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kRecoveryWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  recovery->manager.reset(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(manager)));
  const std::string signal = std::string("script-message-received::") + kDocumentStartedHandler;
  recovery->documentStarted =
      g_signal_connect(manager, signal.c_str(), G_CALLBACK(onDocumentStarted), recovery);
  webkit_user_content_manager_register_script_message_handler_in_world(
      manager, kDocumentStartedHandler, kRecoveryWorld);
}

gboolean onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || recovery->pendingReload) return FALSE;
  g_warning("the web view's process ended unexpectedly; loading the page again");
  // A page that crashes its process at once is not reloaded in a tight loop.
  const gint64 wait = recovery->lastReload + kMinReloadIntervalUs - g_get_monotonic_time();
  recovery->noticePending = true;
  struct Pending {
    WebKitWebView* view;
    Recovery* recovery;
  };
  recovery->pendingReload = g_timeout_add_full(
      G_PRIORITY_DEFAULT, wait > 0 ? static_cast<guint>(wait / 1000) : 0,
      [](gpointer data) -> gboolean {
        auto* pending = static_cast<Pending*>(data);
        pending->recovery->pendingReload = 0;
        pending->recovery->lastReload = g_get_monotonic_time();
        loadAppPage(pending->view);
        return G_SOURCE_REMOVE;
      },
      new Pending{view, recovery}, [](gpointer data) { delete static_cast<Pending*>(data); });
  return FALSE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  if (event == WEBKIT_LOAD_FINISHED) {
    const char* uri = webkit_web_view_get_uri(view);
    if (uri && isAppOriginUrl(uri)) {
      rememberAppDocument(view);
      recovery->appDocumentKept = true;
    }
    return;
  }
  if (event != WEBKIT_LOAD_COMMITTED) return;
  recovery->appDocumentKept = false;
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || !isAppOriginUrl(uri)) {
    loadAppPage(view);
    return;
  }
  if (recovery->noticePending) {
    recovery->noticePending = false;
    showRestartedNotice(view);
  }
}

}  // namespace

void installPageRecovery(WebKitWebView* view) {
  auto* recovery = new Recovery();
  recovery->view = view;
  watchNewDocuments(recovery);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), recovery);
  g_signal_connect_data(
      view, "load-changed", G_CALLBACK(onLoadChanged), recovery,
      [](gpointer data, GClosure*) { delete static_cast<Recovery*>(data); }, GConnectFlags(0));
}

}  // namespace talvo
