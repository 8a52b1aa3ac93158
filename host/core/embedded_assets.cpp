#include "embedded_assets.h"

#include <cstddef>

#include "asset_map.h"

// Defined by the generated assembly files that .incbin the built files.
// embedded_fonts.inc (written by CMake) lists each font as
// TALVO_FONT(symbol, "/fonts/<file>").
extern "C" {
extern const unsigned char talvo_page_br_data[];
extern const size_t talvo_page_br_size;
extern const unsigned char talvo_icon32_png_data[];
extern const size_t talvo_icon32_png_size;
#define TALVO_FONT(symbol, path)              \
  extern const unsigned char symbol##_data[]; \
  extern const size_t symbol##_size;
#include "embedded_fonts.inc"
#undef TALVO_FONT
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
#define TALVO_FONT(symbol, path) \
  map.add(path,                  \
          {"font/woff2", {reinterpret_cast<const char*>(symbol##_data), symbol##_size}, false});
#include "embedded_fonts.inc"
#undef TALVO_FONT
  return map;
}

}  // namespace talvo
