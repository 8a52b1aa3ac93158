// The event database: its change format, round trips, whole transactions, and
// files it must refuse without replacing them.
#include "event_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "json_text.h"
#include "test_files.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using Items = std::map<std::string, std::string>;

// parseStoreChange reads an object with an optional "set" array of [key, value] string pairs and
// an optional "remove" array of strings. Escapes, including a NUL inside a key and a surrogate
// pair, must decode exactly.
TEST(StoreChangeTest, ReadsTheChangeShapeAndRefusesEverythingElse) {
  StoreChange change;
  std::string error;
  ASSERT_TRUE(parseStoreChange(
      R"( {"set": [["a", "x\"\\\/\n\u00e9\ud83c\udf15"], ["b\u0000c", ""]], "remove": ["z"]} )",
      change, error))
      << error;
  ASSERT_EQ(change.set.size(), 2u);
  EXPECT_EQ(change.set[0].second, "x\"\\/\n\xC3\xA9\xF0\x9F\x8C\x95");
  // The escaped NUL stays inside the key, so keys are not handled as C strings.
  EXPECT_EQ(change.set[1].first, std::string("b\0c", 3));
  EXPECT_EQ(change.remove, std::vector<std::string>{"z"});
  // An empty object is a valid change that sets and removes nothing. Parsing it also clears what
  // the earlier call left in change.
  EXPECT_TRUE(parseStoreChange("{}", change, error));
  EXPECT_TRUE(change.set.empty() && change.remove.empty());

  // Refused inputs: empty text, a non-object, a non-string value, a one-item pair, null in remove,
  // an unknown key, a lone high or lone low surrogate, an unterminated string, a raw newline
  // inside a string, and text after the object.
  for (const char* bad : {
           "",
           "[]",
           R"({"set": [["a", 1]]})",
           R"({"set": [["a"]]})",
           R"({"remove": [null]})",
           R"({"other": []})",
           R"({"set": [["a", "\ud83c"]]})",
           R"({"set": [["a", "\udf15x"]]})",
           R"({"set": [["a", "b)",
           "{\"set\": [[\"a\", \"line\nbreak\"]]}",
           R"({"remove": []} extra)",
       }) {
    // Cleared each time so the find checks this input's message, not one left from an earlier
    // case.
    error.clear();
    EXPECT_FALSE(parseStoreChange(bad, change, error)) << bad;
    EXPECT_NE(error.find("the change is not of the form"), std::string::npos) << error;
  }
}

TEST(StoreChangeTest, JsonStringsEscapeWhatJsonMust) {
  EXPECT_EQ(jsonString(std::string("a\"b\\c\n\x01\0d\xF0\x9F\x8C\x95", 13)),
            "\"a\\\"b\\\\c\\u000a\\u0001\\u0000d\xF0\x9F\x8C\x95\"");
}

// forEach hands out views, so each key and value is copied into a std::string before storing. The
// call must also report no error.
Items readAll(EventDatabase& db) {
  Items items;
  EXPECT_EQ(db.forEach([&](std::string_view key, std::string_view value) {
    items.emplace(std::string(key), std::string(value));
  }),
            "");
  return items;
}

// The change sets the given items in std::map key order and removes the listed keys.
StoreChange setting(Items items, std::vector<std::string> remove = {}) {
  StoreChange change;
  change.set.assign(items.begin(), items.end());
  change.remove = std::move(remove);
  return change;
}

// Each test gets a fresh profile folder; the database file in it is events.db.
class EventDatabaseTest : public ::testing::Test {
 protected:
  TempDir profile;
  fs::path file() const { return profile.path / "events.db"; }
};

// Values in any script, and one holding a NUL, must survive closing and reopening in a new object.
// created is true only on the first open.
TEST_F(EventDatabaseTest, KeepsItemsOfAnyScriptAcrossRuns) {
  const Items items = {{"events_2025-03-01", "[{\"title\":\"Pesach — פסח ✡ Πάσχα 🌕\"}]"},
                       {"repeating", std::string("nul\0inside", 10)},
                       {"settings", "{}"}};
  {
    EventDatabase db(profile.path.string());
    bool created = false;
    ASSERT_EQ(db.open(created), "");
    EXPECT_TRUE(created);
    EXPECT_TRUE(readAll(db).empty());
    ASSERT_EQ(db.commit(setting(items)).failure, CommitFailure::None);
    // One commit both updates settings and removes keys. Removing "absent", which was never
    // stored, is not an error.
    ASSERT_EQ(db.commit(setting({{"settings", "{\"v\":2}"}}, {"repeating", "absent"})).reason, "");
  }
  EventDatabase db(profile.path.string());
  bool created = true;
  ASSERT_EQ(db.open(created), "");
  EXPECT_FALSE(created);
  EXPECT_EQ(readAll(db), (Items{{"events_2025-03-01", items.at("events_2025-03-01")},
                                {"settings", "{\"v\":2}"}}));
}

// An empty events.db, as left by a first start cut short, counts as new. created is true, and a
// commit then turns it into a real database.
TEST_F(EventDatabaseTest, AFirstStartCutShortIsAFirstStartAgain) {
  writeWholeFile(file(), "");
  EventDatabase db(profile.path.string());
  bool created = false;
  ASSERT_EQ(db.open(created), "");
  EXPECT_TRUE(created);
  ASSERT_EQ(db.commit(setting({{"k", "v"}})).reason, "");
  // Reopening the same object works and now reports created as false.
  ASSERT_EQ(db.open(created), "");
  EXPECT_FALSE(created);
  EXPECT_EQ(readAll(db), (Items{{"k", "v"}}));
}

// A -wal file with no database beside it is renamed to events.db.damaged- plus a suffix, with its
// bytes kept. It is not applied to the new database.
TEST_F(EventDatabaseTest, AWalFileWithoutItsDatabaseIsSetAsideNotReplayed) {
  writeWholeFile(profile.path / "events.db-wal", "a WAL whose database is gone");
  EventDatabase db(profile.path.string());
  bool created = false;
  ASSERT_EQ(db.open(created), "");
  EXPECT_TRUE(created);
  db.close();
  std::vector<std::string> names = folderNames(profile.path);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "events.db");
  EXPECT_EQ(names[1].rfind("events.db.damaged-", 0), 0u);
  EXPECT_EQ(readWholeFile(profile.path / names[1]), "a WAL whose database is gone");
}

TEST_F(EventDatabaseTest, DamagedFilesAreReportedAndLeftAsTheyWere) {
  // A real database with some pages, to cut short.
  {
    // 400 values of 500 bytes make a file well over 100000 bytes. Halving it or overwriting one
    // 4096-byte page then damages data, not just the header.
    EventDatabase db(profile.path.string());
    bool created;
    ASSERT_EQ(db.open(created), "");
    Items many;
    for (int i = 0; i < 400; ++i) many["k" + std::to_string(i)] = std::string(500, 'a' + i % 26);
    ASSERT_EQ(db.commit(setting(many)).reason, "");
  }
  const std::string whole = readWholeFile(file());
  ASSERT_GT(whole.size(), 100000u);
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"garbage", std::string(8192, '\x5a'), "is not a database"},
      {"truncated", whole.substr(0, whole.size() / 2), "is damaged"},
      {"header only", whole.substr(0, 100), "is damaged"},
      {"a page overwritten",
       whole.substr(0, 8192) + std::string(4096, '\x07') + whole.substr(12288), "is damaged"},
  };
  // For each damaged form, open must name the reason, leave created false and stay closed, and
  // commit must fail as CommitFailure::Other. The file must stay byte for byte as it was, and
  // nothing else may appear beside it.
  for (const auto& c : cases) {
    writeWholeFile(file(), c.bytes);
    EventDatabase db(profile.path.string());
    bool created = true;
    const std::string reason = db.open(created);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_FALSE(created) << c.what;
    EXPECT_FALSE(db.isOpen()) << c.what;
    EXPECT_EQ(db.commit(setting({{"k", "v"}})).failure, CommitFailure::Other) << c.what;
    db.close();
    EXPECT_EQ(readWholeFile(file()), c.bytes) << c.what;
    EXPECT_EQ(folderNames(profile.path), std::vector<std::string>{"events.db"}) << c.what;
  }
}

TEST_F(EventDatabaseTest, RefusesADatabaseOfANewerVersionAndALink) {
  // Built with SQLite directly: the expected table, but user_version 7, which open reports as
  // written by a newer version.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE items(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                         "PRAGMA user_version=7;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  EventDatabase db(profile.path.string());
  bool created;
  EXPECT_NE(db.open(created).find("was written by a newer version"), std::string::npos);

  // The file is then renamed and a symlink is put at events.db. open refuses the link instead of
  // following it.
  fs::rename(file(), profile.path / "real.db");
  fs::create_symlink(profile.path / "real.db", file());
  EXPECT_NE(db.open(created).find("is not a regular file"), std::string::npos);
}

// moveAside renames the database and its -wal with the given suffix. A second move with the same
// suffix appends "-2" and does not overwrite the first. Afterwards open creates a new database.
TEST_F(EventDatabaseTest, MovesAnUnusableDatabaseAsideWithoutDeletingIt) {
  writeWholeFile(file(), std::string(4096, 'x'));
  writeWholeFile(profile.path / "events.db-wal", "wal");
  EventDatabase db(profile.path.string());
  bool created;
  ASSERT_NE(db.open(created), "");
  std::string movedTo;
  ASSERT_EQ(db.moveAside("2025-03-01T10-00-00", movedTo), "");
  EXPECT_EQ(movedTo, "events.db.damaged-2025-03-01T10-00-00");
  writeWholeFile(file(), "again");
  ASSERT_EQ(db.moveAside("2025-03-01T10-00-00", movedTo), "");
  EXPECT_EQ(movedTo, "events.db.damaged-2025-03-01T10-00-00-2");
  EXPECT_EQ(folderNames(profile.path),
            (std::vector<std::string>{"events.db.damaged-2025-03-01T10-00-00",
                                      "events.db.damaged-2025-03-01T10-00-00-2",
                                      "events.db.damaged-2025-03-01T10-00-00-wal"}));
  EXPECT_EQ(readWholeFile(profile.path / "events.db.damaged-2025-03-01T10-00-00"),
            std::string(4096, 'x'));
  ASSERT_EQ(db.open(created), "");
  EXPECT_TRUE(created);
}

// 64 values of 16 KiB each, 1 MiB in all, cannot fit on the small tmpfs. The whole commit,
// including the removal of "kept", must be refused as DiskFull with a fixed message, leaving
// "kept" in place.
TEST(EventDatabaseDiskTest, AFullDiskRefusesTheWholeChangeAndKeepsWhatWasThere) {
  SmallDisk disk(512);
  if (!disk.mounted) GTEST_SKIP() << "this system does not allow mounting a small tmpfs";
  EventDatabase db(disk.dir.path.string());
  bool created;
  ASSERT_EQ(db.open(created), "");
  ASSERT_EQ(db.commit(setting({{"kept", "before the disk filled"}})).reason, "");
  Items big;
  for (int i = 0; i < 64; ++i) big["big" + std::to_string(i)] = std::string(16 * 1024, 'b');
  const CommitResult full = db.commit(setting(big, {"kept"}));
  EXPECT_EQ(full.failure, CommitFailure::DiskFull) << full.reason;
  EXPECT_EQ(full.reason, "the disk holding the calendar's database is full");
  EXPECT_EQ(readAll(db), (Items{{"kept", "before the disk filled"}}));
  // A change that fits still goes through, and everything is there after a restart.
  ASSERT_EQ(db.commit(setting({{"small", "fits"}})).reason, "");
  db.close();
  ASSERT_EQ(db.open(created), "");
  EXPECT_EQ(readAll(db), (Items{{"kept", "before the disk filled"}, {"small", "fits"}}));
}

// On a read-only mount, open reports it and leaves the folder empty, with no database or side file
// created.
TEST(EventDatabaseDiskTest, AReadOnlyFolderIsRefusedAndNothingIsCreated) {
  SmallDisk disk(256);
  if (!disk.mounted) GTEST_SKIP() << "this system does not allow mounting a small tmpfs";
  ASSERT_TRUE(disk.makeReadOnly());
  EventDatabase db(disk.dir.path.string());
  bool created;
  EXPECT_NE(db.open(created).find("is read-only"), std::string::npos);
  EXPECT_TRUE(folderNames(disk.dir.path).empty());
}

}  // namespace
}  // namespace talvo
