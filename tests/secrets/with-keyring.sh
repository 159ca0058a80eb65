#!/bin/sh
# Runs one test program against a real desktop secret store: a private D-Bus session with its own
# gnome-keyring-daemon (secrets component only), unlocked with a throw-away password, in a
# throw-away home. Every process started here ends with the test. Exits 77 (CTest's "skipped")
# with the reason when no such store can be started.
#   with-keyring.sh TEST-PROGRAM [ARGS...]
set -u

if [ "${1:-}" = "--inside" ]; then
    shift
    # Inside the private session: start the store, wait until it owns its bus name, run the test.
    printf '%s' "keyring-test-$$" |
        gnome-keyring-daemon --foreground --unlock --components=secrets >"$HOME/daemon.log" 2>&1 &
    daemon=$!
    trap 'kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null' EXIT INT TERM
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
            grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 50 ] || ! kill -0 "$daemon" 2>/dev/null; then
            echo "SKIP: gnome-keyring-daemon did not offer the secret service:"
            cat "$HOME/daemon.log"
            exit 77
        fi
        sleep 0.1
    done
    KALVESTA_TEST_KEYRING=1 "$@"
    exit $?
fi

for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done

home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
# Nothing of the caller's desktop: no display, no session bus, no desktop name that would make the
# keychain library pick another store.
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
    -u KDE_FULL_SESSION -u GNOME_KEYRING_CONTROL \
    HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" \
    dbus-run-session -- "$0" --inside "$@"
rc=$?
exit "$rc"
