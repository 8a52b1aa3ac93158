// Closing the main window in order, whatever asks for it (the window's close
// button, Ctrl+Q, a session signal): the page is asked to finish its work first
// (window.talvoPrepareToQuit, when the page defines it, awaited for at most
// 5 seconds), then the window goes. The profile worker finishes every job still
// queued before the process ends (see SerialWorker), so a commit the page
// started is completed.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace talvo {

// Attaches the sequence to the window (close button, Ctrl+Q); it lives with the
// process. Call request() for the other ways to quit.
class QuitSequence {
 public:
  static QuitSequence* attach(GtkWidget* window, WebKitWebView* view);
  // Starts closing; a second request while the page prepares changes nothing.
  void request();

 private:
  QuitSequence(GtkWidget* window, WebKitWebView* view);
  static gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static void onPrepared(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean onTimeout(gpointer self);
  void closeNow();

  GtkWidget* window_;    // cleared when the window goes
  WebKitWebView* view_;  // cleared when the view goes
  bool requested_ = false;
  bool closing_ = false;
  guint timer_ = 0;
};

}  // namespace talvo
