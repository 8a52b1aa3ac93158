// Replacing a file atomically: the file holds its old or its whole new text, never a part.
#include "atomic_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "test_files.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Passed as the rename function so the final replace step fails with EIO. The test can then see
// what is left behind.
int failingRename(int, const char*, const char*) {
  errno = EIO;
  return -1;
}

// An empty result means success. The target starts as owner read/write only, and the replacement
// must keep those bits instead of a new file's defaults. Afterwards the listing shows that no
// temporary remains. A second write to a path that does not exist yet creates the file.
TEST(AtomicFileTest, ReplacesTheWholeFileKeepingItsPermissions) {
  TempDir dir;
  const std::string target = dir / "backup.json";
  writeWholeFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  const std::string text(300000, 'x');
  ASSERT_EQ(writeFileAtomically(target, text), "");
  EXPECT_EQ(readWholeFile(target), text);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folderNames(dir.path), std::vector<std::string>{"backup.json"});  // no temporary left
  ASSERT_EQ(writeFileAtomically(dir / "new.json", "{}"), "");
  EXPECT_EQ(readWholeFile(dir / "new.json"), "{}");
}

// When the rename fails, the error says "cannot replace", the old text stays in place, and the
// temporary is removed.
TEST(AtomicFileTest, AFailedRenameLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string target = dir / "backup.json";
  writeWholeFile(target, "the user's earlier backup");
  const std::string error = writeFileAtomically(target, "new text", failingRename);
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(target), "the user's earlier backup");
  EXPECT_EQ(folderNames(dir.path), std::vector<std::string>{"backup.json"});
}

// Four paths: one through a linked folder, one to a file link, one with a ".." segment, and a
// folder path ending in "/". Each must give an error. precious.txt and the link must stay as they
// were.
TEST(AtomicFileTest, NeverWritesThroughALinkAnywhereOnThePath) {
  TempDir dir;
  fs::create_directory(dir.path / "real");
  writeWholeFile(dir.path / "real" / "precious.txt", "keep me");
  fs::create_directory_symlink(dir.path / "real", dir.path / "linked");
  fs::create_symlink(dir.path / "real" / "precious.txt", dir.path / "real" / "link.json");
  for (const std::string& path : {dir / "linked/precious.txt", dir / "real/link.json",
                                  dir / "real/../real/precious.txt", dir.path.string() + "/"}) {
    EXPECT_NE(writeFileAtomically(path, "overwritten"), "") << path;
  }
  EXPECT_EQ(readWholeFile(dir.path / "real" / "precious.txt"), "keep me");
  EXPECT_TRUE(fs::is_symlink(dir.path / "real" / "link.json"));
}

// A full disk: a 64 KiB tmpfs in a mount namespace of this test's own process.
TEST(AtomicFileTest, AFullDiskLeavesTheOldFileAsItWas) {
  TempDir dir;
  // unshare gives this process its own mount namespace. The private remount keeps the 64 KiB tmpfs
  // out of other namespaces. Without the needed privileges any of these calls fails, and the test
  // is skipped.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  const std::string target = dir / "backup.json";
  writeWholeFile(target, "the user's earlier backup");
  // 200000 bytes cannot fit in 64 KiB, so the error carries the text for ENOSPC. The old file must
  // survive, with no temporary beside it.
  const std::string error = writeFileAtomically(target, std::string(200000, 'x'));
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(target), "the user's earlier backup");
  EXPECT_EQ(folderNames(dir.path), std::vector<std::string>{"backup.json"});
  // MNT_DETACH unmounts lazily, so the folder is an ordinary one again before TempDir goes out of
  // scope.
  umount2(dir.path.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace talvo
