#!/usr/bin/env bash
# The real Linux program as a git clean filter (--filter) and with a keyword file of its own
# (--keywords), in console mode; the filter also under real git in a repository of its own.
#
#   filter_and_keywords.sh PROGRAM [CASE...]    (every case when none is named)
#
# Exit status 0 when every case passed, 1 when one failed, 77 when the cases run were all skipped.
set -uo pipefail

program=$(realpath "$1")
shift
cases=("$@")

. "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
make_work filter
export XDG_CONFIG_HOME=$work/config

# A program folder of its own, whose keyword file a case may take away.
own_program() {
  mkdir -p "$work/bin"
  cp "$program" "$work/bin/pruneway"
  cp "$(dirname "$program")/default.prw" "$work/bin/default.prw"
  program=$work/bin/pruneway
}

case_filter_line_rules() {
  # input | output: every line end read, CR LF written, a UTF-8 mark kept.
  local rows=(
    'Type=Exe\nRetained=0\nName="A"\n|Type=Exe\r\nName="A"\r\n'
    'Type=Exe\r\nRetained=0\r\nName="A"\r\n|Type=Exe\r\nName="A"\r\n'
    'Type=Exe\rThreadingModel=1\rName="A"|Type=Exe\r\nName="A"\r\n'
    '\357\273\277Type=Exe\r\nDebugStartupOption=0\r\n|\357\273\277Type=Exe\r\n'
    'Retained=0\r\n|'
    '|'
  )
  local row
  for row in "${rows[@]}"; do
    printf "${row%%|*}" >"$work/input"
    input="$work/input" run_program --filter
    expect_status 0
    expect_bytes "$work/stdout" "${row#*|}"
    [ -z "$err" ] || fail "stderr for '${row%%|*}': $err"
  done
}

case_wide_text_refused_in_every_mode() {
  # With a byte-order mark or without one: refused whole by the filter, the check and the
  # conversion, the project left as it was.
  local text project=$work/Wide.vbp
  for text in '\377\376T\000y\000' '\376\377\000T\000y' 'T\000y\000p\000e\000\r\000\n\000' \
    '\000T\000y\000p\000e' 'T\000\000\000y\000\000\000'; do
    printf "$text" >"$project"
    cp "$project" "$work/original"
    input="$project" run_program --filter
    expect_status 1
    [ ! -s "$work/stdout" ] || fail "wide text gave output: $(od -c "$work/stdout" | head -2)"
    [[ "$err" == "pruneway: <stdin>: "*"UTF-"*" text"*"(error 321)" ]] || fail "filter: $err"
    run_program --check "$project"
    expect_status 1
    [[ "$out" == "$project: failed: "*"UTF-"*" text"*"(error 321)"* ]] || fail "check: $out"
    run_program "$project"
    expect_status 1
    [[ "$out$err" == *"UTF-"*" text"* ]] || fail "conversion: $out $err"
    cmp -s "$project" "$work/original" || fail "wide text was converted: $(od -c "$project")"
  done
}

case_filter_never_repairs() {
  # A missing keyword file is an error: nothing is rebuilt, nothing asked, nothing written.
  own_program
  rm "$work/bin/default.prw"
  printf 'Type=Exe\r\n' >"$work/input"
  input="$work/input" run_program --filter
  expect_status 1
  [ ! -s "$work/stdout" ] || fail "output without a keyword file"
  [[ "$err" == *"$work/bin/default.prw: "*"(error 53)"* ]] || fail "stderr: $err"
  [[ "$err" != *Rebuild* ]] || fail "a rebuild was offered: $err"
  [ ! -e "$work/bin/default.prw" ] || fail "the keyword file was rebuilt"
  [ -z "$(ls -A "$work/bin" | grep -v '^pruneway$')" ] || fail "files written: $(ls -A "$work/bin")"
}

case_keywords_in_every_form() {
  own_program
  rm "$work/bin/default.prw"  # never read when a keyword file is named
  printf 'Name\r\n  Type  \r\n' >"$work/own.prw"
  local project=$work/App.vbp
  printf 'Type=Exe\r\nRetained=0\r\nName="A"\r\n' >"$project"

  input="$project" run_program --keywords "$work/own.prw" --filter
  expect_status 0
  expect_bytes "$work/stdout" 'Retained=0\r\n'

  run_program --check --keywords "$work/own.prw" "$project"
  expect_status 1
  grep -q "^$project:3:Name=\"A\"$" "$work/stdout" || fail "check: $(cat "$work/stdout")"

  run_program "$project" --keywords "$work/own.prw"
  expect_status 0
  cmp -s "$project" <(printf 'Retained=0\r\n') || fail "converted: $(od -c "$project" | head -3)"
  [ ! -e "$work/bin/default.prw" ] || fail "default.prw was rebuilt"
}

case_users_own_keyword_file() {
  # A keyword file in the user's configuration folder, beside settings.ini, is the one every
  # form uses; the program's own, read-only, stays the default.
  own_program
  chmod 444 "$work/bin/default.prw"
  printf 'Name\r\n' >"$work/config/PRW/default.prw"
  local project=$work/App.vbp
  printf 'Type=Exe\r\nRetained=0\r\nName="A"\r\n' >"$project"
  input="$project" run_program --filter
  expect_status 0
  expect_bytes "$work/stdout" 'Type=Exe\r\nRetained=0\r\n'
  run_program --check "$project"
  expect_status 1
  [ "$(head -1 <<<"$out")" = "$project:3:Name=\"A\"" ] || fail "check: $out"
  rm "$work/config/PRW/default.prw"
  input="$project" run_program --filter
  expect_bytes "$work/stdout" 'Type=Exe\r\nName="A"\r\n'
  [ "$(stat -c %a "$work/bin/default.prw")" = 444 ] || fail "the program's keyword file changed"
}

case_keywords_errors() {
  own_program
  local project=$work/App.vbp
  printf 'Type=Exe\r\nRetained=0\r\n' >"$project"
  cp "$project" "$work/original"
  local form
  for form in --filter --check convert; do
    local arguments=(--keywords "$work/missing.prw")
    [ "$form" = convert ] || arguments+=("$form")
    [ "$form" = --filter ] || arguments+=("$project")
    input="$project" run_program "${arguments[@]}"
    expect_status 1
    [[ "$err" == *"$work/missing.prw"*"(error 53)"* ]] || fail "$form stderr: $err"
    [ ! -e "$work/missing.prw" ] || fail "$form made the keyword file"
    cmp -s "$project" "$work/original" || fail "$form changed the project"
  done

  run_program "$project" --keywords
  expect_status 2
  [[ "$err" == *"--keywords needs a keyword file"* ]] || fail "stderr: $err"
  run_program --filter "$project"
  expect_status 2
  run_program --filter --check
  expect_status 2
}

case_echoed_words_escaped() {
  # A word the program echoes from its command line or a file's name is shown escaped, on one
  # line, with nothing a terminal would act on: a newline, an OSC title sequence, a byte that is
  # not UTF-8, a character that reorders the text after it.
  local hostile=$'k\n\e]0;owned\a\xff.prw' shown='k\n\x1b]0;owned\x07\xff.prw'
  mkdir -p "$work/hostile"
  local project=$work/hostile/$'A\u202eb.vbp' shown_project="$work/hostile/A\\u202eb.vbp"
  printf 'Type=Exe\r\nRetained=0\r\n' >"$project"
  # arguments (separated by ;, @H for the hostile name) | stream | expected line
  local rows=(
    "--keywords;$work/@H;--filter|err|pruneway: $work/$shown: File not found (error 53)"
    "--keywords;$work/@H;--check;$project|err|The keyword file $work/$shown cannot be read: File not found (error 53)."
    "--keywords;$work/@H;$project|err|The keyword file $work/$shown cannot be read: File not found (error 53)."
    "--x@H;$project|err|pruneway: unknown option '--x$shown'"
    "--group-encoding=@H;$project|err|pruneway: unknown group encoding '$shown'"
    "--check;$project|out|$shown_project:2:Retained=0"
    "$project;$work/Missing.vbp|out|$shown_project: converted, 1 line removed"
  )
  local row arguments stream line got
  for row in "${rows[@]}"; do
    IFS='|' read -r arguments stream line <<<"$row"
    IFS=';' read -r -a arguments <<<"$arguments"
    arguments=("${arguments[@]//@H/$hostile}")
    printf 'Type=Exe\r\nRetained=0\r\n' >"$project"
    input=/dev/null run_program "${arguments[@]}"
    [ "$stream" = out ] && got=$out || got=$err
    grep -qF -- "$line" <<<"$got" || fail "${arguments[*]}: $stream is '$got', no line '$line'"
    ! LC_ALL=C grep -q $'[\e\a\xff]\|\xe2\x80\xae' "$work/stdout" "$work/stderr" ||
      fail "${arguments[*]}: raw bytes reached the terminal"
  done
}

case_check_rebuilds_missing_keyword_file() {
  # Nobody answers a check: a missing keyword file is rebuilt, and the run says it checked nothing.
  own_program
  rm "$work/bin/default.prw"
  printf 'Type=Exe\r\nRetained=0\r\n' >"$work/App.vbp"
  run_program --check "$work/App.vbp"
  expect_status 1
  [[ "$err" == *"were not checked"* ]] || fail "stderr: $err"
  [ -f "$work/bin/default.prw" ] || fail "the keyword file was not rebuilt"
  run_program --check "$work/App.vbp"
  expect_status 1
  grep -q ':2:Retained=0$' "$work/stdout" || fail "stdout: $(cat "$work/stdout")"
}

case_unattended_questions_say_their_answer() {
  # Nobody answers: each question says on stderr which answer it took, No where Yes would replace
  # a keyword file that is there.
  own_program
  printf 'Type=Exe\r\n' >"$work/App.vbp"
  rm "$work/bin/default.prw"
  mkdir "$work/bin/default.prw"  # there, but no file that can be read
  run_program "$work/App.vbp"
  [[ "$err" == *$'\n(no one to answer: answering No, which keeps the file)'* ]] ||
    fail "stderr: $err"
  rmdir "$work/bin/default.prw"
  run_program "$work/App.vbp"
  [[ "$err" == *$'\n(no one to answer: taking the default answer, Yes)'* ]] || fail "stderr: $err"
}

case_git_clean_filter() {
  command -v git >/dev/null || {
    echo "skipped: no git"
    return 77
  }
  local repo=$work/repo
  git init -q "$repo"
  export GIT_CONFIG_NOSYSTEM=1 HOME=$work
  git_in() { git -C "$repo" -c user.name=T -c user.email=t@example.com "$@"; }
  git_in config filter.pruneway.clean "$program --filter"
  printf '*.vbp filter=pruneway\n' >"$repo/.gitattributes"
  local ide_text=$'Type=Exe\r\nRetained=0\r\nName="App"\r\nMaxNumberOfThreads=1\r\n'
  printf '%s' "$ide_text" >"$repo/App.vbp"
  git_in add .gitattributes App.vbp || fail "git add failed"
  git_in commit -qm first || fail "git commit failed"

  [ "$(git_in show HEAD:App.vbp)" = $'Type=Exe\r\nName="App"\r' ] ||
    fail "committed blob: $(git_in show HEAD:App.vbp | od -c | head -3)"
  cmp -s "$repo/App.vbp" <(printf '%s' "$ide_text") || fail "the working file lost its lines"

  # Visual Basic saves again, its keyword lines rewritten. Git takes a file of another size for
  # changed without a look, so the lines keep their length here.
  sleep 1
  printf '%s' "${ide_text/Retained=0/Retained=1}" >"$repo/App.vbp"
  [ -z "$(git_in status --porcelain)" ] || fail "a keyword line shows: $(git_in status --porcelain)"
  git_in diff --quiet || fail "a keyword line shows in the diff: $(git_in diff)"
  printf '%sThreadsPerObject=0\r\n' "$ide_text" >"$repo/App.vbp"
  git_in diff --quiet || fail "an added keyword line shows in the diff: $(git_in diff)"
  # A file of another size is listed by git status until it is added, which stages nothing.
  printf '%s' "${ide_text/Retained=0/Retained=10}" >"$repo/App.vbp"
  [ "$(git_in status --porcelain)" = " M App.vbp" ] || fail "resized: '$(git_in status --porcelain)'"
  git_in diff --quiet || fail "a resized keyword line shows in the diff: $(git_in diff)"
  git_in add App.vbp
  git_in diff --cached --quiet || fail "adding a keyword line staged: $(git_in diff --cached)"
  [ -z "$(git_in status --porcelain)" ] || fail "after add: $(git_in status --porcelain)"
  printf 'Type=Exe\r\nRetained=0\r\nName="Other"\r\nMaxNumberOfThreads=1\r\n' >"$repo/App.vbp"
  [ "$(git_in status --porcelain)" = " M App.vbp" ] ||
    fail "a real change: '$(git_in status --porcelain)'"
  git_in diff | grep -q '^+Name="Other"' || fail "the diff: $(git_in diff)"

  # A project committed with its keyword lines before the filter: stored anew without them.
  git_in checkout -q App.vbp
  printf 'Type=Exe\r\nRetained=0\r\n' >"$repo/Old.vbp"
  git_in -c filter.pruneway.clean=cat add Old.vbp && git_in commit -qm old
  git_in add --renormalize . || fail "git add --renormalize failed"
  [ "$(git_in show :Old.vbp)" = $'Type=Exe\r' ] || fail "renormalized: $(git_in show :Old.vbp | od -c)"
}

# Each case starts with the program as built, own_program's copy gone.
readonly built_program=$program
before_case() {
  program=$built_program
  rm -rf "$work/bin"
}

run_cases "${cases[@]}"
