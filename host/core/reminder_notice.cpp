/*
 * Checks a reminder notice from the page before it is shown, and escapes its text for markup. The
 * checks run in this order: a title must be present, length limits are counted in characters, no
 * control bytes may appear, and the day key must have the expected form; the first problem found
 * is reported.
 */
#include "reminder_notice.h"

#include <regex>

namespace talvo {
namespace {

size_t countChars(const std::string& utf8) {
  size_t count = 0;
  for (unsigned char byte : utf8) {
    // Counts characters, not bytes: "é" is two UTF-8 bytes and counts once.
    if ((byte & 0xC0) != 0x80) ++count;  // every byte that starts a character
  }
  return count;
}

// A control character other than the body's line breaks.
bool hasControl(const std::string& text, bool allowNewline) {
  for (unsigned char c : text) {
    // Only the body may hold "\n"; carriage returns and tabs are refused in both texts.
    if (c == '\n' && allowNewline) continue;
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

bool isGregorianDayKey(const std::string& key) {
  // Accepts an optional minus, a 1 to 6 digit year, month 01 to 12 and day 01 to 31; the regex is
  // built once, on first use.
  static const std::regex pattern("-?[0-9]{1,6}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])");
  return std::regex_match(key, pattern);
}

std::string checkReminderNotice(const ReminderNotice& notice) {
  if (notice.title.empty()) return "a reminder notification needs a title";
  if (countChars(notice.title) > kMaxNoticeTitleChars) {
    return "the title is longer than " + std::to_string(kMaxNoticeTitleChars) + " characters";
  }
  if (countChars(notice.body) > kMaxNoticeBodyChars) {
    return "the body is longer than " + std::to_string(kMaxNoticeBodyChars) + " characters";
  }
  if (hasControl(notice.title, false) || hasControl(notice.body, true)) {
    return "a reminder notification holds plain text only (no control characters)";
  }
  if (!isGregorianDayKey(notice.dateKey)) {
    return "\"" + notice.dateKey + "\" is not a day (YYYY-MM-DD)";
  }
  return "";
}

std::string escapeNoticeMarkup(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace talvo
