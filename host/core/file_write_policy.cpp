/*
 * Decides which files the page may write. Each path is resolved to its real folder, with a final
 * symbolic link followed, and check allows only a resolved path that allowChosenPath stored
 * earlier from a save-dialog answer. Both calls resolve at the time they run, so a folder moved or
 * relinked in between makes the path no longer match.
 */
#include "file_write_policy.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "atomic_file.h"

namespace talvo {
namespace {

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

std::string resolveFilePath(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.back() == '/') return {};
  if (path.find('\0') != std::string::npos) return {};  // the system would cut the name short
  size_t slash = path.rfind('/');
  std::string name = path.substr(slash + 1);
  if (name == "." || name == "..") return {};

  struct stat info;
  // A link at the end is followed all the way, so its target is what gets compared and stored; a
  // dangling link resolves to empty and is refused.
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return realPath(path);

  // For "/x", slash is 0 and the folder is "/", so the result is "/x" rather than "//x".
  std::string folder = realPath(slash == 0 ? "/" : path.substr(0, slash));
  if (folder.empty()) return {};
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool FileWritePolicy::allowChosenPath(const std::string& path) {
  std::string resolved = resolveFilePath(path);
  if (resolved.empty()) return false;
  chosen_.insert(resolved);
  return true;
}

WriteDecision FileWritePolicy::check(const std::string& path) const {
  WriteDecision decision;
  if (path.empty() || path.front() != '/') {
    decision.reason = "writing \"" + path + "\" is not allowed: the path is not absolute";
    return decision;
  }
  std::string resolved = resolveFilePath(path);
  if (resolved.empty() || chosen_.count(resolved) == 0) {
    decision.reason = "writing \"" + path +
                      "\" is not allowed: only a file chosen in the save dialog may be written";
    return decision;
  }
  decision.allowed = true;
  decision.target = resolved;
  return decision;
}

std::string writeTextFile(const std::string& resolvedPath, std::string_view text) {
  return writeFileAtomically(resolvedPath, text);
}

}  // namespace talvo
