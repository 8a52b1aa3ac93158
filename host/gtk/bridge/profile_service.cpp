/*
 * Carries out the page's profile calls. handle picks the operation by name, and each operation
 * checks its arguments on the main thread, throwing CallError for a refused one, then posts a job
 * to one of two serial workers: snapshot files and the reminder schedule go to snapshotWorker_,
 * the event database to databaseWorker_. Each job runs off the main thread and returns an answer
 * closure, which the worker runs back on the main thread to settle the shared Reply. The local
 * time a file is stamped with is read before posting, and large texts travel in shared_ptrs so the
 * closures copy only a pointer.
 */
#include "gtk/bridge/profile_service.h"

#include <optional>
#include <utility>

#include "background/reminder_files.h"
#include "core/atomic_file.h"

namespace talvo {
namespace {

// Copies the fields out of a GDateTime and releases it, so callers get a plain value.
LocalTime localNow() {
  GDateTime* now = g_date_time_new_now_local();
  LocalTime time{g_date_time_get_year(now),         g_date_time_get_month(now),
                 g_date_time_get_day_of_month(now), g_date_time_get_hour(now),
                 g_date_time_get_minute(now),       g_date_time_get_second(now)};
  g_date_time_unref(now);
  return time;
}

// {"items": [[key, value], ...], "created": bool}, built as one text on the worker
// and answered as that text, which the bridge script parses in the page: 100,000
// events cross in a fraction of the time the same answer takes as a value. Empty,
// with `error` set, when an item is not UTF-8 text (the page could not get it whole).
std::string storeJson(EventDatabase& database, bool created, std::string& error) {
  // One entry gives {"items":[["k","v"]],"created":true}; an empty database gives
  // {"items":[],"created":false} when not newly created.
  std::string json = "{\"items\":[";
  bool first = true;
  error = database.forEach([&](std::string_view key, std::string_view value) {
    // After the first damaged entry, every later one is skipped.
    if (!error.empty()) return;
    if (!g_utf8_validate_len(key.data(), key.size(), nullptr) ||
        !g_utf8_validate_len(value.data(), value.size(), nullptr)) {
      // At most 80 bytes of the key go into the message.
      error = "the entry \"" + std::string(key.substr(0, 80)) + "\" is damaged (not UTF-8 text)";
      return;
    }
    if (!first) json += ',';
    first = false;
    json += '[';
    appendJsonString(json, key);
    json += ',';
    appendJsonString(json, value);
    json += ']';
  });
  if (!error.empty()) return {};
  json += "],\"created\":";
  json += created ? "true}" : "false}";
  return json;
}

std::string listJson(const std::vector<SnapshotInfo>& snapshots) {
  std::string json = "[";
  for (const SnapshotInfo& info : snapshots) {
    // Anything past the opening bracket means an entry was written, so the comma goes before every
    // entry but the first: two snapshots give [{...},{...}], none gives [].
    if (json.size() > 1) json += ",";
    json += "{\"name\":" + jsonString(info.name) + ",\"date\":" + jsonString(info.date) +
            ",\"size\":" + std::to_string(info.size) + "}";
  }
  return json + "]";
}

// The text argument of a call that carries a whole document, within the limit.
std::shared_ptr<std::string> documentText(JSCValue* args, const char* call, const char* what) {
  // Held in a shared_ptr so the posted job copies a pointer, not a text of up to
  // kMaxSnapshotBytes.
  auto text = std::make_shared<std::string>(requiredText(args, "text", call));
  // Checked before posting, so an oversized text is refused at once as a CallError and never
  // queued.
  if (text->size() > kMaxSnapshotBytes) {
    throw CallError(std::string(what) + " is larger than " + kMaxSnapshotText + " (" +
                    std::to_string(text->size()) + " bytes)");
  }
  return text;
}

}  // namespace

ProfileService::ProfileService(const std::string& profileDir)
    : profileDir_(profileDir), store_(profileDir), database_(profileDir) {}

void ProfileService::handle(const std::string& method, JSCValue* args, const ReplyPtr& reply) {
  if (method == "writeSnapshot") return writeSnapshot(args, reply);
  if (method == "readSnapshot") return readSnapshot(args, reply);
  if (method == "listSnapshots") return listSnapshots(reply);
  if (method == "preserveSnapshot") return preserveSnapshot(args, reply);
  if (method == "writeReminderSchedule") return writeReminderSchedule(args, reply);
  // resetStore runs the same path with reset set, moving the current database aside before
  // opening.
  if (method == "openStore") return openStore(reply, false);
  if (method == "resetStore") return openStore(reply, true);
  if (method == "commitStore") return commitStore(args, reply);
  // The CallError becomes the call's rejection, naming the unknown operation.
  throw CallError("the host offers no operation profile." + method);
}

void ProfileService::writeSnapshot(JSCValue* args, const ReplyPtr& reply) {
  auto text = documentText(args, "writeSnapshot", "the snapshot");
  // Taken now, on the main thread, so the snapshot carries the time of the call even when earlier
  // jobs delay it.
  const LocalTime now = localNow();
  snapshotWorker_.post(
      [this, text, now, reply]() -> std::function<void()> {
        std::string error = store_.write(*text, now);
        // The job runs on the worker; the closure it returns answers the page back on the main
        // thread.
        return [reply, error]() { error.empty() ? reply->null() : reply->error(error); };
      },
      rejectWhenFailed(reply));
}

void ProfileService::readSnapshot(JSCValue* args, const ReplyPtr& reply) {
  Owned<JSCValue> value = property(args, "name");
  std::string name;
  // A missing or null name leaves name empty, and the message below then calls that snapshot
  // kLatestSnapshotName.
  if (value && !jsc_value_is_null(value.get())) {
    if (!jsc_value_is_string(value.get())) throw CallError("readSnapshot needs a snapshot's name");
    name = wholeText(value.get(), "name");
  }
  snapshotWorker_.post(
      [this, name, reply]() -> std::function<void()> {
        std::string error;
        std::optional<std::string> text = store_.read(name, error);
        // A text that is not UTF-8 is answered as an error instead of as text.
        if (text && !g_utf8_validate_len(text->data(), text->size(), nullptr)) {
          error = "the snapshot \"" + (name.empty() ? std::string(kLatestSnapshotName) : name) +
                  "\" is damaged: it is not UTF-8 text";
        }
        return [reply, error, text = std::move(text)]() {
          if (!error.empty()) return reply->error(error);
          // No text and no error answers null.
          text ? reply->text(*text) : reply->null();
        };
      },
      rejectWhenFailed(reply));
}

void ProfileService::listSnapshots(const ReplyPtr& reply) {
  snapshotWorker_.post(
      [this, reply]() -> std::function<void()> {
        std::string error;
        std::string json = listJson(store_.list(error));
        return [reply, error, json]() { error.empty() ? reply->json(json) : reply->error(error); };
      },
      rejectWhenFailed(reply));
}

void ProfileService::preserveSnapshot(JSCValue* args, const ReplyPtr& reply) {
  // With a text, that text is the kept copy; without one, a copy of latest.json.
  Owned<JSCValue> given = property(args, "text");
  std::shared_ptr<std::string> text;
  // A null text counts as no text.
  if (given && !jsc_value_is_null(given.get())) {
    text = documentText(args, "preserveSnapshot", "the snapshot");
  }
  const LocalTime now = localNow();
  snapshotWorker_.post(
      [this, text, now, reply]() -> std::function<void()> {
        std::string error;
        // Either way the answer is the kept copy's name.
        std::string name =
            text ? store_.preserveText(*text, now, error) : store_.preserve(now, error);
        return [reply, error, name]() { error.empty() ? reply->text(name) : reply->error(error); };
      },
      rejectWhenFailed(reply));
}

// The reminder schedule the background service reads, replaced atomically.
void ProfileService::writeReminderSchedule(JSCValue* args, const ReplyPtr& reply) {
  // Bounded by kMaxScheduleBytes, a limit of its own, not the snapshot limit.
  auto text = std::make_shared<std::string>(requiredText(args, "text", "writeReminderSchedule"));
  if (text->size() > kMaxScheduleBytes) {
    throw CallError("the reminder schedule is larger than 4 MiB (" + std::to_string(text->size()) +
                    " bytes)");
  }
  // Built on the main thread; the job captures only values, never this.
  const std::string path = profileDir_ + "/" + kScheduleFileName;
  // Queued on the snapshot worker, behind any earlier snapshot or schedule write, so these files
  // are written in call order.
  snapshotWorker_.post(
      [text, path, reply]() -> std::function<void()> {
        std::string error = writeFileAtomically(path, *text);
        return [reply, error]() { error.empty() ? reply->null() : reply->error(error); };
      },
      rejectWhenFailed(reply));
}

void ProfileService::openStore(const ReplyPtr& reply, bool reset) {
  const LocalTime now = localNow();
  databaseWorker_.post(
      [this, now, reset, reply]() -> std::function<void()> {
        std::string error, json, movedTo;
        // A reset moves the current database aside under the call's time stamp before opening
        // again.
        if (reset) error = database_.moveAside(timeStamp(now), movedTo);
        bool created = false;
        if (error.empty()) error = database_.open(created);
        if (error.empty()) json = storeJson(database_, created, error);
        // On any failure the database is closed before answering.
        if (!error.empty()) database_.close();
        const char* failed = reset ? "The calendar's database could not be set up again: "
                                   : "The calendar's database could not be opened: ";
        // For example, a reset that fails with "disk full" answers "The calendar's database could
        // not be set up again: disk full.".
        if (!error.empty()) error = failed + error + ".";
        // As one text: the page parses it far faster than the reply could carry
        // the same items as values.
        return [reply, error, json = std::move(json)]() mutable {
          // mutable lets json move into text(std::string&&), which hands the buffer over without
          // copying it.
          error.empty() ? reply->text(std::move(json)) : reply->error(error);
        };
      },
      rejectWhenFailed(reply));
}

void ProfileService::commitStore(JSCValue* args, const ReplyPtr& reply) {
  // The change text shares the snapshot limit.
  auto text = documentText(args, "commitStore", "the change");
  databaseWorker_.post(
      [this, text, reply]() -> std::function<void()> {
        StoreChange change;
        std::string error;
        // A change that does not parse is rejected before the database is touched.
        if (!parseStoreChange(*text, change, error)) {
          return [reply, error]() { reply->error("failed: " + error); };
        }
        // Once change holds the parsed form, the text's memory, up to kMaxSnapshotBytes, is
        // released before the commit runs.
        text->clear();
        text->shrink_to_fit();
        const CommitResult result = database_.commit(change);
        return [reply, result]() {
          // The prefixes let the page tell a full disk ("full: ") from any other failure ("failed:
          // ").
          switch (result.failure) {
            case CommitFailure::None:
              return reply->null();
            case CommitFailure::DiskFull:
              return reply->error("full: " + result.reason);
            case CommitFailure::Other:
              return reply->error("failed: " + result.reason);
          }
        };
      },
      rejectWhenFailed(reply));
}

}  // namespace talvo
