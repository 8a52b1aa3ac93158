// Reading the arguments of a page's call (JavaScript values as JSCValue) and
// answering the call. A malformed argument throws CallError, whose message the
// bridge hands back to the page as the call's rejection.
#pragma once

#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json_text.h"
#include "gtk/gobject_ptr.h"

namespace talvo {

struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A property of a JavaScript object; null when absent or undefined.
Owned<JSCValue> property(JSCValue* object, const char* name);

// The whole text of a string value, NUL characters included. Throws CallError
// when the text cannot cross whole (an unpaired UTF-16 surrogate would cut it short).
std::string wholeText(JSCValue* string, const char* name);

// A text property; nothing when absent or not text.
std::optional<std::string> textProperty(JSCValue* object, const char* name);

// A text property that must be there; `call` names the operation in the error.
std::string requiredText(JSCValue* object, const char* name, const std::string& call);

// Refuses a path or a name that holds a NUL character, which the system would cut short.
void refuseNul(const std::string& text, const char* what);

// The items of a JavaScript array (none for anything else); throws CallError when
// it holds more than maxItems, before reading any of them.
std::vector<Owned<JSCValue>> arrayItems(JSCValue* array, size_t maxItems, const char* name);

// A call's answer: held (with the context its value is made in) until the host
// answers, possibly later and from a callback. Answers once; used on the main thread.
class Reply {
 public:
  Reply(WebKitScriptMessageReply* reply, JSCContext* context);
  ~Reply();
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;

  void text(const std::string& text);
  // The same without copying the text first: for answers of many megabytes.
  void text(std::string&& text);
  void json(const std::string& json);
  void null();
  void error(const std::string& message);

 private:
  void value(JSCValue* value);

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

using ReplyPtr = std::shared_ptr<Reply>;

// What a worker job that threw answers the page: the call rejects saying so.
inline std::function<void(const std::string& reason)> rejectWhenFailed(const ReplyPtr& reply) {
  return [reply](const std::string& reason) { reply->error("the host failed: " + reason); };
}

}  // namespace talvo
