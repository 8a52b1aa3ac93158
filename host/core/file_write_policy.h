// Which files the page may write: only those the user chose in the save
// dialog during this run.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace talvo {

struct WriteDecision {
  bool allowed = false;
  std::string target;  // the resolved file to write when allowed
  std::string reason;  // why the write is refused otherwise
};

class FileWritePolicy {
 public:
  // Records a path the save dialog answered. Returns false when the path cannot be resolved.
  [[nodiscard]] bool allowChosenPath(const std::string& path);

  // Decides on a write request: the path, with its folder and any symbolic link at its
  // end resolved, must be a path that was chosen.
  WriteDecision check(const std::string& path) const;

 private:
  std::set<std::string> chosen_;  // resolved paths
};

// The absolute path with the folder resolved to its real location and a symbolic link
// in the last component followed; empty when the path is relative or cannot be resolved.
std::string resolveFilePath(const std::string& path);

// Replaces the file at a resolved path with text, atomically (never through a
// symbolic link anywhere along the path). Empty on success, else the reason; on
// failure the file keeps its old content.
[[nodiscard]] std::string writeTextFile(const std::string& resolvedPath, std::string_view text);

}  // namespace talvo
