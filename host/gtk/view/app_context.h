// What the host builds before it opens its window: the configuration, the
// asset map of the embedded page and the window icon.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "core/app_config.h"
#include "core/asset_map.h"

namespace talvo {

struct AppContext {
  const AppConfig* config = &kAppConfig;
  AssetMap assets;
  GdkPixbuf* windowIcon = nullptr;  // 32 x 32 RGBA, owned
  std::string startDay;             // --open-day: the day to show once the page is up

  AppContext() = default;
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;
  ~AppContext();
};

enum class ContextBuild { Built, ThreadUnavailable, Failed };

// Builds the context on a thread with an 8 MiB stack and waits for it; on
// failure `detail` says what went wrong.
ContextBuild buildContext(AppContext& context, std::string& detail);

}  // namespace talvo
