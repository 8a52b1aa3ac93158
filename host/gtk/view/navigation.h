// What the web view may do beyond showing the page: navigations, new windows,
// permission requests and the page's script dialogs.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace talvo {

// Keeps the main frame on the app origin and hands links with an allowed scheme
// (http, https, mailto, tel) to the system's default handler, both for
// navigations and for new-window requests (target "_blank", window.open).
void installNavigationPolicy(WebKitWebView* view, GtkWindow* window);

// Grants geolocation to the app origin; every other request gets the web view's default.
void installPermissionPolicy(WebKitWebView* view);

// Shows alert() as a native message box without holding up the page; prompt()
// and the other script dialogs stay with the web view.
void installNoticeBoxes(WebKitWebView* view, GtkWindow* window);

}  // namespace talvo
