# shellcheck shell=bash disable=SC2034,SC2154  # sets and reads the sourcing script's variables
# Sourced by the command-line test scripts: a case records what it found wrong with `fail`, and
# `report_case` tells how it ended; `end_cases` ends the script. A script with a table of cases
# runs them with `run_table`.
problems=()
passed=0
failed=0

fail() { problems+=("$*"); }

# The script's work folder, $work, removed when the script ends, with settings under which the
# program never asks for Visual Basic.
make_work() {  # NAME
  work=$(mktemp -d "${TMPDIR:-/tmp}/pruneway-$1.XXXXXX")
  trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work/config/PRW"
  printf '[Program]\nVB=novb\n' >"$work/config/PRW/settings.ini"
}

report_case() {  # NAME STATUS: 77 skips the case
  if [ "$2" -eq 77 ]; then
    echo "SKIP $1"
  elif [ ${#problems[@]} -eq 0 ] && [ "$2" -eq 0 ]; then
    echo "PASS $1"
    passed=$((passed + 1))
  else
    echo "FAIL $1"
    for problem in "${problems[@]}"; do echo "     $problem"; done
    failed=$((failed + 1))
  fi
}

# Runs the program on the arguments in console mode with its settings under $work/config, stdin
# from `input` (nothing when unset) and as `as_user` when that is set; sets status, out (stdout
# without CRs) and err, and leaves stdout in $work/stdout. A run that takes more than
# `run_timeout` seconds (20 when unset) hung.
run_program() {
  timeout "${run_timeout:-20}" "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY \
    XDG_CONFIG_HOME="$work/config" "$program" "$@" <"${input:-/dev/null}" >"$work/stdout" \
    2>"$work/stderr"
  status=$?
  out=$(tr -d '\r' <"$work/stdout")
  err=$(cat "$work/stderr")
  [ $status -ne 124 ] || fail "the program hung on: $*"
}

expect_status() {
  [ "$status" -eq "$1" ] || fail "exit status $status instead of $1 (stderr: $err)"
}

expect_out() {  # LINE: a line stdout must hold
  grep -qxF -- "$1" <<<"$out" || fail "stdout lacks '$1': $out"
}

expect_bytes() {  # FILE BYTES (printf format): all the file must hold
  # shellcheck disable=SC2059
  printf "$2" | cmp -s - "$1" || fail "$1 holds $(od -c "$1" | head -3 | tr -s ' \n' ' ')"
}

# Fails when a case failed; a run in which no case passed was skipped.
end_cases() {
  [ $failed -eq 0 ] || exit 1
  [ $passed -gt 0 ] || exit 77
  exit 0
}

# Runs each `case_NAME` function the arguments name (every one the script has when there are
# none), each after the script's `before_case` if it has one, then ends the script.
run_cases() {
  local names=("$@") name
  [ ${#names[@]} -gt 0 ] || mapfile -t names < <(declare -F | sed -n 's/^declare -f case_//p')
  for name in "${names[@]}"; do
    problems=()
    if declare -F before_case >/dev/null; then before_case; fi
    "case_$name"
    report_case "$name" $?
  done
  end_cases
}

# Runs `run_case ROW` for each row of the script's `table` whose name, its first field, is among
# the arguments (every row when there are none), then ends the script.
run_table() {
  local row name
  for row in "${table[@]}"; do
    read -r name <<<"${row%%|*}"
    if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
    problems=()
    run_case "$row"
    report_case "$name" $?
  done
  end_cases
}
