#include "profile_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "profile_dir.h"

namespace talvo {
namespace {

std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

std::string readProcFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The variables that choose the profile folder, from a process's environment.
std::map<std::string, std::string> profileVariables(const std::string& environ) {
  std::map<std::string, std::string> found;
  size_t start = 0;
  while (start < environ.size()) {
    size_t end = environ.find('\0', start);
    if (end == std::string::npos) end = environ.size();
    const std::string entry = environ.substr(start, end - start);
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) {
      const std::string name = entry.substr(0, equals);
      if (name == "TALVO_DATA_DIR" || name == "XDG_DATA_HOME" || name == "HOME") {
        found[name] = entry.substr(equals + 1);
      }
    }
    start = end + 1;
  }
  return found;
}

const char* valueOrNull(const std::map<std::string, std::string>& values, const char* name) {
  auto it = values.find(name);
  return it == values.end() ? nullptr : it->second.c_str();
}

}  // namespace

LockResult ProfileLock::acquire(const std::string& profileDir, std::string& error) {
  const std::string path = profileDir + "/" + kProfileLockName;
  // Close-on-exec: the web processes must not hold the lock after the host is gone.
  fd_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd_) {
    error = "cannot open \"" + path + "\": " + std::strerror(errno);
    return LockResult::Failed;
  }
  if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return LockResult::Acquired;
  const int saved = errno;
  fd_.reset();
  if (saved == EWOULDBLOCK) return LockResult::HeldElsewhere;
  error = "cannot lock \"" + path + "\": " + std::strerror(saved);
  return LockResult::Failed;
}

std::vector<int> otherCopiesUsing(const std::string& profileDir, const std::string& processName) {
  // Every process's name and parent, from /proc/<pid>/stat: "pid (name) state ppid ...".
  struct Process {
    std::string name;
    long parent;
  };
  std::map<long, Process> processes;
  if (DIR* proc = ::opendir("/proc")) {
    while (struct dirent* entry = ::readdir(proc)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (*end != '\0' || pid <= 0) continue;
      const std::string stat = readProcFile(std::string("/proc/") + entry->d_name + "/stat");
      const size_t open = stat.find('('), close = stat.rfind(')');
      if (open == std::string::npos || close == std::string::npos || close < open) continue;
      long parent = 0;
      if (std::sscanf(stat.c_str() + close + 1, " %*c %ld", &parent) != 1) continue;
      processes[pid] = {stat.substr(open + 1, close - open - 1), parent};
    }
    ::closedir(proc);
  }
  // A copy with a window has its WebKit processes; a copy of this version that has not
  // reached its lock yet has none, and is not taken for an older one.
  std::set<long> withWebProcesses;
  for (const auto& [pid, process] : processes) {
    if (process.name.rfind("WebKit", 0) == 0) withWebProcesses.insert(process.parent);
  }

  std::vector<int> found;
  const std::string profile = resolved(profileDir);
  const long self = static_cast<long>(::getpid());
  for (const auto& [pid, process] : processes) {
    // The kernel keeps 15 characters of a process's name.
    if (pid == self || process.name != processName.substr(0, 15) || !withWebProcesses.count(pid)) {
      continue;
    }
    const std::string base = "/proc/" + std::to_string(pid);
    const std::string environ = readProcFile(base + "/environ");
    if (environ.empty()) continue;
    const auto values = profileVariables(environ);
    std::string theirs =
        profileDirectory(valueOrNull(values, "TALVO_DATA_DIR"),
                         valueOrNull(values, "XDG_DATA_HOME"), valueOrNull(values, "HOME"));
    // A relative folder is relative to where that process runs.
    if (!theirs.empty() && theirs.front() != '/') {
      char cwd[PATH_MAX];
      const ssize_t n = ::readlink((base + "/cwd").c_str(), cwd, sizeof cwd - 1);
      if (n <= 0) continue;
      theirs = std::string(cwd, static_cast<size_t>(n)) + "/" + theirs;
    }
    if (resolved(theirs) == profile) found.push_back(static_cast<int>(pid));
  }
  return found;
}

}  // namespace talvo
