/*
 * Picks the profile folder from three environment values in order; an empty TALVO_DATA_DIR or HOME
 * counts as unset, and without HOME the base is /tmp.
 */
#include "profile_dir.h"

#include "app_config.h"

namespace talvo {

std::string profileDirectory(const char* talvoDataDir, const char* xdgDataHome, const char* home) {
  if (talvoDataDir && *talvoDataDir) return talvoDataDir;
  const std::string name = kAppConfig.executableName;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + name;
  return std::string(home && *home ? home : "/tmp") + "/.local/share/" + name;
}

}  // namespace talvo
