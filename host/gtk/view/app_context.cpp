/*
 * buildContext runs buildInto on its own thread with an 8 MiB stack and joins it, so the caller
 * waits until the context is filled. buildInto loads the asset map and checks that the embedded
 * page is present. It then decodes and checks the window icon. The first step that fails writes
 * detail and leaves built false. An exception thrown during the build is caught on that thread and
 * reported as Failed.
 */
#include "gtk/view/app_context.h"

#include <pthread.h>

#include <exception>

#include "core/embedded_assets.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

constexpr size_t kContextStackSize = 8 * 1024 * 1024;
constexpr int kWindowIconSize = 32;

struct ContextJob {
  AppContext* context;
  bool built = false;
  std::string detail;
};

GdkPixbuf* decodePng(std::string_view png, std::string& detail) {
  GError* error = nullptr;
  Owned<GdkPixbufLoader> loader = adopt(gdk_pixbuf_loader_new_with_type("png", &error));
  GdkPixbuf* pixbuf = nullptr;
  if (loader &&
      gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png.data()), png.size(),
                              &error) &&
      gdk_pixbuf_loader_close(loader.get(), &error)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // The loader owns its pixbuf; this extra reference keeps the icon after the loader is
    // released, and ~AppContext drops it.
    if (pixbuf) g_object_ref(pixbuf);
  }
  if (OwnedError failure{error}) detail = failure->message;
  return pixbuf;
}

void buildInto(ContextJob& job) {
  AppContext& context = *job.context;
  context.assets = embeddedAssetMap();
  if (embeddedPageBrotli().empty() || !context.assets.hasFallback()) {
    job.detail = "the embedded page is missing";
    return;
  }
  context.windowIcon = decodePng(embeddedWindowIconPng(), job.detail);
  if (!context.windowIcon) {
    // The loader's message is kept when there is one; the generic text covers a decode that gives
    // no pixbuf and no error.
    if (job.detail.empty()) job.detail = "the window icon cannot be decoded";
    return;
  }
  // An icon that decodes but fails this check stays in the context, and ~AppContext frees it.
  if (gdk_pixbuf_get_width(context.windowIcon) != kWindowIconSize ||
      gdk_pixbuf_get_height(context.windowIcon) != kWindowIconSize ||
      !gdk_pixbuf_get_has_alpha(context.windowIcon)) {
    job.detail = "the window icon is not a 32 x 32 RGBA image";
    return;
  }
  job.built = true;
}

void* runContextJob(void* arg) {
  auto& job = *static_cast<ContextJob*>(arg);
  try {
    buildInto(job);
  } catch (const std::exception& e) {
    job.built = false;
    job.detail = e.what();
  }
  return nullptr;
}

}  // namespace

AppContext::~AppContext() {
  if (windowIcon) g_object_unref(windowIcon);
}

ContextBuild buildContext(AppContext& context, std::string& detail) {
  ContextJob job{&context, false, {}};
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = pthread_attr_init(&attributes) == 0 &&
                 pthread_attr_setstacksize(&attributes, kContextStackSize) == 0 &&
                 pthread_create(&thread, &attributes, runContextJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  // The attributes are destroyed either way; when no thread started, detail is left untouched.
  if (!started) return ContextBuild::ThreadUnavailable;
  // Linux keeps at most 15 characters of a thread's name.
  pthread_setname_np(thread, "sollum-context");
  // job lives on this stack, so the thread must finish before the function returns.
  pthread_join(thread, nullptr);
  detail = job.detail;
  return job.built ? ContextBuild::Built : ContextBuild::Failed;
}

}  // namespace talvo
