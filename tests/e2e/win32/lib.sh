# Helpers for driving pruneway.exe under Wine in a private Xvfb like a person: keys and clicks
# through xdotool, what the windows show through the inspector, waits that poll with deadlines.
# Sourced by scenarios.sh after wine-env.sh; every process it starts is ended by finish.

shot_count=0
program_pid=
xvfb_pid=
clipboard_pid=
readonly E2E_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls a command every 50 ms until it succeeds; fails after $2 seconds (default 15).
wait_until() {
  local what=$1 seconds=${2:-15}
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.05
  done
}

window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
window_absent() { ! window_shown "$1"; }
wait_window() { wait_until "window '$1'" "${2:-15}" window_shown "$1"; }
wait_gone() { wait_until "window '$1' to go" "${2:-15}" window_absent "$1"; }

# Starts Xvfb on a free display, a copy of the build's prefix and a Wine server that stays up
# between launches.
setup() {
  local build=$1
  work=$(mktemp -d /tmp/pruneway-e2e.XXXXXX)
  trap finish EXIT
  local template
  template=$(prefix_for_build "$build")
  export WINEPREFIX=$work/prefix
  cp -a "$template" "$WINEPREFIX"

  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until "Xvfb to choose a display" 10 test -s "$work/display"
  export DISPLAY=":$(cat "$work/display")"
  wait_until "display $DISPLAY" 10 xdpyinfo_quiet

  # Web and mail targets end up in a file instead of a browser.
  mkdir -p "$work/bin"
  for handler in xdg-open xdg-email; do
    printf '#!/bin/sh\necho "$@" >>"%s/targets"\n' "$work" >"$work/bin/$handler"
    chmod +x "$work/bin/$handler"
  done
  export PATH="$work/bin:$PATH"
  # Wine reads Linux paths and arguments in the locale's character set.
  export LC_ALL=C.UTF-8
  wineserver -p
}

xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

finish() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$shots/failure.png" 2>/dev/null || true
    "$WINE" "$inspector" >"$shots/failure-windows.txt" 2>/dev/null || true
    cp "$work/program.log" "$shots/" 2>/dev/null || true
  fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  local pid
  for pid in "$program_pid" "$clipboard_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}

# A Windows path for a Linux one: drive Z: is the root.
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

start_program() {
  "$WINE" "$app/pruneway.exe" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }
program_ended() { ! program_running; }

# Waits for the program to end and checks its exit status.
expect_exit() {
  wait_until "the program to end" 15 program_ended
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 5 -- "$1"; }
click_at() { xdotool mousemove "${1%,*}" "${1#*,}" click 1; }

# Everything the program's windows show, one line per window or control, into $work/windows.
# Line ends come as CR LF from a Windows console program; CRs in texts come escaped.
inspect() { "$WINE" "$inspector" 2>/dev/null | tr -d '\r' >"$work/windows"; }

# A field of the line for a window (by title) or a control (by window title and control id).
window_field() {
  grep -P "^window\ttitle=\Q$1\E\t" "$work/windows" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -1
}
control_field() {
  grep -P "^control\twindow=\Q$1\E\tid=$2\t" "$work/windows" | tr '\t' '\n' | sed -n "s/^$3=//p" | head -1
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: '$2', expected '$3'"
}
expect_window() { expect_equal "$1 $2" "$(window_field "$1" "$2")" "$3"; }
expect_control() { expect_equal "$1 #$2 $3" "$(control_field "$1" "$2" "$3")" "$4"; }

# drop_files TITLE CONTROL_ID PATH...: the files dragged from a file manager and dropped onto a
# control of the window (XDND, which Wine turns into WM_DROPFILES).
drop_files() {
  local title=$1 control=$2 window center
  shift 2
  inspect
  window=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
  center=$(control_field "$title" "$control" center)
  /usr/bin/python3 "$E2E_TOOLS/xdnd_drop.py" "$window" "${center%,*}" "${center#*,}" "$@" ||
    fail "the drop onto $title was refused"
}

# paste_text TEXT: TEXT put on the clipboard and pasted with Ctrl+V where the focus is, for what
# no key of this keyboard types. The clipboard is held until the scenario ends.
paste_text() {
  /usr/bin/python3 "$E2E_TOOLS/x_clipboard.py" "$1" >"$work/clipboard" &
  clipboard_pid=$!
  wait_until "the clipboard" 5 grep -q ready "$work/clipboard"
  keys ctrl+v
}

# The numbers of a window's "frame" or "work" field, separated by blanks: left top width height.
window_rect() { window_field "$1" "$2" | tr , ' '; }

# Drags a window by its title bar, in steps as a hand does, until its frame's top-left corner is
# at least at X,Y (Wine's move loop may take up the pointer a step late: the exact end varies).
drag_window() {
  local title=$1 x=$2 y=$3 left top width height step
  inspect
  read -r left top width height <<<"$(window_rect "$title" frame)"
  local grab_x=$((left + width / 2)) grab_y=$((top + 8))
  xdotool mousemove "$grab_x" "$grab_y" mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((grab_x + (x - left) * step / 4)) $((grab_y + (y - top) * step / 4))
  done
  sleep 0.1
  xdotool mouseup 1
  wait_until "'$title' moved to $x,$y or beyond" 5 window_moved_to "$title" "$x" "$y"
}

window_moved_to() {
  local left top
  inspect
  read -r left top _ <<<"$(window_rect "$1" frame)"
  [ "$left" -ge "$2" ] && [ "$top" -ge "$3" ]
}

# A window's frame centred over another's, to the pixel; with "on-screen-top", centred across and
# moved down to the work area's top, where centring would take it past it.
expect_centred_over() {
  local window=$1 over=$2 how=${3:-} left top width height o_left o_top o_width o_height
  read -r left top width height <<<"$(window_rect "$window" frame)"
  read -r o_left o_top o_width o_height <<<"$(window_rect "$over" frame)"
  local across=$(((2 * left + width) - (2 * o_left + o_width)))
  local down=$(((2 * top + height) - (2 * o_top + o_height)))
  [ "${across#-}" -le 1 ] || fail "$window is not centred across $over: $left+$width/2 against $o_left+$o_width/2"
  if [ "$how" = on-screen-top ]; then
    expect_equal "$window top" "$top" "$(window_rect "$window" work | cut -d' ' -f2)"
  else
    [ "${down#-}" -le 1 ] || fail "$window is not centred down $over: $top+$height/2 against $o_top+$o_height/2"
  fi
}

# Waits until the inspector finds a message box with this title and text.
message_shown() {
  inspect && grep -qP "^control\twindow=\Q$1\E\t.*\ttext=\Q$2\E$" "$work/windows"
}
wait_message() { wait_until "message '$2'" 15 message_shown "$1" "$2"; }

setting() {
  "$WINE" reg query 'HKCU\Software\VB and VBA Program Settings\PRW\Program' /v VB 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *VB *REG_SZ *//p'
}
set_setting() {
  "$WINE" reg add 'HKCU\Software\VB and VBA Program Settings\PRW\Program' /v VB /d "$1" /f >/dev/null 2>&1
}

# A screenshot of the whole screen, numbered in the order taken.
shot() {
  shot_count=$((shot_count + 1))
  last_shot=$shots/$(printf '%02d' "$shot_count")-$1.png
  import -window root "$last_shot"
}

# pixel X Y: the colour of a point of the screen in the last screenshot.
pixel() { convert "$last_shot" -format "%[pixel:p{$1,$2}]" info:; }
