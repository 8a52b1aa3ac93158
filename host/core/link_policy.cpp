/*
 * Classifies URLs by their scheme, which urlScheme reads as the text before the first colon.
 * isOpenableUrl admits a short list of schemes for the system handler, and isAppOriginUrl tests
 * for the app's own scheme and host.
 */
#include "link_policy.h"

#include <cctype>

#include "app_config.h"

namespace talvo {

std::string urlScheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool valid =
        std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!valid) return {};
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

bool isOpenableUrl(std::string_view url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  std::string scheme = urlScheme(url);
  if (scheme == "mailto" || scheme == "tel") return url.size() > scheme.size() + 1;
  if (scheme == "http" || scheme == "https") {
    std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  }
  return false;
}

bool isAppOriginUrl(std::string_view url) {
  if (urlScheme(url) != kAppScheme) return false;
  // Scheme and host compare without case; the host must end at a path, query,
  // fragment or the end of the URL (so "talvo://app.example" is not ours).
  std::string_view rest = url.substr(sizeof(kAppScheme));
  std::string_view host = kAppHost;
  if (rest.size() < 2 + host.size() || rest.substr(0, 2) != "//") return false;
  for (size_t i = 0; i < host.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(rest[2 + i])) != host[i]) return false;
  }
  std::string_view after = rest.substr(2 + host.size());
  return after.empty() || after[0] == '/' || after[0] == '?' || after[0] == '#';
}

}  // namespace talvo
