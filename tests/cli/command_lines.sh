#!/usr/bin/env bash
# Command lines of the real Linux program, one table row each: exit status, stdout and the bytes
# of every file of a small tree of projects and a group afterwards.
#
#   command_lines.sh PROGRAM VERSION [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
version=$2
shift 2
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
readonly keywords='^(Retained|MaxNumberOfThreads|ThreadsPerObject|DebugStartup|ThreadingModel)'

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work command-lines

# name | arguments | environment | status | projects converted | backups made
# Arguments are split at blanks; the program runs in a copy of the fixtures, in console mode
# unless the environment names a display.
readonly table=(
  "one_path           | App.vbp                                 |                | 0 | App.vbp |"
  "one_clean          | Clean.vbp                               |                | 0 | |"
  "one_missing        | Missing.vbp                             |                | 1 | |"
  "several            | App.vbp Clean.vbp Shared/Ledger.vbp     |                | 0 | App.vbp Shared/Ledger.vbp |"
  "backup_several     | /b App.vbp Shop/Client/Client.vbp       |                | 0 | App.vbp Shop/Client/Client.vbp | App.bak Shop/Client/Client.bak"
  "backup_last        | App.vbp -b                              |                | 0 | App.vbp | App.bak"
  "group              | Shop/Shop.vbg                           |                | 0 | Shop/Client/Client.vbp Shared/Ledger.vbp |"
  "folder             | .                                       |                | 0 | App.vbp Shared/Ledger.vbp Shop/Client/Client.vbp |"
  "group_missing      | --backup Shop/Broken.vbg                |                | 1 | Shop/Client/Client.vbp | Shop/Client/Client.bak"
  "check_clean        | --check Clean.vbp                       |                | 0 | |"
  "check_dirty        | Clean.vbp --check Shop/Shop.vbg         |                | 1 | |"
  "help               | --help                                  |                | 0 | |"
  "version            | --version                               |                | 0 | |"
  "unknown_option     | --frobnicate App.vbp                    |                | 2 | |"
  "gtk_class          | --class=Pruneway App.vbp                | DISPLAY=:65000 | 0 | App.vbp |"
  "gtk_display        | --display=:65000 --name=pruneway App.vbp |               | 0 | App.vbp |"
  "check_full_disk    | --check Clean.vbp                       | OUTPUT=full    | 1 | |"
  "check_closed_out   | --check Clean.vbp                       | OUTPUT=closed  | 1 | |"
  "report_full_disk   | App.vbp Clean.vbp                       | OUTPUT=full    | 1 | App.vbp |"
  "report_closed_out  | App.vbp                                 | OUTPUT=closed  | 1 | App.vbp |"
  "help_full_disk     | --help                                  | OUTPUT=full    | 1 | |"
)

# The stdout of each row; one that ends in "*" is the beginning of stdout.
declare -A expected_out=(
  [one_path]="App.vbp: converted, 2 lines removed"
  [one_clean]="Clean.vbp: unchanged"
  [one_missing]=""
  [several]="App.vbp: converted, 2 lines removed
Clean.vbp: unchanged
Shared/Ledger.vbp: converted, 1 line removed
3 projects: 2 converted, 1 unchanged, 0 failed"
  [backup_several]="App.vbp: converted, 2 lines removed
Shop/Client/Client.vbp: converted, 3 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed"
  [backup_last]="App.vbp: converted, 2 lines removed"
  [group]="Shop/Client/Client.vbp: converted, 3 lines removed
Shop/../Shared/Ledger.vbp: converted, 1 line removed
2 projects: 2 converted, 0 unchanged, 0 failed"
  [folder]="./App.vbp: converted, 2 lines removed
./Clean.vbp: unchanged
./Shared/Ledger.vbp: converted, 1 line removed
./Shop/Client/Client.vbp: converted, 3 lines removed
4 projects: 3 converted, 1 unchanged, 0 failed"
  [group_missing]="Shop/Client/Client.vbp: converted, 3 lines removed
Shop/Reports/Reports.vbp: failed: File not found (Reports\\\\Reports.vbp in Shop/Broken.vbg: no such file in any letter case) (error 53)
2 projects: 1 converted, 0 unchanged, 1 failed"
  [check_clean]="Checked 1 project: 0 with lines to remove (0 lines), 1 clean (no line to remove), 0 failed"
  [check_dirty]="Shop/Client/Client.vbp:5:Retained=0
Shop/Client/Client.vbp:6:DebugStartupOption=0
Shop/Client/Client.vbp:7:ThreadingModel=1
Shop/../Shared/Ledger.vbp:5:MaxNumberOfThreads=1
Checked 3 projects: 2 with lines to remove (4 lines), 1 clean (no line to remove), 0 failed"
  [help]="Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...
*"
  [version]="pruneway $version"
  [unknown_option]=""
  [gtk_class]="App.vbp: converted, 2 lines removed"
  [gtk_display]="App.vbp: converted, 2 lines removed"
  [check_full_disk]=""
  [check_closed_out]=""
  [report_full_disk]=""
  [report_closed_out]=""
  [help_full_disk]=""
)

declare -A expected_err=(
  [one_missing]="Missing.vbp: failed: File not found (error 53)"
  [unknown_option]="pruneway: unknown option '--frobnicate'
Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...
Try 'pruneway --help' for more information."
  [gtk_class]="pruneway: console mode: the display cannot be opened"
  [gtk_display]="pruneway: console mode: the display cannot be opened"
  [check_full_disk]="pruneway: the output could not be written: No space left on device"
  [check_closed_out]="pruneway: the output could not be written: Bad file descriptor"
  [report_full_disk]="pruneway: the output could not be written: No space left on device"
  [report_closed_out]="pruneway: the output could not be written: Bad file descriptor"
  [help_full_disk]="pruneway: the output could not be written: No space left on device"
)

run_case() {  # ROW
  local name arguments environment status converted backups
  IFS='|' read -r name arguments environment status converted backups <<<"$1"
  read -r name <<<"$name"
  read -r status <<<"$status"

  if [[ $name == gtk_* && ! -f $(dirname "$program")/pruneway-gtk.so ]]; then
    echo "skipped: the program was built without its GTK module"
    return 77
  fi

  local tree=$work/$name
  cp -r "$fixtures" "$tree"
  local -a args env_args
  read -r -a args <<<"$arguments"
  read -r -a env_args <<<"$environment"
  # OUTPUT=full or OUTPUT=closed: stdout on a full disk, or closed.
  local output=$work/$name.out
  if [[ ${env_args[0]:-} == OUTPUT=* ]]; then
    [ "${env_args[0]}" = OUTPUT=full ] && output=/dev/full || output=closed
    env_args=()
    : >"$work/$name.out"
  fi
  (cd "$tree" && if [ "$output" = closed ]; then exec >&-; else exec >"$output"; fi &&
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
      GSETTINGS_BACKEND=memory "${env_args[@]}" "$program" "${args[@]}" </dev/null \
      2>"$work/$name.err")
  local got=$?
  local out err
  out=$(cat "$work/$name.out")
  err=$(cat "$work/$name.err")

  [ "$got" -eq "$status" ] || fail "exit status $got instead of $status (stderr: $err)"
  local expected=${expected_out[$name]}
  if [[ $expected == *'*' ]]; then  # the beginning of stdout only
    expected=${expected%'*'}
    out=${out:0:${#expected}}
  fi
  [ "$out" = "$expected" ] || fail "stdout:"$'\n'"$out"$'\n'"instead of:"$'\n'"$expected"
  [ "$err" = "${expected_err[$name]:-}" ] || fail "stderr: '$err'"

  # Every project converted or untouched as the row says, the backups of the originals, and
  # nothing else written.
  local file
  for file in $(cd "$fixtures" && find . -name '*.vbp' | sed 's|^\./||'); do
    if [[ " $converted " == *" $file "* ]]; then
      LC_ALL=C grep -a -v -E "$keywords" "$fixtures/$file" >"$work/expected"
    else
      cp "$fixtures/$file" "$work/expected"
    fi
    cmp -s "$tree/$file" "$work/expected" || fail "$file: $(od -c "$tree/$file" | head -3)"
  done
  for file in $backups; do
    cmp -s "$tree/$file" "$fixtures/${file%.bak}.vbp" || fail "$file is not the original"
  done
  local listing expected_listing
  listing=$(cd "$tree" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  expected_listing=$( (cd "$fixtures" && find . -type f | sed 's|^\./||'; printf '%s\n' $backups) |
    sed '/^$/d' | LC_ALL=C sort)
  [ "$listing" = "$expected_listing" ] || fail "files: [${listing//$'\n'/, }]"
}

[ -f "$(dirname "$program")/default.prw" ] || { echo "no default.prw beside $program"; exit 1; }
run_table "$@"
