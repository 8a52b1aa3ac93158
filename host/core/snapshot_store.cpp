/*
 * Keeps copies of the page's snapshot as JSON files in <profile>/snapshots: latest.json, one dated
 * file per day that each write of that day replaces, and kept copies named by the second. write
 * stages the latest and dated files, commits latest first and then the dated one, and puts the old
 * latest.json back when the second commit fails. preserveText writes a kept copy. After each
 * successful write, prune removes the oldest files of that kind beyond their count. read and list
 * accept only names that snapshotKind recognises.
 */
#include "snapshot_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "unique_fd.h"

namespace talvo {
namespace {

constexpr char kFolderName[] = "snapshots";
constexpr std::string_view kDatedPrefix = "snapshot-";
// This prefix begins with the dated one; snapshotKind tests it first, and a kept name never passes
// the dated test because "kept-" is not digits.
constexpr std::string_view kPreservedPrefix = "snapshot-kept-";
constexpr std::string_view kSuffix = ".json";

// True when `text` is `pattern` with each '9' standing for one decimal digit.
bool matchesDigits(std::string_view text, std::string_view pattern) {
  // Example: "2026-03-19" matches "9999-99-99"; "2026-3-19" fails on length.
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

// The part of `name` between prefix and ".json", when both are there.
std::optional<std::string_view> between(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size() + kSuffix.size()) return std::nullopt;
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  if (name.substr(name.size() - kSuffix.size()) != kSuffix) return std::nullopt;
  // Example: "snapshot-2026-03-19.json" with prefix "snapshot-" gives "2026-03-19".
  return name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
}

std::string isoDate(const struct timespec& time) {
  struct tm utc;
  time_t seconds = time.tv_sec;
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The kept copy's name for `now`, or for the next free second when a copy was
// already kept in this one: a kept copy is never replaced.
std::string freePreservedName(const std::string& folder, LocalTime time) {
  for (int attempt = 0; attempt < 60; ++attempt) {
    const std::string name = preservedSnapshotName(time);
    struct stat info;
    // Only ENOENT counts as free; a name that exists, or that cannot be checked, moves on to the
    // next second.
    if (::lstat((folder + "/" + name).c_str(), &info) != 0 && errno == ENOENT) return name;
    struct tm next = {};
    next.tm_year = time.year - 1900;
    next.tm_mon = time.month - 1;
    next.tm_mday = time.day;
    next.tm_hour = time.hour;
    next.tm_min = time.minute;
    next.tm_sec = time.second + 1;
    next.tm_isdst = -1;
    // With tm_sec one past 59, mktime rolls 23:59:59 on 31 December into 00:00:00 of the next year
    // in the local time zone; tm_isdst -1 lets it work out daylight saving itself.
    std::mktime(&next);  // carries the second into the minute, hour and day
    time = {next.tm_year + 1900, next.tm_mon + 1, next.tm_mday,
            next.tm_hour,        next.tm_min,     next.tm_sec};
  }
  return preservedSnapshotName(time);
}

std::string resolvedOrSelf(const std::string& path) {
  char buffer[PATH_MAX];
  // Falls back to the path as given when it cannot be resolved, e.g. a profile folder not created
  // yet.
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

}  // namespace

std::string datedSnapshotName(const LocalTime& t) {
  char name[64];
  std::snprintf(name, sizeof name, "snapshot-%04d-%02d-%02d.json", t.year, t.month, t.day);
  return name;
}

std::string timeStamp(const LocalTime& t) {
  char stamp[64];
  // Hyphens rather than colons separate the time fields, e.g. 2026-03-19T08-05-00, which is the
  // shape snapshotKind tests for kept copies.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return stamp;
}

std::string preservedSnapshotName(const LocalTime& time) {
  return std::string(kPreservedPrefix) + timeStamp(time) + std::string(kSuffix);
}

SnapshotKind snapshotKind(std::string_view name) {
  if (name == kLatestSnapshotName) return SnapshotKind::Latest;
  if (auto stamp = between(name, kPreservedPrefix);
      stamp && matchesDigits(*stamp, "9999-99-99T99-99-99")) {
    return SnapshotKind::Preserved;
  }
  if (auto date = between(name, kDatedPrefix); date && matchesDigits(*date, "9999-99-99")) {
    return SnapshotKind::Dated;
  }
  return SnapshotKind::None;
}

std::vector<std::string> snapshotsToPrune(const std::vector<SnapshotFile>& files, SnapshotKind kind,
                                          size_t keep, const std::string& justWritten,
                                          std::int64_t now) {
  std::vector<SnapshotFile> ofKind;
  for (const SnapshotFile& file : files) {
    // The file just written is left out, so it survives whatever the count.
    if (snapshotKind(file.name) == kind && file.name != justWritten) ofKind.push_back(file);
  }
  // Newest first; those written "in the future" after all the others.
  std::sort(ofKind.begin(), ofKind.end(), [now](const SnapshotFile& a, const SnapshotFile& b) {
    const bool aAhead = a.modified > now, bAhead = b.modified > now;
    // A file dated after now sorts after every file that is not, so it is pruned first.
    if (aAhead != bAhead) return bAhead;
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.name > b.name;
  });
  // One place of keep goes to the file just written. Example: keep 3 with five other dated files
  // keeps 2 of them and prunes 3; keep 0 prunes every other file.
  const size_t keepOthers = keep - (justWritten.empty() || keep == 0 ? 0 : 1);
  std::vector<std::string> pruned;
  for (size_t i = keepOthers; i < ofKind.size(); ++i) pruned.push_back(ofKind[i].name);
  return pruned;
}

SnapshotStore::SnapshotStore(const std::string& profileDir, RenameAt renameAt)
    : folder_(resolvedOrSelf(profileDir) + "/" + kFolderName), renameAt_(std::move(renameAt)) {}

std::string SnapshotStore::ensureFolder() const {
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
    return "cannot create the snapshot folder \"" + folder_ + "\": " + std::strerror(errno);
  }
  return {};
}

std::string SnapshotStore::checkText(std::string_view text) const {
  if (text.empty()) return "the snapshot is empty";
  if (text.size() > kMaxSnapshotBytes) {
    return "the snapshot is larger than " + std::string(kMaxSnapshotText) + " (" +
           std::to_string(text.size()) + " bytes)";
  }
  // Every writing path creates the folder through this check.
  return ensureFolder();
}

std::string SnapshotStore::write(std::string_view text, const LocalTime& now) const {
  if (std::string error = checkText(text); !error.empty()) return error;
  // Both files are complete on the disk before either replaces its old copy.
  std::string error;
  std::optional<StagedFile> latest =
      StagedFile::stage(folder_ + "/" + kLatestSnapshotName, text, error);
  if (!latest) return error;
  const std::string datedName = datedSnapshotName(now);
  std::optional<StagedFile> dated = StagedFile::stage(folder_ + "/" + datedName, text, error);
  if (!dated) return error;
  // A second name for the old latest.json, to put it back should today's copy fail.
  const UniqueFd folder = openFolderWithoutLinks(folder_);
  if (!folder) return "cannot open \"" + folder_ + "\": " + std::strerror(errno);
  const int folderFd = folder.get();
  const std::string previous = std::string(".") + kLatestSnapshotName + ".previous";
  ::unlinkat(folderFd, previous.c_str(), 0);
  // A hard link names the old file without copying it; ENOENT means there was no latest.json yet.
  const bool hadLatest =
      ::linkat(folderFd, kLatestSnapshotName, folderFd, previous.c_str(), 0) == 0;
  if (!hadLatest && errno != ENOENT) {
    error = "cannot keep the previous latest.json: " + std::string(std::strerror(errno));
  } else if (error = latest->commit(renameAt_); error.empty()) {
    if (error = dated->commit(renameAt_); !error.empty()) {
      // Undoes the new latest.json: the old file returns under its name, or the new one is removed
      // when there was no old one; fsync makes that change to the folder durable.
      const bool putBack =
          hadLatest ? ::renameat(folderFd, previous.c_str(), folderFd, kLatestSnapshotName) == 0
                    : ::unlinkat(folderFd, kLatestSnapshotName, 0) == 0;
      ::fsync(folderFd);
      if (!putBack) error += " (latest.json holds the new snapshot; today's copy does not)";
    }
  }
  ::unlinkat(folderFd, previous.c_str(), 0);
  if (!error.empty()) return error;
  // Only a fully successful write prunes, keeping today's file and the newest others.
  prune(SnapshotKind::Dated, kDatedSnapshotsKept, datedName);
  return {};
}

std::optional<std::string> SnapshotStore::read(std::string_view name, std::string& error) const {
  const std::string file(name.empty() ? std::string_view(kLatestSnapshotName) : name);
  // Only recognised names pass, so a name with a slash, or any other file in the folder, is
  // refused.
  if (snapshotKind(file) == SnapshotKind::None) {
    error = "\"" + file + "\" is not the name of a snapshot";
    return std::nullopt;
  }
  return readFileWithoutLinks(folder_ + "/" + file, kMaxSnapshotBytes, error);
}

std::vector<std::string> SnapshotStore::names(std::string& error) const {
  std::vector<std::string> found;
  UniqueFd fd = openFolderWithoutLinks(folder_);
  if (!fd) {
    // A folder that does not exist yet gives an empty list with no error.
    if (errno != ENOENT) error = "cannot open \"" + folder_ + "\": " + std::strerror(errno);
    return found;
  }
  DIR* dir = ::fdopendir(fd.get());
  if (!dir) {
    error = "cannot read \"" + folder_ + "\": " + std::strerror(errno);
    return found;
  }
  fd.release();  // the DIR owns it now; closedir closes it
  while (struct dirent* entry = ::readdir(dir)) {
    // Drops ".", ".." and every entry that is not a snapshot name.
    if (snapshotKind(entry->d_name) != SnapshotKind::None) found.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return found;
}

std::vector<SnapshotInfo> SnapshotStore::list(std::string& error) const {
  struct Found {
    SnapshotInfo info;
    struct timespec modified;
  };
  std::vector<Found> found;
  for (const std::string& name : names(error)) {
    struct stat info;
    const std::string path = folder_ + "/" + name;
    // Links, folders and other non-regular entries are left out of the list.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    found.push_back(
        {{name, isoDate(info.st_mtim), static_cast<std::uint64_t>(info.st_size)}, info.st_mtim});
  }
  // latest.json comes first, then the newest by full-resolution time, then names in descending
  // order for equal times.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    const bool aLatest = a.info.name == kLatestSnapshotName;
    const bool bLatest = b.info.name == kLatestSnapshotName;
    if (aLatest != bLatest) return aLatest;
    if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
    if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
    return a.info.name > b.info.name;
  });
  std::vector<SnapshotInfo> result;
  for (Found& f : found) result.push_back(std::move(f.info));
  return result;
}

std::string SnapshotStore::preserve(const LocalTime& now, std::string& error) const {
  std::optional<std::string> latest = read(kLatestSnapshotName, error);
  if (!latest) {
    // When read returns nothing and gives no reason, this message is used.
    if (error.empty()) error = "there is no snapshot to keep yet";
    return {};
  }
  return preserveText(*latest, now, error);
}

std::string SnapshotStore::preserveText(std::string_view text, const LocalTime& now,
                                        std::string& error) const {
  // Returns the kept file's name, or empty with error set; the same size limits as write apply.
  if (error = checkText(text); !error.empty()) return {};
  const std::string name = freePreservedName(folder_, now);
  error = writeFileAtomically(folder_ + "/" + name, text, renameAt_);
  if (!error.empty()) return {};
  // The new kept file is excluded from pruning, so it stays even when the count is full.
  prune(SnapshotKind::Preserved, kPreservedSnapshotsKept, name);
  return name;
}

void SnapshotStore::prune(SnapshotKind kind, size_t keep, const std::string& justWritten) const {
  std::string ignored;  // an old copy that cannot be removed costs only space
  std::vector<SnapshotFile> files;
  for (const std::string& name : names(ignored)) {
    struct stat info;
    if (::lstat((folder_ + "/" + name).c_str(), &info) == 0) {
      files.push_back({name, static_cast<std::int64_t>(info.st_mtim.tv_sec)});
    }
  }
  const auto now = static_cast<std::int64_t>(std::time(nullptr));
  for (const std::string& name : snapshotsToPrune(files, kind, keep, justWritten, now)) {
    ::unlink((folder_ + "/" + name).c_str());
  }
}

}  // namespace talvo
