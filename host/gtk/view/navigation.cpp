#include "gtk/view/navigation.h"

#include "core/link_policy.h"
#include "gtk/bridge/dialogs.h"
#include "gtk/bridge/opener.h"
#include "gtk/gobject_ptr.h"
#include "gtk/view/popup_window.h"

namespace talvo {
namespace {

// Hands an allowed link to the system; anything else is dropped.
void handOver(GtkWindow* window, const char* uri) {
  if (!uri || !isOpenableUrl(uri)) return;
  openWithDefaultHandler(window, uri, [uri = std::string(uri)](const std::string& error) {
    if (!error.empty()) g_warning("cannot open %s: %s", uri.c_str(), error.c_str());
  });
}

const char* requestUri(WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  return request ? webkit_uri_request_get_uri(request) : nullptr;
}

// The app origin, blobs the page made there (the backup's download fallback)
// and the empty documents of inline frames. WebKit does not tell the main
// frame's navigations from a subframe's, so this holds for every frame.
bool staysInApp(const char* uri) {
  if (!uri) return false;
  return isAppOriginUrl(uri) || (g_str_has_prefix(uri, "blob:") && isAppOriginUrl(uri + 5)) ||
         g_str_equal(uri, "about:blank") || g_str_equal(uri, "about:srcdoc");
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer window) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  // New-window requests go on to the "create" signal below.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;

  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = requestUri(action);
  if (staysInApp(uri)) return FALSE;  // the web view's default: go ahead
  // Leaving the app origin: a link the user followed goes to the system browser.
  if (webkit_navigation_action_is_user_gesture(action)) handOver(GTK_WINDOW(window), uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// ---- New windows -----------------------------------------------------------
// Every request for a new window (a link with target "_blank", window.open)
// arrives here, and this is the one place where in-app windows are created: a
// popup on an in-memory document (about:blank, a blob: of the app) opens as a
// small window of the host. A link with an allowed scheme goes to the system's
// default handler when the user asked for it; anything else opens nothing, and
// returning null makes window.open answer null.
GtkWidget* onCreateWebView(WebKitWebView* view, WebKitNavigationAction* action, gpointer window) {
  const char* uri = requestUri(action);
  if (isInMemoryPopupUri(uri)) return createInMemoryPopup(view, GTK_WINDOW(window));
  // Scripts may open in-app popups on their own; the system browser opens only on a user's action.
  if (webkit_navigation_action_is_user_gesture(action)) handOver(GTK_WINDOW(window), uri);
  return nullptr;
}

gboolean onPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return FALSE;
  const char* uri = webkit_web_view_get_uri(view);
  if (uri && isAppOriginUrl(uri)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer window) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
  // Handled without keeping the dialog: alert() returns at once while the box stays open.
  if (!showNotice(GTK_WINDOW(window), webkit_script_dialog_get_message(dialog))) {
    g_warning("alert() not shown: %d message boxes are open already", kMaxOpenNotices);
  }
  return TRUE;
}

}  // namespace

void installNavigationPolicy(WebKitWebView* view, GtkWindow* window) {
  // Connected for as long as the window lives: the handlers never see a window that has gone.
  g_signal_connect_object(view, "decide-policy", G_CALLBACK(onDecidePolicy), window,
                          GConnectFlags(0));
  g_signal_connect_object(view, "create", G_CALLBACK(onCreateWebView), window, GConnectFlags(0));
  // The location popup opens after an asynchronous geolocation failure, without a user gesture.
  webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(view),
                                                                TRUE);
}

void installPermissionPolicy(WebKitWebView* view) {
  g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), nullptr);
}

void installNoticeBoxes(WebKitWebView* view, GtkWindow* window) {
  g_signal_connect_object(view, "script-dialog", G_CALLBACK(onScriptDialog), window,
                          GConnectFlags(0));
}

}  // namespace talvo
