#!/bin/sh
# Stands in for the browser in the Windows tests: Wine's winebrowser, which
# the shell's "open" runs for a web address, starts it with the address.
printf '%s\n' "$1" >>"$DORVANE_URL_LOG"
