/*
 * Converts between byte strings and the JSON text exchanged with the page: appendJsonString and
 * jsonString write a string literal, and parseStoreChange reads a StoreChange through
 * ChangeReader. ChangeReader makes a single pass, moving one position through the text. Each
 * reading step skips white space, checks one piece of syntax and records the first reason it
 * fails; later failures keep that first reason.
 */
#include "json_text.h"

#include <cstdio>

namespace talvo {
namespace {

// Encodes a code point as 1 to 4 UTF-8 bytes chosen by its size; e.g. 0xE9 takes the second branch
// and gives 0xC3 0xA9, and 0x1F600 gives four bytes starting with 0xF0.
void appendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// A reader for exactly the change's shape: no numbers, booleans or nulls.
class ChangeReader {
 public:
  explicit ChangeReader(std::string_view json) : json_(json) {}

  bool read(StoreChange& change) {
    if (!expect('{')) return false;
    // An object with no members, "{}", gives an empty change.
    if (peek() == '}') return ++pos_, atEnd();
    // A member that appears twice adds to the same list, since the lists are appended to and not
    // replaced.
    do {
      std::string member;
      if (!readString(member) || !expect(':')) return false;
      if (member == "set") {
        if (!readSetList(change.set)) return false;
      } else if (member == "remove") {
        if (!readStringList(change.remove)) return false;
      } else {
        return fail("it holds an unknown member \"" + member + "\"");
      }
    } while (next(','));
    return expect('}') && atEnd();
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps only the first reason: when a nested step has already failed, an outer step's more
  // general message is dropped.
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  void skipSpace() {
    while (pos_ < json_.size() && (json_[pos_] == ' ' || json_[pos_] == '\n' ||
                                   json_[pos_] == '\r' || json_[pos_] == '\t'))
      ++pos_;
  }
  char peek() {
    skipSpace();
    return pos_ < json_.size() ? json_[pos_] : '\0';
  }
  bool next(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  bool expect(char c) {
    return next(c) ||
           fail(std::string("a '") + c + "' is missing at character " + std::to_string(pos_));
  }
  bool atEnd() {
    skipSpace();
    return pos_ == json_.size() || fail("there is more after its end");
  }

  bool readHex4(unsigned& value) {
    // pos_ never passes the end of the text here, so the subtraction cannot wrap.
    if (json_.size() - pos_ < 4) return fail("a \\u escape is cut short");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = json_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<unsigned>(c - 'A' + 10);
      else
        return fail("a \\u escape holds a character that is not hexadecimal");
    }
    return true;
  }

  bool readEscape(std::string& out) {
    if (pos_ >= json_.size()) return fail("a text is cut short");
    const char c = json_[pos_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return fail("a text holds an unknown escape");
    }
    unsigned unit = 0;
    if (!readHex4(unit)) return false;
    // A low surrogate is valid only after a high one; on its own it cannot become UTF-8.
    if (unit >= 0xDC00 && unit <= 0xDFFF)
      return fail("a text holds a broken character (an unpaired UTF-16 surrogate)");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      unsigned low = 0;
      if (json_.substr(pos_, 2) != "\\u" || (pos_ += 2, !readHex4(low)) || low < 0xDC00 ||
          low > 0xDFFF) {
        return fail("a text holds a broken character (an unpaired UTF-16 surrogate)");
      }
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, unit);
    return true;
  }

  bool readString(std::string& out) {
    if (peek() != '"') return fail("a text is expected at character " + std::to_string(pos_));
    ++pos_;
    for (;;) {
      // Copies each run up to the next quote or backslash in one append; bytes from 0x80 up pass
      // unchanged, while raw bytes below 0x20 are refused, as the JSON grammar requires.
      const size_t plain = json_.find_first_of("\"\\", pos_);
      if (plain == std::string_view::npos) return fail("a text is not closed");
      for (size_t i = pos_; i < plain; ++i) {
        if (static_cast<unsigned char>(json_[i]) < 0x20) {
          return fail("a text holds an unescaped control character");
        }
      }
      out.append(json_.data() + pos_, plain - pos_);
      // pos_ moves past the quote or backslash, so readEscape starts at the escape letter.
      pos_ = plain + 1;
      if (json_[plain] == '"') return true;
      if (!readEscape(out)) return false;
    }
  }

  bool readStringList(std::vector<std::string>& list) {
    if (!expect('[')) return false;
    if (next(']')) return true;
    do {
      list.emplace_back();
      if (!readString(list.back())) return false;
    } while (next(','));
    return expect(']');
  }

  bool readSetList(std::vector<std::pair<std::string, std::string>>& list) {
    if (!expect('[')) return false;
    if (next(']')) return true;
    do {
      list.emplace_back();
      // Each item must be exactly a two-element array of texts; a third element makes the closing
      // ']' check fail.
      if (!expect('[') || !readString(list.back().first) || !expect(',') ||
          !readString(list.back().second) || !expect(']')) {
        return fail("an item of \"set\" is not a [key, value] pair of texts");
      }
    } while (next(','));
    return expect(']');
  }

  std::string_view json_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes that need no escape stay in the pending run and are copied together later.
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    out.append(text.data() + start, i - start);
    start = i + 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
  }
  out.append(text.data() + start, text.size() - start);
  out += '"';
}

std::string jsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  appendJsonString(out, text);
  return out;
}

bool parseStoreChange(std::string_view json, StoreChange& change, std::string& error) {
  ChangeReader reader(json);
  // The change is cleared before reading so nothing from an earlier use mixes in; on failure it
  // may hold what was read before the error.
  change = {};
  if (reader.read(change)) return true;
  error = "the change is not of the form {\"set\": [[key, value], ...], \"remove\": [key, ...]}: " +
          reader.error();
  return false;
}

}  // namespace talvo
