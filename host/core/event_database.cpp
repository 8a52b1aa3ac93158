#include "event_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "unique_fd.h"

namespace talvo {
namespace {

// An I/O error on a disk with less room than this counts as the disk being full:
// SQLite reports a short write or a failed flush on a full disk as an I/O error.
constexpr unsigned long long kNearlyFullBytes = 1024 * 1024;

// A prepared statement, finalized when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

unsigned long long freeBytes(const std::string& folder) {
  struct statvfs info;
  if (::statvfs(folder.c_str(), &info) != 0) return ~0ull;
  return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// An empty file is an empty database to SQLite; any other file must begin with
// SQLite's header. Checked before SQLite opens the file, since closing a file it
// refuses would still remove the WAL file beside it.
bool hasDatabaseHeader(const std::string& path, off_t size) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  if (size == 0) return true;
  char header[sizeof kMagic] = {};
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return true;  // SQLite will say why it cannot be opened
  const ssize_t n = ::read(fd.get(), header, sizeof header);
  return n == static_cast<ssize_t>(sizeof header) &&
         std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The local time as YYYY-MM-DDTHH-MM-SS.
std::string currentStamp() {
  const time_t now = std::time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
  return stamp;
}

// A writable, readable place for the database, or why not (the folder or file read-only).
std::string checkAccess(const std::string& folder, const std::string& file, bool fileExists) {
  if (::access(folder.c_str(), W_OK) != 0) {
    return errno == EACCES || errno == EROFS
               ? "the folder " + quoted(folder) + " is read-only"
               : "the folder " + quoted(folder) + " cannot be used (" + std::strerror(errno) + ")";
  }
  if (fileExists && ::access(file.c_str(), R_OK | W_OK) != 0) {
    return errno == EACCES || errno == EROFS
               ? "the file " + quoted(file) + " is read-only or may not be read"
               : "the file " + quoted(file) + " cannot be used (" + std::strerror(errno) + ")";
  }
  return {};
}

}  // namespace

EventDatabase::EventDatabase(std::string profileDir)
    : folder_(std::move(profileDir)), path_(folder_ + "/" + kEventDatabaseName) {}

EventDatabase::~EventDatabase() { close(); }

void EventDatabase::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string EventDatabase::failure(const char* what) const {
  const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
  const std::string file = "the file " + quoted(path_);
  std::string reason;
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      reason = file + " is not a database (it may be damaged)";
      break;
    case SQLITE_CORRUPT:
      reason = file + " is damaged";
      break;
    case SQLITE_READONLY:
      reason = file + " or its folder is read-only";
      break;
    case SQLITE_FULL:
      reason = "the disk is full";
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      reason = "another program is using " + file;
      break;
    case SQLITE_CANTOPEN:
      reason = file + " cannot be opened";
      break;
    default:
      reason = std::string(what) + " failed (" + (db_ ? sqlite3_errmsg(db_) : "no database") + ")";
      break;
  }
  if (systemErrno != 0) reason += std::string(": ") + std::strerror(systemErrno);
  return reason;
}

std::string EventDatabase::open(bool& created) {
  close();
  created = false;
  struct stat info;
  const bool fileExists = ::lstat(path_.c_str(), &info) == 0;
  if (!fileExists && errno != ENOENT) {
    return "the file " + quoted(path_) + " cannot be read (" + std::strerror(errno) + ")";
  }
  if (fileExists && !S_ISREG(info.st_mode)) {
    return quoted(path_) + " is not a regular file";
  }
  if (std::string refused = checkAccess(folder_, path_, fileExists); !refused.empty()) {
    return refused;
  }
  if (fileExists && !hasDatabaseHeader(path_, info.st_size)) {
    return "the file " + quoted(path_) + " is not a database (it may be damaged)";
  }
  // A WAL file without its database would be replayed into the new one: set aside.
  if (!fileExists && (exists(path_ + "-wal") || exists(path_ + "-shm"))) {
    std::string movedTo;
    if (std::string failed = moveAside(currentStamp(), movedTo); !failed.empty()) return failed;
  }
  // Created only when absent: a file that exists but cannot be read is never replaced.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX |
                    (fileExists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string reason = failure("opening");
    close();
    return reason;
  }
  sqlite3_extended_result_codes(db_, 1);

  // The exclusive lock keeps every other connection out for as long as the host runs
  // (and lets WAL work without a shared-memory file); FULL syncs the WAL on each commit.
  std::string reason;
  if (sqlite3_exec(db_,
                   "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                   "PRAGMA synchronous=FULL;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    reason = failure("setting up");
  }
  if (reason.empty()) {
    Statement check(db_, "PRAGMA quick_check");
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) {
      reason = failure("checking");
    } else if (const auto* first =
                   reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
               !first || std::strcmp(first, "ok") != 0) {
      reason = "the file " + quoted(path_) + " is damaged (" + (first ? first : "no answer") + ")";
    }
  }
  int version = 0;
  if (reason.empty()) {
    Statement read(db_, "PRAGMA user_version");
    if (sqlite3_step(read.get()) != SQLITE_ROW) reason = failure("reading the version");
    version = sqlite3_column_int(read.get(), 0);
  }
  if (reason.empty() && version > kEventDatabaseVersion) {
    reason = "the file " + quoted(path_) + " was written by a newer version of the Talvo Calendar";
  }
  if (reason.empty() && version == 0) {
    // The table and the version in one transaction: a first start cut short leaves
    // version 0 behind and is taken for a first start again.
    const std::string schema =
        "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS items(key TEXT PRIMARY KEY, value TEXT NOT "
        "NULL); PRAGMA user_version=" +
        std::to_string(kEventDatabaseVersion) + "; COMMIT;";
    if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      reason = failure("creating the table");
    }
    created = true;
  }
  if (reason.empty()) {
    Statement probe(db_, "SELECT 1 FROM items LIMIT 1");
    if (!probe.get()) reason = "the file " + quoted(path_) + " is damaged (it has no items table)";
  }
  if (!reason.empty()) {
    close();
    created = false;
  }
  return reason;
}

std::string EventDatabase::forEach(
    const std::function<void(std::string_view key, std::string_view value)>& visit) {
  if (!db_) return "the calendar's database is not open";
  Statement select(db_, "SELECT key, value FROM items ORDER BY key");
  if (!select.get()) return failure("reading");
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const int keyBytes = sqlite3_column_bytes(select.get(), 0);
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
    const int valueBytes = sqlite3_column_bytes(select.get(), 1);
    visit(std::string_view(key ? key : "", static_cast<size_t>(keyBytes)),
          std::string_view(value ? value : "", static_cast<size_t>(valueBytes)));
  }
  return step == SQLITE_DONE ? std::string() : failure("reading");
}

CommitResult EventDatabase::commit(const StoreChange& change) {
  if (!db_) return {CommitFailure::Other, "the calendar's database is not open"};
  // The reason is taken where the step fails, before the rollback replaces it.
  auto fail = [this](const char* what) {
    const int code = sqlite3_extended_errcode(db_);
    const int systemErrno = sqlite3_system_errno(db_);
    const bool full = (code & 0xff) == SQLITE_FULL || systemErrno == ENOSPC ||
                      systemErrno == EDQUOT ||
                      ((code & 0xff) == SQLITE_IOERR && freeBytes(folder_) < kNearlyFullBytes);
    CommitResult result{full ? CommitFailure::DiskFull : CommitFailure::Other,
                        full ? "the disk holding the calendar's database is full" : failure(what)};
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("starting the change");
  }
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO items(key, value) VALUES(?1, ?2)");
    Statement remove(db_, "DELETE FROM items WHERE key = ?1");
    if (!upsert.get() || !remove.get()) return fail("preparing the change");
    for (const auto& [key, value] : change.set) {
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert.get(), 2, value.data(), static_cast<int>(value.size()),
                        SQLITE_STATIC);
      const int step = sqlite3_step(upsert.get());
      sqlite3_reset(upsert.get());
      if (step != SQLITE_DONE) return fail("writing");
    }
    for (const std::string& key : change.remove) {
      sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      const int step = sqlite3_step(remove.get());
      sqlite3_reset(remove.get());
      if (step != SQLITE_DONE) return fail("removing");
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("committing");
  }
  return {};
}

std::string EventDatabase::moveAside(const std::string& stamp, std::string& movedTo) {
  close();
  movedTo.clear();
  if (!exists(path_) && !exists(path_ + "-wal") && !exists(path_ + "-shm")) return {};
  std::string target = path_ + ".damaged-" + stamp;
  for (int n = 2; exists(target) || exists(target + "-wal"); ++n) {
    target = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  // The WAL first: a database moved without it must never meet a stranger's WAL.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    const std::string from = path_ + suffix;
    if (!exists(from)) continue;
    if (::rename(from.c_str(), (target + suffix).c_str()) != 0) {
      return "cannot move " + quoted(from) + " aside: " + std::strerror(errno);
    }
  }
  if (const UniqueFd folder{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}) {
    ::fsync(folder.get());
  }
  movedTo = target.substr(folder_.size() + 1);
  return {};
}

}  // namespace talvo
