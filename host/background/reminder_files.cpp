/*
 * Reads and writes the small files a profile's window and reminder service share, and derives the
 * service's bus name. The schedule and the state are parsed with json-glib into plain structs,
 * while the state is written back by hand-built JSON through writeFileAtomically, trimmed on the
 * way out so the file cannot grow without end. readWindowSeen feeds both writeReminderState, which
 * drops spans the window has already shown, and unseenSpans, which gives the window the spans to
 * list as missed. Unknown members are ignored and malformed entries are dropped one by one rather
 * than failing the whole file.
 */
#include "background/reminder_files.h"

#include <json-glib/json-glib.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/app_config.h"
#include "core/atomic_file.h"
#include "core/json_text.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

// Upper bound handed to readFileWithoutLinks for the state file.
constexpr size_t kMaxStateBytes = 4 * 1024 * 1024;
// One week in milliseconds (604,800,000): posts and dismissals older than this before
// postedThrough are not written back.
constexpr int64_t kKeptMs = 7LL * 24 * 3600 * 1000;
// Only the last 500 snoozes and the last 20 unseen spans are written; older ones at the front of
// each list are dropped.
constexpr size_t kMaxSnoozed = 500;
constexpr size_t kMaxUnseenSpans = 20;

std::string pathIn(const std::string& profileDir, const char* name) {
  return profileDir + "/" + name;
}

// A string member, or nullopt when it is absent, null, or holds a number, boolean, object or
// array.
std::optional<std::string> memberText(JsonObject* object, const char* name) {
  JsonNode* node = json_object_get_member(object, name);
  if (!node || !JSON_NODE_HOLDS_VALUE(node) || json_node_get_value_type(node) != G_TYPE_STRING) {
    return std::nullopt;
  }
  return std::string(json_node_get_string(node));
}

// Integers are taken as they are; doubles are truncated toward zero, so 1500.9 reads as 1500.
// Strings and booleans give nullopt.
std::optional<int64_t> memberNumber(JsonObject* object, const char* name) {
  JsonNode* node = json_object_get_member(object, name);
  if (!node || !JSON_NODE_HOLDS_VALUE(node)) return std::nullopt;
  const GType type = json_node_get_value_type(node);
  if (type == G_TYPE_INT64) return json_node_get_int(node);
  if (type == G_TYPE_DOUBLE) return static_cast<int64_t>(json_node_get_double(node));
  return std::nullopt;
}

// The reminder an object of the schedule (or of a snooze) describes, if whole.
std::optional<ScheduledReminder> reminderOf(JsonNode* node) {
  // id, at, title and dateKey are required; body alone may be missing and then reads as an empty
  // string. An id of more than 300 characters, or a notice checkReminderNotice refuses, drops the
  // entry.
  if (!node || !JSON_NODE_HOLDS_OBJECT(node)) return std::nullopt;
  JsonObject* object = json_node_get_object(node);
  auto id = memberText(object, "id");
  auto at = memberNumber(object, "at");
  auto title = memberText(object, "title");
  auto body = memberText(object, "body");
  auto dateKey = memberText(object, "dateKey");
  if (!id || id->empty() || id->size() > 300 || !at || !title || !dateKey) return std::nullopt;
  ScheduledReminder reminder{{*title, body.value_or(""), *dateKey, *id}, *at};
  if (!checkReminderNotice(reminder.notice).empty()) return std::nullopt;
  return reminder;
}

// The root object of a JSON text, or null with `error` set.
Owned<JsonParser> parseObject(const std::string& text, JsonObject*& root, std::string& error) {
  // The root object lives in the parser's tree, so the parser is returned and callers keep it
  // alive for as long as they use `root`.
  Owned<JsonParser> parser(json_parser_new_immutable());
  GError* rawError = nullptr;
  root = nullptr;
  if (!json_parser_load_from_data(parser.get(), text.data(), static_cast<gssize>(text.size()),
                                  &rawError)) {
    OwnedError failure(rawError);
    // GError is turned into a text message; `root` stays null on every failure path.
    error = failure ? failure->message : "not JSON";
    return parser;
  }
  JsonNode* node = json_parser_get_root(parser.get());
  if (!node || !JSON_NODE_HOLDS_OBJECT(node)) {
    error = "not a JSON object";
    return parser;
  }
  root = json_node_get_object(node);
  return parser;
}

// Null when the member is missing or not an array; readInstants accepts that null as an empty
// list.
JsonArray* memberArray(JsonObject* object, const char* name) {
  JsonNode* node = json_object_get_member(object, name);
  return node && JSON_NODE_HOLDS_ARRAY(node) ? json_node_get_array(node) : nullptr;
}

// Leaves the object open: the caller adds any more members (such as "due") and the closing brace.
void appendReminder(std::string& json, const ScheduledReminder& reminder) {
  const ReminderNotice& notice = reminder.notice;
  json += "{\"id\":" + jsonString(notice.id) + ",\"at\":" + std::to_string(reminder.at) +
          ",\"title\":" + jsonString(notice.title) + ",\"body\":" + jsonString(notice.body) +
          ",\"dateKey\":" + jsonString(notice.dateKey);
}

// [{"id", "at"}, ...] into id → instant.
void readInstants(JsonArray* list, std::map<std::string, int64_t>& instants) {
  // A later element with the same id overwrites an earlier one; elements without a string id and a
  // number at are skipped.
  for (guint i = 0; list && i < json_array_get_length(list); ++i) {
    JsonNode* node = json_array_get_element(list, i);
    if (!JSON_NODE_HOLDS_OBJECT(node)) continue;
    auto id = memberText(json_node_get_object(node), "id");
    auto at = memberNumber(json_node_get_object(node), "at");
    if (id && at) instants[*id] = *at;
  }
}

// The instants a week or less before `through` (all when nothing was posted yet).
void appendInstants(std::string& json, const std::map<std::string, int64_t>& instants,
                    int64_t through) {
  json += '[';
  bool first = true;
  for (const auto& [id, at] : instants) {
    // A negative `through` (nothing posted yet) keeps every entry. Otherwise, with through =
    // 1,000,000,000, only instants of 395,200,000 or later are kept.
    if (through >= 0 && at < through - kKeptMs) continue;
    if (!first) json += ',';
    first = false;
    json += "{\"id\":" + jsonString(id) + ",\"at\":" + std::to_string(at) + "}";
  }
  json += ']';
}

}  // namespace

std::vector<ScheduledReminder> parseSchedule(const std::string& text, size_t& skipped,
                                             std::string& error) {
  // `skipped` is reset here, so it counts only this text's entries.
  skipped = 0;
  std::vector<ScheduledReminder> reminders;
  JsonObject* root = nullptr;
  Owned<JsonParser> parser = parseObject(text, root, error);
  // A parse failure leaves `error` set by parseObject and yields an empty list.
  if (!root) return reminders;
  JsonArray* list = memberArray(root, "reminders");
  if (!list) {
    error = "it holds no list of reminders";
    return reminders;
  }
  for (guint i = 0; i < json_array_get_length(list); ++i) {
    auto reminder = reminderOf(json_array_get_element(list, i));
    // Whole entries are kept and damaged ones only counted, so one bad entry does not hide the
    // rest.
    reminder ? reminders.push_back(std::move(*reminder)) : void(++skipped);
  }
  // Sorted by instant, with file order kept among equal instants; ReminderService::postDue and
  // armTimer stop at the first future instant and rely on this order.
  std::stable_sort(reminders.begin(), reminders.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  return reminders;
}

ReminderState readReminderState(const std::string& profileDir, std::string& error) {
  ReminderState state;
  std::optional<std::string> text =
      readFileWithoutLinks(pathIn(profileDir, kStateFileName), kMaxStateBytes, error);
  // When the file cannot be read the state stays empty, and `error` holds whatever
  // readFileWithoutLinks reported.
  if (!text) return state;
  JsonObject* root = nullptr;
  Owned<JsonParser> parser = parseObject(*text, root, error);
  if (!root) {
    error = std::string(kStateFileName) + " is damaged (" + error + ")";
    return state;
  }
  // A missing or non-number postedThrough reads as -1, the "nothing posted yet" value.
  state.postedThrough = memberNumber(root, "postedThrough").value_or(-1);
  if (JsonArray* snoozed = memberArray(root, "snoozed")) {
    for (guint i = 0; i < json_array_get_length(snoozed); ++i) {
      JsonNode* node = json_array_get_element(snoozed, i);
      auto reminder = reminderOf(node);
      auto due = JSON_NODE_HOLDS_OBJECT(node) ? memberNumber(json_node_get_object(node), "due")
                                              : std::nullopt;
      // A snooze needs a whole reminder and a number "due"; either missing drops that snooze only.
      if (reminder && due) state.snoozed.push_back({std::move(*reminder), *due});
    }
  }
  readInstants(memberArray(root, "posted"), state.posted);
  readInstants(memberArray(root, "dismissed"), state.dismissed);
  if (JsonArray* unseen = memberArray(root, "unseen")) {
    for (guint i = 0; i < json_array_get_length(unseen); ++i) {
      JsonNode* node = json_array_get_element(unseen, i);
      if (!JSON_NODE_HOLDS_OBJECT(node)) continue;
      auto from = memberNumber(json_node_get_object(node), "from");
      auto to = memberNumber(json_node_get_object(node), "to");
      // Spans with from ≥ to are dropped, so every kept span has a positive length.
      if (from && to && *from < *to) state.unseen.push_back({*from, *to});
    }
  }
  return state;
}

std::string writeReminderState(const std::string& profileDir, const ReminderState& state) {
  std::string json = "{\"postedThrough\":" + std::to_string(state.postedThrough) + ",\"snoozed\":[";
  // Snoozes are appended as they happen, so the oldest sit at the front; with 503 snoozes, entries
  // 3 to 502 are written.
  const size_t first = state.snoozed.size() > kMaxSnoozed ? state.snoozed.size() - kMaxSnoozed : 0;
  for (size_t i = first; i < state.snoozed.size(); ++i) {
    if (i > first) json += ',';
    appendReminder(json, state.snoozed[i].reminder);
    json += ",\"due\":" + std::to_string(state.snoozed[i].due) + "}";
  }
  json += "],\"posted\":";
  // Both maps are trimmed against postedThrough, not against the current time.
  appendInstants(json, state.posted, state.postedThrough);
  json += ",\"dismissed\":";
  appendInstants(json, state.dismissed, state.postedThrough);
  json += ",\"unseen\":[";
  // The window's last-seen time is read afresh at every write, so spans it has shown since the
  // service loaded its state are dropped here.
  const std::optional<int64_t> seen = readWindowSeen(profileDir);
  const size_t firstSpan =
      state.unseen.size() > kMaxUnseenSpans ? state.unseen.size() - kMaxUnseenSpans : 0;
  bool firstUnseen = true;
  for (size_t i = firstSpan; i < state.unseen.size(); ++i) {
    const UnseenSpan& span = state.unseen[i];
    // A span ending at or before the last-seen time has been shown and is left out; one reaching
    // past it is kept whole.
    if (seen && span.to <= *seen) continue;
    if (!firstUnseen) json += ',';
    firstUnseen = false;
    json += "{\"from\":" + std::to_string(span.from) + ",\"to\":" + std::to_string(span.to) + "}";
  }
  json += "]}\n";
  return writeFileAtomically(pathIn(profileDir, kStateFileName), json);
}

// The file holds a decimal number, optionally followed by one newline, as writeWindowSeen writes
// it; anything else, or more than 64 bytes, reads as never seen.
std::optional<int64_t> readWindowSeen(const std::string& profileDir) {
  std::string error;
  std::optional<std::string> text =
      readFileWithoutLinks(pathIn(profileDir, kWindowSeenFileName), 64, error);
  if (!text) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text->c_str(), &end, 10);
  // Rejects text with no digits and text with anything after the number except a single newline.
  if (end == text->c_str() || (*end != '\0' && *end != '\n')) return std::nullopt;
  return value;
}

std::string writeWindowSeen(const std::string& profileDir, int64_t ms) {
  return writeFileAtomically(pathIn(profileDir, kWindowSeenFileName), std::to_string(ms) + "\n");
}

std::vector<UnseenSpan> unseenSpans(const ReminderState& state, std::optional<int64_t> windowSeen,
                                    int64_t now) {
  std::vector<UnseenSpan> spans;
  // With no last-seen time the floor is the smallest int64, so every recorded span is kept whole.
  const int64_t floor = windowSeen.value_or(std::numeric_limits<int64_t>::min());
  for (const UnseenSpan& span : state.unseen) {
    // Spans are cut to start at the last-seen time: with seen = 300, {100, 500} becomes {300, 500}
    // and {100, 200} is dropped.
    if (span.to > floor) spans.push_back({std::max(span.from, floor), span.to});
  }
  // With postedThrough = 400, seen = 300 and now = 900 this adds {400, 900}; when both are absent
  // (-1) nothing is added.
  const int64_t since = std::max(state.postedThrough, windowSeen.value_or(-1));
  if (since >= 0 && since < now) spans.push_back({since, now});
  return spans;
}

std::string reminderServiceBusName(const std::string& profileDir) {
  char buffer[PATH_MAX];
  // The real path is hashed when it can be resolved, so two spellings of the same folder give the
  // same name; otherwise the path is hashed as given.
  const std::string profile = ::realpath(profileDir.c_str(), buffer) ? buffer : profileDir;
  OwnedChars digest(g_compute_checksum_for_string(G_CHECKSUM_SHA256, profile.c_str(), -1));
  // A bus name's elements may not start with a digit: the "P" comes first.
  return std::string(kAppConfig.identifier) + ".Reminders.P" + std::string(digest.get(), 32);
}

}  // namespace talvo
