#include "embedded_assets.h"

#include <cstddef>

#include "asset_map.h"

// Defined by the generated assembly files that .incbin the built files.
extern "C" {
extern const unsigned char talvo_page_br_data[];
extern const size_t talvo_page_br_size;
extern const unsigned char talvo_icon32_png_data[];
extern const size_t talvo_icon32_png_size;
}

namespace talvo {

std::string_view embeddedPageBrotli() {
  return {reinterpret_cast<const char*>(talvo_page_br_data), talvo_page_br_size};
}

std::string_view embeddedWindowIconPng() {
  return {reinterpret_cast<const char*>(talvo_icon32_png_data), talvo_icon32_png_size};
}

AssetMap embeddedAssetMap() {
  AssetMap map;
  map.add(std::string(AssetMap::kFallbackKey), {"text/html", embeddedPageBrotli()});
  return map;
}

}  // namespace talvo
