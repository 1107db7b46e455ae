#!/usr/bin/env bash
# GUI scenarios of the real pruneway.exe under Wine in Xvfb, driven with xdotool as a person
# would. Usage:
#   scenarios.sh SCENARIO BUILD_DIR PRUNEWAY_EXE INSPECTOR_EXE FAKE_VB_EXE VERSION WINE_ENV
# Screenshots go to BUILD_DIR/e2e-shots/SCENARIO/.
set -euo pipefail

scenario=$1
build=$2
exe=$3
inspector=$4
fake_vb=$5
version=$6
. "$7"
. "$(dirname "$0")/lib.sh"

shots=$build/e2e-shots/$scenario
rm -rf "$shots"
mkdir -p "$shots"

readonly MAIN="Halvenmoor Pruneway" RESULTS="Conversion Results" ABOUT="About Pruneway"
# Control ids: 100 + the control's place in its form.
readonly TXT_INPUT=101 CMD_BROWSE=102 CHK_BACKUP=103 CMD_CONVERT=104
readonly LBL_PRW=100 LBL_VB=101 RESULTS_OK=102
readonly LBL_HALVENMOOR=101 LABEL1=102 LBL_VERSION=104 ABOUT_OK=105

readonly PROJECT_TEXT=$'Type=Exe\r\nRetained=0\r\nName="App"\r\nDebugStartupOption=0\r\nThreadingModel=1\r\n'
readonly CONVERTED_TEXT=$'Type=Exe\r\nName="App"\r\n'
readonly DEFAULT_KEYWORDS=$'Retained\r\nMaxNumberOfThreads\r\nThreadsPerObject\r\nDebugStartup\r\nThreadingModel\r\n'
readonly SUCCESS_START="Pruneway scanned this file and removed all non-compatable lines."

setup "$build"
# The program in a folder of its own, with its keyword file, and a project in a folder with a
# blank in its name.
app=$work/Program
mkdir -p "$app" "$work/My Projects"
cp "$exe" "${exe%.exe}.com" "$build/default.prw" "$app/"
project=$work/My\ Projects/App.vbp
printf '%s' "$PROJECT_TEXT" >"$project"

expect_file() {
  [ -f "$1" ] || fail "$1 is missing"
  expect_equal "$1" "$(od -c <"$1")" "$(printf '%s' "$2" | od -c)"
}

# The main window at 96 dpi: client area and controls at their twips / 15.
expect_main_layout() {
  expect_window "$MAIN" client 293x64
  expect_control "$MAIN" 100 rect 8,16,121,17
  expect_control "$MAIN" "$TXT_INPUT" rect 120,8,145,19
  expect_control "$MAIN" "$CMD_BROWSE" rect 272,8,17,17
  expect_control "$MAIN" "$CHK_BACKUP" rect 8,40,97,17
  expect_control "$MAIN" "$CMD_CONVERT" rect 232,32,57,25
}

# A fixed-size window without minimize and maximize boxes; a tool window belongs to the main one.
expect_frame() {
  expect_window "$1" minbox 0
  expect_window "$1" maxbox 0
  expect_window "$1" sizable 0
  expect_window "$1" tool "$2"
  expect_window "$1" owner "$3"
}

# The main window shown, with the focus in its text box, where typing goes.
wait_main_window() {
  wait_window "$MAIN"
  wait_until "the focus in the text box" 5 control_is "$MAIN" "$TXT_INPUT" focused 1
}

exit_through_file_menu() {
  keys alt+f x
  expect_exit 0
}

scenario_command_line() {
  set_setting novb
  # Wine quotes an argument that holds a blank, as a Windows shell user types it.
  start_program /b "$(winpath "$project")"
  expect_exit 0
  expect_file "$project" "$CONVERTED_TEXT"
  expect_file "${project%.vbp}.bak" "$PROJECT_TEXT"

  # A project that is not there: the conversion fails, the program ends with status 1.
  start_program "$(winpath "$work/My Projects/Missing.vbp")"
  expect_exit 1
  expect_equal "files" "$(ls "$work/My Projects" | tr '\n' ' ')" "App.bak App.vbp "
}

scenario_first_start_declines_vb() {
  start_program
  wait_message Pruneway "Please find the path to your copy of Visual Basic. If you do not have a copy of Visual Basic or do not want to specify it, click cancel on the next screen."
  shot vb-path-message
  keys Return
  wait_window "Visual Basic Path"
  inspect
  expect_equal "file types" "$(grep -cP '\ttext=Visual Basic Path \(\*\.exe\)$' "$work/windows")" 1
  shot vb-path-dialog
  keys Escape
  wait_main_window
  expect_equal "setting after declining" "$(setting)" novb
  inspect
  expect_main_layout
  expect_frame "$MAIN" 0 ""
  expect_control "$MAIN" "$TXT_INPUT" focused 1
  # What a screen reader calls the text box: the label just before it names it.
  expect_control "$MAIN" "$TXT_INPUT" name "VB Project Filename:"
  shot main-window
  # The label reaches under the text box, which covers it there: the box's left edge looks the
  # same beside the label as above it.
  local left top
  IFS=, read -r left top <<<"$(window_field "$MAIN" origin)"
  expect_equal "the text box's edge beside its label" "$(pixel $((left + 120)) $((top + 20)))" \
    "$(pixel $((left + 120)) $((top + 10)))"
  # Tab goes round the controls in their order, labels left out.
  for control in "$CMD_BROWSE" "$CHK_BACKUP" "$CMD_CONVERT" "$TXT_INPUT"; do
    keys Tab
    wait_until "Tab to control $control" 5 control_is "$MAIN" "$control" focused 1
  done
  exit_through_file_menu

  # Declined once, not asked again.
  start_program
  wait_main_window
  inspect
  expect_equal "message boxes" "$(grep -c $'^window\ttitle=Pruneway\t' "$work/windows" || true)" 0
  keys alt+F4
  expect_exit 0
}

scenario_type_and_convert() {
  set_setting novb
  start_program
  wait_main_window

  # Typing stops at 127 characters.
  type_text "$(printf 'x%.0s' $(seq 130))"
  inspect
  expect_equal "typed length" "$(control_field "$MAIN" "$TXT_INPUT" text | tr -d '\n' | wc -c)" 127
  keys End shift+Home BackSpace

  # Edit > Convert of a name that is not there: the error in the results window, no link.
  type_text 'Z:\nowhere\Missing.vbp'
  keys alt+e c
  wait_window "$RESULTS"
  inspect
  expect_window "$RESULTS" client 220x214
  expect_frame "$RESULTS" 1 "$MAIN"
  expect_control "$RESULTS" "$LBL_PRW" rect 8,16,201,129
  expect_control "$RESULTS" "$LBL_PRW" text 'There was an error converting the project.\r\nError Code: 76\r\nDescription: Path not found'
  expect_control "$RESULTS" "$LBL_VB" visible 0
  expect_control "$RESULTS" "$RESULTS_OK" focused 1
  expect_window "$MAIN" enabled 0
  # Over the main window, which Wine put in the screen's top-left corner.
  expect_centred_over "$RESULTS" "$MAIN" on-screen-top
  shot results-error
  keys Escape  # the cancel button
  wait_gone "$RESULTS"
  inspect
  expect_window "$MAIN" enabled 1
  expect_window "$MAIN" active 1
  expect_control "$MAIN" "$TXT_INPUT" focused 1

  # The project typed, Make Backup ticked, Enter on the check box presses Convert.
  keys End shift+Home BackSpace
  type_text "$(winpath "$project")"
  inspect
  convert_with_backup
  expect_control "$RESULTS" "$LBL_VB" visible 1
  expect_control "$RESULTS" "$LBL_VB" rect 8,160,201,17
  expect_control "$RESULTS" "$RESULTS_OK" rect 64,184,81,25
  expect_control "$RESULTS" "$RESULTS_OK" focused 1
  expect_window "$MAIN" enabled 1  # shown again, not created: the main window stays enabled
  shot results-success
  expect_file "$project" "$CONVERTED_TEXT"
  expect_file "${project%.vbp}.bak" "$PROJECT_TEXT"

  keys Return  # OK
  wait_gone "$RESULTS"
  inspect
  expect_window "$MAIN" active 1
  expect_control "$MAIN" "$TXT_INPUT" text "$(winpath "$project")"
  exit_through_file_menu
}

# Ticks Make Backup, presses Enter on the check box, which presses Convert, and waits for the
# results window's success text.
convert_with_backup() {
  click_at "$(control_field "$MAIN" "$CHK_BACKUP" center)"
  wait_until "Make Backup ticked" 5 control_is "$MAIN" "$CHK_BACKUP" checked 1
  keys Return
  wait_window "$RESULTS"
  inspect
  [[ "$(control_field "$RESULTS" "$LBL_PRW" text)" == "$SUCCESS_START"* ]] || fail "no success text"
}

control_is() {
  inspect && [ "$(control_field "$1" "$2" "$3")" = "$4" ]
}

window_is() {
  inspect && [ "$(window_field "$1" "$2")" = "$3" ]
}

# Visual Basic, in a folder with blanks, started from the results window's link, its path quoted;
# a program where an unquoted path would wrongly start one must stay unused.
scenario_launch_visual_basic() {
  local vb=$work/Visual\ Studio/VB98/VB6.EXE
  mkdir -p "$(dirname "$vb")"
  cp "$fake_vb" "$vb"
  cp "$fake_vb" "$work/Visual.exe"
  set_setting "$(winpath "$vb")"
  start_program
  wait_main_window
  type_text "$(winpath "$project")"
  keys Return  # in the text box: the default button
  wait_window "$RESULTS"
  inspect
  expect_control "$RESULTS" "$LBL_VB" text "Click here to run the converted project."
  click_at "$(control_field "$RESULTS" "$LBL_VB" center)"
  expect_exit 0
  local started=$work/Visual\ Studio/VB98/started.txt
  wait_until "Visual Basic to start" 10 has_two_lines "$started"
  expect_equal "Visual Basic's command line" "$(tr -d '\r' <"$started")" \
    "$(winpath "$vb")"$'\n'"\"$(winpath "$vb")\" \"$(winpath "$project")\""
  [ ! -e "$work/started.txt" ] || fail "Visual.exe was started"
  expect_file "$project" "$CONVERTED_TEXT"
}

has_two_lines() { [ -f "$1" ] && [ "$(wc -l <"$1")" -ge 2 ]; }

scenario_browse_and_about() {
  set_setting novb
  # Longer than the 127 characters that can be typed: a chosen file is taken whole.
  local long=$work/A\ folder\ whose\ name\ is\ long\ enough\ to\ take\ the\ whole\ path\ well\ past\ the\ number\ of\ characters\ that\ can\ be\ typed/Long.vbp
  mkdir -p "$(dirname "$long")"
  printf '%s' "$PROJECT_TEXT" >"$long"
  [ "${#long}" -gt 130 ] || fail "the long path is only ${#long} characters"
  start_program
  wait_main_window
  inspect
  click_at "$(control_field "$MAIN" "$CMD_BROWSE" center)"
  wait_window "Visual Basic 6 Project Filename"
  inspect
  expect_window "$MAIN" enabled 0
  shot browse-dialog
  type_text "$(winpath "$long")"
  keys Return
  wait_gone "Visual Basic 6 Project Filename"
  inspect
  expect_control "$MAIN" "$TXT_INPUT" text "$(winpath "$long")"
  expect_window "$MAIN" enabled 1
  shot main-after-browse

  # Edit > Convert, then the results window's close box: the main window is enabled again.
  keys alt+e c
  wait_window "$RESULTS"
  inspect
  expect_window "$MAIN" enabled 0
  expect_file "$long" "$CONVERTED_TEXT"
  keys alt+F4
  wait_gone "$RESULTS"
  wait_until "the main window enabled" 5 window_is "$MAIN" enabled 1

  # Help > About; Help has no mnemonic, so through F10 and the arrow keys. It opens over the
  # main window, wherever the user put that.
  drag_window "$MAIN" 250 290
  keys F10 Right Right Down Return
  wait_window "$ABOUT"
  inspect
  expect_window "$ABOUT" client 207x279
  expect_frame "$ABOUT" 1 "$MAIN"
  expect_window "$MAIN" enabled 0
  expect_centred_over "$ABOUT" "$MAIN"
  # The links take the size of the build's site and mail address and end inside the window.
  local link left width
  for link in "$LBL_HALVENMOOR" "$LABEL1"; do
    IFS=, read -r left _ width _ <<<"$(control_field "$ABOUT" "$link" rect)"
    [ $((left + width)) -le 207 ] || fail "link $link ends at $((left + width)), past the window's 207"
  done
  expect_control "$ABOUT" "$LBL_VERSION" text "Program Version: $version"
  expect_control "$ABOUT" "$LBL_HALVENMOOR" visible 1
  expect_control "$ABOUT" "$ABOUT_OK" focused 1
  shot about
  # Esc does nothing; a link opens its target and leaves the window open. The click is seen
  # after the key, so once the target arrives the key has been handled.
  keys Escape
  click_at "$(control_field "$ABOUT" "$LABEL1" center)"
  wait_until "the mail link" 10 test -s "$work/targets"
  expect_equal "target" "$(cat "$work/targets")" "mailto:$(control_field "$ABOUT" "$LABEL1" text)"
  # Screen readers announce the links as links and can follow them.
  for link in "$LBL_HALVENMOOR" "$LABEL1"; do
    expect_control "$ABOUT" "$link" role link
    expect_control "$ABOUT" "$link" action Jump
  done
  "$WINE" "$inspector" --do-default-action "$ABOUT" "$LBL_HALVENMOOR" ||
    fail "the site link's default action was refused"
  wait_until "the site link" 10 has_two_lines "$work/targets"
  # (Wine's shell ends an address without a path in a slash.)
  expect_equal "targets" "$(sed 's|/$||' "$work/targets")" \
    "mailto:$(control_field "$ABOUT" "$LABEL1" text)"$'\n'"https://$(control_field "$ABOUT" "$LBL_HALVENMOOR" text)"
  inspect
  expect_window "$ABOUT" visible 1
  expect_window "$MAIN" enabled 0
  keys Return  # OK has the focus
  wait_gone "$ABOUT"
  inspect
  expect_window "$MAIN" enabled 1
  keys alt+F4
  expect_exit 0
}

# At 144 dpi every measure is a tenth of its twips, fonts grow with them.
scenario_layout_at_144_dpi() {
  set_setting novb
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  start_program
  wait_main_window
  inspect
  expect_window "$MAIN" client 440x96
  expect_control "$MAIN" "$TXT_INPUT" rect 180,12,218,29
  expect_control "$MAIN" "$CMD_CONVERT" rect 348,48,86,38
  shot main-window
  keys alt+e c  # converting nothing: an error
  wait_window "$RESULTS"
  inspect
  expect_window "$RESULTS" client 330x321
  expect_control "$RESULTS" "$LBL_PRW" rect 12,24,302,194
  expect_control "$RESULTS" "$RESULTS_OK" rect 96,276,122,38
  shot results-window
  keys Return
  wait_gone "$RESULTS"
  keys alt+F4
  expect_exit 0  # a conversion from the window sets no exit status
}

scenario_missing_keyword_file_no() {
  set_setting novb
  rm "$app/default.prw"
  start_program
  wait_message Pruneway "The default Pruneway keyword file, default.prw, is missing or damaged. Pruneway will now attempt to repair it."
  shot repair-offer
  keys Return
  wait_message "Rebuild Pruneway File" 'This will rebuild the key file '"'"'default.prw'"'"'.\r\nIf default.prw already exists it will be replaced.\r\nDo you want to continue?'
  shot rebuild-question
  keys n
  wait_message Pruneway "The repair of the pruneway file was canceled. Pruneway cannot function without this file and will now exit."
  keys Return
  expect_exit 1
  [ ! -e "$app/default.prw" ] || fail "default.prw was written"
}

scenario_missing_keyword_file_yes() {
  set_setting novb
  rm "$app/default.prw"
  start_program
  wait_message Pruneway "The default Pruneway keyword file, default.prw, is missing or damaged. Pruneway will now attempt to repair it."
  keys Return
  wait_window "Rebuild Pruneway File"
  keys Return  # Yes, the default
  wait_message Sucessful "default.prw was sucessfully repaired."
  shot rebuilt
  keys Return
  wait_main_window
  expect_file "$app/default.prw" "$DEFAULT_KEYWORDS"
  expect_equal "size" "$(stat -c %s "$app/default.prw")" 78
  exit_through_file_menu
}

# Folders named in scripts outside the Western code page: a project in "Проекты" dropped onto the
# main window, converted with a backup and opened in a Visual Basic kept in "プロジェクト"; the same
# project chosen in the file dialog, and converted from the command line.
scenario_unicode_folders() {
  local folder=$work/My\ Projects/Проекты
  local vb=$work/My\ Projects/プロジェクト/VB6.EXE
  local unicode_project=$folder/App.vbp
  mkdir -p "$folder" "$(dirname "$vb")"
  cp "$fake_vb" "$vb"
  printf '%s' "$PROJECT_TEXT" >"$unicode_project"
  set_setting "$(winpath "$vb")"

  start_program
  wait_main_window
  drop_files "$MAIN" "$TXT_INPUT" "$unicode_project"
  wait_until "the dropped project in the text box" 5 \
    control_is "$MAIN" "$TXT_INPUT" text "$(winpath "$unicode_project")"
  shot dropped
  window_absent "$RESULTS" || fail "a drop converted the project"
  convert_with_backup
  expect_file "$unicode_project" "$CONVERTED_TEXT"
  expect_file "$folder/App.bak" "$PROJECT_TEXT"
  click_at "$(control_field "$RESULTS" "$LBL_VB" center)"
  expect_exit 0
  local started=$(dirname "$vb")/started.txt
  wait_until "Visual Basic to start" 10 has_two_lines "$started"
  expect_equal "Visual Basic's command line" "$(tr -d '\r' <"$started")" \
    "$(winpath "$vb")"$'\n'"\"$(winpath "$vb")\" \"$(winpath "$unicode_project")\""

  # Chosen in the file dialog. No key of this keyboard types Cyrillic: the path is pasted.
  printf '%s' "$PROJECT_TEXT" >"$unicode_project"
  start_program
  wait_main_window
  inspect
  click_at "$(control_field "$MAIN" "$CMD_BROWSE" center)"
  wait_window "Visual Basic 6 Project Filename"
  keys Home shift+End BackSpace
  paste_text "$(winpath "$unicode_project")"
  keys Return
  wait_gone "Visual Basic 6 Project Filename"
  wait_until "the chosen project in the text box" 5 \
    control_is "$MAIN" "$TXT_INPUT" text "$(winpath "$unicode_project")"
  keys alt+c
  wait_window "$RESULTS"
  expect_file "$unicode_project" "$CONVERTED_TEXT"
  keys Return
  wait_gone "$RESULTS"
  keys alt+F4
  expect_exit 0

  # From the command line; the blank in its path makes Wine quote it, as a user types it.
  printf '%s' "$PROJECT_TEXT" >"$unicode_project"
  rm "$folder/App.bak"
  start_program /b "$(winpath "$unicode_project")"
  expect_exit 0
  expect_file "$unicode_project" "$CONVERTED_TEXT"
  expect_file "$folder/App.bak" "$PROJECT_TEXT"
}

# The subsystem a Windows program asks for in its PE header: 2 windows, 3 console.
pe_subsystem() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tu2 -j$((header + 92)) -N2 "$1" | tr -d ' '
}

# cmd /c COMMAND in FOLDER, with the program's folder first on the PATH, as a build step runs it;
# sets status.
run_in_cmd() {
  local folder=$1
  shift
  status=0
  (cd "$folder" && WINEPATH=$(winpath "$app") timeout 60 "$WINE" cmd /c "$@" </dev/null) \
    >"$work/cmd.log" 2>&1 || status=$?
}

# Typed as `pruneway` in cmd, the console companion runs, and its output and status are the run's.
scenario_console_companion() {
  expect_equal "pruneway.com's subsystem" "$(pe_subsystem "$app/pruneway.com")" 3
  expect_equal "pruneway.exe's subsystem" "$(pe_subsystem "$app/pruneway.exe")" 2
  set_setting novb
  local folder=$work/Проекты
  mkdir -p "$folder/ci"
  printf '%s' "$PROJECT_TEXT" >"$folder/dirty.vbp"
  printf '%s' "$CONVERTED_TEXT" >"$folder/clean.vbp"

  run_in_cmd "$folder" "pruneway --check dirty.vbp > out.txt"
  expect_equal "status of a check of a dirty project" "$status" 1
  expect_equal "listing" "$(tr -d '\r' <"$folder/out.txt")" "dirty.vbp:2:Retained=0
dirty.vbp:4:DebugStartupOption=0
dirty.vbp:5:ThreadingModel=1
Checked 1 project: 1 with lines to remove (3 lines), 0 clean (no line to remove), 0 failed"
  run_in_cmd "$folder" "pruneway --check clean.vbp > out.txt"
  expect_equal "status of a check of a clean project" "$status" 0

  # A path outside the Western code page, through the redirected output in UTF-8.
  run_in_cmd "$work" "pruneway /check $(winpath "$folder/dirty.vbp") > out.txt"
  expect_equal "status" "$status" 1
  grep -qF "$(winpath "$folder/dirty.vbp"):2:Retained=0" "$work/out.txt" ||
    fail "the path did not come through: $(od -c "$work/out.txt" | head -5)"

  # The README's build step, with a keyword file of the repository.
  printf 'Name\r\n' >"$folder/ci/keywords.prw"
  run_in_cmd "$folder" "pruneway --check --keywords ci\\keywords.prw clean.vbp > out.txt"
  expect_equal "status of the README's step" "$status" 1
  grep -q '^clean.vbp:2:Name="App"' "$folder/out.txt" || fail "listing: $(cat "$folder/out.txt")"

  # The git clean filter: bytes in, bytes out.
  run_in_cmd "$folder" "pruneway --filter < dirty.vbp > filtered.vbp"
  expect_equal "status of the filter" "$status" 0
  expect_file "$folder/filtered.vbp" "$CONVERTED_TEXT"

  # A conversion prints its report line; no window is shown for it.
  run_in_cmd "$folder" "pruneway /b dirty.vbp > out.txt"
  expect_equal "status of a conversion" "$status" 0
  grep -q '^dirty.vbp: converted, ' "$folder/out.txt" || fail "outcome: $(cat "$folder/out.txt")"
  expect_file "$folder/dirty.vbp" "$CONVERTED_TEXT"
  expect_file "$folder/dirty.bak" "$PROJECT_TEXT"
}

no_window_shown() {
  inspect
  ! grep -qP '^window\t.*\tvisible=1\t' "$work/windows"
}

# Runs a program of $app on the arguments as a build server does, output redirected, while the
# window list is watched; the run must end by itself within seconds.
run_unattended() {
  local program=$1
  shift
  "$WINE" "$app/$program" "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt" &
  program_pid=$!
  local deadline=$((SECONDS + 20))
  while program_running; do
    no_window_shown || fail "$program $* showed a window: $(grep -P '^window\t' "$work/windows")"
    [ "$SECONDS" -lt "$deadline" ] || fail "$program $* is still waiting after 20 s: $(cat "$work/out.txt" "$work/err.txt")"
    sleep 0.2
  done
  status=0
  wait "$program_pid" || status=$?
  program_pid=
}

# Nobody at a build server: a missing keyword file is rebuilt, and the run ends at once, exit 1,
# saying on stderr that nothing was done; an unreadable one is left alone.
scenario_unattended_keyword_file() {
  set_setting novb
  rm "$app/default.prw"
  run_unattended pruneway.com "$(winpath "$project")"
  expect_equal "status" "$status" 1
  grep -q "The project was not converted" "$work/err.txt" || fail "stderr: $(cat "$work/err.txt")"
  expect_file "$app/default.prw" "$DEFAULT_KEYWORDS"
  expect_file "$project" "$PROJECT_TEXT"
  rm "$app/default.prw"
  run_unattended pruneway.com "$(winpath "$project")" "$(winpath "$work/My Projects")"
  expect_equal "status with two paths" "$status" 1
  grep -q "The projects were not converted" "$work/err.txt" || fail "stderr: $(cat "$work/err.txt")"

  rm "$app/default.prw"
  run_unattended pruneway.exe --check "$(winpath "$project")"
  expect_equal "status of the check" "$status" 1
  grep -q "not checked" "$work/err.txt" || fail "stderr: $(cat "$work/err.txt")"
  expect_file "$app/default.prw" "$DEFAULT_KEYWORDS"

  # A build step whose list of projects came out empty: a usage error at once, no window, no
  # question about the missing keyword file it names.
  local run
  for run in "/b" "--keywords ci\\kw.prw" "/b --group-encoding cp1251"; do
    # shellcheck disable=SC2086  # the run's words
    run_unattended pruneway.com $run
    expect_equal "status of pruneway.com $run" "$status" 2
    expect_equal "stderr of pruneway.com $run" "$(head -2 "$work/err.txt" | tr -d '\r')" \
      "pruneway: ${run%% *} needs a project, a group or a folder
Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]..."
  done

  rm "$app/default.prw"
  mkdir "$app/default.prw"  # there, but no file that can be read
  run_unattended pruneway.com "$(winpath "$project")"
  expect_equal "status with an unreadable keyword file" "$status" 1
  [ -d "$app/default.prw" ] || fail "the unreadable keyword file was replaced"
  expect_file "$project" "$PROJECT_TEXT"
}

# A project nested past 300 characters, where the system's old limit of MAX_PATH once stopped
# the program: typed, in the "\\?\" form, walked and in a group, with a backup each time, and
# every report line names the project as it was given.
scenario_long_paths() {
  set_setting novb
  local top=$work/Long deep
  deep=$top
  while [ ${#deep} -lt 300 ]; do deep+="/a folder with a long name to make the path longer"; done
  mkdir -p "$deep"
  local project=$deep/App.vbp
  local typed
  typed=$(winpath "$project")
  echo "the longest path tried: ${#typed} characters, its temporary file $((${#typed} + 5))"

  local run
  for run in "pruneway.exe $typed" "pruneway.com $typed" "pruneway.com \\\\?\\$typed"; do
    printf '%s' "$PROJECT_TEXT" >"$project"
    rm -f "$deep/App.bak"
    run_unattended "${run%% *}" /b "${run#* }"
    expect_equal "status of $run" "$status" 0
    expect_file "$project" "$CONVERTED_TEXT"
    expect_file "$deep/App.bak" "$PROJECT_TEXT"
    expect_equal "files after $run" "$(ls "$deep" | tr '\n' ' ')" "App.bak App.vbp "
  done

  # Walked, beside a project that is not there, then through a group: one line each, the path
  # as it was typed, or as the group's folder and member make it.
  local missing
  missing=$(winpath "$deep/Missing.vbp")
  printf '%s' "$PROJECT_TEXT" >"$project"
  run_unattended pruneway.com /b "$missing" "$(winpath "$top")"
  expect_equal "status of the walk" "$status" 1
  expect_equal "report of the walk" "$(tr -d '\r' <"$work/out.txt")" \
    "$missing: failed: File not found (error 53)
$typed: converted, 3 lines removed
2 projects: 1 converted, 0 unchanged, 1 failed"
  expect_file "$project" "$CONVERTED_TEXT"
  expect_file "$deep/App.bak" "$PROJECT_TEXT"

  local member=${project#"$top/"}
  printf 'VBGROUP 5.0\r\nStartupProject=%s\r\n' "$(printf '%s' "$member" | tr / '\\')" >"$top/All.vbg"
  printf '%s' "$PROJECT_TEXT" >"$project"
  run_unattended pruneway.com /b "$(winpath "$top/All.vbg")"
  expect_equal "status of the group" "$status" 0
  expect_equal "report of the group" "$(tr -d '\r' <"$work/out.txt")" \
    "$typed: converted, 3 lines removed
1 project: 1 converted, 0 unchanged, 0 failed"
  expect_file "$project" "$CONVERTED_TEXT"
}

# Links in a folder walk, made on the host: Wine shows a link to a file as a plain file and one
# to a folder as a plain folder. The walk asks each where it ends, as a group asks of its
# members: a link to a project converts the project and stays a link, a link to anything else
# is left out, and a linked folder is not entered.
scenario_walk_links() {
  set_setting novb
  local tree=$work/Tree
  mkdir -p "$tree/Walk" "$tree/Outside"
  printf 'Retained=0\r\n' >"$tree/outside.txt"
  printf '%s' "$PROJECT_TEXT" >"$tree/Outside/o.vbp"
  printf '%s' "$PROJECT_TEXT" >"$tree/Walk/plain.vbp"
  ln -s ../outside.txt "$tree/Walk/evil.vbp"
  ln -s ../Outside/o.vbp "$tree/Walk/good.vbp"
  ln -s ../Outside "$tree/Walk/Linked"
  local walk
  walk=$(winpath "$tree/Walk")

  run_unattended pruneway.com "$walk"
  expect_equal "status of the walk" "$status" 0
  expect_equal "report of the walk" "$(tr -d '\r' <"$work/out.txt")" \
    "$walk\\Linked: left out: a link to a folder
$walk\\evil.vbp: left out: not a project: a link to $(winpath "$tree/outside.txt")
$walk\\good.vbp: converted, 3 lines removed
$walk\\plain.vbp: converted, 3 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed, 2 left out"
  [ -L "$tree/Walk/evil.vbp" ] && [ -L "$tree/Walk/good.vbp" ] ||
    fail "a link was replaced: $(ls -l "$tree/Walk")"
  expect_file "$tree/outside.txt" $'Retained=0\r\n'
  expect_file "$tree/Outside/o.vbp" "$CONVERTED_TEXT"
  expect_file "$tree/Walk/plain.vbp" "$CONVERTED_TEXT"
  expect_equal "files of the walk" "$(ls "$tree/Walk" "$tree/Outside" | tr '\n' ' ')" \
    "$tree/Outside: o.vbp  $tree/Walk: Linked evil.vbp good.vbp plain.vbp "

  # A group refuses the same link to a text, and follows the one to a project.
  printf '%s' "$PROJECT_TEXT" >"$tree/Outside/o.vbp"
  printf 'VBGROUP 5.0\r\nProject=evil.vbp\r\nProject=good.vbp\r\n' >"$tree/Walk/All.vbg"
  run_unattended pruneway.com "$walk\\All.vbg"
  expect_equal "status of the group" "$status" 1
  expect_equal "the group's first line" "$(head -1 "$work/out.txt" | tr -d '\r')" \
    "$walk\\evil.vbp: failed: Invalid file format (evil.vbp in $walk\\All.vbg: not a project) (error 321)"
  [ -L "$tree/Walk/good.vbp" ] || fail "the group replaced the link"
  expect_file "$tree/Outside/o.vbp" "$CONVERTED_TEXT"
  expect_file "$tree/outside.txt" $'Retained=0\r\n'
}

# Groups that Visual Basic wrote in the system's ANSI code page, read by a program whose own code
# page is UTF-8: on a Western system and on a Russian one. A group in UTF-8 is taken as it is.
scenario_group_code_pages() {
  set_setting novb
  # Wine takes the system's locale from the one it starts in, which must exist on the host for
  # Linux paths to be read in UTF-8: a Russian one is made for the run.
  mkdir -p "$work/locales"
  localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 ||
    fail "no Russian locale could be made (is the locales package installed?)"
  local cafe=$work/Café/Café.vbp cyrillic=$work/Проекты/App.vbp
  mkdir -p "$(dirname "$cafe")" "$(dirname "$cyrillic")"
  printf 'VBGROUP 5.0\r\nProject=Caf\xe9\\Caf\xe9.vbp\r\n' >"$work/West.vbg"
  printf 'VBGROUP 5.0\r\nProject=\xcf\xf0\xee\xe5\xea\xf2\xfb\\App.vbp\r\n' >"$work/Russian.vbg"
  printf 'VBGROUP 5.0\r\nProject=Café\\Café.vbp\r\nProject=Проекты\\App.vbp\r\n' >"$work/Utf8.vbg"

  # group | the locale Wine starts in | the projects converted
  local runs=(
    "West.vbg    C.UTF-8      Café/Café.vbp"
    "Russian.vbg ru_RU.UTF-8  Проекты/App.vbp"
    "Utf8.vbg    C.UTF-8      Café/Café.vbp Проекты/App.vbp"
  )
  local run group locale converted project
  for run in "${runs[@]}"; do
    read -r group locale converted <<<"$run"
    printf '%s' "$PROJECT_TEXT" >"$cafe"
    printf '%s' "$PROJECT_TEXT" >"$cyrillic"
    LOCPATH=$work/locales LC_ALL=$locale start_program "$(winpath "$work/$group")"
    expect_exit 0
    for project in $converted; do expect_file "$work/$project" "$CONVERTED_TEXT"; done
  done

  # The listing names the member in UTF-8, and shows no window.
  printf '%s' "$PROJECT_TEXT" >"$cafe"
  start_program --check "$(winpath "$work/West.vbg")"
  expect_exit 1
  expect_equal "the listing's first line" "$(head -1 "$work/program.log" | tr -d '\r')" \
    "$(winpath "$cafe"):2:Retained=0"
  # An encoding the program does not know is a usage error.
  start_program --group-encoding latin1 "$(winpath "$work/West.vbg")"
  expect_exit 2
  expect_equal "the usage error" "$(head -1 "$work/program.log" | tr -d '\r')" \
    "pruneway: unknown group encoding 'latin1'"
  expect_file "$cafe" "$PROJECT_TEXT"
}

# A folder of many projects dropped on the main window and converted: the question, the progress
# window over the main window, and its Cancel, after which every project is converted whole or
# as it was, and the list says which were not reached.
scenario_drop_folder_cancel() {
  local tree=$work/Big\ Tree
  /usr/bin/python3 "$(dirname "$0")/../big_tree.py" make "$tree"
  set_setting novb
  start_program
  wait_main_window
  drop_files "$MAIN" "$TXT_INPUT" "$tree"
  wait_until "the dropped folder in the text box" 5 \
    control_is "$MAIN" "$TXT_INPUT" text "$(winpath "$tree")"
  keys Return
  # Under Wine the listing opens each of the 20,000 projects for its file key: half a minute.
  wait_window Pruneway 90
  inspect
  grep -qF "Found 20000 projects in $(winpath "$tree"):" "$work/windows" || fail "no question"
  shot found
  keys Return
  wait_window "Converting Projects"
  sleep 0.5
  shot progress
  inspect
  expect_frame "Converting Projects" 1 "$MAIN"
  click_at "$(control_field "Converting Projects" 103 center)"
  wait_window "$RESULTS" 30
  wait_gone "Converting Projects"
  sleep 0.3
  shot not-reached
  /usr/bin/python3 "$(dirname "$0")/../big_tree.py" check "$tree" ||
    fail "Cancel did not leave every project whole, some converted, and nothing else"
  keys Escape  # Enter opens the list's row
  wait_gone "$RESULTS"
  exit_through_file_menu
}

"scenario_$scenario"
echo "PASS: $scenario"
