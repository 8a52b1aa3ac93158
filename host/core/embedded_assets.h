// Bytes embedded into the executable at build time (see CMakeLists.txt).
#pragma once

#include <string_view>

namespace talvo {

std::string_view embeddedPageBrotli();     // build/page/index.html, brotli-compressed
std::string_view embeddedWindowIconPng();  // the 32 x 32 RGBA window icon

}  // namespace talvo
