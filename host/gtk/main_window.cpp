#include "gtk/main_window.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/profile_dir.h"
#include "gtk/automation.h"
#include "gtk/bridge.h"
#include "gtk/navigation.h"
#include "gtk/scheme_handler.h"

namespace talvo {
namespace {

// The web view's data (local storage among them) in the profile folder, so the
// page finds its storage again on every run.
WebKitWebContext* createWebContext(const std::string& profile, const AssetMap& assets) {
  const std::string cache = profile + "/cache";
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", profile.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One local page: no back-forward or large memory caches needed.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  registerAppScheme(context, assets);
  return context;
}

WebKitSettings* createSettings() {
  // Software rendering: under Xvfb the web process's peak PSS was about 165 MiB with
  // it, 310 MiB with acceleration always on and 395 MiB on demand, and the page
  // (cards, SVG, 2D canvas) needs no GPU.
  return webkit_settings_new_with_settings("hardware-acceleration-policy",
                                           WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
                                           "enable-developer-extras", FALSE, nullptr);
}

}  // namespace

int runApplication(const AppContext& context, std::string& error) {
  const WindowConfig& options = context.config->mainWindow;
  const std::string profile =
      profileDirectory(g_getenv("TALVO_DATA_DIR"), g_getenv("XDG_DATA_HOME"), g_get_home_dir());
  if (g_mkdir_with_parents(profile.c_str(), 0700) != 0) {
    error = "cannot create the profile folder " + profile + ": " + std::strerror(errno);
    return 1;
  }
  bool automationFailed = false;
  std::unique_ptr<Automation> automation = Automation::fromEnvironment(automationFailed);
  if (automationFailed) return 1;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, options.label);
  gtk_window_set_title(GTK_WINDOW(window), options.title);
  gtk_window_set_default_size(GTK_WINDOW(window), options.width, options.height);
  gtk_window_set_icon(GTK_WINDOW(window), context.windowIcon);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  WebKitWebContext* webContext = createWebContext(profile, context.assets);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  std::unique_ptr<Bridge> bridge = Bridge::create(GTK_WINDOW(window), profile, error);
  if (!bridge) return 1;
  bridge->install(content);
  WebKitSettings* settings = createSettings();
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContext,
                                   "user-content-manager", content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(webContext);

  // The web view's minimum size is the window's minimum inner size.
  gtk_widget_set_size_request(GTK_WIDGET(view), options.minWidth, options.minHeight);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  installNavigationPolicy(view, GTK_WINDOW(window));
  installPermissionPolicy(view);
  installNoticeBoxes(view, GTK_WINDOW(window));
  if (automation) automation->attach(view, content, window);

  webkit_web_view_load_uri(view, kStartUrl);
  gtk_widget_show_all(window);
  gtk_main();
  return automation ? automation->exitCode() : 0;
}

}  // namespace talvo
