#!/usr/bin/env bash
# Runs of many projects on the real Linux program in console mode. Each case builds a tree in a
# folder of its own and checksums every file in it before and after: only the projects and
# backups the case names may change, and nothing may be left behind.
#
#   bulk_conversion.sh PROGRAM [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
shift
cases=("$@")

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work bulk

readonly run_timeout=60

# Whether the program is built with a sanitizer, whose runtime needs more memory and descriptors
# than the limits some cases set.
sanitized() {
  grep -qa __asan_init "$program"
}

# Every file and link below the tree, with its bytes' checksum or the link's target and its
# modification time.
snapshot() {
  (cd "$tree" && find . \( -type f -o -type l \) -printf '%p %y %l %T@ ' -exec sh -c \
    '[ -L "$1" ] && echo link || sha256sum <"$1" | cut -c1-16' _ {} \; | LC_ALL=C sort)
}

new_tree() {
  tree=$work/$1
  mkdir -p "$tree"
}

start() { snapshot >"$work/before"; }

# Compares the tree with its snapshot: the names given (relative, ./-led) may have changed or
# appeared; everything else must be as it was, and nothing else may have appeared.
expect_only_changed() {
  snapshot >"$work/after"
  local allowed
  allowed=$(printf '%s\n' "$@")
  local differences
  differences=$(diff "$work/before" "$work/after" | sed -n 's/^[<>] \([^ ]*\) .*/\1/p' |
    LC_ALL=C sort -u | grep -vxF -- "$allowed")
  [ -z "$differences" ] || fail "changed besides ${*:-nothing}: ${differences//$'\n'/, }"
}

case_lost_update() {
  # A project saved by another program while the run writes a large one is left as saved.
  new_tree lost_update
  printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/A.vbp"
  awk 'BEGIN { for (i = 0; i < 3000000; i++) printf "Form=f%d.frm\r\nRetained=0\r\n", i }' \
    >"$tree/B.vbp"
  start
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$program" "$tree/A.vbp" "$tree/B.vbp" </dev/null >"$work/stdout" 2>&1 &
  local pid=$!
  until ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'B\.vbp$'; do
    kill -0 $pid 2>/dev/null || break
    sleep 0.01
  done
  printf 'Type=Exe\r\nRetained=0\r\nForm=NewForm.frm\r\n' >"$tree/A.new"
  mv "$tree/A.new" "$tree/A.vbp"
  wait $pid
  status=$?
  out=$(tr -d '\r' <"$work/stdout")
  expect_status 1
  expect_bytes "$tree/A.vbp" 'Type=Exe\r\nRetained=0\r\nForm=NewForm.frm\r\n'
  [[ "$out" == *"A.vbp: failed: "*"changed during the conversion"* ]] || fail "stdout: $out"
  expect_out "$tree/B.vbp: converted, 3000000 lines removed"
  expect_only_changed ./A.vbp ./B.vbp
}

case_backups_that_collide() {
  new_tree backups_that_collide
  mkdir "$tree/Work"
  printf 'Type=Exe\r\nRetained=1\r\n' >"$tree/App.vbp"
  printf 'Type=Exe\r\nRetained=2\r\n' >"$tree/App.VBP"
  printf 'Type=Exe\r\nRetained=3\r\n' >"$tree/Work.vbp"
  printf 'Type=Exe\r\nRetained=4\r\n' >"$tree/Work/App"
  start
  run_program -b "$tree/App.vbp" "$tree/App.VBP" "$tree/Work.vbp" "$tree/Work/App"
  expect_status 1
  expect_out "$tree/App.vbp: converted, 1 line removed"
  [[ "$out" == *"App.VBP: failed: "*"also the backup of $tree/App.vbp"* ]] || fail "stdout: $out"
  expect_out "$tree/Work.vbp: converted, 1 line removed"
  [[ "$out" == *"Work/App: failed: "*"no backup can be made beside it"* ]] || fail "stdout: $out"
  expect_bytes "$tree/App.bak" 'Type=Exe\r\nRetained=1\r\n'
  expect_bytes "$tree/Work.bak" 'Type=Exe\r\nRetained=3\r\n'
  expect_only_changed ./App.vbp ./App.bak ./Work.vbp ./Work.bak
}

case_link_at_the_backup() {
  # The link is replaced by the backup, whether it points at a file or at nothing.
  new_tree link_at_the_backup
  mkdir "$tree/P" "$tree/Outside"
  printf 'victim\n' >"$tree/Outside/victim.txt"
  printf 'Type=Exe\r\nRetained=1\r\n' >"$tree/P/App.vbp"
  printf 'Type=Exe\r\nRetained=2\r\n' >"$tree/P/Lost.vbp"
  ln -s ../Outside/victim.txt "$tree/P/App.bak"
  ln -s ../Outside/none.txt "$tree/P/Lost.bak"
  start
  run_program -b "$tree/P/App.vbp" "$tree/P/Lost.vbp"
  expect_status 0
  [ ! -L "$tree/P/App.bak" ] && [ ! -L "$tree/P/Lost.bak" ] || fail "a link is still there"
  expect_bytes "$tree/P/App.bak" 'Type=Exe\r\nRetained=1\r\n'
  expect_bytes "$tree/P/Lost.bak" 'Type=Exe\r\nRetained=2\r\n'
  expect_only_changed ./P/App.vbp ./P/App.bak ./P/Lost.vbp ./P/Lost.bak
}

case_backup_is_a_copy() {
  # LF, a lone CR, a UTF-8 mark and no final line end: the backup is the bytes as they were.
  new_tree backup_is_a_copy
  local original='\357\273\277Type=Exe\nRetained=0\rName=A\r\nLast'
  printf "$original" >"$tree/App.vbp"
  start
  run_program /b "$tree/App.vbp"
  expect_status 0
  expect_bytes "$tree/App.bak" "$original"
  expect_bytes "$tree/App.vbp" '\357\273\277Type=Exe\r\nName=A\r\nLast\r\n'
  expect_only_changed ./App.vbp ./App.bak
}

case_second_backup_run() {
  # Run again, the converted project is unchanged: neither it nor the original's backup is
  # written. A clean project gets the backup it lacks.
  new_tree second_backup_run
  printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/App.vbp"
  printf 'Type=Exe\r\n' >"$tree/Clean.vbp"
  run_program /b "$tree/App.vbp"
  expect_status 0
  touch -d '2001-01-01' "$tree/App.vbp" "$tree/App.bak" "$tree/Clean.vbp"
  start
  run_program /b "$tree/App.vbp" "$tree/Clean.vbp"
  expect_status 0
  expect_out "$tree/App.vbp: unchanged"
  expect_out "$tree/Clean.vbp: unchanged"
  expect_bytes "$tree/App.bak" 'Type=Exe\r\nRetained=0\r\n'
  expect_bytes "$tree/Clean.bak" 'Type=Exe\r\n'
  expect_only_changed ./Clean.bak
}

case_clean_projects() {
  # Nothing to remove: a CR LF project is not written; one with other line ends is, and says so.
  new_tree clean_projects
  printf 'Type=Exe\r\nName=A\r\n' >"$tree/Clean.vbp"
  printf 'Type=Exe\nName=A\n' >"$tree/Unix.vbp"
  touch -d '2001-01-01' "$tree/Clean.vbp" "$tree/Unix.vbp"
  start
  run_program "$tree/Clean.vbp" "$tree/Unix.vbp"
  expect_status 0
  expect_out "$tree/Clean.vbp: unchanged"
  expect_out "$tree/Unix.vbp: converted, line ends made CR LF"
  expect_out "2 projects: 1 converted, 1 unchanged, 0 failed"
  expect_bytes "$tree/Unix.vbp" 'Type=Exe\r\nName=A\r\n'
  expect_only_changed ./Unix.vbp
  # Alone, a clean project gets its line alone, and keeps its time.
  start
  run_program "$tree/Clean.vbp"
  expect_status 0
  [ "$out" = "$tree/Clean.vbp: unchanged" ] || fail "stdout: $out"
  expect_only_changed
}

case_hard_linked_project() {
  new_tree hard_linked_project
  printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/App.vbp"
  ln "$tree/App.vbp" "$tree/Other.vbp"
  start
  run_program "$tree/App.vbp"
  expect_status 1
  [ "$err" = "$tree/App.vbp: failed: Path/File access error (the file has other hard links, which a new file would part from it) (error 75)" ] ||
    fail "stderr: $err"
  expect_only_changed
}

case_out_of_memory() {
  # A keyword file too large for the memory left fails each project that needs it; the run
  # goes on to the end.
  if sanitized; then
    echo "skipped: a sanitized program cannot start under a small address-space limit"
    return 77
  fi
  new_tree out_of_memory
  mkdir "$tree/bin"
  cp "$program" "$tree/bin/pruneway"
  { printf 'Retained'; head -c 300000000 /dev/zero | tr '\0' x; } >"$tree/bin/default.prw"
  printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/A.vbp"
  printf '' >"$tree/Empty.vbp"
  start
  local saved_program=$program
  program=$tree/bin/pruneway
  (ulimit -v 262144 && run_program "$tree/A.vbp" "$tree/Empty.vbp" && echo "$status" >"$work/status")
  program=$saved_program
  status=$(cat "$work/status")
  out=$(tr -d '\r' <"$work/stdout")
  err=$(cat "$work/stderr")
  expect_status 1
  [[ "$out" == *"A.vbp: failed: "*"Out of memory"* ]] || fail "stdout: $out"
  expect_out "$tree/Empty.vbp: unchanged"
  [[ "$err" != *Usage* ]] || fail "stderr: $err"
  expect_only_changed
}

case_few_open_files() {
  # Each project converts alone under the limit, so all convert in one call under it.
  if sanitized; then
    echo "skipped: a sanitizer checks memory through descriptors of its own, which the limit denies"
    return 77
  fi
  new_tree few_open_files
  local i
  for i in 1 2 3; do printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/P$i.vbp"; done
  for i in $(seq 40); do printf 'Type=Exe\r\nRetained=0\r\n' >"$tree/Q$i.vbp"; done
  start
  (ulimit -n 6 && run_program "$tree/P1.vbp" "$tree/P2.vbp" "$tree/P3.vbp" &&
    echo "$status" >"$work/status")
  status=$(cat "$work/status")
  out=$(tr -d '\r' <"$work/stdout")
  err=$(cat "$work/stderr")
  expect_status 0
  expect_out "3 projects: 3 converted, 0 unchanged, 0 failed"
  # Thirty descriptors inherited from the caller.
  local descriptors=()
  for i in $(seq 10 39); do descriptors+=("$i</dev/null"); done
  (ulimit -n 64 && eval "run_program -b $tree/Q*.vbp ${descriptors[*]}" &&
    echo "$status" >"$work/status")
  status=$(cat "$work/status")
  out=$(tr -d '\r' <"$work/stdout")
  err=$(cat "$work/stderr")
  expect_status 0
  expect_out "40 projects: 40 converted, 0 unchanged, 0 failed"
  local changed=(./P1.vbp ./P2.vbp ./P3.vbp)
  for i in $(seq 40); do changed+=("./Q$i.vbp" "./Q$i.bak"); done
  expect_only_changed "${changed[@]}"
}

run_cases "${cases[@]}"
