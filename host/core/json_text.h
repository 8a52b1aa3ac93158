// Writing and reading the few JSON shapes the host exchanges with the page.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvo {

// Appends `text` as a JSON string literal (quotes, backslashes and control
// characters escaped; every other byte as it is).
void appendJsonString(std::string& out, std::string_view text);

// The text as a JSON string literal.
std::string jsonString(std::string_view text);

// One change of the event store: the keys it writes and the keys it removes.
struct StoreChange {
  std::vector<std::pair<std::string, std::string>> set;
  std::vector<std::string> remove;
};

// Parses {"set": [[key, value], ...], "remove": [key, ...]} (either member may
// be absent; nothing else may be there). Keys and values are texts; an escaped
// unpaired UTF-16 surrogate is refused, since it cannot be stored as UTF-8.
// False, with `error` saying why, when the text is not of that shape.
[[nodiscard]] bool parseStoreChange(std::string_view json, StoreChange& change, std::string& error);

}  // namespace talvo
