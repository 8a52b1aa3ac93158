// Which URLs stay in the window (the app origin) and which the page may hand
// to the system's default handler.
#pragma once

#include <string>
#include <string_view>

namespace talvo {

// The URL's scheme in lower case, or empty when the text has none.
std::string urlScheme(std::string_view url);

// True for http, https, mailto and tel URLs (http and https with a host) that hold
// no white space or control characters.
bool isOpenableUrl(std::string_view url);

// True when the URL is on the app's own origin (talvo://app).
bool isAppOriginUrl(std::string_view url);

}  // namespace talvo
