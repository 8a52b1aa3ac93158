#!/usr/bin/python3
"""A stand-in for the desktop's notification service on a private session bus.

Owns org.freedesktop.Notifications, appends every Notify call as a JSON line to
the file named by $NOTIFY_RECORD, and, when $NOTIFY_CLICK is set, answers each
notification with a click (ActionInvoked "default") a moment later; with
$NOTIFY_ACTIONS (keys separated by commas) the n-th notification is answered
with the n-th action instead, and those past the list with none. Writes
"ready" to $NOTIFY_RECORD.ready once it owns the name.
"""
import json
import os

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Service(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(dbus.service.BusName(NAME, bus), PATH)
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body", "actions", "body-markup"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("stand-in", "talvo-tests", "1", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        record = {
            "app": str(app), "icon": str(icon), "summary": str(summary), "body": str(body),
            "actions": [str(a) for a in actions],
            "desktopEntry": str(hints.get("desktop-entry", "")),
        }
        with open(os.environ["NOTIFY_RECORD"], "a") as f:
            f.write(json.dumps(record) + "\n")
        planned = [a for a in os.environ.get("NOTIFY_ACTIONS", "").split(",") if a]
        if planned:
            if self.last_id <= len(planned):
                GLib.timeout_add(300, self.click, self.last_id, planned[self.last_id - 1])
        elif os.environ.get("NOTIFY_CLICK"):
            GLib.timeout_add(300, self.click, self.last_id, "default")
        return self.last_id

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    def click(self, nid, action):
        self.ActionInvoked(nid, action)
        return False


DBusGMainLoop(set_as_default=True)
service = Service(dbus.SessionBus())
with open(os.environ["NOTIFY_RECORD"] + ".ready", "w") as f:
    f.write("ready")
GLib.MainLoop().run()
