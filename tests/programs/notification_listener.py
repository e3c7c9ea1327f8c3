#!/usr/bin/python3
"""A desktop's notification service, on the session bus, that shows nothing: it prints each
notification it is asked to show as a line of JSON, and answers a line "click ID" on its input as a
click on that notification."""

import json
import sys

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

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        print(json.dumps({"id": self.last_id, "app": str(app), "icon": str(icon),
                          "summary": str(summary), "body": str(body),
                          "actions": [str(each) for each in actions]}), flush=True)
        return self.last_id

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, id, action):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    service = Service(dbus.SessionBus())

    def read_line(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if len(words) == 2 and words[0] == "click":
            service.ActionInvoked(int(words[1]), "default")
        return True

    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, read_line)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
