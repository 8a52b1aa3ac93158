// The kept calendar file: only the path chosen in the save dialog is written,
// the choice survives a new run through the profile, and forgetting it leaves
// the file.
#include "calendar_feed.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

TEST(CalendarFeedTest, WritesOnlyTheRememberedFileAcrossRunsAndForgettingLeavesIt) {
  TempDir profile;
  TempDir sync;
  const std::string target = sync / "talvo.ics";
  CalendarFeed feed(profile.path);
  EXPECT_EQ(feed.write("BEGIN:VCALENDAR"), "no calendar file is chosen to keep up to date");
  EXPECT_FALSE(fs::exists(target));

  ASSERT_EQ(feed.remember(target), "");
  ASSERT_EQ(CalendarFeed(profile.path).write("first"), "");  // a later run
  EXPECT_EQ(readWholeFile(target), "first");
  std::string error;
  EXPECT_EQ(CalendarFeed(profile.path).path(error).value_or(""), target);

  ASSERT_EQ(feed.forget(), "");
  EXPECT_FALSE(feed.path(error).has_value());
  EXPECT_EQ(error, "");
  EXPECT_NE(feed.write("second"), "");
  EXPECT_EQ(readWholeFile(target), "first");  // left as it was
}

TEST(CalendarFeedTest, RefusesPathsThatCannotBeResolvedAndDamagedSettings) {
  TempDir profile;
  CalendarFeed feed(profile.path);
  EXPECT_NE(feed.remember("relative.ics"), "");
  EXPECT_NE(feed.remember("/no/such/folder/x.ics"), "");
  writeWholeFile(profile / kCalendarFeedSettingName, "not a path");
  std::string error;
  EXPECT_FALSE(feed.path(error).has_value());
  EXPECT_NE(error, "");
  EXPECT_NE(feed.write("text"), "");
}

TEST(CalendarFeedTest, NeverWritesThroughALinkPutInPlaceOfTheFolder) {
  TempDir profile;
  TempDir sync;
  TempDir elsewhere;
  fs::create_directory(sync / "phone");
  CalendarFeed feed(profile.path);
  ASSERT_EQ(feed.remember((sync.path / "phone" / "talvo.ics").string()), "");
  fs::remove(sync / "phone");
  fs::create_directory_symlink(elsewhere.path, sync / "phone");
  EXPECT_NE(feed.write("text"), "");
  EXPECT_TRUE(fs::is_empty(elsewhere.path));
}

}  // namespace
}  // namespace talvo
