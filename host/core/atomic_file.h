// Replacing a file so that it always holds either its old content or the whole
// new one: the text goes to a temporary file in the same folder, is flushed to
// the disk, renamed over the target, and the folder is flushed too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "unique_fd.h"

namespace talvo {

// The rename step, replaceable so that tests can make it fail.
using RenameAt = std::function<int(int folderFd, const char* from, const char* to)>;

// A complete, flushed temporary copy of a file's new text beside the file.
// commit() puts it in the file's place; otherwise the destructor removes it
// and the file stays as it was.
class StagedFile {
 public:
  // Writes and flushes the temporary file for `path` (absolute, with no symbolic
  // link anywhere along it). On failure `error` says why and nothing is staged.
  static std::optional<StagedFile> stage(const std::string& path, std::string_view text,
                                         std::string& error);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();

  // Renames the temporary file over the target and flushes the folder. Empty on
  // success, else the reason (the target then holds its old content).
  [[nodiscard]] std::string commit(const RenameAt& renameAt = {});

 private:
  StagedFile(UniqueFd folderFd, std::string path, std::string name, std::string temporaryName);

  UniqueFd folderFd_;
  std::string path_;
  std::string name_;
  std::string temporaryName_;
};

// Stages and commits in one step. Empty on success, else the reason.
[[nodiscard]] std::string writeFileAtomically(const std::string& path, std::string_view text,
                                              const RenameAt& renameAt = {});

// Opens the folder of an absolute path one component at a time without
// following any symbolic link; an empty holder (with errno set) when a component
// is a link, not a folder, or missing.
UniqueFd openFolderWithoutLinks(const std::string& folder);

// Reads a whole regular file (never through a link) of at most maxBytes. Nothing
// when the file is absent; `error` is set when it exists but cannot be read.
std::optional<std::string> readFileWithoutLinks(const std::string& path, size_t maxBytes,
                                                std::string& error);

}  // namespace talvo
