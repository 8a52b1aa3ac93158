// The page's assets, stored inside the executable: the page brotli-compressed,
// its web fonts as they are (woff2 is compressed already).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace talvo {

struct Asset {
  std::string_view mimeType;
  std::string_view stored;  // the bytes as embedded
  bool brotli = true;       // stored is a brotli stream to decompress before serving
};

// The key of the asset a request path names: query and fragment dropped,
// percent-escapes decoded, "." and ".." segments resolved without ever
// climbing above the root, and "/" naming "/index.html".
std::string normalizeAssetPath(std::string_view requestPath);

class AssetMap {
 public:
  static constexpr std::string_view kFallbackKey = "/index.html";

  void add(std::string key, Asset asset);
  bool hasFallback() const;

  // The asset for a request path; any path without an entry gets the page.
  // Null only when the map has no page at all.
  const Asset* resolve(std::string_view requestPath) const;

 private:
  std::map<std::string, Asset, std::less<>> entries_;
};

// The whole decompressed stream, or nothing when it is not valid brotli.
std::optional<std::string> decompressBrotli(std::string_view compressed);

// The asset map of the page and fonts embedded at build time.
AssetMap embeddedAssetMap();

}  // namespace talvo
