// What the page may ask the desktop to show for a due reminder: a plain-text
// title and body of bounded length and the day (a Gregorian date key) that a
// click on the notification opens. Nothing else reaches the notification service.
#pragma once

#include <string>

namespace talvo {

inline constexpr size_t kMaxNoticeTitleChars = 200;
inline constexpr size_t kMaxNoticeBodyChars = 1000;

struct ReminderNotice {
  std::string title;
  std::string body;
  std::string dateKey;  // "2026-03-19", "-3924-03-18"
  std::string id = {};  // the occurrence of the reminder service's schedule; empty otherwise
};

// Empty when the notice may be shown, else why not. The texts are UTF-8.
[[nodiscard]] std::string checkReminderNotice(const ReminderNotice& notice);

// Whether `key` is a Gregorian day key ("2026-03-19", "-3924-03-18").
bool isGregorianDayKey(const std::string& key);

// The text with &, < and > written as entities, for a service that reads its
// body as markup: the page's text is shown as it is, never interpreted.
std::string escapeNoticeMarkup(const std::string& text);

}  // namespace talvo
