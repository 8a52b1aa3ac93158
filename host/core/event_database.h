// The event store's records in an SQLite database in the profile folder:
// one table of key -> text, written only in whole transactions that are on the
// disk when commit() returns (WAL journal, synchronous=FULL). One connection,
// used by one thread at a time; the connection holds the file exclusively, so
// no other program writes it while the host runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "json_text.h"

struct sqlite3;

namespace talvo {

inline constexpr char kEventDatabaseName[] = "events.db";
// PRAGMA user_version of the schema this build writes.
inline constexpr int kEventDatabaseVersion = 1;

enum class CommitFailure { None, DiskFull, Other };

struct CommitResult {
  CommitFailure failure = CommitFailure::None;
  std::string reason;  // empty on success
};

class EventDatabase {
 public:
  explicit EventDatabase(std::string profileDir);
  ~EventDatabase();
  EventDatabase(const EventDatabase&) = delete;
  EventDatabase& operator=(const EventDatabase&) = delete;

  // Opens the database (closing it first when open), creating it only when there is
  // no file yet, and checks it. `created` is true when it held no store before: a
  // new file, or one left empty by a first start that ended early. Empty on success;
  // else a reason for the user, and a file that exists is left exactly as it was.
  [[nodiscard]] std::string open(bool& created);
  // Calls `visit` with every item, in key order. Empty on success, else the reason.
  [[nodiscard]] std::string forEach(
      const std::function<void(std::string_view key, std::string_view value)>& visit);
  // Applies the whole change as one transaction: every key of `set` written, then
  // every key of `remove` removed. On failure nothing of it is applied.
  [[nodiscard]] CommitResult commit(const StoreChange& change);
  // Closes the database and renames events.db (and its -wal and -shm files) to
  // events.db.damaged-<stamp>: nothing is deleted. `movedTo` names the new file
  // (empty when there was none). Empty on success, else the reason.
  [[nodiscard]] std::string moveAside(const std::string& stamp, std::string& movedTo);
  void close();

  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  [[nodiscard]] std::string failure(const char* what) const;

  std::string folder_;
  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace talvo
