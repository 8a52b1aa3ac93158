/*
 * Handles calls from the page's injected script. install() embeds the script with this run's token
 * and the host's document limit, limits it to frames of the app origin, and registers the
 * reply-capable handler. onMessage checks the token and the arguments object, then dispatch routes
 * each service and method to its handler. Handlers refuse bad input by throwing CallError, which
 * onMessage turns into the call's rejection. Slow work runs on fileWorker_ and answers through the
 * shared Reply, while dialog callbacks check alive_ first; saveDialogOpen_ is shared by saveDialog
 * and chooseFeed.
 */
#include "gtk/bridge/bridge.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "background/reminder_files.h"
#include "core/app_config.h"
#include "core/command_router.h"
#include "core/link_policy.h"
#include "core/snapshot_store.h"
#include "gtk/bridge/dialogs.h"
#include "gtk/bridge/opener.h"

extern "C" {
extern const char talvo_bridge_js_data[];  // NUL-terminated (see incbin.S.in)
}

namespace talvo {
namespace {

// Used both in the signal detail "::sollum" in install() and when registering the handler, so the
// two must stay equal.
constexpr char kHandlerName[] = "sollum";
// Each placeholder is replaced once by fillPlaceholder, and install() aborts if the embedded
// script lacks either one.
constexpr char kTokenPlaceholder[] = "@BRIDGE_TOKEN@";
constexpr char kDocumentLimitPlaceholder[] = "@MAX_DOCUMENT_BYTES@";
// Caps passed to arrayItems for how many filters, and extensions per filter, are read from the
// page.
constexpr size_t kMaxSaveFilters = 64;
constexpr size_t kMaxFilterExtensions = 64;

// 128 bits from the kernel's random source, as hex; nothing when the source fails.
std::optional<std::string> randomToken(std::string& error) {
  unsigned char bytes[16] = {};
  size_t filled = 0;
  // getrandom may fill fewer bytes than asked or be interrupted by a signal, so the loop retries
  // on EINTR and continues from `filled` until all 16 bytes are set.
  while (filled < sizeof bytes) {
    ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read the system's random source: ") + std::strerror(errno);
      return std::nullopt;
    }
    filled += static_cast<size_t>(n);
  }
  std::string token;
  // Each byte becomes two lowercase hex digits, so the token is 32 characters; byte 0x0a gives
  // "0a", and the 3-char buffer holds both digits plus the NUL.
  for (unsigned char byte : bytes) {
    char hex[3];
    g_snprintf(hex, sizeof hex, "%02x", byte);
    token += hex;
  }
  return token;
}

// Only a string keeps its text; booleans, numbers, arrays and objects record just their kind, and
// any other value leaves `arg` as default-constructed.
ArgValue toArgValue(JSCValue* value, const char* name) {
  ArgValue arg;
  if (jsc_value_is_string(value)) {
    arg.type = ArgValue::Type::String;
    arg.text = wholeText(value, name);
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
  // Null, a non-object or an array yields empty args, so an invoke without an args object runs the
  // command with none.
  if (!object || !jsc_value_is_object(object) || jsc_value_is_array(object)) return args;
  OwnedStrv names(jsc_value_object_enumerate_properties(object));
  for (gchar** name = names.get(); name && *name; ++name) {
    // A property whose value cannot be read is skipped rather than failing the call.
    if (Owned<JSCValue> value = property(object, *name)) {
      args[*name] = toArgValue(value.get(), *name);
    }
  }
  return args;
}

std::vector<SaveFilter> toSaveFilters(JSCValue* filters) {
  std::vector<SaveFilter> result;
  for (const Owned<JSCValue>& item : arrayItems(filters, kMaxSaveFilters, "filters")) {
    SaveFilter filter;
    filter.name = textProperty(item.get(), "name").value_or("");
    Owned<JSCValue> extensions = property(item.get(), "extensions");
    for (const Owned<JSCValue>& extension :
         arrayItems(extensions.get(), kMaxFilterExtensions, "extensions")) {
      // Bad entries are dropped silently: ["ics", 3, "a/b", ""] keeps only "ics".
      if (!jsc_value_is_string(extension.get())) continue;
      std::string text = wholeText(extension.get(), "extensions");
      // A pattern is "*." + extension: a folder separator or a NUL has no place in it.
      if (!text.empty() && text.find_first_of(std::string("/\0", 2)) == std::string::npos) {
        filter.extensions.push_back(std::move(text));
      }
    }
    refuseNul(filter.name, "a filter's name");
    // A filter left with no usable extension is dropped entirely.
    if (!filter.extensions.empty()) result.push_back(std::move(filter));
  }
  return result;
}

void fillPlaceholder(std::string& source, std::string_view placeholder, const std::string& value) {
  // Only the first occurrence of the placeholder is replaced.
  const size_t at = source.find(placeholder);
  if (at == std::string::npos) {
    // A build fault; aborts.
    g_error("the embedded bridge script has no %s", std::string(placeholder).c_str());
  }
  source.replace(at, placeholder.size(), value);
}

}  // namespace

std::unique_ptr<Bridge> Bridge::create(GtkWindow* window, const std::string& profileDir,
                                       const std::string& startDay, std::string& error) {
  std::optional<std::string> token = randomToken(error);
  // The bridge is not built at all without a token, and `error` carries randomToken's reason.
  if (!token) return nullptr;
  return std::unique_ptr<Bridge>(new Bridge(window, profileDir, startDay, *token));
}

Bridge::Bridge(GtkWindow* window, const std::string& profileDir, const std::string& startDay,
               std::string token)
    : window_(window),
      token_(std::move(token)),
      profile_(profileDir),
      reminders_(profileDir, startDay, fileWorker_),
      feed_(profileDir) {
  // While the background service runs on this profile it posts every reminder.
  notifier_.standDownWhileOwned(reminderServiceBusName(profileDir));
}

Bridge::~Bridge() {
  // When install() never ran, manager_ is empty and there is nothing to disconnect or unregister.
  if (!manager_) return;
  g_signal_handler_disconnect(manager_.get(), messageHandler_);
  webkit_user_content_manager_unregister_script_message_handler(manager_.get(), kHandlerName);
}

void Bridge::install(WebKitUserContentManager* manager) {
  // Copies the NUL-terminated embedded script into a string that the placeholders can be written
  // into.
  std::string source = talvo_bridge_js_data;
  fillPlaceholder(source, kTokenPlaceholder, token_);
  // The script refuses an oversized document before it travels, by the host's own limit.
  fillPlaceholder(source, kDocumentLimitPlaceholder, std::to_string(kMaxSnapshotBytes));
  // The allow list is a NULL-terminated array of URI patterns; frames outside the app origin get
  // neither the script nor its token.
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {appPages.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  // The content manager keeps its own reference, so releasing ours leaves the script installed.
  webkit_user_script_unref(script);

  // A reference is kept so the destructor disconnects from and unregisters on this same manager.
  manager_ = Owned<WebKitUserContentManager>(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(manager)));
  messageHandler_ = g_signal_connect(manager, "script-message-with-reply-received::sollum",
                                     G_CALLBACK(onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                         nullptr);
}

gboolean Bridge::onMessage(WebKitUserContentManager*, JSCValue* message,
                           WebKitScriptMessageReply* webkitReply, gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  // The reply is shared so that asynchronous handlers can keep it after this call returns.
  auto reply = std::make_shared<Reply>(webkitReply, jsc_value_get_context(message));
  // Whatever a handler throws becomes the call's rejection: every call settles.
  try {
    // A missing token is nullopt and never equals token_, so any frame without the script's token
    // is refused.
    if (textProperty(message, "token") != bridge->token_) {
      throw CallError("this frame may not call the host");
    }
    Owned<JSCValue> args = property(message, "args");
    if (!args || !jsc_value_is_object(args.get())) {
      throw CallError("a host call needs an arguments object");
    }
    bridge->dispatch(textProperty(message, "service").value_or(""),
                     textProperty(message, "method").value_or(""), args.get(), reply);
  } catch (const CallError& error) {
    reply->error(error.what());
  } catch (const std::exception& error) {
    reply->error(std::string("the host failed: ") + error.what());
  }
  // TRUE tells WebKit that the reply is taken and will be answered, possibly later.
  return TRUE;
}

// A missing service or method arrives as an empty string and falls through to the last branch.
void Bridge::dispatch(const std::string& service, const std::string& method, JSCValue* args,
                      const ReplyPtr& reply) {
  // The services in the order they are registered: geolocation, dialog, fs, opener.
  if (service == "geolocation" && method == "requestPermissions") {
    // Geolocation permission requests of the app origin are always granted.
    reply->json("{\"location\":\"granted\"}");
  } else if (service == "dialog" && method == "save") {
    saveDialog(args, reply);
  } else if (service == "fs" && method == "writeTextFile") {
    writeTextFile(args, reply);
  } else if (service == "opener" && method == "openUrl") {
    openUrl(args, reply);
  } else if (service == "opener" && method == "revealItemInDir") {
    revealItemInDir(args, reply);
  } else if (service == "notifications" && method == "postReminder") {
    postReminder(args, reply);
  } else if (service == "profile") {
    profile_.handle(method, args, reply);
  } else if (service == "feed") {
    feedCall(method, args, reply);
  } else if (service == "reminders") {
    reminders_.handle(method, args, reply);
  } else if (service == "core" && method == "invoke") {
    invokeCommand(args, reply);
  } else {
    // The names pass refuseNul before they are put into the error text.
    refuseNul(service + method, "the operation's name");
    reply->error("the host offers no operation " + service + "." + method);
  }
}

void Bridge::invokeCommand(JSCValue* args, const ReplyPtr& reply) {
  std::optional<std::string> command = textProperty(args, "command");
  if (!command) throw CallError("invoke needs a command name");
  refuseNul(*command, "the command name");
  Owned<JSCValue> commandArgs = property(args, "args");
  // The qualified name calls the free function, not this member of the same name.
  CommandResult result = talvo::invokeCommand(*command, toCommandArgs(commandArgs.get()));
  result.ok ? reply->text(result.value) : reply->error(result.error);
}

void Bridge::saveDialog(JSCValue* args, const ReplyPtr& reply) {
  // saveDialogOpen_ is shared with chooseFeed, so while a dialog of either kind is open, another
  // request is rejected.
  if (saveDialogOpen_) throw CallError("a save dialog is already open");
  SaveOptions options;
  Owned<JSCValue> filters = property(args, "filters");
  options.filters = toSaveFilters(filters.get());
  options.defaultPath = textProperty(args, "defaultPath").value_or("");
  refuseNul(options.defaultPath, "the default path");

  // Set only after every argument check, since a throw before this point would otherwise leave it
  // set for good.
  saveDialogOpen_ = true;
  // The dialog may answer after the bridge has gone: then nothing of it is touched.
  showSaveDialog(
      window_, options,
      [this, alive = std::weak_ptr<void>(alive_), reply](std::optional<std::string> path) {
        if (alive.expired()) return;
        // Cleared on every answer, whether the user chose a path, cancelled, or the path could not
        // be resolved.
        saveDialogOpen_ = false;
        // The chosen path becomes writable for the rest of this run.
        if (path && !writePolicy_.allowChosenPath(*path)) {
          return reply->error("the chosen path \"" + *path + "\" cannot be resolved");
        }
        // A cancelled dialog gives no path and answers null.
        path ? reply->text(*path) : reply->null();
      });
}

void Bridge::feedCall(const std::string& method, JSCValue* args, const ReplyPtr& reply) {
  if (method == "choose") return chooseFeed(args, reply);
  std::shared_ptr<std::string> text;
  // The text is copied into a shared string the worker task can read, and its size is checked here
  // before anything is queued.
  if (method == "write") {
    text = std::make_shared<std::string>(requiredText(args, "text", "feed.write"));
    if (text->size() > kMaxCalendarFeedBytes)
      throw CallError("the calendar file is larger than 64 MiB");
  } else if (method != "path" && method != "forget") {
    refuseNul(method, "the operation's name");
    throw CallError("the host offers no operation feed." + method);
  }
  fileWorker_.post(
      [this, method, text, reply]() -> std::function<void()> {
        std::string error;
        std::optional<std::string> path;
        // Exactly one branch runs: path may set both path and error, while write and forget set
        // only error, so they answer null on success.
        if (method == "path") path = feed_.path(error);
        if (method == "write") error = feed_.write(*text);
        if (method == "forget") error = feed_.forget();
        return [reply, error, path]() {
          if (!error.empty()) return reply->error(error);
          path ? reply->text(*path) : reply->null();
        };
      },
      rejectWhenFailed(reply));
}

// The save dialog for the kept file: the path the user chooses there is
// remembered in the profile, the only path feed.write ever writes.
void Bridge::chooseFeed(JSCValue* args, const ReplyPtr& reply) {
  // The same one-dialog rule as saveDialog, with the same flag.
  if (saveDialogOpen_) throw CallError("a save dialog is already open");
  SaveOptions options;
  // A single fixed iCalendar filter; the page cannot supply filters here.
  options.filters = {{"iCalendar", {"ics"}}};
  options.defaultPath = textProperty(args, "defaultPath").value_or("");
  refuseNul(options.defaultPath, "the default path");
  saveDialogOpen_ = true;
  showSaveDialog(
      window_, options,
      [this, alive = std::weak_ptr<void>(alive_), reply](std::optional<std::string> path) {
        if (alive.expired()) return;
        saveDialogOpen_ = false;
        // Cancelling answers null and leaves the remembered feed path as it was.
        if (!path) return reply->null();
        fileWorker_.post(
            [this, chosen = *path, reply]() -> std::function<void()> {
              // The path is read back only when remember succeeded, so the page gets the stored
              // path rather than the raw choice.
              std::string error = feed_.remember(chosen);
              std::optional<std::string> remembered;
              if (error.empty()) remembered = feed_.path(error);
              return [reply, error, remembered]() {
                if (!error.empty()) return reply->error(error);
                remembered ? reply->text(*remembered) : reply->null();
              };
            },
            rejectWhenFailed(reply));
      });
}

void Bridge::writeTextFile(JSCValue* args, const ReplyPtr& reply) {
  std::optional<std::string> path = textProperty(args, "path");
  std::optional<std::string> text = textProperty(args, "text");
  // Both must be present as strings; an empty text is still allowed.
  if (!path || !text) throw CallError("writeTextFile needs a text path and text contents");
  refuseNul(*path, "the path");
  // The write goes to decision.target as chosen by the policy, not to the raw path the page sent.
  WriteDecision decision = writePolicy_.check(*path);
  if (!decision.allowed) throw CallError(decision.reason);
  // A backup may be tens of megabytes: written and flushed off the main thread.
  auto contents = std::make_shared<std::string>(std::move(*text));
  fileWorker_.post(
      [target = decision.target, contents, reply]() -> std::function<void()> {
        std::string failure = talvo::writeTextFile(target, *contents);
        // Released on the worker right after the write, so a large backup's memory does not wait
        // for the answer to be delivered.
        contents->clear();
        contents->shrink_to_fit();
        return [reply, failure]() { failure.empty() ? reply->null() : reply->error(failure); };
      },
      rejectWhenFailed(reply));
}

void Bridge::openUrl(JSCValue* args, const ReplyPtr& reply) {
  std::optional<std::string> url = textProperty(args, "url");
  if (!url) throw CallError("openUrl needs a URL text");
  refuseNul(*url, "the URL");
  if (!isOpenableUrl(*url)) {
    throw CallError("opening \"" + *url +
                    "\" is not allowed: only http, https, mailto and tel URLs open");
  }
  openAndReply(*url, reply);
}

void Bridge::revealItemInDir(JSCValue* args, const ReplyPtr& reply) {
  std::optional<std::string> path = textProperty(args, "path");
  // The NUL check comes before the absolute-path check, so a path holding a NUL is reported as
  // such.
  if (path) refuseNul(*path, "the path");
  if (!path || !g_path_is_absolute(path->c_str())) {
    throw CallError("revealItemInDir needs an absolute path");
  }
  if (!g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) {
    throw CallError("\"" + *path + "\" does not exist");
  }
  // The folder that holds the item, shown by the system's file manager.
  OwnedChars folder(g_path_get_dirname(path->c_str()));
  // g_filename_to_uri gives null on failure, which rejects the call.
  OwnedChars uri(g_filename_to_uri(folder.get(), nullptr, nullptr));
  if (!uri) throw CallError("\"" + *path + "\" has no folder to show");
  openAndReply(uri.get(), reply);
}

void Bridge::postReminder(JSCValue* args, const ReplyPtr& reply) {
  // Title and dateKey are required, while a missing body becomes empty.
  ReminderNotice notice{requiredText(args, "title", "postReminder"),
                        textProperty(args, "body").value_or(""),
                        requiredText(args, "dateKey", "postReminder")};
  // A non-empty reason refuses the notice; the check is the precondition of DesktopNotifier::post.
  const std::string refused = checkReminderNotice(notice);
  if (!refused.empty()) throw CallError(refused);
  // No actions are passed, so the notifier's default single "default"/"Open" action applies.
  notifier_.post(notice, [reply](const std::string& error) {
    error.empty() ? reply->null() : reply->error(error);
  });
}

void Bridge::openAndReply(const std::string& uri, const ReplyPtr& reply) {
  // The callback holds the shared reply, so the answer can arrive after this call returns.
  openWithDefaultHandler(window_, uri, [reply](const std::string& error) {
    error.empty() ? reply->null() : reply->error(error);
  });
}

}  // namespace talvo
