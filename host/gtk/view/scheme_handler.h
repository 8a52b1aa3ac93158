// Serves the embedded page on the app's custom-scheme origin.
#pragma once

#include <webkit2/webkit2.h>

#include "core/asset_map.h"

namespace talvo {

// Registers the scheme on the context and marks it secure (the page needs a secure
// context, for geolocation among others). The asset map must outlive the context.
void registerAppScheme(WebKitWebContext* context, const AssetMap& assets);

}  // namespace talvo
