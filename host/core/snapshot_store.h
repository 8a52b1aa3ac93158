// The automatic snapshot of the page's data, kept as files in the profile's
// snapshots/ folder: latest.json, one dated copy per local day (the seven newest
// stay) and the copies kept before a Delete All (the five newest stay). The page
// names files only by these patterns; no path ever comes from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"

namespace talvo {

// The largest document the page may hand the host (a snapshot, a store change); the
// bridge script is given the same number when the host installs it.
inline constexpr size_t kMaxSnapshotBytes = 64u * 1024 * 1024;
inline constexpr char kMaxSnapshotText[] = "64 MiB";
static_assert(kMaxSnapshotBytes == 64u << 20, "kMaxSnapshotText names kMaxSnapshotBytes");
inline constexpr size_t kDatedSnapshotsKept = 7;
inline constexpr size_t kPreservedSnapshotsKept = 5;
inline constexpr char kLatestSnapshotName[] = "latest.json";

struct LocalTime {
  int year, month, day, hour, minute, second;
};

enum class SnapshotKind { None, Latest, Dated, Preserved };

// snapshot-YYYY-MM-DD.json
std::string datedSnapshotName(const LocalTime& time);
// YYYY-MM-DDTHH-MM-SS: a local time as a file name may carry it.
std::string timeStamp(const LocalTime& time);
// snapshot-kept-YYYY-MM-DDTHH-MM-SS.json
std::string preservedSnapshotName(const LocalTime& time);
// Which kind of snapshot file a name is; None for every other name.
SnapshotKind snapshotKind(std::string_view name);
// A snapshot file and when it was last written (seconds since the epoch).
struct SnapshotFile {
  std::string name;
  std::int64_t modified = 0;
};
// The files of one kind beyond the `keep` newest by when they were written, never
// `justWritten`, which counts as the newest. A file written later than `now` (while
// the clock was ahead) counts as older than every other, so that a clock once set
// ahead cannot make the files written since look old.
std::vector<std::string> snapshotsToPrune(const std::vector<SnapshotFile>& files, SnapshotKind kind,
                                          size_t keep, const std::string& justWritten,
                                          std::int64_t now);

struct SnapshotInfo {
  std::string name;
  std::string date;  // last modification, UTC, ISO 8601 ("2025-03-01T08:15:00Z")
  std::uint64_t size = 0;
};

class SnapshotStore {
 public:
  // `profileDir` is the profile folder; the snapshots live in its snapshots/ folder.
  explicit SnapshotStore(const std::string& profileDir, RenameAt renameAt = {});

  // Writes latest.json and today's dated copy, then removes the dated copies beyond
  // the seven newest. Empty on success; else the reason, and the files are as before:
  // when today's copy cannot be replaced, the latest.json just written is put back.
  [[nodiscard]] std::string write(std::string_view text, const LocalTime& now) const;
  // The text of a snapshot (empty name: latest.json); nothing when absent, with
  // `error` set when the name is not a snapshot's or the file cannot be read.
  std::optional<std::string> read(std::string_view name, std::string& error) const;
  // Every snapshot file, latest.json first, then the newest first.
  std::vector<SnapshotInfo> list(std::string& error) const;
  // Copies latest.json to a kept copy named after `now` and answers its name; the
  // kept copies beyond the five newest are removed. Empty with `error` on failure.
  [[nodiscard]] std::string preserve(const LocalTime& now, std::string& error) const;
  // The same with `text` as the kept copy's content.
  [[nodiscard]] std::string preserveText(std::string_view text, const LocalTime& now,
                                         std::string& error) const;

  const std::string& folder() const { return folder_; }

 private:
  [[nodiscard]] std::string ensureFolder() const;
  void prune(SnapshotKind kind, size_t keep, const std::string& justWritten) const;
  std::vector<std::string> names(std::string& error) const;
  [[nodiscard]] std::string checkText(std::string_view text) const;

  std::string folder_;
  RenameAt renameAt_;
};

}  // namespace talvo
