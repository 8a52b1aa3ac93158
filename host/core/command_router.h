// The application's own commands, called by the page through core.invoke.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace talvo {

// One argument as the page sent it: its JavaScript type and, for text, its value.
struct ArgValue {
  enum class Type { Null, Boolean, Number, String, Array, Object };
  Type type = Type::Null;
  std::string text;
};

using CommandArgs = std::map<std::string, ArgValue, std::less<>>;

struct CommandResult {
  bool ok = false;
  std::string value;  // the answer (text) when ok
  std::string error;  // why the call was refused otherwise
};

CommandResult invokeCommand(std::string_view command, const CommandArgs& args);

}  // namespace talvo
