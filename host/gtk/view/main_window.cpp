#include "gtk/view/main_window.h"

#include <signal.h>
#include <string.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/profile_dir.h"
#include "core/profile_lock.h"
#include "core/reminder_notice.h"
#include "gtk/bridge/bridge.h"
#include "gtk/gobject_ptr.h"
#include "gtk/seams/automation.h"
#include "gtk/seams/print_to_file.h"
#include "gtk/session_signals.h"
#include "gtk/view/input_order.h"
#include "gtk/view/navigation.h"
#include "gtk/view/page_recovery.h"
#include "gtk/view/quit_sequence.h"
#include "gtk/view/raise_channel.h"
#include "gtk/view/scheme_handler.h"
#include "gtk/view/window_memory.h"

namespace talvo {
namespace {

// The web view's data (local storage among them) in the profile folder, so the
// page finds its storage again on every run.
Owned<WebKitWebContext> createWebContext(const std::string& profile, const AssetMap& assets) {
  const std::string cache = profile + "/cache";
  Owned<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", profile.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  Owned<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data.get()));
  // One local page: no back-forward or large memory caches needed.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  registerAppScheme(context.get(), assets);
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

// The main window is gone: every window or dialog still open goes too, since a
// nested dialog's own loop (the save dialog's "replace?" question) would
// otherwise keep the process running, and the event loop ends.
void onMainWindowDestroyed(GtkWidget* mainWindow, gpointer) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (item->data != mainWindow) gtk_widget_destroy(GTK_WIDGET(item->data));
  }
  g_list_free(windows);
  gtk_main_quit();
}

// A click on a reminder notification: the window comes forward and the page
// opens that day's event dialog. The day travels as an argument, never as code.
void openNotifiedDay(WebKitWebView* view, GtkWindow* window, const std::string& dateKey) {
  gtk_window_present(window);
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "dateKey", "s", dateKey.c_str());
  webkit_web_view_call_async_javascript_function(
      view,
      "window.dispatchEvent(new CustomEvent('talvo-reminder-activated', {detail: {dateKey}}));", -1,
      g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The print seam: after the page is ready (and after the automation script, when
// both are set) the page goes to the PDF file and the host exits.
std::unique_ptr<Automation> attachPrintSeam(std::unique_ptr<Automation> automation,
                                            WebKitWebView* view) {
  const std::string target = printTargetFromEnvironment();
  if (target.empty()) return automation;
  if (!automation) automation = std::make_unique<Automation>("return null;", false);
  automation->setNext([view, target](std::function<void(bool)> finished) {
    printPageToPdf(view, target, [finished](const std::string& error) {
      if (!error.empty()) std::fprintf(stderr, "PRINT_ERROR %s\n", error.c_str());
      finished(error.empty());
    });
  });
  return automation;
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
  // Before the web view exists: one copy per profile.
  ProfileLock lock;
  std::string lockError;
  switch (lock.acquire(profile, lockError)) {
    case LockResult::HeldElsewhere:
      std::fprintf(stderr, "%s\n",
                   askToRaise(profile, context.startDay)
                       ? "The Talvo Calendar is already open on this profile; its "
                         "window was brought forward."
                       : "The Talvo Calendar is already open on this profile.");
      return 0;
    case LockResult::Failed:
      error = lockError;
      return 1;
    case LockResult::Acquired:
      break;
  }
  if (!otherCopiesUsing(profile, context.config->executableName).empty()) {
    std::fprintf(stderr,
                 "Another copy of the Talvo Calendar is using this profile; close it first.\n");
    return 1;
  }
  bool automationFailed = false;
  std::unique_ptr<Automation> automation = Automation::fromEnvironment(automationFailed);
  if (automationFailed) return 1;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, options.label);
  gtk_window_set_title(GTK_WINDOW(window), options.title);
  rememberWindowState(GTK_WINDOW(window), profile, options);
  gtk_window_set_icon(GTK_WINDOW(window), context.windowIcon);
  g_signal_connect(window, "destroy", G_CALLBACK(onMainWindowDestroyed), nullptr);
  auto* liveWindow =
      new GtkWidget*(window);  // cleared when the window goes; lives with the process
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(liveWindow));
  Owned<WebKitWebContext> webContext = createWebContext(profile, context.assets);
  Owned<WebKitUserContentManager> content(webkit_user_content_manager_new());
  std::unique_ptr<Bridge> bridge =
      Bridge::create(GTK_WINDOW(window), profile, context.startDay, error);
  if (!bridge) return 1;
  bridge->install(content.get());
  Owned<WebKitSettings> settings(createSettings());
  // The view holds its own references to the context, the content manager and the settings.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContext.get(),
                                            "user-content-manager", content.get(), "settings",
                                            settings.get(), nullptr));

  // The web view's minimum size is the window's minimum inner size.
  gtk_widget_set_size_request(GTK_WIDGET(view), options.minWidth, options.minHeight);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  installNavigationPolicy(view, GTK_WINDOW(window));
  installPermissionPolicy(view);
  installNoticeBoxes(view, GTK_WINDOW(window));
  installPageRecovery(view);
  keepClicksBehindKeys(view, content.get());
  // The view lives inside the window: a live window means a live view.
  bridge->setOnNotificationActivated(
      [liveWindow, view](const ReminderNotice& notice, const std::string& action) {
        if (action == "default" && *liveWindow) {
          openNotifiedDay(view, GTK_WINDOW(*liveWindow), notice.dateKey);
        }
      });
  listenForRaise(profile, [liveWindow, view](const std::string& dateKey) {
    if (!*liveWindow) return;
    // Anyone on this computer may write to the socket: only a day key is taken.
    if (!isGregorianDayKey(dateKey)) {
      gtk_window_present(GTK_WINDOW(*liveWindow));
    } else {
      openNotifiedDay(view, GTK_WINDOW(*liveWindow), dateKey);
    }
    std::fprintf(stderr, "Another launch on this profile: the window was brought forward.\n");
  });
  automation = attachPrintSeam(std::move(automation), view);
  if (automation) automation->attach(view, content.get(), window);

  // The close button, Ctrl+Q, and the session's end or the user stopping the host
  // all close the window in the same order.
  QuitSequence* quit = QuitSequence::attach(window, view);
  watchSessionSignals([quit](int signal) {
    std::fprintf(stderr, "SIG%s received: closing the window\n", sigabbrev_np(signal));
    quit->request();
  });

  webkit_web_view_load_uri(view, kStartUrl);
  gtk_widget_show_all(window);
  gtk_main();
  bridge->markRemindersSeen();
  return automation ? automation->exitCode() : 0;
}

}  // namespace talvo
