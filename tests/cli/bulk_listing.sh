#!/usr/bin/env bash
# Groups, folders and links on the real Linux program, one table row each: what a run converts,
# what it leaves out and says so, and how its report and --check listing show names. Every file
# and link of the row's tree is checksummed before and after: a change to anything the row does
# not convert fails it.
#
#   bulk_listing.sh PROGRAM [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
shift
readonly keywords='^(Retained|MaxNumberOfThreads|ThreadsPerObject|DebugStartup|ThreadingModel)'

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work bulk-listing

# Tree builders, run in the row's folder.
project() {  # PATH [TEXT]: a project with one line to remove
  mkdir -p "$(dirname "$1")"
  printf '%s' "${2:-$'Type=Exe\r\nRetained=0\r\nName="A"\r\n'}" >"$1"
}
text() {  # PATH: a file of the user's that a conversion would change
  mkdir -p "$(dirname "$1")"
  printf 'Retained for later\r\nThe rest\r\n' >"$1"
}
group() {  # PATH LINE...
  mkdir -p "$(dirname "$1")"
  { printf 'VBGROUP 5.0\r\n'; printf '%s\r\n' "${@:2}"; } >"$1"
}
link() {  # TARGET PATH
  mkdir -p "$(dirname "$2")"
  ln -s "$1" "$2"
}

# The tree of each row, built in the row's folder.
tree_group_names_non_projects() {
  project G/sub/App.vbp
  text Outside/notes.txt
  link ../../Outside/notes.txt G/sub/Linked.vbp
  group G/sub/G.vbg 'Project=..\..\Outside\notes.txt' 'Project=Linked.vbp' 'Project=App.vbp'
}
tree_group_names_group() {
  project A.vbp
  project B.vbp
  group Outer.vbg 'Project=Inner.vbg' 'StartupProject=A.vbp'
  group Inner.vbg 'Project=B.vbp'
}
tree_folder_links() {
  project Download/Real.vbp
  text Home/notes.txt
  project Home/Lib.vbp
  link ../Home/notes.txt Download/Extra.vbp
  link ../Home/Lib.vbp Download/Alias.vbp
  link Nowhere.vbp Download/Dangling.vbp
  link ../Home Download/Linked
}
tree_folder_temp_names() {
  project 'P/App.vbp'
  project 'P/App temp.vbp'
  project 'P/App temp 2.vbp'
}
tree_check_left_out() {
  project 'P/App temp.vbp'
  project P/A.vbp
  ln P/A.vbp P/B.vbp
  project Q/C.vbp
  link ../Q P/Linked
  text Q/notes.txt
  link ../Q/notes.txt P/Notes.vbp
}
tree_check_escapes() {
  project $'Clean.vbp:9:Retained=forged\nEvil.vbp' $'Type=Exe\r\nRetained=\e[31mred\tx\\y\r\n'
  project $'Caf\xe9.vbp'
  project $'\xe2\x82\xac \xc2\x9b.vbp'
}
tree_report_escapes() {
  project $'Tab\there.vbp'
  project $'Caf\xe9.vbp'
}
tree_group_out_of_memory() {
  printf 'VBGROUP 5.0 ' >Big.vbg
  truncate -s 256M Big.vbg  # one line of 256 MB
  project A.vbp
}
tree_check_out_of_memory() { tree_group_out_of_memory; }
tree_group_case_blind() {
  project G/Lib/Lib.vbp
  group G/G.vbg 'StartupProject=lib\LIB.VBP'
}
tree_group_case_ambiguous() {
  project G/App.vbp
  project G/app.vbp
  group G/G.vbg 'Project=APP.VBP'
}
tree_group_unicode_case_blind() {
  project 'G/Café/Été.vbp'
  group G/G.vbg 'Project=CAFÉ\été.VBP'
}
tree_folder_one_project() { project F/A.vbp; }
tree_group_missing_member() { group G/G.vbg 'Project=Gone\Gone.vbp'; }
tree_check_group_as_windows_finds() {
  tree_group_case_blind
  project G/App.vbp
  project G/app.vbp
  group G/G.vbg 'StartupProject=lib\LIB.VBP' 'Project=APP.VBP' 'Project=Gone\Gone.vbp'
}
tree_check_line_ends() {
  project Crlf.vbp $'Type=Exe\r\nName="A"\r\n'
  project Lf.vbp $'Type=Exe\nName="A"\n'
}

# What a row's run may not take: the limit is set in the shell that starts the program.
declare -A limits=(
  [group_out_of_memory]='ulimit -v 196608'
  [check_out_of_memory]='ulimit -v 196608'
)

# name | arguments | status | projects converted | backups made
# Arguments are split at blanks; the program runs in the row's tree, in console mode.
readonly table=(
  "group_names_non_projects     | -b G/sub/G.vbg       | 1 | G/sub/App.vbp | G/sub/App.bak"
  "group_names_group            | -b Outer.vbg         | 1 | A.vbp | A.bak"
  "folder_links                 | Download             | 0 | Download/Real.vbp Home/Lib.vbp |"
  "folder_temp_names            | P                    | 0 | P/App.vbp P/App_temp.vbp P/App_temp_2.vbp |"
  "check_left_out               | --check P            | 1 | |"
  "check_escapes                | --check .            | 1 | |"
  "report_escapes               | .                    | 0 | * |"
  "group_out_of_memory          | Big.vbg A.vbp        | 1 | A.vbp |"
  "check_out_of_memory          | --check Big.vbg A.vbp | 1 | |"
  "group_case_blind             | G/G.vbg              | 0 | G/Lib/Lib.vbp |"
  "group_case_ambiguous         | G/G.vbg              | 1 | |"
  "group_unicode_case_blind     | G/G.vbg              | 0 | G/Café/Été.vbp |"
  "folder_one_project           | F                    | 0 | F/A.vbp |"
  "group_missing_member         | G/G.vbg              | 1 | |"
  "check_group_as_windows_finds | --check G/G.vbg      | 1 | |"
  "check_line_ends              | --check .            | 0 | |"
)

# The stdout of each row; @TREE@ stands for the row's folder.
declare -A expected_out=(
  [group_names_non_projects]='G/sub/../../Outside/notes.txt: failed: Invalid file format (..\\..\\Outside\\notes.txt in G/sub/G.vbg: not a project) (error 321)
G/sub/Linked.vbp: failed: Invalid file format (Linked.vbp in G/sub/G.vbg: not a project) (error 321)
G/sub/App.vbp: converted, 1 line removed
3 projects: 1 converted, 0 unchanged, 2 failed'
  [group_names_group]='Inner.vbg: failed: Invalid file format (Inner.vbg in Outer.vbg: not a project) (error 321)
A.vbp: converted, 1 line removed
2 projects: 1 converted, 0 unchanged, 1 failed'
  [folder_links]='Download/Alias.vbp: converted, 1 line removed
Download/Dangling.vbp: left out: a link to no file
Download/Extra.vbp: left out: not a project: a link to @TREE@/Home/notes.txt
Download/Linked: left out: a link to a folder
Download/Real.vbp: converted, 1 line removed
2 projects: 2 converted, 0 unchanged, 0 failed, 3 left out'
  [folder_temp_names]='P/App temp 2.vbp: converted, 1 line removed
P/App temp.vbp: converted, 1 line removed
P/App.vbp: converted, 1 line removed
3 projects: 3 converted, 0 unchanged, 0 failed'
  [check_left_out]='P/A.vbp:2:Retained=0
P/App temp.vbp:2:Retained=0
P/B.vbp: left out: the same file as P/A.vbp
P/Linked: left out: a link to a folder
P/Notes.vbp: left out: not a project: a link to @TREE@/Q/notes.txt
Checked 2 projects: 2 with lines to remove (2 lines), 0 clean (no line to remove), 0 failed, 3 left out'
  [check_escapes]='./Caf\xe9.vbp:2:Retained=0
./Clean.vbp:9:Retained=forged\nEvil.vbp:2:Retained=\x1b[31mred\tx\\y
./€ \xc2\x9b.vbp:2:Retained=0
Checked 3 projects: 3 with lines to remove (3 lines), 0 clean (no line to remove), 0 failed'
  [report_escapes]='./Caf\xe9.vbp: converted, 1 line removed
./Tab\there.vbp: converted, 1 line removed
2 projects: 2 converted, 0 unchanged, 0 failed'
  [group_out_of_memory]='Big.vbg: failed: Out of memory (error 7)
A.vbp: converted, 1 line removed
2 projects: 1 converted, 0 unchanged, 1 failed'
  [check_out_of_memory]='Big.vbg: failed: Out of memory (error 7)
A.vbp:2:Retained=0
Checked 2 projects: 1 with lines to remove (1 line), 0 clean (no line to remove), 1 failed'
  [group_case_blind]='G/Lib/Lib.vbp: converted, 1 line removed
1 project: 1 converted, 0 unchanged, 0 failed'
  [group_case_ambiguous]='G/APP.VBP: failed: Bad file name or number (APP.VBP in G/G.vbg: in other letter cases that is G/App.vbp or G/app.vbp) (error 52)
1 project: 0 converted, 0 unchanged, 1 failed'
  [group_unicode_case_blind]='G/Café/Été.vbp: converted, 1 line removed
1 project: 1 converted, 0 unchanged, 0 failed'
  [folder_one_project]='F/A.vbp: converted, 1 line removed
1 project: 1 converted, 0 unchanged, 0 failed'
  [group_missing_member]='G/Gone/Gone.vbp: failed: File not found (Gone\\Gone.vbp in G/G.vbg: no such file in any letter case) (error 53)
1 project: 0 converted, 0 unchanged, 1 failed'
  [check_group_as_windows_finds]='G/Lib/Lib.vbp:2:Retained=0
G/APP.VBP: failed: Bad file name or number (APP.VBP in G/G.vbg: in other letter cases that is G/App.vbp or G/app.vbp) (error 52)
G/Gone/Gone.vbp: failed: File not found (Gone\\Gone.vbp in G/G.vbg: no such file in any letter case) (error 53)
Checked 3 projects: 1 with lines to remove (1 line), 0 clean (no line to remove), 2 failed'
  [check_line_ends]='./Lf.vbp: line ends would be made CR LF
Checked 2 projects: 0 with lines to remove (0 lines), 2 clean (no line to remove), 0 failed'
)

# Every file and link below the current folder, one line each: its path, then its checksum, its
# link's target or its kind.
manifest() {
  find . -mindepth 1 -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' path; do
    if [ -L "$path" ]; then
      printf '%q -> %q\n' "$path" "$(readlink "$path")"
    elif [ -f "$path" ]; then
      printf '%q %s\n' "$path" "$(md5sum <"$path" | cut -c1-32)"
    else
      printf '%q %s\n' "$path" "$(stat -c %F "$path")"
    fi
  done
}

# The row's tree as the run should leave it: each converted project (a "_" in its name standing
# for a blank, "*" for every project) without its lines to remove, each backup the original.
expect_tree() {  # TREE CONVERTED BACKUPS
  local file
  for file in $3; do cp "$1/${file%.bak}.vbp" "$1/$file"; done
  if [ "$2" = "*" ]; then
    mapfile -d '' converted < <(cd "$1" && find . -name '*.vbp' -type f -print0)
  else
    read -r -a converted <<<"$2"
    converted=("${converted[@]//_/ }")
  fi
  for file in "${converted[@]}"; do
    LC_ALL=C grep -a -v -E "$keywords" "$1/$file" >"$work/filtered"
    cat "$work/filtered" >"$1/$file"
  done
}

run_case() {  # ROW
  local name arguments status converted backups
  IFS='|' read -r name arguments status converted backups <<<"$1"
  read -r name <<<"$name"
  read -r status <<<"$status"
  read -r converted <<<"$converted"

  if [ -n "${limits[$name]:-}" ] && grep -qa __asan_init "$program"; then
    echo "skipped: an address-space limit and the address sanitizer do not mix"
    return 77
  fi
  local tree=$work/$name
  mkdir -p "$tree"
  (cd "$tree" && "tree_$name") || fail "the tree could not be built"
  cp -a "$tree" "$tree.expected"
  expect_tree "$tree.expected" "$converted" "$backups"

  local -a args
  read -r -a args <<<"$arguments"
  (eval "${limits[$name]:-}" && cd "$tree" &&
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
      "$program" "${args[@]}" </dev/null >"$work/$name.out" 2>"$work/$name.err")
  local got=$?
  local out err expected
  out=$(cat "$work/$name.out")
  err=$(cat "$work/$name.err")
  expected=${expected_out[$name]//@TREE@/$(realpath "$tree")}

  [ "$got" -eq "$status" ] || fail "exit status $got instead of $status (stderr: $err)"
  [ "$out" = "$expected" ] || fail "stdout:"$'\n'"$out"$'\n'"instead of:"$'\n'"$expected"
  [ -z "$err" ] || fail "stderr: '$err'"
  iconv -f UTF-8 -t UTF-8 "$work/$name.out" >/dev/null 2>&1 || fail "stdout is not UTF-8"
  local after before
  after=$(cd "$tree" && manifest)
  before=$(cd "$tree.expected" && manifest)
  [ "$after" = "$before" ] ||
    fail "files:"$'\n'"$(diff <(echo "$before") <(echo "$after") | sed -n 's/^[<>]/&/p')"
}

[ -f "$(dirname "$program")/default.prw" ] || { echo "no default.prw beside $program"; exit 1; }
cases=("$@")
for row in "${table[@]}"; do
  read -r name <<<"${row%%|*}"
  if [ ${#cases[@]} -gt 0 ] && [[ " ${cases[*]} " != *" $name "* ]]; then continue; fi
  problems=()
  run_case "$row"
  report_case "$name" $?
done
end_cases
