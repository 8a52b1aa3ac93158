#include "gtk/view/scheme_handler.h"

#include <map>
#include <string>

#include "core/app_config.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

// A compressed asset (the page) is decompressed on its first request and that
// copy is shared by every response after it: one copy in memory, however many
// requests come at once. Assets stored as they are (the fonts) are served
// straight from the executable's read-only data.
struct AssetCache {
  const AssetMap* assets;
  std::map<const Asset*, GBytes*> decompressed;  // kept for the process's lifetime
};

GBytes* assetBytes(AssetCache& cache, const Asset& asset) {
  if (!asset.brotli) return g_bytes_new_static(asset.stored.data(), asset.stored.size());
  GBytes*& bytes = cache.decompressed[&asset];
  if (!bytes) {
    std::optional<std::string> body = decompressBrotli(asset.stored);
    if (!body) return nullptr;
    auto* text = new std::string(std::move(*body));
    bytes = g_bytes_new_with_free_func(
        text->data(), text->size(), [](gpointer t) { delete static_cast<std::string*>(t); }, text);
  }
  return g_bytes_ref(bytes);
}

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
  auto& cache = *static_cast<AssetCache*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const Asset* asset = cache.assets->resolve(path ? path : "/");
  OwnedBytes bytes(asset ? assetBytes(cache, *asset) : nullptr);
  if (!bytes) {
    OwnedError error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                                         "the embedded page cannot be decompressed"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  Owned<GInputStream> stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  Owned<WebKitURISchemeResponse> response = adopt(webkit_uri_scheme_response_new(
      stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
  std::string mimeType(asset->mimeType);
  webkit_uri_scheme_response_set_content_type(response.get(), mimeType.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void registerAppScheme(WebKitWebContext* context, const AssetMap& assets) {
  webkit_web_context_register_uri_scheme(context, kAppScheme, serveAsset,
                                         new AssetCache{&assets, {}},  // lives with the process
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
}

}  // namespace talvo
