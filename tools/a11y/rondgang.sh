#!/bin/sh
# Runs rondgang.py on a display and a session bus of its own (Xvfb, then
# dbus-run-session inside it, so the accessibility bus and its key synthesis
# see the display). As root it runs in a network namespace of its own, so the
# stand-in's fixed port cannot meet another running copy.
#   tools/a11y/rondgang.sh [build-dir]
set -eu
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
binnen="xvfb-run -a -s '-screen 0 1440x900x24 -nolisten tcp' dbus-run-session -- /usr/bin/python3 '$top/tools/a11y/rondgang.py' '$build'"
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c "ip link set lo up && $binnen"
fi
exec sh -c "$binnen"
