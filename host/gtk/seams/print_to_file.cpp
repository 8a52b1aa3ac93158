#include "gtk/seams/print_to_file.h"

#include <memory>

#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

struct PrintJob {
  std::function<void(const std::string&)> done;
  std::string error;
};

void onFailed(WebKitPrintOperation*, GError* error, gpointer data) {
  static_cast<PrintJob*>(data)->error = error ? error->message : "printing failed";
}

// "finished" follows "failed" too; the operation is released with the job.
void onFinished(WebKitPrintOperation* operation, gpointer data) {
  std::unique_ptr<PrintJob> job(static_cast<PrintJob*>(data));
  g_signal_handlers_disconnect_by_data(operation, data);
  g_object_unref(operation);
  job->done(job->error);
}

}  // namespace

std::string printTargetFromEnvironment() {
  const char* target = g_getenv("TALVO_PRINT_TO");
  if (!target || !*target) return "";
  OwnedChars absolute(g_canonicalize_filename(target, nullptr));
  return absolute.get();
}

namespace {

void printNow(WebKitWebView* view, const std::string& pdfPath,
              std::function<void(const std::string& error)> done) {
  OwnedChars uri(g_filename_to_uri(pdfPath.c_str(), nullptr, nullptr));
  if (!uri) return done("\"" + pdfPath + "\" cannot be a file URI");
  Owned<GtkPrintSettings> settings(gtk_print_settings_new());
  // GTK's own "Print to File" printer writes the PDF; no print server is involved.
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  Owned<GtkPageSetup> page(gtk_page_setup_new());
  Owned<GtkPaperSize, gtk_paper_size_free> a4(gtk_paper_size_new(GTK_PAPER_NAME_A4));
  gtk_page_setup_set_paper_size_and_default_margins(page.get(), a4.get());
  gtk_page_setup_set_orientation(page.get(), GTK_PAGE_ORIENTATION_PORTRAIT);

  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_set_print_settings(operation, settings.get());
  webkit_print_operation_set_page_setup(operation, page.get());
  auto* job = new PrintJob{std::move(done), ""};
  g_signal_connect(operation, "failed", G_CALLBACK(onFailed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(onFinished), job);
  webkit_print_operation_print(operation);
}

struct SettleThenPrint {
  std::string pdfPath;
  std::function<void(const std::string&)> done;
};

}  // namespace

// The page draws what the last script changed in its next frames: printing
// waits for two of them, so the PDF never shows a layout from before a change.
void printPageToPdf(WebKitWebView* view, const std::string& pdfPath,
                    std::function<void(const std::string& error)> done) {
  static const char kTwoFrames[] =
      "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));";
  webkit_web_view_call_async_javascript_function(
      view, kTwoFrames, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<SettleThenPrint> job(static_cast<SettleThenPrint*>(data));
        Owned<JSCValue> ignored(webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, nullptr));
        // The call holds the view until it answers: print from the view it answers for.
        printNow(WEBKIT_WEB_VIEW(source), job->pdfPath, std::move(job->done));
      },
      new SettleThenPrint{pdfPath, std::move(done)});
}

}  // namespace talvo
