// A test seam beside the automation one: with TALVO_PRINT_TO naming a PDF file,
// the page, once ready (and after the automation script when both are set), is
// printed to that file through WebKit's print operation, without a dialog, and
// the host exits. Without the variable none of this exists.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace talvo {

// The file TALVO_PRINT_TO names, made absolute; empty when it is not set.
std::string printTargetFromEnvironment();

// Prints the view's page to `pdfPath` on A4 paper; `done` gets an empty text on
// success, else why it failed.
void printPageToPdf(WebKitWebView* view, const std::string& pdfPath,
                    std::function<void(const std::string& error)> done);

}  // namespace talvo
