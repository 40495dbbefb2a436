#!/bin/sh
# Stands in for the browser in the Windows tests: Wine's winebrowser, which
# the shell's "open" runs for a web address, starts it with the address. It
# keeps the address in the Wine prefix, where the test looks for it.
printf '%s\n' "$1" >>"$WINEPREFIX/dorvane-opened-urls.txt"
