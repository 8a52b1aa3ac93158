/*
 * Writes a file so that it holds either its old or its whole new text, and reads small files, both
 * without following symbolic links. stage() opens the target's folder one component at a time from
 * "/", then writes and flushes a uniquely named hidden temporary file in it. commit() renames that
 * file over the target through the same folder descriptor and flushes the folder, so every step
 * acts on the one folder checked at the start. A StagedFile that is never committed removes its
 * temporary file when destroyed, and writeFileAtomically runs stage and commit in that order.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace talvo {
namespace {

// How many random temporary names stage() tries; only a name that already exists leads to another
// try.
constexpr int kTemporaryNameAttempts = 16;

// Reads errno, so it must be called before any other call can change errno.
std::string describe(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

// Splits an absolute path into its folder and last component; false when there is no
// file name to write ("", "/", "x/", "/a/..").
bool splitPath(const std::string& path, std::string& folder, std::string& name) {
  if (path.empty() || path.front() != '/' || path.back() == '/') return false;
  size_t slash = path.rfind('/');
  // For "/a/b.txt" this gives folder "/a" and name "b.txt"; for "/b.txt" the folder is "/" itself.
  folder = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
  return name != "." && name != "..";
}

// For "notes.ics" this gives ".notes.ics.tmp-" followed by eight hex digits: a hidden name in the
// same folder that differs from the target's own name.
std::string temporaryNameFor(const std::string& name) {
  // One per thread: the worker threads and the main thread all write files.
  thread_local std::random_device random;
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
  return "." + name + suffix;
}

// Loops because write() may take fewer bytes than asked; a call interrupted by a signal is
// repeated, and any other error fails.
bool writeAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

UniqueFd openFolderWithoutLinks(const std::string& folder) {
  if (folder.empty() || folder.front() != '/') {
    errno = EINVAL;
    return UniqueFd();
  }
  // Walks from the root. For "/a//b/." the parts are "a", "", "b" and ".", and the empty part and
  // "." are skipped. Each opened folder is the base for the next part, so a link anywhere on the
  // path makes openat fail under O_NOFOLLOW.
  UniqueFd fd(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  size_t start = 1;
  while (fd && start < folder.size()) {
    size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    const std::string part = folder.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {  // a resolved path never climbs; refuse rather than guess
      errno = EINVAL;
      return UniqueFd();
    }
    // A failed openat leaves fd empty, which ends the loop with errno from that call.
    fd.reset(::openat(fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return fd;
}

StagedFile::StagedFile(UniqueFd folderFd, std::string path, std::string name,
                       std::string temporaryName)
    : folderFd_(std::move(folderFd)),
      path_(std::move(path)),
      name_(std::move(name)),
      temporaryName_(std::move(temporaryName)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : folderFd_(std::move(other.folderFd_)),
      path_(std::move(other.path_)),
      name_(std::move(other.name_)),
      temporaryName_(std::move(other.temporaryName_)) {}

StagedFile::~StagedFile() {
  if (folderFd_ && !temporaryName_.empty()) ::unlinkat(folderFd_.get(), temporaryName_.c_str(), 0);
}

std::optional<StagedFile> StagedFile::stage(const std::string& path, std::string_view text,
                                            std::string& error) {
  std::string folder, name;
  // A NUL would cut the name short at the system call, so such a path is refused before any folder
  // is opened.
  if (path.find('\0') != std::string::npos || !splitPath(path, folder, name)) {
    error = "cannot write \"" + path + "\": not an absolute file path";
    return std::nullopt;
  }
  UniqueFd folderFd = openFolderWithoutLinks(folder);
  if (!folderFd) {
    error = describe("cannot open the folder of", path) +
            (errno == ELOOP || errno == ENOTDIR ? " (a link or not a folder on the way)" : "");
    return std::nullopt;
  }
  // The temporary name starts empty, so an early return below leaves the destructor nothing to
  // remove.
  StagedFile staged(std::move(folderFd), path, name, "");

  // The new file keeps the old one's permissions; a link or a folder is never replaced.
  mode_t mode = 0644;
  struct stat old;
  if (::fstatat(staged.folderFd_.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(old.st_mode)) {
      error = "cannot write \"" + path + "\": it is a link or not a regular file";
      return std::nullopt;
    }
    // Keeps the permission, setuid, setgid and sticky bits; an old file of mode 0100600 gives
    // 0600.
    mode = old.st_mode & 07777;
  }

  UniqueFd fd;
  // O_EXCL makes a clash with an existing name fail with EEXIST. Only that error leads to another
  // name, and any other error ends the attempts.
  for (int attempt = 0; !fd && attempt < kTemporaryNameAttempts; ++attempt) {
    staged.temporaryName_ = temporaryNameFor(name);
    fd.reset(::openat(staged.folderFd_.get(), staged.temporaryName_.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd && errno != EEXIST) break;
  }
  if (!fd) {
    // Cleared so that the destructor does not unlink a file this call did not create.
    staged.temporaryName_.clear();
    error = describe("cannot create a temporary file beside", path);
    return std::nullopt;
  }
  // The umask narrowed the mode at creation; the old file's own mode is restored.
  bool written =
      ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  // On success the descriptor is closed explicitly so that a failing close is reported; on failure
  // it is simply dropped.
  if (!written) {
    fd.reset();
  } else if (!fd.close()) {
    written = false;
  }
  if (!written) {
    error = describe("cannot write", path);
    return std::nullopt;  // the destructor removes the partial temporary file
  }
  return std::optional<StagedFile>(std::move(staged));
}

std::string StagedFile::commit(const RenameAt& renameAt) {
  // A given renameAt stands in for renameat, with the same folder on both sides.
  const int renamed = renameAt ? renameAt(folderFd_.get(), temporaryName_.c_str(), name_.c_str())
                               : ::renameat(folderFd_.get(), temporaryName_.c_str(),
                                            folderFd_.get(), name_.c_str());
  if (renamed != 0) return describe("cannot replace", path_);
  // Cleared once the rename succeeds, so the destructor has nothing to remove even if the folder
  // flush below fails; the target already holds the new text by then.
  temporaryName_.clear();
  // The rename itself is durable only once the folder is flushed.
  if (::fsync(folderFd_.get()) != 0) return describe("cannot flush the folder of", path_);
  return {};
}

std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const RenameAt& renameAt) {
  std::string error;
  std::optional<StagedFile> staged = StagedFile::stage(path, text, error);
  if (!staged) return error;
  return staged->commit(renameAt);
}

std::optional<std::string> readFileWithoutLinks(const std::string& path, size_t maxBytes,
                                                std::string& error) {
  std::string folder, name;
  if (!splitPath(path, folder, name)) {
    error = "cannot read \"" + path + "\": not an absolute file path";
    return std::nullopt;
  }
  UniqueFd folderFd = openFolderWithoutLinks(folder);
  if (!folderFd) {
    // A missing folder or file leaves error empty: to the caller that is an absent file, not a
    // failure.
    if (errno != ENOENT) error = describe("cannot open the folder of", path);
    return std::nullopt;
  }
  UniqueFd fd(::openat(folderFd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  // The folder descriptor is needed only for the openat above.
  folderFd.reset();
  if (!fd) {
    if (errno != ENOENT) error = describe("cannot open", path);
    return std::nullopt;
  }
  std::string text;
  struct stat info;
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot read \"" + path + "\": not a regular file";
  } else if (static_cast<size_t>(info.st_size) > maxBytes) {
    error = "cannot read \"" + path + "\": larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = describe("cannot read", path);
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<size_t>(n));
      if (text.size() > maxBytes) {
        error = "cannot read \"" + path + "\": larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
    }
  }
  if (!error.empty()) return std::nullopt;
  return text;
}

}  // namespace talvo
