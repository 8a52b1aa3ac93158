// The window state kept between runs and the checks on reminder notifications.
#include <gtest/gtest.h>

#include "reminder_notice.h"
#include "window_state.h"

namespace talvo {
namespace {

// The text from formatWindowState must parse back to the same fields, including a negative x.
TEST(WindowState, SurvivesTheRoundTripThroughItsFile) {
  WindowState state;
  state.width = 1200;
  state.height = 900;
  state.hasPosition = true;
  state.x = -40;
  state.y = 25;
  state.maximized = true;
  const std::optional<WindowState> read = parseWindowState(formatWindowState(state));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 1200);
  EXPECT_EQ(read->height, 900);
  EXPECT_TRUE(read->hasPosition);
  EXPECT_EQ(read->x, -40);
  EXPECT_EQ(read->y, 25);
  EXPECT_TRUE(read->maximized);
}

// The size is all or nothing. A width or height that is non-numeric, zero or absent gives nullopt.
// So does 99999999999, which is beyond int range, and text that is not key=value lines.
TEST(WindowState, ADamagedFileGivesNothingOrOnlyWhatItHolds) {
  for (const char* text : {"", "width=abc\nheight=600\n", "width=0\nheight=600\n", "width=800\n",
                           "width=99999999999\nheight=600\n", "\x01\x02garbage"}) {
    EXPECT_FALSE(parseWindowState(text)) << text;
  }
  // Without both coordinates the system places the window.
  const std::optional<WindowState> sizeOnly = parseWindowState("width=900\nheight=700\nx=5\n");
  // x without y reads as no position, and maximized is false when its line is absent.
  ASSERT_TRUE(sizeOnly);
  EXPECT_FALSE(sizeOnly->hasPosition);
  EXPECT_FALSE(sizeOnly->maximized);
}

TEST(WindowState, FitsInsideTheWorkArea) {
  struct Case {
    const char* what;
    WindowState in;
    ScreenRect area;
    WindowState out;
  };
  // The area is x, y, width and height. 27 + 741 = 768, the screen height, so the usable area ends
  // at the screen's bottom edge.
  const ScreenRect laptop{0, 27, 1366, 741};  // a top panel of 27 px
  // In the edge case, 1300 + 800 passes 1366, so x becomes 1366 - 800 = 566. 700 + 600 passes 27 +
  // 741 = 768, so y becomes 768 - 600 = 168. On a 640x480 area the minimum 800x600 wins even
  // though it no longer fits.
  const Case cases[] = {
      {"the default 1080 x 2000 on a short screen", {1080, 2000}, laptop, {1080, 741}},
      {"a size that fits stays", {900, 700}, laptop, {900, 700}},
      {"never below the minimum", {1080, 2000}, {0, 0, 640, 480}, {800, 600}},
      {"moved back from beyond the right and bottom edges",
       {800, 600, true, 1300, 700},
       laptop,
       {800, 600, true, 566, 168}},
      {"moved back from a monitor that is gone (negative position)",
       {800, 600, true, -2000, -50},
       laptop,
       {800, 600, true, 0, 27}},
      {"on a second monitor to the right",
       {1000, 800, true, 2000, 100},
       {1920, 0, 1280, 1024},
       {1000, 800, true, 2000, 100}},
  };
  for (const Case& c : cases) {
    // The last two arguments are the minimum width and height.
    const WindowState fitted = fitToWorkArea(c.in, c.area, 800, 600);
    EXPECT_EQ(fitted.width, c.out.width) << c.what;
    EXPECT_EQ(fitted.height, c.out.height) << c.what;
    EXPECT_EQ(fitted.hasPosition, c.out.hasPosition) << c.what;
    EXPECT_EQ(fitted.x, c.out.x) << c.what;
    EXPECT_EQ(fitted.y, c.out.y) << c.what;
  }
}

// Date keys are Gregorian YYYY-MM-DD, and a leading minus for early years is accepted. The body
// may span lines, and lengths count characters, not bytes.
TEST(ReminderNotice, AcceptsPlainTextOfBoundedLengthAndAGregorianDay) {
  EXPECT_EQ(checkReminderNotice(
                {"Dentist", "in 1 hour\nMar 19, 2026 AD · 1 Nisan, 5951 AM", "2026-03-19"}),
            "");
  EXPECT_EQ(checkReminderNotice({"Old feast", "", "-3924-03-18"}), "");
  // 200 characters of three bytes each are still 200 characters.
  std::string longTitle;
  // "€" takes three bytes in UTF-8, so this title is 600 bytes but only 200 characters.
  for (int i = 0; i < 200; ++i) longTitle += "€";
  EXPECT_EQ(checkReminderNotice({longTitle, "", "2026-01-01"}), "");
}

TEST(ReminderNotice, RefusesWhatIsNotAPlainBoundedNotice) {
  const std::string tooLongTitle(kMaxNoticeTitleChars + 1, 'a');
  const std::string tooLongBody(kMaxNoticeBodyChars + 1, 'b');
  // Each notice here is refused: an empty title, a title or body one character past its limit, a
  // line break in the title, a bell control character in the body, and date keys that are not a
  // valid Gregorian day. The bad keys include a non-Gregorian key, month 13, extra path text and
  // an empty key.
  const ReminderNotice refused[] = {
      {"", "body", "2026-03-19"},
      {tooLongTitle, "", "2026-03-19"},
      {"t", tooLongBody, "2026-03-19"},
      {"line\nbreak in the title", "", "2026-03-19"},
      {"t", std::string("bell\a", 5), "2026-03-19"},
      {"t", "", "AM-5951-Nisan-1"},
      {"t", "", "2026-13-01"},
      {"t", "", "2026-03-19/../x"},
      {"t", "", ""},
  };
  for (const ReminderNotice& notice : refused) {
    EXPECT_NE(checkReminderNotice(notice), "") << notice.title << " / " << notice.dateKey;
  }
}

TEST(ReminderNotice, MarkupCharactersAreShownNotRead) {
  // Less-than, greater-than and ampersand become entities, so the text is displayed as typed and
  // not read as markup.
  EXPECT_EQ(escapeNoticeMarkup("<b>Tom & Jerry</b>"), "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
}

}  // namespace
}  // namespace talvo
