/*
 * Connects the page's script messages to host operations. install puts a random per-run token into
 * the bridge script and registers the "sollum" handler with replies. onMessage drops any message
 * whose token differs, and dispatch sends each service and method pair to one handler, which
 * answers through the WebKitScriptMessageReply with a value, null or an error message. Handlers
 * that answer later (the save dialog, opening a URI) keep the reply and its JavaScript context
 * alive in a shared HeldReply captured by their callback. File writes pass through writePolicy_,
 * and a path chosen in the save dialog is added to what it allows.
 */
#include "gtk/bridge.h"

#include <sys/random.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/app_config.h"
#include "core/command_router.h"
#include "core/link_policy.h"
#include "gtk/dialogs.h"
#include "gtk/navigation.h"

extern "C" {
extern const char talvo_bridge_js_data[];  // NUL-terminated (see incbin.S.in)
}

namespace talvo {
namespace {

// Must match both the "::sollum" signal detail and the handler name registered in install.
constexpr char kHandlerName[] = "sollum";
// install replaces this with the token; sizeof minus one leaves out the NUL.
constexpr char kTokenPlaceholder[] = "@BRIDGE_TOKEN@";

// 128 bits from the kernel's random source, as hex.
std::string randomToken() {
  unsigned char bytes[16] = {};
  size_t filled = 0;
  // getrandom may fill fewer bytes than asked for, or fail; the loop retries until all 16 are
  // filled.
  while (filled < sizeof bytes) {
    ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n > 0) filled += static_cast<size_t>(n);
  }
  std::string token;
  for (unsigned char byte : bytes) {
    char hex[3];
    // Two lowercase hex digits per byte, so the token has 32 characters.
    g_snprintf(hex, sizeof hex, "%02x", byte);
    token += hex;
  }
  return token;
}

// The whole text of a JavaScript string, NUL characters included.
std::string stringOf(JSCValue* value) {
  GBytes* bytes = jsc_value_to_string_as_bytes(value);
  gsize size = 0;
  auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // The data may be null for an empty string; the size-based constructor keeps embedded NULs.
  std::string text(data ? data : "", size);
  g_bytes_unref(bytes);
  return text;
}

// A property of a JavaScript object, or null when absent or undefined.
JSCValue* property(JSCValue* object, const char* name) {
  if (!object || !jsc_value_is_object(object)) return nullptr;
  JSCValue* value = jsc_value_object_get_property(object, name);
  // Undefined is treated as absent so callers have one null case; a JavaScript null is still
  // returned as a value.
  if (value && jsc_value_is_undefined(value)) {
    g_object_unref(value);
    return nullptr;
  }
  return value;
}

// A text property; nothing when absent or not text.
std::optional<std::string> textProperty(JSCValue* object, const char* name) {
  JSCValue* value = property(object, name);
  std::optional<std::string> text;
  if (value && jsc_value_is_string(value)) text = stringOf(value);
  if (value) g_object_unref(value);
  return text;
}

// Only a string's text is taken; the other kinds record just their kind, and a value of no listed
// kind keeps ArgValue's default type.
ArgValue toArgValue(JSCValue* value) {
  ArgValue arg;
  if (jsc_value_is_string(value)) {
    arg.type = ArgValue::Type::String;
    arg.text = stringOf(value);
  } else if (jsc_value_is_boolean(value)) {
    arg.type = ArgValue::Type::Boolean;
  } else if (jsc_value_is_number(value)) {
    arg.type = ArgValue::Type::Number;
  } else if (jsc_value_is_array(value)) {
    arg.type = ArgValue::Type::Array;
  } else if (jsc_value_is_object(value)) {
    arg.type = ArgValue::Type::Object;
  }
  return arg;
}

CommandArgs toCommandArgs(JSCValue* object) {
  CommandArgs args;
  // Arrays and non-objects give no arguments, as does a missing object.
  if (!object || !jsc_value_is_object(object) || jsc_value_is_array(object)) return args;
  gchar** names = jsc_value_object_enumerate_properties(object);
  for (gchar** name = names; name && *name; ++name) {
    // Undefined properties are skipped rather than stored.
    if (JSCValue* value = property(object, *name)) {
      args[*name] = toArgValue(value);
      g_object_unref(value);
    }
  }
  g_strfreev(names);
  return args;
}

// The items of a JavaScript array (empty for anything else); each is owned by the caller.
std::vector<JSCValue*> arrayItems(JSCValue* array) {
  std::vector<JSCValue*> items;
  if (!array || !jsc_value_is_array(array)) return items;
  JSCValue* length = jsc_value_object_get_property(array, "length");
  int count = jsc_value_to_int32(length);
  g_object_unref(length);
  // Each item carries a reference that the caller must release, as toSaveFilters does.
  for (int i = 0; i < count; ++i) items.push_back(jsc_value_object_get_property_at_index(array, i));
  return items;
}

std::vector<SaveFilter> toSaveFilters(JSCValue* filters) {
  std::vector<SaveFilter> result;
  for (JSCValue* item : arrayItems(filters)) {
    SaveFilter filter;
    // A missing or non-text name becomes empty.
    filter.name = textProperty(item, "name").value_or("");
    JSCValue* extensions = property(item, "extensions");
    for (JSCValue* extension : arrayItems(extensions)) {
      if (jsc_value_is_string(extension)) {
        gchar* chars = jsc_value_to_string(extension);
        // A pattern is "*." + extension: a folder separator has no place in it.
        if (*chars && !std::strchr(chars, '/')) filter.extensions.push_back(chars);
        g_free(chars);
      }
      g_object_unref(extension);
    }
    if (extensions) g_object_unref(extensions);
    g_object_unref(item);
    // A filter with no usable extension left is not offered at all.
    if (!filter.extensions.empty()) result.push_back(std::move(filter));
  }
  return result;
}

JSCContext* contextOf(JSCValue* value) { return jsc_value_get_context(value); }

void replyText(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
  // Built from bytes so that the reply keeps embedded NULs.
  GBytes* bytes = g_bytes_new(text.data(), text.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

void replyNull(WebKitScriptMessageReply* reply, JSCContext* context) {
  JSCValue* value = jsc_value_new_null(context);
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

void replyError(WebKitScriptMessageReply* reply, const std::string& message) {
  webkit_script_message_reply_return_error_message(reply, message.c_str());
}

// Keeps a reply (and the context its answer is made in) until an asynchronous answer.
struct HeldReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  HeldReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  HeldReply(const HeldReply&) = delete;
  HeldReply& operator=(const HeldReply&) = delete;
  ~HeldReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
};

}  // namespace

Bridge::Bridge(GtkWindow* window) : window_(window), token_(randomToken()) {}

void Bridge::install(WebKitUserContentManager* manager) {
  std::string source = talvo_bridge_js_data;
  source.replace(source.find(kTokenPlaceholder), sizeof(kTokenPlaceholder) - 1, token_);
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {appPages.c_str(), nullptr};
  // Every frame may get the script, but only on app-origin pages; a frame that lacks the token
  // fails the check in onMessage.
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  // The detailed signal limits this callback to messages for the "sollum" handler.
  g_signal_connect(manager, "script-message-with-reply-received::sollum", G_CALLBACK(onMessage),
                   this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                         nullptr);
}

gboolean Bridge::onMessage(WebKitUserContentManager*, JSCValue* message,
                           WebKitScriptMessageReply* reply, gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  // A missing token never equals the stored one. TRUE tells WebKit the reply has been handled.
  if (textProperty(message, "token") != bridge->token_) {
    replyError(reply, "this frame may not call the host");
    return TRUE;
  }
  JSCValue* args = property(message, "args");
  // The arguments must be an object; an array passes this check.
  if (!args || !jsc_value_is_object(args)) {
    if (args) g_object_unref(args);
    replyError(reply, "a host call needs an arguments object");
    return TRUE;
  }
  // A missing service or method becomes "", which reaches the "no operation" error.
  bridge->dispatch(textProperty(message, "service").value_or(""),
                   textProperty(message, "method").value_or(""), args, reply);
  if (args) g_object_unref(args);
  return TRUE;
}

void Bridge::dispatch(const std::string& service, const std::string& method, JSCValue* args,
                      WebKitScriptMessageReply* reply) {
  // The services in the order they are registered: geolocation, dialog, fs, opener.
  if (service == "geolocation" && method == "requestPermissions") {
    // Geolocation permission requests of the app origin are always granted.
    JSCValue* granted = jsc_value_new_from_json(contextOf(args), "{\"location\":\"granted\"}");
    webkit_script_message_reply_return_value(reply, granted);
    g_object_unref(granted);
  } else if (service == "dialog" && method == "save") {
    saveDialog(args, reply);
  } else if (service == "fs" && method == "writeTextFile") {
    writeTextFile(args, reply);
  } else if (service == "opener" && method == "openUrl") {
    openUrl(args, reply);
  } else if (service == "opener" && method == "revealItemInDir") {
    revealItemInDir(args, reply);
  } else if (service == "core" && method == "invoke") {
    invokeCommand(args, reply);
  } else {
    // E.g. "the host offers no operation fs.readTextFile".
    replyError(reply, "the host offers no operation " + service + "." + method);
  }
}

void Bridge::invokeCommand(JSCValue* args, WebKitScriptMessageReply* reply) {
  std::optional<std::string> command = textProperty(args, "command");
  if (!command) return replyError(reply, "invoke needs a command name");
  JSCValue* commandArgs = property(args, "args");
  // Missing command arguments give a null property and so an empty CommandArgs; a success returns
  // the command's value as a JavaScript string.
  CommandResult result = talvo::invokeCommand(*command, toCommandArgs(commandArgs));
  if (commandArgs) g_object_unref(commandArgs);
  if (result.ok) {
    replyText(reply, contextOf(args), result.value);
  } else {
    replyError(reply, result.error);
  }
}

void Bridge::saveDialog(JSCValue* args, WebKitScriptMessageReply* reply) {
  SaveOptions options;
  JSCValue* filters = property(args, "filters");
  options.filters = toSaveFilters(filters);
  if (filters) g_object_unref(filters);
  options.defaultPath = textProperty(args, "defaultPath").value_or("");

  // Shared ownership lets the callback keep the reply and its context alive until the dialog
  // answers; `this` must still be alive by then.
  auto held = std::make_shared<HeldReply>(reply, contextOf(args));
  showSaveDialog(window_, options, [this, held](std::optional<std::string> path) {
    // The chosen path becomes writable for the rest of this run.
    if (path && !writePolicy_.allowChosenPath(*path)) {
      return replyError(held->reply, "the chosen path \"" + *path + "\" cannot be resolved");
    }
    // The chosen path comes back as text; no path answers null.
    if (path) return replyText(held->reply, held->context, *path);
    replyNull(held->reply, held->context);
  });
}

void Bridge::writeTextFile(JSCValue* args, WebKitScriptMessageReply* reply) {
  std::optional<std::string> path = textProperty(args, "path");
  std::optional<std::string> text = textProperty(args, "text");
  // Both must be strings; empty ones pass here and are left to the write policy.
  if (!path || !text) return replyError(reply, "writeTextFile needs a text path and text contents");
  WriteDecision decision = writePolicy_.check(*path);
  if (!decision.allowed) return replyError(reply, decision.reason);
  // The file written is the policy's resolved target, not the text path as given.
  std::string failure = talvo::writeTextFile(decision.target, *text);
  if (!failure.empty()) return replyError(reply, failure);
  replyNull(reply, contextOf(args));
}

void Bridge::openUrl(JSCValue* args, WebKitScriptMessageReply* reply) {
  std::optional<std::string> url = textProperty(args, "url");
  if (!url) return replyError(reply, "openUrl needs a URL text");
  // Only isOpenableUrl decides; the message names the schemes for the page's user.
  if (!isOpenableUrl(*url)) {
    return replyError(reply, "opening \"" + *url +
                                 "\" is not allowed: only http, https, mailto and tel URLs open");
  }
  openAndReply(*url, args, reply);
}

void Bridge::revealItemInDir(JSCValue* args, WebKitScriptMessageReply* reply) {
  std::optional<std::string> path = textProperty(args, "path");
  // A relative path is rejected before any file test.
  if (!path || !g_path_is_absolute(path->c_str())) {
    return replyError(reply, "revealItemInDir needs an absolute path");
  }
  // Any kind of file system entry counts as existing.
  if (!g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) {
    return replyError(reply, "\"" + *path + "\" does not exist");
  }
  // The folder that holds the item, shown by the system's file manager.
  gchar* folder = g_path_get_dirname(path->c_str());
  // Null when the folder cannot be made into a file URI.
  gchar* uri = g_filename_to_uri(folder, nullptr, nullptr);
  g_free(folder);
  if (!uri) return replyError(reply, "\"" + *path + "\" has no folder to show");
  openAndReply(uri, args, reply);
  g_free(uri);
}

void Bridge::openAndReply(const std::string& uri, JSCValue* args, WebKitScriptMessageReply* reply) {
  auto held = std::make_shared<HeldReply>(reply, contextOf(args));
  // An empty error means the handler opened the URI; the page then gets null.
  openWithDefaultHandler(window_, uri, [held](const std::string& error) {
    if (!error.empty()) return replyError(held->reply, error);
    replyNull(held->reply, held->context);
  });
}

}  // namespace talvo
