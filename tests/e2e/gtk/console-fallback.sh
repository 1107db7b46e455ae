#!/usr/bin/env bash
# The real program where the GTK desktop cannot be had: console-fallback.sh PROGRAM
# Without its module (with a display named), with a display that cannot be opened, and without
# a display at all, it says so in one line (or not at all without a display) and goes on as the
# console program.
set -euo pipefail
PROGRAM=$1
BUILD_FOLDER=$(dirname "$PROGRAM")

die() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/pruneway-console.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/PRW"
printf '[Program]\nVB=novb\n' >"$XDG_CONFIG_HOME/PRW/settings.ini"
unset WAYLAND_DISPLAY

# The program and its keyword file without the module: as if the module had been moved away.
mkdir -p "$work/bin"
cp "$PROGRAM" "$BUILD_FOLDER/default.prw" "$work/bin/"
alone="$work/bin/$(basename "$PROGRAM")"

# run PROGRAM [ARG...]: status, stdout and stderr of one run, stdin not a terminal.
run() {
  status=0
  "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

usage='Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...'

# A display named, no module: one notice naming the module, then the usage; status 2.
DISPLAY=:0 run "$alone"
[ "$status" -eq 2 ] || die "no module: status $status"
[ "$(wc -l <"$work/err")" -eq 2 ] || die "no module: stderr was: $err"
head -n1 "$work/err" | grep -q '^pruneway: console mode: .*pruneway-gtk\.so' || die "no module: notice was: $err"
[ "$(tail -n1 "$work/err")" = "$usage" ] || die "no module: usage was: $err"

# The same with a project: converted as the console program converts, its report line on stdout.
printf 'Type=Exe\r\nRetained=0\r\n' >"$work/App.vbp"
DISPLAY=:0 run "$alone" "$work/App.vbp"
[ "$status" -eq 0 ] || die "no module, project: status $status ($err)"
[ "$(cat "$work/App.vbp")" = "$(printf 'Type=Exe\r\n')" ] || die "no module, project: not converted"
[ "$out" = "$work/App.vbp: converted, 1 line removed" ] || die "no module, project: stdout was: $out"
[ "$(wc -l <"$work/err")" -eq 1 ] || die "no module, project: stderr was: $err"

# The module there, but its display cannot be opened.
DISPLAY=:65000 run "$PROGRAM"
[ "$status" -eq 2 ] || die "dead display: status $status"
[ "$(head -n1 "$work/err")" = "pruneway: console mode: the display cannot be opened" ] ||
  die "dead display: stderr was: $err"
[ "$(tail -n1 "$work/err")" = "$usage" ] || die "dead display: usage was: $err"

# No display at all: the console program without a word about GTK.
env -u DISPLAY "$PROGRAM" </dev/null >"$work/out" 2>"$work/err" && status=0 || status=$?
[ "$status" -eq 2 ] || die "no display: status $status"
[ "$(cat "$work/err")" = "$usage" ] || die "no display: stderr was: $(cat "$work/err")"

echo "PASS: console fallback"
