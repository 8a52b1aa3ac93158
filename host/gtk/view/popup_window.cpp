/*
 * Builds the web view for each window.open request that lands on an in-memory document, and gives
 * it its own small window once WebKit emits ready-to-show. A static counter, raised at creation
 * and lowered on each popup's destroy, holds the number open at once to kMaxOpenPopups. The policy
 * handler keeps a popup on about:blank, an app blob: URL or the app origin and refuses any further
 * new window. Geolocation is answered by the URI the popup shows at that moment.
 */
#include "gtk/view/popup_window.h"

#include <cstring>

#include "core/app_config.h"
#include "core/link_policy.h"

namespace talvo {
namespace {

constexpr int kDefaultPopupWidth = 320;
constexpr int kDefaultPopupHeight = 260;

bool isAppBlob(const char* uri) {
  // Skipping the five characters of "blob:" leaves the creating origin's URL with the blob's id,
  // and that is what isAppOriginUrl checks.
  return uri && g_str_has_prefix(uri, "blob:") && isAppOriginUrl(uri + 5);
}

// The popup's document may only be its in-memory page (or the app origin).
gboolean onPopupDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                             WebKitPolicyDecisionType type, gpointer) {
  // Returning FALSE leaves response decisions to the view's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  // A popup may not open windows of its own.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  // FALSE lets the default handler go ahead; isInMemoryPopupUri also accepts a null or empty URI.
  if (isInMemoryPopupUri(uri) || (uri && isAppOriginUrl(uri))) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Geolocation for the popup's in-memory page, which belongs to the app origin.
gboolean onPopupPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return FALSE;
  const char* uri = webkit_web_view_get_uri(view);
  // The check uses the popup's current URI, not the frame that asked.
  if (isAppBlob(uri) || (uri && isAppOriginUrl(uri))) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  // TRUE in both branches, so the request never falls through to the view's default.
  return TRUE;
}

// Before ready-to-show the view sits in no window, its toplevel is not a GtkWindow, and the result
// is null.
GtkWidget* popupToplevel(WebKitWebView* view) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return GTK_IS_WINDOW(top) ? top : nullptr;
}

void onPopupReadyToShow(WebKitWebView* view, gpointer parent) {
  WebKitWindowProperties* props = webkit_web_view_get_window_properties(view);
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(props, &geometry);
  // A size that window.open did not give is zero here: "width=400" alone gives a 400 by 260
  // window.
  const int width = geometry.width > 0 ? geometry.width : kDefaultPopupWidth;
  const int height = geometry.height > 0 ? geometry.height : kDefaultPopupHeight;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kAppConfig.mainWindow.title);
  // The popup stays above the main window and is destroyed with it.
  gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(parent));
  gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_window_set_resizable(GTK_WINDOW(window), webkit_window_properties_get_resizable(props));
  gtk_widget_set_size_request(GTK_WIDGET(view), width, height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
}

// window.close() from the page, or the view going away: the popup's window goes too.
void onPopupClose(WebKitWebView* view, gpointer) {
  if (GtkWidget* window = popupToplevel(view)) {
    gtk_widget_destroy(window);
  } else {
    // With no window yet, destroying the view alone still emits destroy and lowers the counter.
    gtk_widget_destroy(GTK_WIDGET(view));
  }
}

}  // namespace

bool isInMemoryPopupUri(const char* uri) {
  return !uri || !*uri || std::strcmp(uri, "about:blank") == 0 || isAppBlob(uri);
}

GtkWidget* createInMemoryPopup(WebKitWebView* opener, GtkWindow* parent) {
  static int openPopups = 0;
  if (openPopups >= kMaxOpenPopups) return nullptr;
  // Related views share the opener's web process, which window.opener needs.
  GtkWidget* popup = webkit_web_view_new_with_related_view(opener);
  ++openPopups;
  g_signal_connect(popup, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { --openPopups; }),
                   nullptr);
  g_signal_connect(popup, "decide-policy", G_CALLBACK(onPopupDecidePolicy), nullptr);
  g_signal_connect(popup, "permission-request", G_CALLBACK(onPopupPermissionRequest), nullptr);
  // Ties the connection to parent's lifetime and passes parent as the handler's data.
  g_signal_connect_object(popup, "ready-to-show", G_CALLBACK(onPopupReadyToShow), parent,
                          GConnectFlags(0));
  g_signal_connect(popup, "close", G_CALLBACK(onPopupClose), nullptr);
  return popup;
}

}  // namespace talvo
