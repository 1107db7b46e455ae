#!/usr/bin/env bash
# A person's session with the GTK program: scenario.sh NAME PROGRAM SHOTS_FOLDER
# The program is the build's (with pruneway-gtk.so beside it) on a private X server with openbox.
SCENARIO=$1
PROGRAM=$2
SHOTS=$3
source "$(dirname "$0")/lib.sh"

readonly MAIN="Halvenmoor Pruneway"
readonly RESULTS="Conversion Results"
readonly ABOUT="About Pruneway"

# A project with two lines that the default keywords remove; a blank in its folder's name.
make_project() {
  mkdir -p "$work/My Projects"
  project="$work/My Projects/App.vbp"
  printf 'Type=Exe\r\nRetained=0\r\nName="App"\r\nThreadingModel=1\r\n' >"$project"
}
expect_converted() {
  [ "$(cat "$project")" = "$(printf 'Type=Exe\r\nName="App"\r\n')" ] || die "project not converted: $(od -c "$project")"
}

# Types the project into the main window and presses Enter; returns the results window's id.
convert_from_main_window() {
  local main=$1
  wait_focus "$main"
  keys Home shift+End BackSpace
  type_text "$project"
  keys Return
  local results
  results=$(wait_window "$RESULTS")
  wait_focus "$results"
  echo "$results"
}

# The results window's OK, pressed with Enter; the main window has the focus again after it.
press_ok_in_results() {
  local main=$1
  keys Return
  wait_gone "$RESULTS"
  wait_focus "$main"
}

exit_through_file_menu() {
  keys alt+f
  sleep 0.3  # the menu opens on a later frame; its items take keys once shown
  keys x
  expect_program_end 0
}

case "$SCENARIO" in
  first-start-declined)
    start_desktop
    start_program
    prompt=$(wait_window "Pruneway")
    wait_focus "$prompt"
    shot vb-path-prompt
    keys Return
    chooser=$(wait_window "Visual Basic Path")
    wait_focus "$chooser"
    shot vb-path-chooser
    keys Escape
    wait_gone "Visual Basic Path"
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    shot main-window
    grep -qx 'VB=novb' "$XDG_CONFIG_HOME/PRW/settings.ini" || die "declining was not recorded"
    keys alt+F4  # the close box
    expect_program_end 0
    ;;

  convert-and-exit)
    start_desktop
    settle_vb_path novb
    make_project
    start_program
    main=$(wait_window "$MAIN")
    results=$(convert_from_main_window "$main")
    shot results-window
    expect_centred_over "$results" "$main"
    expect_converted
    press_ok_in_results "$main"
    shot main-after-ok
    exit_through_file_menu
    ;;

  results-close-box-then-again)
    start_desktop
    settle_vb_path novb
    make_project
    start_program
    main=$(wait_window "$MAIN")
    convert_from_main_window "$main" >/dev/null
    keys alt+F4  # the results window's close box
    wait_gone "$RESULTS"
    wait_focus "$main"
    printf 'Type=Exe\r\nDebugStartup=0\r\n' >"$project"
    results=$(convert_from_main_window "$main")
    [ "$(cat "$project")" = "$(printf 'Type=Exe\r\n')" ] || die "second conversion did not run"
    # The results window was created again, so the main window is disabled again: it refuses
    # the window manager's close and typing.
    xdotool windowactivate --sync "$main"
    keys alt+F4
    type_text "ignored"
    shot main-disabled-behind-results
    sleep 0.3
    xdotool search --onlyvisible --name "^$MAIN\$" >/dev/null || die "a disabled main window closed"
    xdotool windowactivate --sync "$results"
    press_ok_in_results "$main"
    keys alt+F4
    expect_program_end 0
    ;;

  about)
    start_desktop
    settle_vb_path novb
    start_program
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    keys F10 Right Right
    sleep 0.3  # each menu opens on a later frame than the key that opens it
    keys Down Return  # Help > About
    about=$(wait_window "$ABOUT")
    wait_focus "$about"
    shot about-window
    expect_centred_over "$about" "$main"
    keys Escape  # does not close it
    sleep 0.3
    xdotool search --onlyvisible --name "^$ABOUT\$" >/dev/null || die "Esc closed the About window"
    keys Return  # OK, which has the focus
    wait_gone "$ABOUT"
    xdotool windowactivate --sync "$main"
    keys alt+F4
    expect_program_end 0
    ;;

  browse)
    start_desktop
    settle_vb_path novb
    make_project
    start_program
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    keys Tab Return  # from the text box to "...", pressed
    chooser=$(wait_window "Visual Basic 6 Project Filename")
    wait_focus "$chooser"
    shot project-chooser
    keys ctrl+l
    type_text "$project"
    sleep 0.5  # the location entry completes what was typed before it takes Enter
    keys Return
    wait_gone "Visual Basic 6 Project Filename"
    wait_focus "$main"
    shot main-with-chosen-project
    keys alt+c  # Convert (Enter would press "...", which still has the focus)
    wait_window "$RESULTS" >/dev/null
    expect_converted
    keys Return
    wait_gone "$RESULTS"
    exit_through_file_menu
    ;;

  drop)
    # Files dragged from a file manager: one onto the check box (the window takes it), then one
    # from a folder named in Cyrillic onto the text box, over its selected text. A drop only
    # fills the text box.
    start_desktop
    settle_vb_path novb
    make_project
    mkdir -p "$work/Проекты"
    other="$work/Проекты/Другой.vbp"
    cp "$project" "$other"
    start_program
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    # Where the window's contents are on the screen (xdotool's Y counts the frame in).
    read -r X Y HEIGHT < <(xwininfo -id "$main" |
      awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
           /Height:/ { h = $NF } END { print x, y, h }')
    drop "$main" $((X + 20)) $((Y + HEIGHT - 12)) "$project"
    keys ctrl+a
    # The text box: 120,8 145x19 pixels in the client area, which ends the window (64 high).
    drop "$main" $((X + 192)) $((Y + HEIGHT - 64 + 17)) "$other"
    shot dropped
    sleep 0.3
    ! xdotool search --onlyvisible --name "^$RESULTS\$" >/dev/null || die "a drop converted"
    keys alt+c
    wait_window "$RESULTS" >/dev/null
    [ "$(cat "$other")" = "$(printf 'Type=Exe\r\nName="App"\r\n')" ] || die "the dropped project was not converted"
    cmp -s "$project" <(printf 'Type=Exe\r\nRetained=0\r\nName="App"\r\nThreadingModel=1\r\n') ||
      die "the project dropped first was converted"
    keys Return
    wait_gone "$RESULTS"
    exit_through_file_menu
    ;;

  drop-folder-cancel)
    # A folder of many projects dropped on the window and converted: the program asks first,
    # shows its progress, and Cancel stops the run before its next project; the results list
    # names those not reached. Every project is whole: converted, or as it was.
    start_desktop
    settle_vb_path novb
    tree="$work/Big Tree"
    /usr/bin/python3 "$(dirname "$0")/../big_tree.py" make "$tree"
    start_program
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    read -r X Y < <(xwininfo -id "$main" |
      awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    drop "$main" $((X + 20)) $((Y + 40)) "$tree"
    keys alt+c
    question=$(wait_window "Pruneway")
    wait_focus "$question"
    shot found
    keys Return
    progress=$(wait_window "Converting Projects")
    sleep 0.5
    shot progress
    expect_centred_over "$progress" "$main"
    xdotool windowfocus --sync "$progress"
    keys Escape
    results=$(wait_window "$RESULTS")
    wait_gone "Converting Projects"
    wait_focus "$results"
    shot not-reached
    # Each project converted whole or as it was, some of each.
    /usr/bin/python3 "$(dirname "$0")/../big_tree.py" check "$tree" ||
      die "Cancel did not leave every project whole, some converted, and nothing else"
    keys Escape  # Enter opens the list's row
    wait_gone "$RESULTS"
    exit_through_file_menu
    ;;

  screen-reader)
    # As a screen reader user meets the program, in a D-Bus session of its own where GTK finds
    # the accessibility bus: a screen reader stays connected throughout while message boxes come
    # and go (the program must print no warning), the text box bears its label's name and takes
    # files dropped where its extents say it is, and the links are links that can be followed.
    start_desktop
    unset NO_AT_BRIDGE
    settle_vb_path novb
    install_fake_handlers
    make_project
    start_program
    main=$(wait_window "$MAIN")
    wait_focus "$main"
    /usr/bin/python3 "$(dirname "$0")/screen_reader.py" listen &
    started_pids+=($!)
    screen_reader text-box "$MAIN" "VB Project Filename:"
    keys Return  # nothing typed: a message box
    wait_focus "$(wait_window Pruneway)"
    keys Return
    wait_gone Pruneway

    keys F10 Right Right
    sleep 0.3  # each menu opens on a later frame than the key that opens it
    keys Down Return  # Help > About
    wait_focus "$(wait_window "$ABOUT")"
    screen_reader links "$ABOUT" "${MAKER_SITE#*://}" "$AUTHOR_MAIL"
    wait_lines "$work/opened" 2
    [ "$(cat "$work/opened")" = "$(printf '%s\nmailto:%s' "$MAKER_SITE" "$AUTHOR_MAIL")" ] ||
      die "the links opened $(cat "$work/opened")"
    keys Return  # OK
    wait_gone "$ABOUT"

    # A file dropped where the text box's own extents put it, as a file manager offers files:
    # the list of files alone, then with its text.
    wait_focus "$main"
    read -r centre_x centre_y < <(screen_reader text-box-centre "$MAIN")
    drop --uris-only "$main" "$centre_x" "$centre_y" "$work/App.vbp"
    screen_reader text-box-text "$MAIN" "$work/App.vbp"
    drop "$main" "$centre_x" "$centre_y" "$project"
    screen_reader text-box-text "$MAIN" "$project"
    keys Return
    wait_focus "$(wait_window "$RESULTS")"
    screen_reader links "$RESULTS" "Click here to run the converted project."
    # No Visual Basic to start: said so, and the program stays for Edit > Find VB Path.
    wait_focus "$(wait_window Pruneway)"
    keys Return
    wait_gone Pruneway
    xdotool windowactivate --sync "$(wait_window "$RESULTS")"
    keys Return
    wait_gone "$RESULTS"
    wait_focus "$main"
    exit_through_file_menu
    ;;

  *)
    die "no scenario $SCENARIO"
    ;;
esac
echo "PASS: $SCENARIO"
