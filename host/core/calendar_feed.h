// The calendar file the page keeps up to date: the one path the user chose for
// it in the save dialog, remembered in the profile folder so that later runs
// may write it too. The page never names the path: it can only ask to choose
// one (through the host's save dialog), to write the chosen file, or to forget
// it (the file itself stays as it is).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "snapshot_store.h"

namespace talvo {

// Name of the setting file in the profile folder; it holds the chosen path.
inline constexpr char kCalendarFeedSettingName[] = "calendar-feed-path";
// A kept calendar file is at most this large.
inline constexpr size_t kMaxCalendarFeedBytes = kMaxSnapshotBytes;

class CalendarFeed {
 public:
  explicit CalendarFeed(std::string profileDir);

  // The remembered path, or nothing when none is chosen. `error` is set when the
  // setting exists but cannot be read or does not hold an absolute path.
  std::optional<std::string> path(std::string& error) const;

  // Remembers a path the save dialog answered (its folder resolved). Empty on
  // success, else the reason; the earlier choice then stays.
  std::string remember(const std::string& chosenPath);

  // Forgets the chosen path; the calendar file is left where it is. Empty on
  // success, else the reason.
  std::string forget();

  // Replaces the chosen file with text, atomically. Empty on success, else the
  // reason (the file then keeps its old content).
  std::string write(std::string_view text) const;

 private:
  std::string settingPath() const;
  std::string profileDir_;
};

}  // namespace talvo
