/*
 * Keeps one absolute path in a setting file in the profile folder. remember() writes the path with
 * a trailing newline and path() reads it back. write() replaces the file that path names, and
 * forget() removes only the setting.
 */
#include "calendar_feed.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "atomic_file.h"
#include "file_write_policy.h"

namespace talvo {
namespace {

constexpr size_t kMaxSettingBytes = 8192;

// The path must be absolute and hold no NUL or newline, so it survives being stored as one line
// and handed to system calls.
bool isUsablePath(const std::string& path) {
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos &&
         path.find('\n') == std::string::npos;
}

}  // namespace

CalendarFeed::CalendarFeed(std::string profileDir) : profileDir_(std::move(profileDir)) {}

std::string CalendarFeed::settingPath() const {
  return profileDir_ + "/" + kCalendarFeedSettingName;
}

std::optional<std::string> CalendarFeed::path(std::string& error) const {
  std::optional<std::string> text = readFileWithoutLinks(settingPath(), kMaxSettingBytes, error);
  // An absent setting gives nothing with error empty; a setting that exists but cannot be read
  // gives nothing with error set.
  if (!text || !error.empty()) return std::nullopt;
  if (!text->empty() && text->back() == '\n') text->pop_back();
  if (!isUsablePath(*text)) {
    error = "the remembered calendar file \"" + settingPath() + "\" does not name a file";
    return std::nullopt;
  }
  return text;
}

std::string CalendarFeed::remember(const std::string& chosenPath) {
  const std::string resolved = resolveFilePath(chosenPath);
  if (resolved.empty() || !isUsablePath(resolved)) {
    return "the chosen path \"" + chosenPath + "\" cannot be resolved";
  }
  return writeFileAtomically(settingPath(), resolved + "\n");
}

std::string CalendarFeed::forget() {
  // A setting that is already gone counts as forgotten.
  if (std::remove(settingPath().c_str()) != 0 && errno != ENOENT) {
    return "the choice of the calendar file could not be forgotten: " +
           std::string(std::strerror(errno));
  }
  return {};
}

std::string CalendarFeed::write(std::string_view text) const {
  // The size is checked before the setting is even read.
  if (text.size() > kMaxCalendarFeedBytes) return "the calendar file is larger than 64 MiB";
  std::string error;
  std::optional<std::string> target = path(error);
  // An unreadable setting is reported as itself, not as "no file chosen".
  if (!error.empty()) return error;
  if (!target) return "no calendar file is chosen to keep up to date";
  return writeFileAtomically(*target, text);
}

}  // namespace talvo
