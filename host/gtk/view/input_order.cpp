#include "gtk/view/input_order.h"

#include <deque>
#include <string>

#include "core/app_config.h"

namespace talvo {
namespace {

// A world of its own, so that no page script can hide a key from the count.
constexpr char kWorld[] = "talvo-input-order";
constexpr char kHandler[] = "talvoKeySeen";
constexpr char kKeyWatch[] =
    "addEventListener('keydown', (event) => {"
    "  if (event.isTrusted) webkit.messageHandlers.talvoKeySeen.postMessage(null);"
    "}, true);";
// Held input goes on after this long without a key reaching the page: a key the
// page never sees as a keydown (an input method's) must not hold clicks for good.
constexpr guint kLongestWaitMs = 1000;

struct InputOrder {
  WebKitWebView* view = nullptr;
  unsigned keysInFlight = 0;  // key presses handed to the view that the page has not seen
  gint64 lastKeyUs = 0;
  std::deque<GdkEvent*> held;
  guint giveUp = 0;
  bool replaying = false;
};

bool isPointerOrKey(GdkEventType type) {
  switch (type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
      return true;
    default:
      return false;
  }
}

bool inViewWindow(InputOrder* order, GdkEvent* event) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(order->view));
  GdkWindow* own = gtk_widget_get_window(toplevel);
  return own && event->any.window && gdk_window_get_toplevel(event->any.window) == own;
}

bool keysStillGoing(InputOrder* order) {
  if (order->keysInFlight &&
      g_get_monotonic_time() - order->lastKeyUs > gint64{kLongestWaitMs} * 1000) {
    order->keysInFlight = 0;
  }
  return order->keysInFlight > 0;
}

void stopWaiting(InputOrder* order) {
  if (order->giveUp) g_source_remove(order->giveUp);
  order->giveUp = 0;
}

gboolean onGiveUp(gpointer data);

void waitAtMost(InputOrder* order) {
  stopWaiting(order);
  order->giveUp = g_timeout_add(kLongestWaitMs, onGiveUp, order);
}

// Hands on the held events in order, up to a click that must wait for keys
// handed on before it.
void replay(InputOrder* order) {
  if (order->replaying) return;
  order->replaying = true;
  while (!order->held.empty()) {
    GdkEvent* event = order->held.front();
    if (event->type == GDK_BUTTON_PRESS && keysStillGoing(order)) break;
    order->held.pop_front();
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
  order->replaying = false;
  if (order->held.empty()) {
    stopWaiting(order);
  } else {
    waitAtMost(order);
  }
}

gboolean onGiveUp(gpointer data) {
  auto* order = static_cast<InputOrder*>(data);
  order->giveUp = 0;
  order->keysInFlight = 0;
  replay(order);
  return G_SOURCE_REMOVE;
}

void onGdkEvent(GdkEvent* event, gpointer data) {
  auto* order = static_cast<InputOrder*>(data);
  if (isPointerOrKey(event->type) && inViewWindow(order, event) &&
      (!order->held.empty() || (event->type == GDK_BUTTON_PRESS && keysStillGoing(order)))) {
    order->held.push_back(gdk_event_copy(event));
    if (!order->giveUp) waitAtMost(order);
    return;
  }
  gtk_main_do_event(event);
}

gboolean onKeyPress(GtkWidget*, GdkEventKey*, gpointer data) {
  auto* order = static_cast<InputOrder*>(data);
  order->keysInFlight++;
  order->lastKeyUs = g_get_monotonic_time();
  return FALSE;  // the view handles it
}

void onKeySeen(WebKitUserContentManager*, JSCValue*, gpointer data) {
  auto* order = static_cast<InputOrder*>(data);
  if (order->keysInFlight) order->keysInFlight--;
  order->lastKeyUs = g_get_monotonic_time();
  if (!order->held.empty()) replay(order);
}

// A new document or a new web process will not answer for the keys sent before.
void forgetKeys(InputOrder* order) {
  order->keysInFlight = 0;
  if (!order->held.empty()) replay(order);
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_STARTED) forgetKeys(static_cast<InputOrder*>(data));
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  forgetKeys(static_cast<InputOrder*>(data));
}

}  // namespace

void keepClicksBehindKeys(WebKitWebView* view, WebKitUserContentManager* manager) {
  auto* order = new InputOrder();  // lives with the process, like the window
  order->view = view;
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {appPages.c_str(), nullptr};
  WebKitUserScript* watch = webkit_user_script_new_for_world(
      kKeyWatch, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kWorld, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, watch);
  webkit_user_script_unref(watch);
  g_signal_connect(manager, "script-message-received::talvoKeySeen", G_CALLBACK(onKeySeen), order);
  webkit_user_content_manager_register_script_message_handler_in_world(manager, kHandler, kWorld);
  g_signal_connect(view, "key-press-event", G_CALLBACK(onKeyPress), order);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), order);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), order);
  gdk_event_handler_set(onGdkEvent, order, nullptr);
}

}  // namespace talvo
