#!/usr/bin/env bash
# Bad input on the real Linux program in console mode: every case ends with a clear message, the
# right exit status, the project's bytes as they were and no temporary file left behind.
#
#   bad_input.sh PROGRAM [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
shift
cases=("$@")

readonly keyword_file_dir=$(dirname "$program")

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work cli
chmod 755 "$work"
chmod -R a+rX "$work/config"

# The unprivileged user that runs the program when permissions must count (root ignores them).
as_user=()
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null; then
    unprivileged=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  elif command -v runuser >/dev/null; then
    unprivileged=(runuser -u nobody --)
  fi
fi

expect_failure() {  # CODE DESCRIPTION: the project's report line, on stderr
  expect_status 1
  [ -z "$out" ] || fail "stdout: '$out'"
  local line=${err##*$'\n'}
  [[ "$line" == *": failed: $2 (error $1)" ]] ||
    fail "stderr: '$err' instead of a line ending ': failed: $2 (error $1)'"
}

expect_success() {  # the project's report line, alone on stdout
  expect_status 0
  case "$out" in
    *$'\n'*) fail "stdout: '$out' instead of one report line" ;;
    *": converted, "*" removed" | *": converted, line ends made CR LF" | *": unchanged") ;;
    *) fail "stdout: '$out' instead of a report line" ;;
  esac
}

expect_same_bytes() {  # FILE EXPECTED_FILE
  cmp -s "$1" "$2" || fail "$(basename "$1") differs from $(basename "$2")"
}

expect_listing() {  # FOLDER NAME...
  local got expected
  got=$(ls -A "$1" | LC_ALL=C sort)
  expected=$(printf '%s\n' "${@:2}" | LC_ALL=C sort | sed '/^$/d')
  [ "$got" = "$expected" ] || fail "$(basename "$1") holds [${got//$'\n'/, }] instead of [${expected//$'\n'/, }]"
}

new_folder() {
  folder=$work/$1
  mkdir -p "$folder"
  chmod 755 "$folder"
}

case_no_argument() {
  run_program
  expect_status 2
  [ -z "$out" ] || fail "stdout: '$out'"
  [[ "$err" == *'Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...'* ]] ||
    fail "stderr: '$err'"
}

case_missing_file() {
  new_folder missing
  for backup in "" /b; do
    run_program $backup "$folder/Missing.vbp"
    expect_failure 53 "File not found"
    run_program $backup "$folder/Missing"  # no ending for a backup, and not there either
    expect_failure 53 "File not found"
    run_program $backup "$folder/nosuchdir/"
    expect_status 1
    [[ "$out" == *"Path not found (no such folder) (error 76)"* ]] || fail "stdout: $out"
    expect_listing "$folder"
  done
}

case_directory() {
  # A folder stands for the projects below it; one named like a project holds none.
  new_folder directory
  mkdir "$folder/Folder.vbp"
  for backup in "" /b; do
    run_program $backup "$folder/Folder.vbp"
    expect_status 1
    [ "$out" = "$folder/Folder.vbp: failed: File not found (no project file in the folder or below it) (error 53)
1 project: 0 converted, 0 unchanged, 1 failed" ] || fail "stdout: '$out'"
    expect_listing "$folder" Folder.vbp
    expect_listing "$folder/Folder.vbp"
  done
}

case_device() {
  # /dev/null without its last four characters names "/dev/ temp.vbp" and "/dev/.bak".
  run_program /dev/null
  expect_failure 75 "Path/File access error (not a regular file)"
  run_program /b /dev/null
  expect_failure 75 "Path/File access error (not a regular file)"
  [ -c /dev/null ] || fail "/dev/null is no longer a device"
  for leftover in "/dev/ temp.vbp" /dev/.bak; do
    if [ -e "$leftover" ]; then
      fail "left $leftover behind"
      rm -f "$leftover"
    fi
  done
}

# run_program in FOLDER.
run_in() {  # FOLDER ARGUMENT...
  local back=$PWD
  cd "$1" || return
  run_program "${@:2}"
  cd "$back" || return
}

case_short_names() {
  # A path typed on the command line converts whatever its length; only a backup needs a name
  # with an ending to cut.
  new_folder short_names
  printf 'Type=Exe\r\nRetained=0\r\n' >"$work/original"
  printf 'Type=Exe\r\n' >"$work/converted"
  local name
  for name in ab ./ab a.b; do
    cp "$work/original" "$folder/${name#./}"
    run_in "$folder" --check "$name"
    expect_status 1
    [[ "$out" == "$name:2:Retained=0"$'\n'* ]] || fail "--check $name: $out"
    run_in "$folder" -b "$name"
    expect_status 1
    [[ "$out$err" == *"the project path is too short"* || "$out$err" == *"no backup can be made"* ]] ||
      fail "-b $name: $out $err"
    expect_same_bytes "$folder/${name#./}" "$work/original"
    run_in "$folder" "$name"
    expect_status 0
    expect_same_bytes "$folder/${name#./}" "$work/converted"
    rm "$folder/${name#./}"
  done
  expect_listing "$folder"
}

case_fifo() {
  new_folder fifo
  mkfifo "$folder/Pipe.vbp"
  for backup in "" /b; do
    run_program $backup "$folder/Pipe.vbp"
    expect_failure 75 "Path/File access error (not a regular file)"
    expect_listing "$folder" Pipe.vbp
  done
  [ -p "$folder/Pipe.vbp" ] || fail "Pipe.vbp is no longer a FIFO"
}

case_fifo_in_the_way() {
  # A FIFO under the temporary file's name is someone else's: left alone, never opened. One in
  # the backup's place is refused, not opened and waited on.
  new_folder fifo_in_the_way
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  cp "$folder/App.vbp" "$work/original"
  mkfifo "$folder/App temp.vbp" "$folder/App.bak"
  run_program /b "$folder/App.vbp"
  expect_failure 75 "$folder/App.bak: Path/File access error (not a regular file)"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  run_program "$folder/App.vbp"
  expect_success
  printf 'Type=Exe\r\n' >"$work/converted"
  expect_same_bytes "$folder/App.vbp" "$work/converted"
  expect_listing "$folder" App.vbp App.bak "App temp.vbp"
  [ -p "$folder/App.bak" ] && [ -p "$folder/App temp.vbp" ] || fail "a FIFO was replaced"
}

case_nul_and_8bit() {
  new_folder nul_and_8bit
  printf 'Type=Exe\r\nName="Caf\351"\r\nRe\000tained=1\r\nRetained=0\r\n\377\200\rDebugStartupOption=0\r\nLast' \
    >"$folder/App.vbp"
  cp "$folder/App.vbp" "$work/backup"
  printf 'Type=Exe\r\nName="Caf\351"\r\nRe\000tained=1\r\n\377\200\r\nLast\r\n' >"$work/converted"
  run_program /b "$folder/App.vbp"
  expect_success
  expect_same_bytes "$folder/App.vbp" "$work/converted"
  expect_same_bytes "$folder/App.bak" "$work/backup"
  expect_listing "$folder" App.vbp App.bak
}

case_long_line() {
  new_folder long_line
  { printf 'Retained=0\r\n'; head -c 10000000 /dev/zero | tr '\0' x; } >"$folder/App.vbp"
  { head -c 10000000 /dev/zero | tr '\0' x; printf '\r\n'; } >"$work/converted"
  run_program "$folder/App.vbp"
  expect_success
  expect_same_bytes "$folder/App.vbp" "$work/converted"
  expect_listing "$folder" App.vbp
}

case_unusual_path() {
  # Blanks, a Latin-1 byte and UTF-8 in the folder, a leading blank in the name.
  new_folder $'My Proj\351ct \303\274'
  local name=$' App Caf\351'
  printf 'Type=Exe\r\nThreadingModel=1\r\nName="x"\r\n' >"$folder/$name.vbp"
  printf 'Type=Exe\r\nName="x"\r\n' >"$work/converted"
  cp "$folder/$name.vbp" "$work/original"
  run_program /B "$folder/$name.vbp"
  expect_success
  expect_same_bytes "$folder/$name.vbp" "$work/converted"
  expect_same_bytes "$folder/$name.bak" "$work/original"
  expect_listing "$folder" "$name.vbp" "$name.bak"
}

case_read_only_project() {
  new_folder read_only_project
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  cp "$folder/App.vbp" "$work/original"
  chmod 444 "$folder/App.vbp"
  # Root may write anything, yet the program leaves a read-only project alone; so must a user.
  local users=(self)
  if [ ${#unprivileged[@]} -gt 0 ]; then
    chown -R nobody "$folder"
    users+=(unprivileged)
  fi
  for user in "${users[@]}"; do
    [ "$user" = self ] && as_user=() || as_user=("${unprivileged[@]}")
    run_program "$folder/App.vbp"
    expect_failure 75 "Path/File access error (the file is read-only)"
    expect_same_bytes "$folder/App.vbp" "$work/original"
    expect_listing "$folder" App.vbp
  done
  as_user=()
  [ "$(stat -c %a "$folder/App.vbp")" = 444 ] || fail "the project's mode changed"
}

case_read_only_folder() {
  if [ "$(id -u)" -eq 0 ]; then
    if [ ${#unprivileged[@]} -eq 0 ]; then
      echo "skipped: root ignores a read-only folder and neither setpriv nor runuser is here"
      return 77
    fi
    as_user=("${unprivileged[@]}")
  fi
  new_folder read_only_folder
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  cp "$folder/App.vbp" "$work/original"
  [ "$(id -u)" -ne 0 ] || chown -R nobody "$folder"
  chmod 555 "$folder"
  run_program "$folder/App.vbp"
  # The folder that refused a new file, and the system's reason.
  expect_failure 75 "$folder: Path/File access error (permission denied)"
  run_program /b "$folder/App.vbp"
  expect_failure 75 "$folder: Path/File access error (permission denied)"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  expect_listing "$folder" App.vbp
  as_user=()
}

case_full_disk() {
  if [ "$(id -u)" -ne 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
    echo "skipped: a small tmpfs needs root and a mount namespace; the unit tests inject out-of-space"
    return 77
  fi
  new_folder full_disk
  # In a mount namespace of its own, so that the small file system goes away with the test.
  unshare --mount --propagation private bash "$0" "$program" full_disk_in_namespace "$folder" \
    >"$work/namespace.log" 2>&1
  local result=$?
  if [ $result -eq 77 ]; then
    echo "skipped: $(cat "$work/namespace.log")"
    return 77
  fi
  [ $result -eq 0 ] || fail "$(cat "$work/namespace.log")"
}

full_disk_in_namespace() {
  folder=$1
  if ! mount -t tmpfs -o size=512k tmpfs "$folder" 2>"$work/mount.log"; then
    echo "cannot mount a tmpfs here ($(cat "$work/mount.log")); the unit tests inject out-of-space"
    return 77
  fi
  chmod 755 "$folder"
  # A 300 kB project and a filler leave too little room for the filtered copy or a backup.
  for ((i = 0; i < 6000; i++)); do printf 'Form=frmNumber%05d.frm\r\nRetained=0\r\n' $i; done \
    >"$folder/App.vbp"
  head -c 160k /dev/zero >"$folder/filler"
  cp "$folder/App.vbp" "$work/original"
  run_program "$folder/App.vbp"
  expect_failure 61 "Disk full (no space left on the device)"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  expect_listing "$folder" App.vbp filler
  # The backup is written first and fills the disk itself: the copy cut short is removed, and
  # the previous backup stays.
  printf 'Previous backup\r\n' >"$folder/App.bak"
  run_program /b "$folder/App.vbp"
  expect_failure 61 "$folder/App.bak: Disk full (no space left on the device)"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  [ "$(cat "$folder/App.bak")" = $'Previous backup\r' ] || fail "the previous backup changed"
  expect_listing "$folder" App.vbp App.bak filler
  # A keyword file rebuilt at start-up on the full disk, through a link beside the program: no
  # cut-short file is left to pass for one, and the link stays.
  head -c 400k /dev/zero >"$folder/filler2" 2>/dev/null
  mkdir "$work/bin"
  cp "$program" "$work/bin/pruneway"
  ln -s "$folder/default.prw" "$work/bin/default.prw"
  local saved_program=$program
  program="$work/bin/pruneway"
  run_program "$folder/App.vbp"
  program=$saved_program
  expect_status 1
  case "$err" in
    *"There was an error making default.prw"*"$work/bin/default.prw: Disk full (no space left on the device) (error 61)"*) ;;
    *) fail "stderr: $err" ;;
  esac
  expect_listing "$folder" App.vbp App.bak filler filler2
  [ -L "$work/bin/default.prw" ] || fail "the keyword file's link was replaced"
  rm "$folder/filler" "$folder/filler2"
  # A read-only file system, said as such.
  mount -o remount,ro "$folder" || return
  run_program "$folder/App.vbp"
  expect_failure 75 "Path/File access error (read-only file system)"
  expect_same_bytes "$folder/App.vbp" "$work/original"
}

case_symbolic_link_to_the_project() {
  # The link stays a link; its target is converted, with the new file written beside it.
  new_folder symbolic_link_to_the_project
  mkdir "$folder/real" "$folder/links"
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/real/App.vbp"
  ln -s ../real/App.vbp "$folder/links/Link.vbp"
  run_program /b "$folder/links/Link.vbp"
  expect_success
  [ -L "$folder/links/Link.vbp" ] || fail "the link was replaced by a file"
  [ "$(cat "$folder/real/App.vbp")" = $'Type=Exe\r' ] || fail "the target was not converted"
  expect_listing "$folder/real" App.vbp
  expect_listing "$folder/links" Link.vbp Link.bak
}

case_links_in_the_way() {
  # Links and folders under the temporary file's or the backup's name: nothing but the project
  # and its backup changes, and no link is written through.
  new_folder links_in_the_way
  printf 'Type=Exe\r\nRetained=0\r\n' >"$work/original"
  printf 'Type=Exe\r\n' >"$work/converted"
  printf 'my notes\n' >"$folder/notes.txt"
  [ "$(id -u)" -ne 0 ] || chown nobody "$folder/notes.txt"
  chmod 600 "$folder/notes.txt"
  local notes_before
  notes_before=$(stat -c '%U %a %s' "$folder/notes.txt")
  local way
  for way in symbolic_to_notes hard_to_project folder; do
    cp "$work/original" "$folder/App.vbp"
    case $way in
      symbolic_to_notes) ln -s notes.txt "$folder/App temp.vbp" ;;
      hard_to_project) ln "$folder/App.vbp" "$folder/App temp.vbp" ;;
      folder) mkdir "$folder/App temp.vbp" ;;
    esac
    run_program "$folder/App.vbp"
    if [ "$way" = hard_to_project ]; then
      # A new file would part the two names: the project is refused, whole.
      expect_failure 75 "Path/File access error (the file has other hard links, which a new file would part from it)"
      expect_same_bytes "$folder/App.vbp" "$work/original"
    else
      expect_success
      expect_same_bytes "$folder/App.vbp" "$work/converted"
    fi
    rm -rf "$folder/App temp.vbp"
  done
  # A backup name that links to the project is refused, whichever link it is.
  cp "$work/original" "$folder/App.vbp"
  for link in -s ""; do
    (cd "$folder" && ln $link App.vbp App.bak)
    run_program /b "$folder/App.vbp"
    expect_failure 75 "$folder/App.bak: Path/File access error (the backup file is the project itself)"
    expect_same_bytes "$folder/App.vbp" "$work/original"
    rm "$folder/App.bak"
  done
  printf 'Type=Exe\r\n' >"$folder/App.bak"
  [ "$(cat "$folder/notes.txt")" = "my notes" ] || fail "notes.txt was written"
  [ "$(stat -c '%U %a %s' "$folder/notes.txt")" = "$notes_before" ] || fail "notes.txt changed"
  expect_listing "$folder" App.vbp App.bak notes.txt
}

case_concurrent_conversions() {
  # Eight runs at once, twenty times each, on one project: every outcome is a whole conversion,
  # every backup a whole copy, and nothing else is left. A run that finds the project replaced
  # by another since it read it leaves it alone, and says so.
  new_folder concurrent_conversions
  awk 'BEGIN { for (i = 1; i <= 20000; i++) printf "Form=f%d.frm\r\nRetained=0\r\n", i }' \
    >"$work/original"
  LC_ALL=C grep -v '^Retained' "$work/original" >"$work/converted"
  cp "$work/original" "$folder/App.vbp"
  local runner
  for runner in 1 2 3 4 5 6 7 8; do
    (for _ in $(seq 20); do
      env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
        "$program" /b "$folder/App.vbp" </dev/null >"$work/run$runner" 2>&1 ||
        grep -q "changed during the conversion" "$work/run$runner" ||
        echo "a run failed" >>"$work/runs"
    done) &
  done
  wait
  [ ! -s "$work/runs" ] || fail "$(sort "$work/runs" | uniq -c)"
  expect_same_bytes "$folder/App.vbp" "$work/converted"
  cmp -s "$folder/App.bak" "$work/original" || cmp -s "$folder/App.bak" "$work/converted" ||
    fail "the backup is neither whole copy"
  expect_listing "$folder" App.vbp App.bak
}

case_low_open_file_limit() {
  # Projects converted together hold their new files open until they are flushed together; a low
  # limit on open files makes the batches smaller, it fails no project.
  new_folder low_open_file_limit
  printf 'Type=Exe\r\nRetained=0\r\nName=A\r\n' >"$work/original"
  local i
  for i in $(seq 60); do
    mkdir "$folder/P$i"
    cp "$work/original" "$folder/P$i/A.vbp"
  done
  (ulimit -n 24 && run_program /b "$folder" && [ "$status" -eq 0 ]) ||
    fail "the run with at most 24 open files failed: $(grep -c failed "$work/stdout") projects"
  for i in $(seq 60); do
    printf 'Type=Exe\r\nName=A\r\n' | cmp -s - "$folder/P$i/A.vbp" || fail "P$i/A.vbp not converted"
    expect_same_bytes "$folder/P$i/A.bak" "$work/original"
  done
}

case_unattended_start() {
  # Without a terminal, start-up never replaces a keyword file that is there, and a project left
  # unconverted by a rebuild is a failure; settings that cannot be read are told, never waited on.
  new_folder unattended_start
  mkdir "$folder/bin"
  cp "$program" "$folder/bin/pruneway"
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  cp "$folder/App.vbp" "$work/original"
  local saved_program=$program
  program="$folder/bin/pruneway"

  mkdir "$folder/bin/default.prw"  # there, but no file that can be read
  run_program "$folder/App.vbp"
  expect_status 1
  [ -d "$folder/bin/default.prw" ] || fail "the unreadable keyword file was replaced"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  rmdir "$folder/bin/default.prw"

  run_program "$folder/App.vbp"  # missing: rebuilt, and the project is not converted
  expect_status 1
  [[ "$err" == *"not converted"* ]] || fail "stderr: $err"
  [[ "$err" != *Usage* ]] || fail "the usage line was printed: $err"
  expect_same_bytes "$folder/App.vbp" "$work/original"
  [ -f "$folder/bin/default.prw" ] || fail "the keyword file was not rebuilt"

  mkdir -p "$work/fifo_config/PRW"
  mkfifo "$work/fifo_config/PRW/settings.ini"
  timeout 20 env -u DISPLAY XDG_CONFIG_HOME="$work/fifo_config" "$program" "$folder/App.vbp" \
    </dev/null >/dev/null 2>"$work/stderr"
  status=$?
  expect_status 0
  [[ "$(cat "$work/stderr")" == *"fifo_config/PRW/settings.ini"* ]] ||
    fail "the settings pipe was not named: $(cat "$work/stderr")"

  printf '[Program]\r\nVB=novb\r\n' >"$work/config/PRW/settings.ini"  # CR LF ends read too
  cp "$work/original" "$folder/App.vbp"
  run_program "$folder/App.vbp"
  expect_success
  [ -z "$err" ] || fail "stderr: $err"
  printf '[Program]\nVB=novb\n' >"$work/config/PRW/settings.ini"
  program=$saved_program
}

case_first_start_in_a_terminal() {
  # The Visual Basic path belongs to the window: a run without one neither asks for it nor
  # records an answer.
  new_folder first_start_in_a_terminal
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  local config=$work/fresh_config arguments
  for arguments in "$folder/App.vbp" "-b $folder/App.vbp" "--check $folder/App.vbp" ""; do
    # shellcheck disable=SC2086  # the words of the row
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" "$program" $arguments \
      </dev/null >"$work/stdout" 2>"$work/stderr"
    err=$(cat "$work/stderr")
    [[ "$err$(cat "$work/stdout")" != *"Visual Basic"* ]] || fail "'$arguments' asked: $err"
    [ ! -e "$config" ] || fail "'$arguments' wrote $(find "$config")"
  done
}

case_no_home_folder() {
  # A user the system does not know, with no HOME: settings are neither read nor written.
  [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || {
    echo "skipped: a user without a home folder needs root and setpriv"
    return 77
  }
  new_folder no_home_folder
  printf 'Type=Exe\r\nRetained=0\r\n' >"$folder/App.vbp"
  chmod 777 "$folder"
  chmod 666 "$folder/App.vbp"
  (cd "$folder" && timeout 20 setpriv --reuid=54321 --regid=54321 --clear-groups \
    env -i "$program" "$folder/App.vbp" </dev/null >"$work/stdout" 2>"$work/stderr")
  status=$?
  err=$(cat "$work/stderr")
  expect_status 0
  [[ "$err" == *"no home folder"* ]] || fail "stderr: $err"
  [ ! -e /.config/PRW ] || fail "settings were written to /.config"
  expect_listing "$folder" App.vbp
}

# Inside the mount namespace of the full-disk case: report problems and end.
if [ "${cases[0]:-}" = full_disk_in_namespace ]; then
  full_disk_in_namespace "${cases[1]}"
  result=$?
  [ $result -ne 77 ] || exit 77
  for problem in "${problems[@]}"; do echo "$problem"; done
  [ ${#problems[@]} -eq 0 ]
  exit
fi

[ -f "$keyword_file_dir/default.prw" ] || { echo "no default.prw beside $program"; exit 1; }
run_cases "${cases[@]}"
