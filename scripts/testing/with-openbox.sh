#!/bin/sh
# Runs a command on the X server of DISPLAY under the openbox window manager,
# with a session bus, both started for it and stopped afterwards; exits with
# the command's status (see with-window-manager.sh).
# Usage: with-openbox.sh COMMAND [ARGUMENT...]
# Combine with run-in-xvfb.sh for a private server:
#   sh scripts/testing/run-in-xvfb.sh sh scripts/testing/with-openbox.sh COMMAND ...
exec sh "$(dirname "$0")/with-window-manager.sh" openbox "$@"
