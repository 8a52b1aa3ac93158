// What the page may write and open, and where its data live.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_write_policy.h"
#include "link_policy.h"
#include "profile_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as text; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class FileWritePolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place to make a uniquely named folder, which TearDown removes
    // with everything in it.
    std::string pattern = (fs::temp_directory_path() / "talvo-policy-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "chosen");
    fs::create_directory(dir / "elsewhere");
    chosen = (dir / "chosen" / "backup.json").string();
    // The policy accepts chosen/backup.json before that file exists, as a save dialog returns it.
    ASSERT_TRUE(policy.allowChosenPath(chosen));
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::string chosen;
  FileWritePolicy policy;
};

// check returns the target to write to, and writeTextFile returns an empty string on success. The
// second check shows that a path with ".." leading to the same file passes, so paths are compared
// after resolving.
TEST_F(FileWritePolicyTest, TheChosenPathMayBeWritten) {
  WriteDecision decision = policy.check(chosen);
  ASSERT_TRUE(decision.allowed) << decision.reason;
  EXPECT_EQ(writeTextFile(decision.target, "{\"events\":[]}"), "");
  EXPECT_EQ(readFile(chosen), "{\"events\":[]}");
  // The same file named another way is still the chosen file.
  EXPECT_TRUE(policy.check((dir / "elsewhere" / ".." / "chosen" / "backup.json").string()).allowed);
}

// Refused paths: a sibling file, the same name in another folder, relative paths, an empty path,
// the folder with a trailing slash, a folder that does not exist, and the chosen path followed by
// a NUL and more text. Every reason contains "is not allowed".
TEST_F(FileWritePolicyTest, OtherPathsAreRefused) {
  for (const std::string& path :
       {(dir / "chosen" / "other.json").string(), (dir / "elsewhere" / "backup.json").string(),
        std::string("chosen/backup.json"), std::string("backup.json"), std::string(""),
        (dir / "chosen").string() + "/", (dir / "missing-folder" / "backup.json").string(),
        chosen + std::string("\0.other", 7)}) {
    WriteDecision decision = policy.check(path);
    EXPECT_FALSE(decision.allowed) << path;
    EXPECT_NE(decision.reason.find("is not allowed"), std::string::npos) << decision.reason;
  }
}

// Once the chosen file is a link to another file, check refuses it and the linked file keeps its
// text.
TEST_F(FileWritePolicyTest, AChosenPathTurnedIntoALinkElsewhereIsRefused) {
  fs::path victim = dir / "elsewhere" / "precious.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, chosen);
  EXPECT_FALSE(policy.check(chosen).allowed);
  EXPECT_EQ(readFile(victim), "keep me");
}

// Putting a link to another folder in place of the chosen folder is refused too.
TEST_F(FileWritePolicyTest, AFolderLinkElsewhereIsRefused) {
  fs::remove(dir / "chosen");
  fs::create_directory_symlink(dir / "elsewhere", dir / "chosen");
  EXPECT_FALSE(policy.check(chosen).allowed);
}

// writeTextFile refuses a link as the final component on its own, without check being called.
TEST_F(FileWritePolicyTest, WritingNeverFollowsALink) {
  fs::path victim = dir / "elsewhere" / "precious.txt";
  std::ofstream(victim) << "keep me";
  fs::path link = dir / "chosen" / "link.json";
  fs::create_symlink(victim, link);
  EXPECT_NE(writeTextFile(link.string(), "overwritten"), "");
  EXPECT_EQ(readFile(victim), "keep me");
}

// Only http and https (scheme in any case), mailto and tel open. Web links need "//" and a
// non-empty host with no spaces, any control character is refused, and mailto needs an address.
TEST(LinkPolicyTest, OnlyWebMailAndPhoneLinksOpen) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/donate", true},
      {"HTTP://example.org", true},
      {"mailto:someone@example.org", true},
      {"tel:+15551234", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"talvo://app/index.html", false},
      {"ftp://example.org", false},
      {"data:text/html,hi", false},
      {"blob:talvo://app/1234", false},
      {"https:/example.org", false},
      {"https:///etc/passwd", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n", false},
      {"mailto:", false},
      {"example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

// Only the talvo scheme with host exactly "app" counts, in any case, with no port and with or
// without a path.
TEST(LinkPolicyTest, RecognisesTheAppOrigin) {
  EXPECT_TRUE(isAppOriginUrl("talvo://app/index.html"));
  EXPECT_TRUE(isAppOriginUrl("talvo://app"));
  EXPECT_TRUE(isAppOriginUrl("TALVO://APP/x?y#z"));
  EXPECT_FALSE(isAppOriginUrl("talvo://app.example/index.html"));
  EXPECT_FALSE(isAppOriginUrl("talvo://app:8080/"));
  EXPECT_FALSE(isAppOriginUrl("talvo://other/"));
  EXPECT_FALSE(isAppOriginUrl("https://app/"));
  EXPECT_FALSE(isAppOriginUrl("about:blank"));
}

// A non-empty first argument is used as it is. Otherwise an absolute second argument gets
// talvo-calendar appended. Otherwise the third gets .local/share/talvo-calendar. Null and empty
// are treated alike, and a relative second argument is ignored.
TEST(ProfileDirTest, ChoosesTheDataFolder) {
  EXPECT_EQ(profileDirectory("/tmp/t", "/x/data", "/home/u"), "/tmp/t");
  EXPECT_EQ(profileDirectory("", "/x/data", "/home/u"), "/x/data/talvo-calendar");
  EXPECT_EQ(profileDirectory(nullptr, nullptr, "/home/u"), "/home/u/.local/share/talvo-calendar");
  EXPECT_EQ(profileDirectory(nullptr, "relative", "/home/u"),
            "/home/u/.local/share/talvo-calendar");
}

}  // namespace
}  // namespace talvo
