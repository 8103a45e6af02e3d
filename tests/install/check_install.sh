#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result as a
# desktop would see it: the files, the desktop entry, the metadata, the MIME
# type of a .twc file, and two starts of the installed program with a user
# data folder of their own.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
id=org.tagwisp.tagwisp

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tagwisp share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/man/man1/tagwisp.1.gz \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-tagwisp-cloud.svg \
         share/tagwisp/files/help.html share/doc/tagwisp/copyright share/tagwisp/masks/circle.bmp; do
    [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
    [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "missing ${size}px icon"
done
if [ -e "$build/tagwisp-render" ]; then
    [ -e "$prefix/bin/tagwisp-render" ] || fail "missing bin/tagwisp-render"
    [ -e "$prefix/share/man/man1/tagwisp-render.1.gz" ] || fail "missing tagwisp-render.1.gz"
fi

# The desktop entry: no errors and no warnings (hints are allowed).
out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1 || true)
if echo "$out" | grep -Eq 'error:|warning:'; then fail "desktop entry: $out"; fi
grep -q '^Exec=tagwisp %f$' "$prefix/share/applications/$id.desktop" || fail "Exec line"
grep -q '^MimeType=.*application/x-tagwisp-cloud' "$prefix/share/applications/$id.desktop" ||
    fail "MimeType line"

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "metadata: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"

# The MIME entry is well formed and gives .twc files their own type.
update-mime-database "$prefix/share/mime" >/dev/null
grep -q 'application/x-tagwisp-cloud' "$prefix/share/mime/globs2" || fail "no glob for .twc"
grep -Eq ':\*\.twc(:|$)' "$prefix/share/mime/globs2" || fail "glob is not *.twc"
if command -v gio >/dev/null; then
    head -c 2000 /dev/zero >"$work/Mine.twc"
    type=$(XDG_DATA_DIRS="$prefix/share:/usr/share" gio info -a standard::content-type "$work/Mine.twc" |
           sed -n 's/.*standard::content-type: //p')
    [ "$type" = application/x-tagwisp-cloud ] || fail "a .twc file reads as '$type'"
fi

# Two starts of the installed layout with a user data folder of their own.
listing() { (cd "$prefix" && find . | sort); }
before=$(listing)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset TAGWISP_HOME
export QT_QPA_PLATFORM=offscreen
user="$XDG_DATA_HOME/tagwisp"

# Starts the program, waits until its start-up has written the exclusion list
# (the first start also makes a cloud), then ends it the way a logout does.
start_and_close() {
    rm -f "$user/temp/exclude.txt"  # each start writes it anew when it is missing
    "$prefix/bin/tagwisp" >"$work/run.log" 2>&1 &
    local pid=$!
    for _ in $(seq 1 150); do
        [ -s "$user/temp/exclude.txt" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    sleep 3
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the program did not end on SIGTERM"; fi
    wait "$pid" || true
}

start_and_close
[ -d "$user" ] || fail "no user data folder $user"
for f in files/help.html masks/circle.bmp temp/exclude.txt temp/session.twc temp/tagwisp.ini; do
    [ -e "$user/$f" ] || fail "the first start left no $f in the user data folder ($(cat "$work/run.log"))"
done
[ "$(listing)" = "$before" ] || fail "the start wrote into the installation prefix"

# The second start finds the first one's settings and keeps them.
sed -i 's/^MaxTime=.*/MaxTime=9/' "$user/temp/tagwisp.ini"
grep -q '^MaxTime=9' "$user/temp/tagwisp.ini" || fail "no MaxTime in the settings file"
start_and_close
grep -Eq '^MaxTime= *9' "$user/temp/tagwisp.ini" || fail "the second start lost the first start's settings"
[ "$(listing)" = "$before" ] || fail "the second start wrote into the installation prefix"
echo "installation checks passed"
