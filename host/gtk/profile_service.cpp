/*
 * Answers the page's profile.* calls about snapshots by running each store_ operation through
 * worker_ and answering reply from the closure the job returns. Arguments are checked and the time
 * is read on the calling thread before anything is posted, so a refused argument throws CallError
 * at once rather than arriving through the reply.
 */
#include "gtk/profile_service.h"

#include <optional>
#include <utility>

namespace talvo {
namespace {

// Read on the calling thread when the call arrives, so a snapshot is stamped with the time the
// page asked, not the time the worker reached it.
LocalTime localNow() {
  GDateTime* now = g_date_time_new_now_local();
  LocalTime time{g_date_time_get_year(now),        g_date_time_get_month(now),
                 g_date_time_get_day_of_month(now), g_date_time_get_hour(now),
                 g_date_time_get_minute(now),       g_date_time_get_second(now)};
  g_date_time_unref(now);
  return time;
}

std::string listJson(const std::vector<SnapshotInfo>& snapshots) {
  std::string json = "[";
  for (const SnapshotInfo& info : snapshots) {
    // After "[" the string has size 1, so only the first entry goes without a leading comma; two
    // snapshots give "[{...},{...}]", none gives "[]".
    if (json.size() > 1) json += ",";
    json += "{\"name\":" + jsonString(info.name) + ",\"date\":" + jsonString(info.date) +
            ",\"size\":" + std::to_string(info.size) + "}";
  }
  return json + "]";
}

}  // namespace

ProfileService::ProfileService(const std::string& profileDir) : store_(profileDir) {}

void ProfileService::handle(const std::string& method, JSCValue* args, const ReplyPtr& reply) {
  if (method == "writeSnapshot") return writeSnapshot(args, reply);
  if (method == "readSnapshot") return readSnapshot(args, reply);
  if (method == "listSnapshots") return listSnapshots(reply);
  if (method == "preserveSnapshot") return preserveSnapshot(reply);
  throw CallError("the host offers no operation profile." + method);
}

void ProfileService::writeSnapshot(JSCValue* args, const ReplyPtr& reply) {
  // Held by shared_ptr so that copies of the job closure share one text, which may be as large as
  // the limit, instead of copying it.
  auto text = std::make_shared<std::string>(requiredText(args, "text", "writeSnapshot"));
  if (text->size() > kMaxSnapshotBytes) {
    throw CallError("the snapshot is larger than 64 MiB (" + std::to_string(text->size()) +
                    " bytes)");
  }
  const LocalTime now = localNow();
  worker_.post([this, text, now, reply]() -> std::function<void()> {
    std::string error = store_.write(*text, now);
    return [reply, error]() { error.empty() ? reply->null() : reply->error(error); };
  });
}

void ProfileService::readSnapshot(JSCValue* args, const ReplyPtr& reply) {
  Owned<JSCValue> value = property(args, "name");
  std::string name;
  // A missing or null name leaves name empty, which the error message below treats as the latest
  // snapshot.
  if (value && !jsc_value_is_null(value.get())) {
    if (!jsc_value_is_string(value.get())) throw CallError("readSnapshot needs a snapshot's name");
    name = wholeText(value.get(), "name");
  }
  worker_.post([this, name, reply]() -> std::function<void()> {
    std::string error;
    std::optional<std::string> text = store_.read(name, error);
    // A text that is not valid UTF-8 becomes an error, and the answer below checks the error
    // before the text.
    if (text && !g_utf8_validate_len(text->data(), text->size(), nullptr)) {
      error = "the snapshot \"" + (name.empty() ? std::string(kLatestSnapshotName) : name) +
              "\" is damaged: it is not UTF-8 text";
    }
    return [reply, error, text = std::move(text)]() {
      if (!error.empty()) return reply->error(error);
      text ? reply->text(*text) : reply->null();
    };
  });
}

void ProfileService::listSnapshots(const ReplyPtr& reply) {
  worker_.post([this, reply]() -> std::function<void()> {
    std::string error;
    std::string json = listJson(store_.list(error));
    return [reply, error, json]() { error.empty() ? reply->json(json) : reply->error(error); };
  });
}

void ProfileService::preserveSnapshot(const ReplyPtr& reply) {
  const LocalTime now = localNow();
  worker_.post([this, now, reply]() -> std::function<void()> {
    std::string error;
    std::string name = store_.preserve(now, error);
    return [reply, error, name]() { error.empty() ? reply->text(name) : reply->error(error); };
  });
}

}  // namespace talvo
