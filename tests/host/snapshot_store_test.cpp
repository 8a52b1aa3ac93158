// The profile's snapshot files: their names, the dated and kept copies, and failures.
#include "snapshot_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "test_files.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// day(d) is 12:00:00 on March d, 2025. The hour and second arguments let tests write twice a day
// or keep copies seconds apart.
LocalTime day(int d, int hour = 12, int second = 0) { return {2025, 3, d, hour, 0, second}; }

TEST(SnapshotNamesTest, OnlyTheSnapshotsOwnNamesAreSnapshots) {
  // Only three exact shapes are snapshots: latest.json, snapshot-YYYY-MM-DD.json and
  // snapshot-kept-YYYY-MM-DDTHH-MM-SS.json. The following are all None: a one-digit month, a kept
  // name without its time, temporary suffixes, anything with slashes or "..", and the empty name.
  const struct {
    const char* name;
    SnapshotKind kind;
  } cases[] = {
      {"latest.json", SnapshotKind::Latest},
      {"snapshot-2025-03-09.json", SnapshotKind::Dated},
      {"snapshot-kept-2025-03-09T08-07-06.json", SnapshotKind::Preserved},
      {"snapshot-2025-3-09.json", SnapshotKind::None},
      {"snapshot-kept-2025-03-09.json", SnapshotKind::None},
      {"snapshot-2025-03-09.json.tmp", SnapshotKind::None},
      {".latest.json.tmp-0000abcd", SnapshotKind::None},
      {"../latest.json", SnapshotKind::None},
      {"snapshot-../../etc.json", SnapshotKind::None},
      {"/etc/passwd", SnapshotKind::None},
      {"latest.json/", SnapshotKind::None},
      {"", SnapshotKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(snapshotKind(c.name), c.kind) << c.name;
  // A year below 1000 is zero-padded to four digits.
  EXPECT_EQ(datedSnapshotName({987, 1, 2, 3, 4, 5}), "snapshot-0987-01-02.json");
  EXPECT_EQ(preservedSnapshotName({2025, 11, 2, 3, 4, 5}),
            "snapshot-kept-2025-11-02T03-04-05.json");
}

TEST(SnapshotNamesTest, PruningKeepsTheNewestByWhenTheyWereWrittenAndTheOneJustWritten) {
  const std::int64_t now = 1'000'000;
  // Only the Dated files take part. By write time, newest first, they run 2024-12-31 (now-10),
  // 2025-03-02 (now-20), 2025-03-01 (now-30), with 2099 (now+99) counted as oldest because it is
  // later than now. latest.json, the kept copy and notes.txt never appear in the result.
  const std::vector<SnapshotFile> files = {{"snapshot-2025-03-01.json", now - 30},
                                           {"snapshot-2024-12-31.json", now - 10},
                                           {"snapshot-2025-03-02.json", now - 20},
                                           {"snapshot-2099-01-01.json", now + 99},
                                           {"latest.json", now},
                                           {"snapshot-kept-2020-01-01T00-00-00.json", 0},
                                           {"notes.txt", 0}};
  using Names = std::vector<std::string>;
  // Each pruned list follows that same order. With keep 2 and 2025-03-01 just written, that file
  // takes one place and 2024-12-31 takes the other, so 03-02 and 2099 go.
  const struct {
    size_t keep;
    const char* justWritten;
    Names pruned;
  } cases[] = {
      // Written in the future (a clock once ahead): older than all the rest.
      {3, "", Names{"snapshot-2099-01-01.json"}},
      {2, "", Names{"snapshot-2025-03-01.json", "snapshot-2099-01-01.json"}},
      // The file just written stays, whatever its date, and counts among those kept.
      {2, "snapshot-2025-03-01.json",
       Names{"snapshot-2025-03-02.json", "snapshot-2099-01-01.json"}},
      {1, "snapshot-2099-01-01.json",
       Names{"snapshot-2024-12-31.json", "snapshot-2025-03-02.json", "snapshot-2025-03-01.json"}},
      {4, "", Names{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snapshotsToPrune(files, SnapshotKind::Dated, c.keep, c.justWritten, now), c.pruned)
        << c.keep << " " << c.justWritten;
  }
  // The only Preserved file fits within keep 1, so nothing is pruned.
  EXPECT_TRUE(snapshotsToPrune(files, SnapshotKind::Preserved, 1, "", now).empty());
}

// Each test gets a fresh profile folder; the store's files live in its "snapshots" subfolder.
class SnapshotStoreTest : public ::testing::Test {
 protected:
  TempDir profile;
  fs::path folder() const { return profile.path / "snapshots"; }
};

// Before any write, reading gives nullopt and no error. Then days 1–9 are each written at 09:00
// and 18:00, so each day's second write replaces that day's dated copy. Seven dated copies (days
// 3–9) are left beside latest.json.
TEST_F(SnapshotStoreTest, WritesLatestAndOneDatedCopyPerDayForSevenDays) {
  SnapshotStore store(profile.path.string());
  std::string error;
  EXPECT_EQ(store.read("", error), std::nullopt);
  EXPECT_EQ(error, "");
  for (int d = 1; d <= 9; ++d) {
    ASSERT_EQ(store.write("{\"day\":" + std::to_string(d) + "}", day(d, 9)), "");
    ASSERT_EQ(store.write("{\"day\":" + std::to_string(d) + ",\"later\":true}", day(d, 18)), "");
  }
  std::vector<std::string> expected = {"latest.json"};
  // day(d) is noon, but only the date enters a dated name, so these names match the files written
  // at 9 and 18.
  for (int d = 3; d <= 9; ++d) expected.push_back(datedSnapshotName(day(d)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderNames(folder()), expected);
  // An empty name reads latest.json.
  EXPECT_EQ(store.read("", error), "{\"day\":9,\"later\":true}");
  EXPECT_EQ(store.read("snapshot-2025-03-04.json", error), "{\"day\":4,\"later\":true}");
  EXPECT_EQ(store.read("snapshot-2025-03-01.json", error), std::nullopt);  // pruned
  EXPECT_EQ(error, "");

  // list puts latest.json first and then the dated copies newest first: 1 + 7 = 8 entries.
  std::vector<SnapshotInfo> listed = store.list(error);
  ASSERT_EQ(listed.size(), 8u);
  EXPECT_EQ(listed[0].name, "latest.json");
  EXPECT_EQ(listed[0].size, std::string("{\"day\":9,\"later\":true}").size());
  EXPECT_EQ(listed[1].name, "snapshot-2025-03-09.json");  // newest first
  EXPECT_EQ(listed[7].name, "snapshot-2025-03-03.json");
  // Only the length of the date field is checked, against the 20-character UTC form shown.
  EXPECT_EQ(listed[1].date.size(), std::string("2025-03-01T08:15:00Z").size());
}

TEST_F(SnapshotStoreTest, RefusesNamesAndTextsItMustNotTake) {
  SnapshotStore store(profile.path.string());
  std::string error;
  // A real file sits one level above the snapshots folder. "../secret.json" must be refused for
  // its name and never read.
  writeWholeFile(profile.path / "secret.json", "private");
  for (const char* name : {"../secret.json", "/etc/passwd", "snapshot-x.json"}) {
    error.clear();
    EXPECT_EQ(store.read(name, error), std::nullopt) << name;
    EXPECT_NE(error.find("is not the name of a snapshot"), std::string::npos) << error;
  }
  // Empty text and text over kMaxSnapshotBytes are both refused, and no latest.json is created.
  EXPECT_EQ(store.write("", day(1)), "the snapshot is empty");
  EXPECT_NE(store.write(std::string(kMaxSnapshotBytes + 1, ' '), day(1)).find("larger than 64 MiB"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(folder() / "latest.json"));
}

TEST_F(SnapshotStoreTest, AFailedWriteLeavesEveryFileAsItWas) {
  ASSERT_EQ(SnapshotStore(profile.path.string()).write("{\"old\":1}", day(5)), "");
  // The second argument takes the place of the rename step: folder descriptor, old name, new name.
  // This one always fails with ENOSPC.
  SnapshotStore failing(profile.path.string(), [](int, const char*, const char*) {
    errno = ENOSPC;
    return -1;
  });
  EXPECT_NE(failing.write("{\"new\":1}", day(5)), "");
  // After the failed write both files still hold the old text, and no temporary file is left.
  EXPECT_EQ(readWholeFile(folder() / "latest.json"), "{\"old\":1}");
  EXPECT_EQ(readWholeFile(folder() / "snapshot-2025-03-05.json"), "{\"old\":1}");
  EXPECT_EQ(folderNames(folder()),
            (std::vector<std::string>{"latest.json", "snapshot-2025-03-05.json"}));
}

TEST_F(SnapshotStoreTest, WhenTodaysCopyCannotBeReplacedLatestIsPutBack) {
  // The second rename (today's copy) fails; the first one (latest.json) went through.
  auto failSecondRename = [](int* calls) {
    // The counter is shared through the pointer, and only the second call fails. Every other call
    // renames within the same folder.
    return [calls](int folder, const char* from, const char* to) {
      if (++*calls == 2) {
        errno = ENOSPC;
        return -1;
      }
      return ::renameat(folder, from, folder, to);
    };
  };
  int calls = 0;
  // Written into an empty folder: latest.json goes in, then the dated rename fails. The error
  // carries the ENOSPC message, and the folder ends empty.
  SnapshotStore first(profile.path.string(), failSecondRename(&calls));
  EXPECT_NE(first.write("{\"first\":1}", day(5)).find("No space left on device"),
            std::string::npos);
  EXPECT_TRUE(folderNames(folder()).empty()) << "no latest.json is left without its dated copy";

  ASSERT_EQ(SnapshotStore(profile.path.string()).write("{\"old\":1}", day(5)), "");
  // The new hook shares the same counter, so the counter is reset first.
  calls = 0;
  SnapshotStore failing(profile.path.string(), failSecondRename(&calls));
  EXPECT_NE(failing.write("{\"new\":1}", day(5)), "");
  // Only two renames pass through the hook, yet latest.json is back to the old text.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(readWholeFile(folder() / "latest.json"), "{\"old\":1}");
  EXPECT_EQ(readWholeFile(folder() / "snapshot-2025-03-05.json"), "{\"old\":1}");
  EXPECT_EQ(folderNames(folder()),
            (std::vector<std::string>{"latest.json", "snapshot-2025-03-05.json"}));
}

TEST_F(SnapshotStoreTest, WhenTheSecondRenameFailsOnTheDiskTheFilesSayWhatHappened) {
  // Real failures of the file system between the two renames: a folder appears where
  // today's copy goes (the rename fails with EISDIR), and in the second case the
  // second name of the old latest.json is gone too, so it cannot be put back.
  const struct {
    bool previousGone;
    const char* latestAfter;
    bool saysLatestIsNew;
  } cases[] = {{false, "{\"old\":1}", false}, {true, "{\"new\":1}", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.previousGone ? "the previous latest.json is gone" : "put back");
    TempDir dir;
    const fs::path snapshots = dir.path / "snapshots";
    ASSERT_EQ(SnapshotStore(dir.path.string()).write("{\"old\":1}", day(4)), "");
    int calls = 0;
    SnapshotStore failing(dir.path.string(), [&](int folder, const char* from, const char* to) {
      if (++calls == 2) {
        // `to` is relative to the folder descriptor, so joining it to the snapshots path reaches
        // the same entry.
        fs::create_directories(snapshots / to / "in-the-way");
        if (c.previousGone) fs::remove(snapshots / ".latest.json.previous");
      }
      return ::renameat(folder, from, folder, to);
    });
    const std::string error = failing.write("{\"new\":1}", day(5));
    EXPECT_EQ(calls, 2);
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(error.find("latest.json holds the new snapshot") != std::string::npos,
              c.saysLatestIsNew)
        << error;
    EXPECT_EQ(readWholeFile(snapshots / "latest.json"), c.latestAfter);
    EXPECT_EQ(readWholeFile(snapshots / "snapshot-2025-03-04.json"), "{\"old\":1}");
    // No temporary file or second name is left behind.
    EXPECT_EQ(folderNames(snapshots),
              (std::vector<std::string>{"latest.json", "snapshot-2025-03-04.json",
                                        "snapshot-2025-03-05.json"}));
    // The blocking folder stays where it was put and is listed as one of the three names.
    EXPECT_TRUE(fs::is_directory(snapshots / "snapshot-2025-03-05.json"));
  }
}

TEST_F(SnapshotStoreTest, FilesDatedInTheFutureNeverPushOutTheCopiesJustWritten) {
  // A clock once set ahead left copies named, and written, in 2099.
  fs::create_directories(folder());
  // 24 × 365 × 70 hours, about seventy years past the test's clock.
  const auto ahead = fs::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 70);
  std::vector<std::string> future;
  for (int d = 1; d <= 7; ++d) future.push_back(datedSnapshotName({2099, 1, d, 0, 0, 0}));
  for (int s = 1; s <= 5; ++s) future.push_back(preservedSnapshotName({2099, 1, 1, 0, 0, s}));
  // Seven dated and five kept copies, all dated 2099 and with that future write time, fill both
  // limits before the store writes anything.
  for (const std::string& name : future) {
    writeWholeFile(folder() / name, "{\"future\":1}");
    fs::last_write_time(folder() / name, ahead);
  }
  SnapshotStore store(profile.path.string());
  ASSERT_EQ(store.write("{\"today\":1}", day(5)), "");
  std::string error;
  // Both the day's write and the kept text push out a future file rather than the file just
  // written, leaving 1 + 7 + 5 names.
  const std::string kept = store.preserveText("{\"before delete all\":1}", day(5, 9), error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(store.read("snapshot-2025-03-05.json", error), "{\"today\":1}");
  EXPECT_EQ(store.read(kept, error), "{\"before delete all\":1}");
  // One of each kind went to make room: a future one.
  EXPECT_EQ(folderNames(folder()).size(), 1u + 7u + 5u);
}

TEST_F(SnapshotStoreTest, PreservesLatestAsTheFiveNewestKeptCopies) {
  SnapshotStore store(profile.path.string());
  std::string error;
  // With no latest.json yet, preserve returns an empty name and sets the error.
  EXPECT_EQ(store.preserve(day(1), error), "");
  EXPECT_EQ(error, "there is no snapshot to keep yet");
  ASSERT_EQ(store.write("{\"events\":[1]}", day(1)), "");
  // Seven copies kept at seconds 0–6 leave the five newest, 02–06.
  for (int second = 0; second < 7; ++second) {
    error.clear();
    EXPECT_EQ(store.preserve(day(1, 10, second), error), preservedSnapshotName(day(1, 10, second)));
    EXPECT_EQ(error, "");
  }
  std::vector<std::string> names = folderNames(folder());
  EXPECT_EQ(names.size(), 2u + 5u);
  EXPECT_EQ(names.back(), "snapshot-kept-2025-03-01T10-00-06.json");
  // Sorted, latest.json and the dated copy come before every snapshot-kept name, so index 2 is the
  // oldest kept copy left.
  EXPECT_EQ(names[2], "snapshot-kept-2025-03-01T10-00-02.json");  // 00 and 01 pruned
  EXPECT_EQ(store.read(names.back(), error), "{\"events\":[1]}");

  // A text of the page's own becomes the kept copy instead of latest.json.
  EXPECT_EQ(store.preserveText("{\"events\":[2]}", day(2), error), preservedSnapshotName(day(2)));
  EXPECT_EQ(store.read(preservedSnapshotName(day(2)), error), "{\"events\":[2]}");
  // A second copy kept in the same second takes the next one: neither is replaced.
  EXPECT_EQ(store.preserveText("{\"events\":[3]}", {2025, 3, 2, 23, 59, 59}, error),
            "snapshot-kept-2025-03-02T23-59-59.json");
  EXPECT_EQ(store.preserveText("{\"events\":[4]}", {2025, 3, 2, 23, 59, 59}, error),
            "snapshot-kept-2025-03-03T00-00-00.json");
  EXPECT_EQ(store.read("snapshot-kept-2025-03-02T23-59-59.json", error), "{\"events\":[3]}");
  // Empty text gives an empty name and an error.
  EXPECT_EQ(store.preserveText("", day(3), error), "");
  EXPECT_EQ(error, "the snapshot is empty");
}

}  // namespace
}  // namespace talvo
