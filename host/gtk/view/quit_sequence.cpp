/*
 * Closes the main window along one path: the close button and Ctrl+Q both call request(), which
 * starts a timeout and asks the page, through an async script call, to prepare. Whichever comes
 * first, the answer or the timeout, calls closeNow(), which destroys the window once. Weak
 * pointers null window_ and view_ when those objects go, so later callbacks leave them alone.
 */
#include "gtk/view/quit_sequence.h"

#include <cstdio>

#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

constexpr guint kPrepareTimeoutSeconds = 5;
constexpr char kPrepareToQuit[] =
    "if (typeof window.talvoPrepareToQuit === 'function') await window.talvoPrepareToQuit();"
    "return null;";

}  // namespace

QuitSequence* QuitSequence::attach(GtkWidget* window, WebKitWebView* view) {
  return new QuitSequence(window, view);
}

QuitSequence::QuitSequence(GtkWidget* window, WebKitWebView* view) : window_(window), view_(view) {
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window_));
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view_));
  g_signal_connect(window, "delete-event", G_CALLBACK(onDeleteEvent), this);
  // Before the window hands the key to the web view.
  g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), this);
}

gboolean QuitSequence::onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  auto* sequence = static_cast<QuitSequence*>(self);
  // Once closeNow has started, a delete event goes through and the window closes the default way.
  if (sequence->closing_) return FALSE;
  sequence->request();
  return TRUE;  // the window goes once the page is ready
}

gboolean QuitSequence::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  const GdkModifierType modifiers = gtk_accelerator_get_default_mod_mask();
  // Ctrl must be the only default modifier held, so Ctrl+Shift+Q does not count.
  if ((event->state & modifiers) != GDK_CONTROL_MASK) return FALSE;
  // Lowering the key value lets Q typed with Caps Lock on count as well.
  if (gdk_keyval_to_lower(event->keyval) != GDK_KEY_q) return FALSE;
  static_cast<QuitSequence*>(self)->request();
  return TRUE;
}

void QuitSequence::request() {
  if (requested_ || !window_) return;
  requested_ = true;
  if (!view_) return closeNow();
  timer_ = g_timeout_add_seconds(kPrepareTimeoutSeconds, onTimeout, this);
  // The null world runs the script in the page's own world, where window.talvoPrepareToQuit is
  // defined.
  webkit_web_view_call_async_javascript_function(view_, kPrepareToQuit, -1, nullptr, nullptr,
                                                 nullptr, nullptr, onPrepared, this);
}

void QuitSequence::onPrepared(GObject* view, GAsyncResult* result, gpointer self) {
  GError* rawError = nullptr;
  Owned<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                              result, &rawError));
  OwnedError error(rawError);
  auto* sequence = static_cast<QuitSequence*>(self);
  // Once the timeout has already closed the window, an error from the torn-down view is not worth
  // reporting.
  if (error && !sequence->closing_) {
    std::fprintf(stderr, "the page could not finish its work before closing: %s\n", error->message);
  }
  sequence->closeNow();
}

gboolean QuitSequence::onTimeout(gpointer self) {
  auto* sequence = static_cast<QuitSequence*>(self);
  // The source removes itself by returning G_SOURCE_REMOVE, so timer_ is cleared first and
  // closeNow does not remove it a second time.
  sequence->timer_ = 0;
  std::fprintf(stderr, "the page did not finish its work within %u s; closing anyway\n",
               kPrepareTimeoutSeconds);
  sequence->closeNow();
  return G_SOURCE_REMOVE;
}

void QuitSequence::closeNow() {
  if (closing_) return;
  closing_ = true;
  // An answer that beats the timeout cancels it, so onTimeout never runs on a closed window.
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  if (window_) gtk_widget_destroy(window_);
}

}  // namespace talvo
