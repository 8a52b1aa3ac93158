// The embedded page and the asset map that serves it.
#include "asset_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "embedded_assets.h"

namespace talvo {
namespace {

// Each case pairs a request with the key it must become. Query and fragment are dropped, an empty
// or root-only path becomes /index.html, dot segments and doubled slashes collapse, and ".." never
// climbs above the root, so "/../../.." ends at the page.
TEST(AssetMapTest, NormalisesRequestPaths) {
  const struct {
    const char* request;
    const char* key;
  } cases[] = {
      {"/index.html", "/index.html"},
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html?x=1#top", "/index.html"},
      {"/./a//b/", "/a/b"},
      {"/../x", "/x"},
      {"/../../..", "/index.html"},
      {"/%2e%2e/x", "/x"},
      {"/a/%2E%2E/%2e/index.html", "/index.html"},
      {"/a%2f..%2F..%2fetc", "/etc"},
      {"/%zz", "/%zz"},
  };
  // Percent-encoded dots and slashes are decoded before segments collapse, so "/a%2f..%2F..%2fetc"
  // ends at "/etc". An escape that is not valid, such as "%zz", passes through unchanged.
  for (const auto& c : cases) EXPECT_EQ(normalizeAssetPath(c.request), c.key) << c.request;
}

// Any key the map does not hold falls back to the page. Comparing pointers checks that every
// request gets that very Asset, not merely equal content.
TEST(AssetMapTest, EveryPathGetsThePage) {
  AssetMap map = embeddedAssetMap();
  const Asset* page = map.resolve("/index.html");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mimeType, "text/html");
  for (const char* request : {"/", "/other.js", "/../x", "/%2e%2e/x", "/index.html?q=1",
                              "/a/b/c.css", "/%2e%2e/%2e%2e/etc/passwd"}) {
    EXPECT_EQ(map.resolve(request), page) << request;
  }
}

// A default-constructed map has no fallback, so even /index.html resolves to nullptr.
TEST(AssetMapTest, WithoutThePageNothingResolves) {
  AssetMap empty;
  EXPECT_FALSE(empty.hasFallback());
  EXPECT_EQ(empty.resolve("/index.html"), nullptr);
}

// TALVO_BUILT_PAGE names the page file produced by the build. The embedded Brotli stream must
// decompress to it byte for byte and be smaller than it.
TEST(AssetMapTest, EmbeddedBytesDecompressToTheBuiltPage) {
  std::ifstream file(TALVO_BUILT_PAGE, std::ios::binary);
  ASSERT_TRUE(file) << TALVO_BUILT_PAGE;
  std::ostringstream built;
  built << file.rdbuf();

  std::optional<std::string> page = decompressBrotli(embeddedPageBrotli());
  ASSERT_TRUE(page.has_value());
  // Sizes are compared first so that a mismatch reports two lengths. The full comparison uses
  // EXPECT_TRUE so a failure does not print both whole pages.
  EXPECT_EQ(page->size(), built.str().size());
  EXPECT_TRUE(*page == built.str());
  EXPECT_LT(embeddedPageBrotli().size(), page->size());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Every font the page build put beside the page is embedded byte for byte under
// /fonts/, stored as it is; a font path that is not embedded still gets the page.
TEST(AssetMapTest, EmbedsEveryBuiltFontAsItIs) {
  AssetMap map = embeddedAssetMap();
  const Asset* page = map.resolve("/index.html");
  std::set<std::string> built;
  for (const auto& entry : std::filesystem::directory_iterator(TALVO_BUILT_FONTS)) {
    std::string name = entry.path().filename().string();
    built.insert(name);
    const Asset* font = map.resolve("/fonts/" + name);
    // A font that is not embedded would resolve to the page fallback, so this catches it. ASSERT
    // stops the test before the font's fields are read.
    ASSERT_NE(font, page) << name << " is not embedded";
    EXPECT_EQ(font->mimeType, "font/woff2");
    EXPECT_FALSE(font->brotli);
    EXPECT_TRUE(font->stored == readFile(entry.path())) << name;
    // The path is normalised before lookup, so a detour through ".." plus a query still reaches
    // the same font entry.
    EXPECT_EQ(map.resolve("/fonts/../fonts/" + name + "?v=1"), font);
  }
  // The build must produce exactly six fonts. A missing or extra file fails here even when every
  // present font is embedded.
  EXPECT_EQ(built.size(), 6u);
  EXPECT_EQ(map.resolve("/fonts/other.woff2"), page);
}

TEST(AssetMapTest, CorruptOrTruncatedStreamsAreRefused) {
  std::string_view embedded = embeddedPageBrotli();
  // Half a stream, a valid stream with bytes after its end, and text that is not Brotli each give
  // nullopt, never partial output.
  EXPECT_FALSE(decompressBrotli(embedded.substr(0, embedded.size() / 2)).has_value());
  EXPECT_FALSE(decompressBrotli(std::string(embedded) + "trailing").has_value());
  EXPECT_FALSE(decompressBrotli("not brotli at all").has_value());
}

}  // namespace
}  // namespace talvo
