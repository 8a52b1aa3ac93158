// Small in-app windows for popups the page opens on an in-memory document
// (about:blank or a blob: made by the page), such as the location popup.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace talvo {

// True when a new-window request for this URI should open inside the app:
// no URI, about:blank, or a blob: URL of the app origin.
bool isInMemoryPopupUri(const char* uri);

// At most this many popups are open at once; window.open answers null beyond.
inline constexpr int kMaxOpenPopups = 3;

// Creates the web view of such a popup (null while kMaxOpenPopups are open), related to the opener
// (same web process, so the popup can reach window.opener). The popup gets its own small window,
// sized from window.open's features, when the page is ready to show it, and the window goes away
// when the page closes itself.
GtkWidget* createInMemoryPopup(WebKitWebView* opener, GtkWindow* parent);

}  // namespace talvo
