# Sourced by the command-line test scripts: a case records what it found wrong with `fail`, and
# `report_case` tells how it ended; `end_cases` ends the script. A script with a table of cases
# runs them with `run_table`.
problems=()
passed=0
failed=0

fail() { problems+=("$*"); }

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

# Fails when a case failed; a run in which no case passed was skipped.
end_cases() {
  [ $failed -eq 0 ] || exit 1
  [ $passed -gt 0 ] || exit 77
  exit 0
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
