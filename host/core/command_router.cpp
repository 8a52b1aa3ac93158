/*
 * Dispatches a page call by command name to its handler. Only "greet" is known; any other name
 * gives a result with ok false and a "not found" error. Argument checks fill the same result with
 * an error that names the command and the argument.
 */
#include "command_router.h"

namespace talvo {
namespace {

const char* typeName(ArgValue::Type type) {
  switch (type) {
    case ArgValue::Type::Null:
      return "null";
    case ArgValue::Type::Boolean:
      return "boolean";
    case ArgValue::Type::Number:
      return "number";
    case ArgValue::Type::String:
      return "string";
    case ArgValue::Type::Array:
      return "array";
    case ArgValue::Type::Object:
      return "object";
  }
  // Reached only for a value outside the enumerators.
  return "unknown";
}

std::string invalidArgs(std::string_view command, std::string_view arg, std::string_view reason) {
  return "invalid args `" + std::string(arg) + "` for command `" + std::string(command) +
         "`: " + std::string(reason);
}

// Reads a required text argument; on failure fills result with the invalid-arguments error.
const std::string* requireText(std::string_view command, const CommandArgs& args,
                               std::string_view name, CommandResult& result) {
  // Returns a pointer into args, valid only while args lives. A number given as "name" gives
  // "invalid args `name` for command `greet`: invalid type: number, expected a string".
  auto found = args.find(name);
  if (found == args.end()) {
    result.error = invalidArgs(command, name, "missing required key " + std::string(name));
    return nullptr;
  }
  if (found->second.type != ArgValue::Type::String) {
    result.error = invalidArgs(
        command, name,
        std::string("invalid type: ") + typeName(found->second.type) + ", expected a string");
    return nullptr;
  }
  return &found->second.text;
}

CommandResult greet(const CommandArgs& args) {
  CommandResult result;
  // ok stays false when the argument is refused, so the page gets the error that requireText set.
  if (const std::string* name = requireText("greet", args, "name", result)) {
    result.ok = true;
    result.value = "Hello, " + *name + "! You've been greeted from Vorn!";
  }
  return result;
}

}  // namespace

CommandResult invokeCommand(std::string_view command, const CommandArgs& args) {
  if (command == "greet") return greet(args);
  CommandResult unknown;
  unknown.error = "command " + std::string(command) + " not found";
  return unknown;
}

}  // namespace talvo
