#include "file_write_policy.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return realPath(path);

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
  int fd =
      ::open(resolvedPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot open \"" + resolvedPath + "\": " + std::strerror(errno);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::string reason = "cannot write \"" + resolvedPath + "\": " + std::strerror(errno);
      ::close(fd);
      return reason;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return "cannot write \"" + resolvedPath + "\": " + std::strerror(errno);
  return {};
}

}  // namespace talvo
