/*
 * Posts reminders as desktop notifications through an asynchronous chain of session-bus calls.
 * post() wraps the notice, its callback and its actions in a heap Pending, and the first post
 * connects to the bus and subscribes to the service's signals. When standDownFor_ is set, it asks
 * whether that name has an owner; it then asks once for the service's capabilities and calls
 * Notify. Each callback takes Pending into a unique_ptr and releases it to the next step, or
 * returns at once when the destructor has cancelled the chain. Shown notices are kept by id so
 * that an ActionInvoked signal can hand its notice to onActivated_.
 */
#include "gtk/bridge/desktop_notifier.h"

#include <memory>

#include "core/app_config.h"

namespace talvo {
namespace {

// The name serves as both bus name and interface name, in the calls and in the signal
// subscription.
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
// A call that gets no answer in 5 seconds fails, and the failure reaches `done`.
constexpr int kCallTimeoutMs = 5000;
constexpr size_t kMaxRemembered = 200;  // a service that never says "closed" costs no more

// The answer of a finished bus call; null with `failure` set when it failed, and
// `cancelled` when the notifier has gone (nothing may be touched then).
Owned<GVariant, g_variant_unref> finishCall(GObject* bus, GAsyncResult* result,
                                            std::string& failure, bool& cancelled) {
  GError* rawError = nullptr;
  Owned<GVariant, g_variant_unref> answer(
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &rawError));
  OwnedError error(rawError);
  // Cancellation comes only from the destructor, so callers must return without touching the
  // notifier when it is set.
  cancelled = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED);
  // Falls back to a fixed message when the failed call left no GError.
  if (!answer) failure = error ? error->message : "the notification service did not answer";
  return answer;
}

}  // namespace

struct DesktopNotifier::Pending {
  DesktopNotifier* self;
  ReminderNotice notice;
  Done done;
  std::vector<NoticeAction> actions;
};

DesktopNotifier::DesktopNotifier() : cancellable_(g_cancellable_new()) {}

DesktopNotifier::~DesktopNotifier() {
  // Pending calls then finish as cancelled and return without calling `done`; each Pending is
  // freed by its callback.
  g_cancellable_cancel(cancellable_.get());
  if (subscription_) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void DesktopNotifier::post(const ReminderNotice& notice, Done done,
                           std::vector<NoticeAction> actions) {
  auto* pending = new Pending{this, notice, std::move(done), std::move(actions)};
  // Once connected, the bus is reused and no further connection is requested.
  if (bus_) return askOwner(pending);
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), onBus, pending);
}

void DesktopNotifier::onBus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  GError* rawError = nullptr;
  Owned<GDBusConnection> bus(g_bus_get_finish(result, &rawError));
  OwnedError error(rawError);
  // After cancellation the Pending is freed and `done` is never called.
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  if (!bus) return pending->done(std::string("no session bus: ") + error->message);
  DesktopNotifier* self = pending->self;
  // Posts made before the first connection arrives each request one, but only the first result is
  // kept and subscribed, so there is one subscription.
  if (!self->bus_) {
    self->bus_ = std::move(bus);
    self->subscribe(self->bus_.get());
  }
  self->askOwner(pending.release());
}

// Posts unless the name this notifier stands down for has an owner.
void DesktopNotifier::askOwner(Pending* pending) {
  // Without a name to stand down for, the notice goes straight to notify.
  if (standDownFor_.empty()) return notify(pending);
  g_dbus_connection_call(
      bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", standDownFor_.c_str()), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, cancellable_.get(), onOwnerAsked, pending);
}

void DesktopNotifier::onOwnerAsked(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  std::string failure;
  bool cancelled = false;
  Owned<GVariant, g_variant_unref> answer = finishCall(bus, result, failure, cancelled);
  if (cancelled) return;
  gboolean owned = FALSE;
  // When NameHasOwner fails, `owned` stays FALSE and the notice is still posted.
  if (answer) g_variant_get(answer.get(), "(b)", &owned);
  // Another owner posts the reminders, so success is reported with nothing shown.
  if (owned) return pending->done("");
  pending->self->notify(pending.release());
}

void DesktopNotifier::subscribe(GDBusConnection* bus) {
  // Subscribes to every signal the service emits on its path; onSignal filters by name and by
  // parameter type.
  subscription_ =
      g_dbus_connection_signal_subscribe(bus, kService, kService, nullptr, kPath, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, onSignal, this, nullptr);
}

// Asks once whether the service reads the body as markup, then posts.
void DesktopNotifier::notify(Pending* pending) {
  // Only a successful answer marks the capabilities known, so a failed query is asked again on the
  // next post.
  if (!capabilitiesKnown_) {
    g_dbus_connection_call(bus_.get(), kService, kPath, kService, "GetCapabilities", nullptr,
                           G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                           cancellable_.get(), onCapabilities, pending);
    return;
  }
  const ReminderNotice& notice = pending->notice;
  // With body-markup, the body is escaped so text such as "<b>" shows literally.
  const std::string body = bodyMarkup_ ? escapeNoticeMarkup(notice.body) : notice.body;
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  // Actions go out as a flat list of key then label, so {"default","Open"} becomes
  // ["default","Open"].
  for (const NoticeAction& action : pending->actions) {
    g_variant_builder_add(&actions, "s", action.key.c_str());
    g_variant_builder_add(&actions, "s", action.label.c_str());
  }
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                        g_variant_new_string(kAppConfig.identifier));
  g_variant_builder_add(&hints, "{sv}", "category", g_variant_new_string("x-talvo.reminder"));
  // In the freedesktop order: app name, replaces id 0 for a new notification, icon, summary, body,
  // actions, hints, and expire timeout -1, which leaves the duration to the server.
  GVariant* parameters =
      g_variant_new("(susssasa{sv}i)", kAppConfig.mainWindow.title, 0u, kAppConfig.executableName,
                    notice.title.c_str(), body.c_str(), &actions, &hints, -1);
  g_dbus_connection_call(bus_.get(), kService, kPath, kService, "Notify", parameters,
                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                         cancellable_.get(), onNotified, pending);
}

void DesktopNotifier::onCapabilities(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  std::string failure;
  bool cancelled = false;
  Owned<GVariant, g_variant_unref> answer = finishCall(bus, result, failure, cancelled);
  if (cancelled) return;
  if (!answer) return pending->done("no notification service: " + failure);
  DesktopNotifier* self = pending->self;
  {
    const gchar** list = nullptr;
    // "^a&s" gives an array of borrowed strings, so only the array itself is freed.
    g_variant_get(answer.get(), "(^a&s)", &list);
    for (const gchar** item = list; item && *item; ++item) {
      if (g_str_equal(*item, "body-markup")) self->bodyMarkup_ = true;
    }
    g_free(list);
  }
  self->capabilitiesKnown_ = true;
  self->notify(pending.release());
}

void DesktopNotifier::onNotified(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  std::string failure;
  bool cancelled = false;
  Owned<GVariant, g_variant_unref> answer = finishCall(bus, result, failure, cancelled);
  if (cancelled) return;
  if (!answer) return pending->done("the notification was not shown: " + failure);
  guint32 id = 0;
  g_variant_get(answer.get(), "(u)", &id);
  auto& shown = pending->self->shown_;
  // shown_ is ordered by id, so begin() drops the lowest id when the map is full.
  if (shown.size() >= kMaxRemembered) shown.erase(shown.begin());
  shown[id] = pending->notice;
  pending->done("");
}

void DesktopNotifier::onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* signal, GVariant* parameters, gpointer data) {
  auto* self = static_cast<DesktopNotifier*>(data);
  guint32 id = 0;
  if (g_str_equal(signal, "ActionInvoked") &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
    const gchar* action = nullptr;
    g_variant_get(parameters, "(u&s)", &id, &action);
    auto found = self->shown_.find(id);
    if (found != self->shown_.end() && self->onActivated_) {
      // Copied because the handler may change shown_ and invalidate `found`.
      const ReminderNotice notice = found->second;  // the handler may post or close
      self->onActivated_(notice, action);
    }
  } else if (g_str_equal(signal, "NotificationClosed") &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
    guint32 reason = 0;
    g_variant_get(parameters, "(uu)", &id, &reason);
    // A close for any reason drops the entry; the reason itself is not used.
    self->shown_.erase(id);
  }
}

}  // namespace talvo
