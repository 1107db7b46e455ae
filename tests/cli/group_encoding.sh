#!/usr/bin/env bash
# Groups written by Visual Basic in a Windows code page, read by the real Linux program: one table
# row each, with its exit status, its report and the bytes of every project afterwards.
#
#   group_encoding.sh PROGRAM [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
shift
readonly dirty=$'Type=Exe\r\nRetained=0\r\nName="A"\r\nThreadingModel=1\r\n'
readonly clean=$'Type=Exe\r\nName="A"\r\n'

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work group-encoding

# The projects, in UTF-8 names as a checkout on Linux has them, and groups naming them in the
# bytes each code page gives those names.
make_tree() {
  local tree=$1 project
  for project in Café/Café.vbp Проекты/App.vbp 表/App.vbp Plain.vbp; do
    mkdir -p "$tree/$(dirname "$project")"
    printf '%s' "$dirty" >"$tree/$project"
  done
  printf 'VBGROUP 5.0\r\nStartupProject=Caf\xe9\\Caf\xe9.vbp\r\nProject=Plain.vbp\r\n' >"$tree/West.vbg"
  printf 'VBGROUP 5.0\r\nProject=\xcf\xf0\xee\xe5\xea\xf2\xfb\\App.vbp\r\nProject=Plain.vbp\r\n' \
    >"$tree/Russian.vbg"
  # In Shift-JIS the second byte of 表 is a backslash.
  printf 'VBGROUP 5.0\r\nProject=\x95\x5c\\App.vbp\r\nProject=Plain.vbp\r\n' >"$tree/Japanese.vbg"
  printf 'VBGROUP 5.0\r\nProject=Café\\Café.vbp\r\nProject=Проекты\\App.vbp\r\n' >"$tree/Utf8.vbg"
}

# name | arguments | status | projects converted
readonly table=(
  "western_by_default  | West.vbg                             | 0 | Café/Café.vbp Plain.vbp"
  "cyrillic_named      | --group-encoding cp1251 Russian.vbg  | 0 | Проекты/App.vbp Plain.vbp"
  "cyrillic_unnamed    | Russian.vbg                          | 1 | Plain.vbp"
  "double_byte         | --group-encoding=CP932 Japanese.vbg  | 0 | 表/App.vbp Plain.vbp"
  "utf8_as_it_is       | --group-encoding cp1251 Utf8.vbg     | 0 | Café/Café.vbp Проекты/App.vbp"
  "unknown_name        | --group-encoding latin1 West.vbg     | 2 |"
  "unreadable_page     | --group-encoding cp99999 West.vbg    | 2 |"
  "name_missing        | West.vbg --group-encoding            | 2 |"
)

declare -A expected_out=(
  [western_by_default]="Café/Café.vbp: converted, 2 lines removed
Plain.vbp: converted, 2 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed"
  [cyrillic_named]="Проекты/App.vbp: converted, 2 lines removed
Plain.vbp: converted, 2 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed"
  [cyrillic_unnamed]="Ïðîåêòû/App.vbp: failed: File not found (Ïðîåêòû\\\\App.vbp in Russian.vbg: no such file in any letter case) (error 53)
Plain.vbp: converted, 2 lines removed
2 projects: 1 converted, 0 unchanged, 1 failed"
  [double_byte]="表/App.vbp: converted, 2 lines removed
Plain.vbp: converted, 2 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed"
  [utf8_as_it_is]="Café/Café.vbp: converted, 2 lines removed
Проекты/App.vbp: converted, 2 lines removed
2 projects: 2 converted, 0 unchanged, 0 failed"
)

# The first line of stderr of a usage error.
declare -A expected_err=(
  [unknown_name]="pruneway: unknown group encoding 'latin1'"
  [unreadable_page]="pruneway: unknown group encoding 'cp99999'"
  [name_missing]="pruneway: --group-encoding needs an encoding name"
)

run_case() {  # ROW
  local name arguments status converted
  IFS='|' read -r name arguments status converted <<<"$1"
  read -r name <<<"$name"
  read -r status <<<"$status"

  local tree=$work/$name
  make_tree "$tree"
  local -a args
  read -r -a args <<<"$arguments"
  (cd "$tree" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$program" "${args[@]}" </dev/null >"$work/$name.out" 2>"$work/$name.err")
  local got=$?
  local out err
  out=$(cat "$work/$name.out")
  err=$(head -1 "$work/$name.err")

  [ "$got" -eq "$status" ] || fail "exit status $got instead of $status (stderr: $err)"
  [ "$out" = "${expected_out[$name]:-}" ] ||
    fail "stdout:"$'\n'"$out"$'\n'"instead of:"$'\n'"${expected_out[$name]:-}"
  iconv -f UTF-8 -t UTF-8 "$work/$name.out" >/dev/null 2>&1 || fail "stdout is not UTF-8"
  [ "$err" = "${expected_err[$name]:-}" ] || fail "stderr: '$err'"

  local project
  for project in Café/Café.vbp Проекты/App.vbp 表/App.vbp Plain.vbp; do
    local expected=$dirty
    if [[ " $converted " == *" $project "* ]]; then expected=$clean; fi
    cmp -s "$tree/$project" <(printf '%s' "$expected") ||
      fail "$project: $(od -c "$tree/$project" | head -3)"
  done
  [ -z "$(cd "$tree" && find . -name '*.bak' -o -name '* temp.vbp')" ] || fail "files left behind"
}

[ -f "$(dirname "$program")/default.prw" ] || { echo "no default.prw beside $program"; exit 1; }
run_table "$@"
