# Shared steps of the GTK scenarios: a private X server with a window manager, an isolated home,
# the program as a direct child, waits for windows instead of sleeps, and screenshots.
# Every process started here is ended by cleanup, by its own PID.

set -euo pipefail

die() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb openbox xdotool xprop import; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  }
done

started_pids=()
cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  for pid in "${started_pids[@]}"; do
    if [ -n "$pid" ]; then wait "$pid" 2>/dev/null || true; fi
  done
  if [ -n "${work:-}" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

# start_desktop: Xvfb on a display number of its own choosing, then openbox.
start_desktop() {
  work=$(mktemp -d /tmp/pruneway-e2e.XXXXXX)
  local number_file="$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  started_pids+=($!)
  local deadline=$((SECONDS + 10))
  until [ -s "$number_file" ]; do
    [ $SECONDS -lt $deadline ] || die "Xvfb did not start"
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$number_file")"
  unset WAYLAND_DISPLAY

  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

  openbox >/dev/null 2>&1 &
  started_pids+=($!)
  deadline=$((SECONDS + 10))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $SECONDS -lt $deadline ] || die "openbox did not start"
    sleep 0.05
  done
}

# settle_vb_path VALUE: the Visual Basic path as a user who was asked before left it.
settle_vb_path() {
  mkdir -p "$XDG_CONFIG_HOME/PRW"
  printf '[Program]\nVB=%s\n' "$1" >"$XDG_CONFIG_HOME/PRW/settings.ini"
}

# install_fake_handlers: web and mail targets noted in $work/opened instead of being opened.
install_fake_handlers() {
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$work" >"$work/fake-handler.sh"
  chmod +x "$work/fake-handler.sh"
  mkdir -p "$XDG_DATA_HOME/applications"
  printf '[Desktop Entry]\nType=Application\nName=Fake handler\nExec=%s %%u\nMimeType=%s\n' \
    "$work/fake-handler.sh" 'x-scheme-handler/https;x-scheme-handler/mailto;' \
    >"$XDG_DATA_HOME/applications/fake-handler.desktop"
  printf '[Default Applications]\nx-scheme-handler/https=%s\nx-scheme-handler/mailto=%s\n' \
    fake-handler.desktop fake-handler.desktop >"$XDG_CONFIG_HOME/mimeapps.list"
}

# wait_lines FILE COUNT: waits until the file has that many lines.
wait_lines() {
  local deadline=$((SECONDS + 10))
  until [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]; do
    [ $SECONDS -lt $deadline ] || die "$1 did not reach $2 lines"
    sleep 0.05
  done
}

# screen_reader COMMAND ARG...: what a screen reader finds (see screen_reader.py).
screen_reader() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_reader.py" "$@" || die "screen reader: $*"
}

# start_program [ARG...]: the program under test, as a direct child.
start_program() {
  "$PROGRAM" "$@" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  started_pids+=("$program_pid")
}

# expect_program_end STATUS: waits for the program to end by itself, with the given status.
expect_program_end() {
  local expected=$1 status=0 deadline=$((SECONDS + 15))
  # A child that ended stays a zombie until it is waited for: look at its state, not kill -0.
  while [ "$(sed 's/.*) //' "/proc/$program_pid/stat" 2>/dev/null | cut -d' ' -f1)" != Z ]; do
    [ -e "/proc/$program_pid" ] || break
    [ $SECONDS -lt $deadline ] || die "program did not end"
    sleep 0.05
  done
  wait "$program_pid" || status=$?
  started_pids=("${started_pids[@]/$program_pid/}")
  [ "$status" -eq "$expected" ] || {
    cat "$work/stderr" >&2
    die "program ended with status $status, expected $expected"
  }
  # GTK's warnings and criticals go there: each one is a fault of the program's.
  [ ! -s "$work/stderr" ] || die "the program wrote to stderr: $(cat "$work/stderr")"
}

# wait_window TITLE: prints the id of the visible window with exactly that title.
# shown_window TITLE: the first visible window of exactly that title. xdotool matches titles
# ignoring case, and GTK's own 1x1 window for a drag and drop is named "pruneway".
shown_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return
    fi
  done
}

wait_window() {
  local deadline=$((SECONDS + 10)) id
  while :; do
    id=$(shown_window "$1")
    [ -n "$id" ] && { echo "$id"; return; }
    [ $SECONDS -lt $deadline ] || die "no window \"$1\""
    sleep 0.05
  done
}

wait_gone() {
  local deadline=$((SECONDS + 10))
  while [ -n "$(shown_window "$1")" ]; do
    [ $SECONDS -lt $deadline ] || die "window \"$1\" stayed"
    sleep 0.05
  done
}

wait_focus() {
  local deadline=$((SECONDS + 10))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || die "window $1 did not get the focus"
    sleep 0.05
  done
}

# frame ID: the window's frame on the screen, the window manager's decorations included, as
# "left top width height".
frame() {
  local X Y WIDTH HEIGHT WINDOW SCREEN left right top bottom
  eval "$(xdotool getwindowgeometry --shell "$1")"
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
}

# expect_centred_over ID OWNER_ID: the window's frame centred over its owner's, to the pixel.
expect_centred_over() {
  local left top width height o_left o_top o_width o_height
  read -r left top width height <<<"$(frame "$1")"
  read -r o_left o_top o_width o_height <<<"$(frame "$2")"
  local across=$(((2 * left + width) - (2 * o_left + o_width)))
  local down=$(((2 * top + height) - (2 * o_top + o_height)))
  [ "${across#-}" -le 1 ] && [ "${down#-}" -le 1 ] ||
    die "window $1 at $left,$top ${width}x$height is not centred over $o_left,$o_top ${o_width}x$o_height"
}

# drop ID X Y PATH...: files dragged from a file manager and dropped on the window at X,Y.
drop() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../xdnd_drop.py" "$@" || die "the drop was refused"
}

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 5 -- "$1"; }

shot_count=0
# shot NAME: a screenshot kept with the test output.
shot() {
  shot_count=$((shot_count + 1))
  mkdir -p "$SHOTS"
  import -window root "$SHOTS/$SCENARIO-$shot_count-$1.png"
}
