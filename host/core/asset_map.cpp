/*
 * Maps request paths to embedded assets and unpacks Brotli data. normalizeAssetPath turns a URL
 * path into a lookup key, and resolve looks the key up, falling back to kFallbackKey for unknown
 * paths.
 */
#include "asset_map.h"

#include <brotli/decode.h>

#include <vector>

namespace talvo {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only complete escapes with two hex digits are decoded; "%zz" or a trailing "%4" is copied as it
// stands.
std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]);
      int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string normalizeAssetPath(std::string_view requestPath) {
  size_t end = requestPath.find_first_of("?#");
  // The query and fragment are cut off before decoding. Decoding comes before the split, so "%2F"
  // acts as a separator.
  std::string decoded = percentDecode(requestPath.substr(0, end));

  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= decoded.size()) {
    size_t slash = decoded.find('/', start);
    if (slash == std::string::npos) slash = decoded.size();
    std::string segment = decoded.substr(start, slash - start);
    // ".." removes the previous segment but never climbs above the root; empty and "." segments
    // vanish. "/a/./b/../c%20d?x" gives "/a/c d".
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(std::move(segment));
    }
    start = slash + 1;
  }

  // A path with no segments left, such as "/" or "/..", maps to the fallback key.
  if (segments.empty()) return std::string(AssetMap::kFallbackKey);
  std::string key;
  for (const auto& segment : segments) key += "/" + segment;
  return key;
}

void AssetMap::add(std::string key, Asset asset) { entries_[std::move(key)] = asset; }

bool AssetMap::hasFallback() const { return entries_.count(kFallbackKey) > 0; }

const Asset* AssetMap::resolve(std::string_view requestPath) const {
  auto found = entries_.find(normalizeAssetPath(requestPath));
  // Unknown paths get the fallback asset; the result is null only when there is none.
  if (found == entries_.end()) found = entries_.find(kFallbackKey);
  return found == entries_.end() ? nullptr : &found->second;
}

std::optional<std::string> decompressBrotli(std::string_view compressed) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;

  std::string out;
  // The first guess is five times the input plus 4096 bytes; the buffer doubles whenever the
  // decoder fills it.
  out.resize(compressed.size() * 5 + 4096);
  size_t availableIn = compressed.size();
  auto* nextIn = reinterpret_cast<const uint8_t*>(compressed.data());
  size_t written = 0;
  BrotliDecoderResult result;
  do {
    if (written == out.size()) out.resize(out.size() * 2);
    size_t availableOut = out.size() - written;
    auto* nextOut = reinterpret_cast<uint8_t*>(&out[written]);
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut,
                                           nullptr);
    written = out.size() - availableOut;
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);

  // Trailing bytes after the end of the stream mean the data are not what was embedded.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || availableIn != 0) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace talvo
