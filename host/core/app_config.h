// The application's configuration, fixed at build time.
#pragma once

namespace talvo {

struct WindowConfig {
  const char* label;
  const char* title;
  int width;  // initial inner size, logical pixels
  int height;
  int minWidth;  // the window may not be shrunk below this inner size
  int minHeight;
};

struct AppConfig {
  const char* productName;
  const char* version;
  const char* identifier;
  const char* company;
  const char* executableName;  // also the icon name and the window class
  WindowConfig mainWindow;
};

inline constexpr AppConfig kAppConfig{
    "Talvo_Calendar",           // product name
    "0.1.0",                    // version
    "org.talvocalendar.Talvo",  // application id: desktop file, D-Bus names, notifications
    "ambervane",                // company
    "talvo-calendar",           // executable, icon and window class
    {"main", "Talvo Calendar", 1080, 2000, 800, 600},
};

// The page is served on one fixed origin so that its storage is found again on every run.
inline constexpr char kAppScheme[] = "talvo";
inline constexpr char kAppHost[] = "app";
inline constexpr char kAppOrigin[] = "talvo://app";
inline constexpr char kStartUrl[] = "talvo://app/index.html";

}  // namespace talvo
