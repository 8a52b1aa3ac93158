// Keeps the app's page in the main web view: after the web process ends
// unexpectedly (a crash, or the memory limit) the page is loaded again, at most
// once every few seconds, and the status line says that the view was restarted;
// after the main frame commits to any document that is not the app's page
// (about:blank, a blob: the page made), or a javascript: URL writes another
// document over it without a load, the app's page is loaded again.
#pragma once

#include <webkit2/webkit2.h>

namespace talvo {

inline constexpr char kRestartedNotice[] =
    "The view was restarted after it stopped unexpectedly; your saved data are unaffected.";

void installPageRecovery(WebKitWebView* view);

}  // namespace talvo
