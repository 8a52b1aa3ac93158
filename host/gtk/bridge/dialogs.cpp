/*
 * Opens the native save chooser and the page's message boxes without blocking the window.
 * showSaveDialog builds the chooser with one filter per SaveFilter and a starting folder and name.
 * It then passes the caller's callback, boxed in a heap PendingSave, to the response handler,
 * which reads the chosen file, frees both the box and the dialog, and calls back with the path or
 * nothing. showNotice keeps one shared count of open boxes, raised when a box is shown and lowered
 * by its destroy handler, and refuses a new box once the count reaches kMaxOpenNotices.
 */
#include "gtk/bridge/dialogs.h"

#include <memory>

#include "core/app_config.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

struct PendingSave {
  std::function<void(std::optional<std::string>)> done;
};

// Releases the dialog (created with a reference of its own) and the pending answer.
void onSaveResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Both adopt what they are given, so the callback box and the dialog's own reference are freed
  // when the handler returns, after done has run.
  std::unique_ptr<PendingSave> pending(static_cast<PendingSave*>(data));
  Owned<GtkNativeDialog> ownedDialog(dialog);
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    // An accepted response can still yield no file name; path then stays empty and done gets
    // nothing, as on cancel.
    if (OwnedChars file{gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))}) {
      path = file.get();
    }
  }
  pending->done(path);
}

// A bare name such as report.ics only fills the name field, while an absolute /tmp/report.ics also
// opens /tmp first; an empty defaultPath leaves the chooser's own defaults.
void applyDefaultPath(GtkFileChooser* chooser, const std::string& defaultPath) {
  if (defaultPath.empty()) return;
  OwnedChars name(g_path_get_basename(defaultPath.c_str()));
  if (g_path_is_absolute(defaultPath.c_str())) {
    OwnedChars folder(g_path_get_dirname(defaultPath.c_str()));
    gtk_file_chooser_set_current_folder(chooser, folder.get());
  }
  gtk_file_chooser_set_current_name(chooser, name.get());
}

}  // namespace

void showSaveDialog(GtkWindow* parent, const SaveOptions& options,
                    std::function<void(std::optional<std::string>)> done) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new("Save", parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  for (const SaveFilter& filter : options.filters) {
    GtkFileFilter* fileFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(fileFilter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(fileFilter, ("*." + extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, fileFilter);  // takes ownership
  }
  applyDefaultPath(chooser, options.defaultPath);

  // Freed by onSaveResponse when the dialog answers.
  auto* pending = new PendingSave{std::move(done)};
  g_signal_connect(dialog, "response", G_CALLBACK(onSaveResponse), pending);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

bool showNotice(GtkWindow* parent, const char* message) {
  // Shared by every call: raised when a box is shown and lowered by that box's destroy handler.
  static int openNotices = 0;
  if (openNotices >= kMaxOpenNotices) return false;
  // "%s" keeps the page's text plain: it is never read as markup or a format.
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", message);
  gtk_window_set_title(GTK_WINDOW(box), kAppConfig.mainWindow.title);
  // Any button, or closing the box, destroys it, which fires the destroy handler below.
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  ++openNotices;
  // The unary plus turns the captureless lambda into a plain function pointer that G_CALLBACK can
  // cast.
  g_signal_connect(box, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { --openNotices; }),
                   nullptr);
  gtk_widget_show(box);
  return true;
}

}  // namespace talvo
