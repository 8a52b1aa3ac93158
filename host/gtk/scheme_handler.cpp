/*
 * Serves the embedded pages under kAppScheme: each request's path is resolved in the AssetMap, its
 * Brotli data is decompressed and handed to WebKit as a 200 response with the asset's MIME type;
 * the scheme is also registered as secure.
 */
#include "gtk/scheme_handler.h"

#include <string>

#include "core/app_config.h"

namespace talvo {
namespace {

void freeString(gpointer text) { delete static_cast<std::string*>(text); }

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<const AssetMap*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const Asset* asset = assets.resolve(path ? path : "/");
  // Decompressed per request: the page is asked for once per load, and the
  // decompressed copy is freed as soon as the web view has read it.
  std::optional<std::string> body;
  if (asset) body = decompressBrotli(asset->compressed);
  // An unknown path and data that fails to decompress both end here with the same error.
  if (!body) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                                        "the embedded page cannot be decompressed");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }

  // Moved to the heap so the bytes point into it without a copy; freeString deletes it when the
  // last GBytes reference goes.
  auto* text = new std::string(std::move(*body));
  GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(), freeString, text);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  std::string mimeType(asset->mimeType);
  webkit_uri_scheme_response_set_content_type(response, mimeType.c_str());
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void registerAppScheme(WebKitWebContext* context, const AssetMap& assets) {
  // The AssetMap is passed by address with no destroy function, so it must outlive the web
  // context.
  webkit_web_context_register_uri_scheme(context, kAppScheme, serveAsset,
                                         const_cast<AssetMap*>(&assets), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
}

}  // namespace talvo
