// Keeps a click behind the keys typed before it. The web view sends its key
// events to the page one at a time, each after the page has handled the one
// before, while mouse events go at once: on a busy machine a click on the
// next field overtook the letters still waiting and they landed in the field
// clicked (or nowhere). Here a click that comes while typed keys have not
// reached the page waits, with every input event after it, until the page has
// seen them (or a second has passed with no progress).
#pragma once

#include <webkit2/webkit2.h>

namespace talvo {

void keepClicksBehindKeys(WebKitWebView* view, WebKitUserContentManager* manager);

}  // namespace talvo
