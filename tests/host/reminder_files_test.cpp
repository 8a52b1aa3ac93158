// The files the window and the background reminder service share: the
// schedule the page writes, the service's state, the unseen spans the window
// lists as missed, and the autostart entry.
#include "background/reminder_files.h"

#include <gtest/gtest.h>

#include "background/autostart_entry.h"
#include "test_files.h"

namespace talvo {
namespace {

// Builds one schedule entry as JSON text. `at` is spliced in without quotes, so a caller can pass
// a quoted string such as "\"soon\"" where a number belongs. The body holds an escaped newline
// that must come back from parsing as a real one.
std::string entry(const std::string& id, const std::string& at, const std::string& title,
                  const std::string& dateKey = "2026-03-19") {
  return "{\"id\":\"" + id + "\",\"at\":" + at + ",\"title\":\"" + title +
         "\",\"body\":\"In 1 hour\\nMar 19\",\"dateKey\":\"" + dateKey + "\"}";
}

// Eight array items go in and only "a" and "b" come out, which makes six skipped. "a" is written
// after "b" but has at 1000 against 2000, so the result is ordered by `at` and not by position in
// the text.
TEST(ReminderSchedule, KeepsWholeEntriesEarliestFirstAndCountsTheRest) {
  const std::string text =
      "{\"version\":1,\"reminders\":[" + entry("b", "2000", "Later") + "," +
      entry("a", "1000", "Earlier") + "," + entry("", "1000", "No id") + "," +
      entry("c", "\"soon\"", "Bad at") + "," + entry("d", "1000", "Bad day", "../../etc") + "," +
      entry("e", "1000", "Bell\\u0007") + "," + entry("f", "1000", "") + ",[1,2]]}";
  size_t skipped = 0;
  std::string error;
  const auto reminders = parseSchedule(text, skipped, error);
  EXPECT_EQ(error, "");
  // ASSERT rather than EXPECT, so that the reads of reminders[1] below never index past the end.
  ASSERT_EQ(reminders.size(), 2u);
  EXPECT_EQ(reminders[0].notice.id, "a");
  EXPECT_EQ(reminders[0].at, 1000);
  EXPECT_EQ(reminders[0].notice.body, "In 1 hour\nMar 19");
  EXPECT_EQ(reminders[1].notice.title, "Later");
  // The six are the entries with an empty id, a string `at`, a dateKey holding slashes, a title
  // with a control character and an empty title, plus the bare array [1,2].
  EXPECT_EQ(skipped, 6u);
}

TEST(ReminderSchedule, ATextThatIsNoScheduleSaysSo) {
  // In turn: empty text, text that is not JSON, an array at the top, "reminders" that is not an
  // array, and no "reminders" key. Each must give no reminders and a non-empty error.
  for (const char* text : {"", "not json", "[]", "{\"reminders\":{}}", "{\"version\":1}"}) {
    size_t skipped = 0;
    std::string error;
    EXPECT_TRUE(parseSchedule(text, skipped, error).empty()) << text;
    EXPECT_NE(error, "") << text;
  }
}

TEST(ReminderState, SurvivesARestartAndForgetsWhatCanNoLongerComeBack) {
  TempDir dir;
  // All times are whole days in milliseconds, so the day numbers in the expectations below read
  // directly.
  const int64_t day = 24 * 3600 * 1000LL;
  ReminderState state;
  state.postedThrough = 30 * day;
  state.posted = {{"recent", 29 * day}, {"old", 20 * day}};
  state.dismissed = {{"gone", 28 * day}};
  ScheduledReminder reminder{{"Dentist", "In 1 hour", "2026-03-19", "7@2026-03-19"}, 29 * day};
  state.snoozed = {{reminder, 31 * day}};
  state.unseen = {{1 * day, 2 * day}, {10 * day, 12 * day}};
  // The window's mark (day 5) falls after the recorded span that ends on day 2 and before the one
  // that starts on day 10. Only the day-10 span is expected back.
  ASSERT_EQ(writeWindowSeen(dir.path.string(), 5 * day), "");
  ASSERT_EQ(writeReminderState(dir.path.string(), state), "");

  std::string error;
  const ReminderState read = readReminderState(dir.path.string(), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read.postedThrough, 30 * day);
  // Of the two posted ids only "recent" (day 29) returns and "old" (day 20) is gone. The dismissed
  // "gone" (day 28) and the snoozed reminder return whole.
  EXPECT_EQ(read.posted, (std::map<std::string, int64_t>{{"recent", 29 * day}}));
  EXPECT_EQ(read.dismissed, state.dismissed);
  ASSERT_EQ(read.snoozed.size(), 1u);
  EXPECT_EQ(read.snoozed[0].due, 31 * day);
  EXPECT_EQ(read.snoozed[0].reminder.notice.id, "7@2026-03-19");
  EXPECT_EQ(read.snoozed[0].reminder.notice.title, "Dentist");
  // The span the window has shown since its last look is gone.
  ASSERT_EQ(read.unseen.size(), 1u);
  EXPECT_EQ(read.unseen[0].from, 10 * day);
}

TEST(ReminderState, AnAbsentFileIsEmptyAndADamagedOneSaysSo) {
  TempDir dir;
  std::string error;
  // A missing state file reads as postedThrough -1 with no error. A truncated JSON file also gives
  // -1, but its error contains "is damaged".
  EXPECT_EQ(readReminderState(dir.path.string(), error).postedThrough, -1);
  EXPECT_EQ(error, "");
  writeWholeFile(dir / kStateFileName, "{\"postedThrough\": 12, \"snoo");
  const ReminderState damaged = readReminderState(dir.path.string(), error);
  EXPECT_EQ(damaged.postedThrough, -1);
  EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
  writeWholeFile(dir / kWindowSeenFileName, "yesterday\n");
  // A window-seen file holding a non-number reads as no value.
  EXPECT_FALSE(readWindowSeen(dir.path.string()));
}

TEST(ReminderState, UnseenSpansStartWhereTheWindowLastLooked) {
  ReminderState state;
  struct Case {
    const char* name;
    int64_t postedThrough;
    std::vector<UnseenSpan> recorded;
    std::optional<int64_t> seen;
    std::vector<std::pair<int64_t, int64_t>> expected;
  };
  // now is fixed at 1000 in every case. "a gap partly seen": the recorded span 50–300 is clipped
  // to the window's look at 100, giving 100–300, and a second span runs from postedThrough 400 to
  // 1000. "a gap seen whole": 50–90 ends before 100 and is dropped. With postedThrough -1, a look
  // at 100 gives a single span 100–1000. A look at 1000 leaves nothing.
  const std::vector<Case> cases = {
      {"nothing ever ran", -1, {}, std::nullopt, {}},
      {"only the window ran", -1, {}, 100, {{100, 1000}}},
      {"the service posted after the window closed", 400, {}, 100, {{400, 1000}}},
      {"the service recorded a gap before it started",
       400,
       {{100, 300}},
       100,
       {{100, 300}, {400, 1000}}},
      {"a gap partly seen", 400, {{50, 300}}, 100, {{100, 300}, {400, 1000}}},
      {"a gap seen whole", 400, {{50, 90}}, 100, {{400, 1000}}},
      {"the window looked just now", 400, {}, 1000, {}},
  };
  for (const Case& c : cases) {
    // One state serves all cases, so both fields are set anew each round and nothing carries over
    // from the previous case.
    state.postedThrough = c.postedThrough;
    state.unseen = c.recorded;
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (const UnseenSpan& span : unseenSpans(state, c.seen, 1000)) {
      spans.emplace_back(span.from, span.to);
    }
    EXPECT_EQ(spans, c.expected) << c.name;
  }
}

TEST(ReminderService, TheBusNameIsValidAndOnePerProfile) {
  TempDir one, two;
  const std::string name = reminderServiceBusName(one.path.string());
  // The test checks only the fixed prefix and the 255-character bound. The same folder written
  // with a trailing "/." must give the same name, and a different folder a different name.
  EXPECT_EQ(name.rfind("org.talvocalendar.Talvo.Reminders.P", 0), 0u) << name;
  EXPECT_LE(name.size(), 255u);
  EXPECT_EQ(name, reminderServiceBusName(one.path.string() + "/."));
  EXPECT_NE(name, reminderServiceBusName(two.path.string()));
}

TEST(AutostartEntry, RunsTheServiceWithThePathQuoted) {
  const std::string text = autostartEntryText("/opt/my \"cal\"/50%/talvo-calendar");
  EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
  // In the Exec line the whole path is wrapped in double quotes. Each inner quote appears as two
  // backslashes followed by the quote, and each % is doubled, then " --background" follows.
  EXPECT_NE(text.find("\nExec=\"/opt/my \\\\\"cal\\\\\"/50%%/talvo-calendar\" --background\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nNoDisplay=true\n"), std::string::npos);
}

}  // namespace
}  // namespace talvo
