// The host's own command, greet, and its argument checks.
#include "command_router.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// Builds a String-typed argument whose second member holds the text.
ArgValue text(const std::string& value) { return {ArgValue::Type::String, value}; }

TEST(CommandRouterTest, GreetAnswersWithTheNameUnchanged) {
  // Names with markup characters, an empty name and non-ASCII text must all come back in the
  // greeting unchanged, with no escaping.
  for (const std::string name : {"Ada", "", "<b>O'Brien & \"co\"</b>", "Łukasz 🌞"}) {
    CommandResult result = invokeCommand("greet", {{"name", text(name)}});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, "Hello, " + name + "! You've been greeted from Vorn!");
  }
}

// In every wrong-type case the payload text is empty, so only the type tag decides the reason. A
// missing key and a key of the wrong type give different reasons.
TEST(CommandRouterTest, GreetRefusesAMissingOrNonTextName) {
  const struct {
    CommandArgs args;
    const char* reason;
  } cases[] = {
      {{}, "missing required key name"},
      {{{"other", text("Ada")}}, "missing required key name"},
      {{{"name", {ArgValue::Type::Number, ""}}}, "invalid type: number, expected a string"},
      {{{"name", {ArgValue::Type::Null, ""}}}, "invalid type: null, expected a string"},
      {{{"name", {ArgValue::Type::Object, ""}}}, "invalid type: object, expected a string"},
  };
  for (const auto& c : cases) {
    CommandResult result = invokeCommand("greet", c.args);
    EXPECT_FALSE(result.ok);
    // The error names the argument, the command and the reason.
    EXPECT_EQ(result.error, std::string("invalid args `name` for command `greet`: ") + c.reason);
  }
}

// A name with no handler is refused with "command <name> not found", even when a valid name
// argument is given.
TEST(CommandRouterTest, UnknownCommandsAreRefused) {
  CommandResult result = invokeCommand("format_disk", {{"name", text("Ada")}});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "command format_disk not found");
}

}  // namespace
}  // namespace talvo
