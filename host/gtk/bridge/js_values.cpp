/*
 * Reads a page call's arguments out of JavaScript values and sends back its answer. property is
 * the base lookup; textProperty and requiredText build on it and both go through wholeText, which
 * converts a string to UTF-8 bytes and compares the result's UTF-16 length with the value's own
 * length to catch a conversion cut short. arrayItems reads an array's length before any item, so
 * an oversized array is refused early. Reply keeps references to the WebKit reply and the
 * JavaScript context, lets only the first answer through, and answers with an error from its
 * destructor if nothing answered before.
 */
#include "gtk/bridge/js_values.h"

namespace talvo {
namespace {

// UTF-16 code units of a UTF-8 text: four-byte sequences are surrogate pairs.
size_t utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (unsigned char byte : utf8) {
    // Only lead bytes count; continuation bytes (10xxxxxx) are skipped. Example: "a", the euro
    // sign and a four-byte emoji are bytes 61, E2 82 AC, F0 9F 98 80, giving 1 + 1 + 2 = 4 units,
    // the same as the JavaScript length.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

Owned<JSCValue> property(JSCValue* object, const char* name) {
  // Anything that is not an object, a null args pointer included, gives null rather than an error,
  // so callers treat it as an absent property.
  if (!object || !jsc_value_is_object(object)) return nullptr;
  Owned<JSCValue> value = adopt(jsc_value_object_get_property(object, name));
  // A JavaScript null is returned as a value; callers that allow null test for it themselves.
  if (value && jsc_value_is_undefined(value.get())) return nullptr;
  return value;
}

std::string wholeText(JSCValue* string, const char* name) {
  OwnedBytes bytes(jsc_value_to_string_as_bytes(string));
  gsize size = 0;
  auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  // Built from pointer and size, so NUL characters inside the text are kept; a null data pointer
  // gives an empty text.
  std::string text(data ? data : "", size);
  // The conversion stops at an unpaired surrogate: a shorter text was not carried whole.
  Owned<JSCValue> length = adopt(jsc_value_object_get_property(string, "length"));
  // A missing length property counts as a broken text too.
  if (!length || utf16Length(text) != static_cast<size_t>(jsc_value_to_double(length.get()))) {
    throw CallError(std::string("the text `") + name +
                    "` holds a broken character (an unpaired UTF-16 surrogate) and cannot be "
                    "carried whole");
  }
  return text;
}

std::optional<std::string> textProperty(JSCValue* object, const char* name) {
  Owned<JSCValue> value = property(object, name);
  if (!value || !jsc_value_is_string(value.get())) return std::nullopt;
  return wholeText(value.get(), name);
}

std::string requiredText(JSCValue* object, const char* name, const std::string& call) {
  std::optional<std::string> text = textProperty(object, name);
  if (!text) throw CallError(call + " needs `" + name + "` as text");
  return *text;
}

void refuseNul(const std::string& text, const char* what) {
  if (text.find('\0') != std::string::npos) {
    throw CallError(std::string(what) + " holds a NUL character");
  }
}

std::vector<Owned<JSCValue>> arrayItems(JSCValue* array, size_t maxItems, const char* name) {
  std::vector<Owned<JSCValue>> items;
  if (!array || !jsc_value_is_array(array)) return items;
  Owned<JSCValue> length = adopt(jsc_value_object_get_property(array, "length"));
  const double count = jsc_value_to_double(length.get());
  // Written as a negation so that a NaN count also fails the test and throws.
  if (!(count <= static_cast<double>(maxItems))) {
    throw CallError(std::string("`") + name + "` holds more than " + std::to_string(maxItems) +
                    " items");
  }
  // Here count is at most maxItems, so the cast and the loop are bounded.
  for (guint i = 0; i < static_cast<guint>(count); ++i) {
    items.push_back(adopt(jsc_value_object_get_property_at_index(array, i)));
  }
  return items;
}

Reply::Reply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)),
      context_(JSC_CONTEXT(g_object_ref(context))) {}

Reply::~Reply() {
  // A call the host could not finish (its window closed under it) still settles.
  if (!answered_) error("the host could not finish the call");
  // Drops the references taken in the constructor, after any last answer has been sent.
  webkit_script_message_reply_unref(reply_);
  g_object_unref(context_);
}

void Reply::value(JSCValue* value) {
  // Only the first answer reaches the page; a later one, value or error, is dropped.
  if (answered_) return;
  answered_ = true;
  webkit_script_message_reply_return_value(reply_, value);
}

void Reply::text(const std::string& text) {
  OwnedBytes bytes(g_bytes_new(text.data(), text.size()));
  Owned<JSCValue> value = adopt(jsc_value_new_string_from_bytes(context_, bytes.get()));
  this->value(value.get());
}

void Reply::text(std::string&& text) {
  // The string moves to the heap and the GBytes borrows its buffer, deleting the string when the
  // bytes are freed, so this side never copies the text.
  auto* owned = new std::string(std::move(text));
  OwnedBytes bytes(g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
      owned));
  Owned<JSCValue> value = adopt(jsc_value_new_string_from_bytes(context_, bytes.get()));
  this->value(value.get());
}

void Reply::json(const std::string& json) {
  Owned<JSCValue> value = adopt(jsc_value_new_from_json(context_, json.c_str()));
  this->value(value.get());
}

void Reply::null() {
  Owned<JSCValue> value = adopt(jsc_value_new_null(context_));
  this->value(value.get());
}

void Reply::error(const std::string& message) {
  if (answered_) return;
  answered_ = true;
  webkit_script_message_reply_return_error_message(reply_, message.c_str());
}

}  // namespace talvo
