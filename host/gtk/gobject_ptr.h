// Owning holders for GLib-family references (GObjects such as JSCValue, GBytes,
// GError, ...), so that every path out of a function releases what it holds.
#pragma once

#include <glib-object.h>

#include <memory>

namespace talvo {

template <auto Release>
struct ReleaseWith {
  template <typename T>
  void operator()(T* pointer) const {
    if (pointer) Release(pointer);
  }
};

template <typename T, auto Release = g_object_unref>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

using OwnedBytes = Owned<GBytes, g_bytes_unref>;
using OwnedError = Owned<GError, g_error_free>;
using OwnedChars = Owned<gchar, g_free>;
using OwnedStrv = Owned<gchar*, g_strfreev>;

// Takes over a reference the caller already owns (a "transfer full" return value).
template <typename T>
Owned<T> adopt(T* pointer) {
  return Owned<T>(pointer);
}

}  // namespace talvo
