#!/bin/sh
# Runs a command with the desktop's accessibility switched on, as a screen
# reader or the desktop's own setting switches it before a program starts: the
# accessibility bus's IsEnabled (org.a11y.Status) set on the session bus, which
# starts that bus (at-spi2-core) first. Qt's bridge in the command then turns
# Qt's accessibility on and holds each key press until the accessibility
# registry has seen it. (at-spi2-core 2.62, Debian 14, has only this switch left.)
# Needs a session bus with the system's service files: with-window-manager.sh
# gives one. Exits with the command's status.
# Usage: with-accessibility.sh COMMAND [ARGUMENT...]
set -eu
[ "$#" -gt 0 ] || { echo "usage: with-accessibility.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "with-accessibility: no session bus" >&2; exit 1; }
timeout 20 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
    { echo "with-accessibility: the accessibility bus was not switched on within 20 s" >&2; exit 1; }
exec "$@"
