#!/usr/bin/env bash
# The Windows installer under Wine, as a user without administrator rights would use it: a quiet
# install, everything in place, Explorer's verbs converting a project, a group and a folder, the
# console companion found on the PATH, an upgrade to a later version that keeps the user's keyword
# list, an uninstall that removes everything but the user's settings and keyword list and leaves
# the user's PATH as it was, and a reinstall that finds the keyword list and keeps it.
# Usage: msi_round_trip.sh MSI INVOKE_VERB_EXE INSPECTOR_EXE BUILD_DIR VERSION MAKER WINE_ENV
#                          NEXT_MSI NEXT_VERSION
set -euo pipefail

msi=$1
invoke_verb=$2
inspector=$3
build=$4
version=$5
maker=$6
. "$7"
next_msi=$8
next_version=$9
. "$(dirname "$0")/../e2e/win32/lib.sh"

[ -f "$msi" ] || fail "no installer at $msi (is wixl installed? scripts/install-deps.sh all)"
shots=$build/e2e-shots/installer
rm -rf "$shots"
mkdir -p "$shots"

readonly VERB_KEY='HKCU\Software\Classes\SystemFileAssociations\.vbp\shell\Pruneway'
readonly GROUP_VERB_KEY='HKCU\Software\Classes\SystemFileAssociations\.vbg\shell\Pruneway'
readonly FOLDER_VERB_KEY='HKCU\Software\Classes\Directory\shell\Pruneway'
readonly RESULTS='Conversion Results'
readonly OWN_KEY="HKCU\\Software\\$maker\\Pruneway"
readonly SETTINGS_KEY='HKCU\Software\VB and VBA Program Settings\PRW\Program'
readonly PROJECT_TEXT=$'Type=Exe\r\nRetained=0\r\nName="App"\r\nThreadingModel=1\r\n'
readonly CONVERTED_TEXT=$'Type=Exe\r\nName="App"\r\n'

# A registry value's data as reg prints it; empty when the key or value is missing.
reg_value() {
  local flag=(/v "$2")
  [ "$2" = "" ] && flag=(/ve)
  "$WINE" reg query "$1" "${flag[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^.*    REG_[A-Z_]*    //p' | head -1
}
key_exists() { "$WINE" reg query "$1" >/dev/null 2>&1; }
unix_path() { "$WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
folder_of() { unix_path "$("$WINE" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
expect_bytes() {
  [ -f "$1" ] || fail "$1 is missing"
  cmp -s "$1" <(printf '%s' "$2") || fail "$1 holds $(od -c "$1" | head -5)"
}

# A per-user package: it asks for no elevation and does not install for all users.
msiinfo suminfo "$msi" | grep -qE '^Source: [0-9]+' || fail "no word count in the summary"
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((word_count & 8)) -ne 0 ] || fail "the package asks for elevated rights (word count $word_count)"
! msiinfo export "$msi" Property | grep -q '^ALLUSERS' || fail "the package sets ALLUSERS"
# Explorer's verbs as the package's Registry table holds them: projects, groups and folders, each
# keeping its results on screen, each offered for one item (Send To takes a selection).
msiinfo export "$msi" Registry | tr -d '\r' >"${TMPDIR:-/tmp}/registry.$$"
registry_row() { # KEY NAME VALUE: a row of the user's classes with that name and value
  KEY="Software\\Classes\\$1" NAME=$2 VALUE=$3 awk -F'\t' \
    '$2 == 1 && $3 == ENVIRON["KEY"] && $4 == ENVIRON["NAME"] && $5 == ENVIRON["VALUE"] { found = 1 }
     END { exit !found }' "${TMPDIR:-/tmp}/registry.$$" || fail "no Registry row $1 [$2] = $3"
}
readonly VERB_COMMAND='"[INSTALLDIR]pruneway.exe" --show-results /b "%1"'
for class in 'SystemFileAssociations\.vbp' 'SystemFileAssociations\.vbg' Directory; do
  text="Convert with Pruneway"
  [ "$class" = Directory ] && text="Convert Projects with Pruneway"
  registry_row "$class\shell\Pruneway" "" "$text"
  registry_row "$class\shell\Pruneway" MultiSelectModel Single
  registry_row "$class\shell\Pruneway\command" "" "$VERB_COMMAND"
done
rm -f "${TMPDIR:-/tmp}/registry.$$"
msiinfo export "$msi" Shortcut | tr -d '\r' | grep -q $'\tSendToFolder\t.*Pruneway.*\t--show-results /b\t' ||
  fail "no Send To shortcut with --show-results: $(msiinfo export "$msi" Shortcut)"

product_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
[ -n "$product_code" ] || fail "no ProductCode in $msi"

setup "$build"
set_setting novb
# The user's own PATH before the install, as `reg query` shows its type and text.
"$WINE" reg add 'HKCU\Environment' /v PATH /t REG_EXPAND_SZ /d 'C:\Tools;%USERPROFILE%\bin' /f \
  >/dev/null 2>&1 || fail "the user's PATH could not be set"
user_path_entry() { "$WINE" reg query 'HKCU\Environment' /v PATH 2>/dev/null | tr -d '\r' | grep PATH; }
path_before=$(user_path_entry)
local_app_data=$(folder_of LOCALAPPDATA)
start_menu="$(folder_of APPDATA)/Microsoft/Windows/Start Menu/Programs"
install_dir=$local_app_data/Programs/Pruneway
[ -d "$local_app_data" ] || fail "no local application data folder in the prefix"

"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i ended with status $?"

for file in pruneway.exe pruneway.com default.prw README.txt LICENSE.txt; do
  [ -f "$install_dir/$file" ] || fail "$file is not in $install_dir"
done
cmp -s "$install_dir/default.prw" "$build/default.prw" || fail "default.prw is not the build's"
grep -q $'\r$' "$install_dir/README.txt" || fail "README.txt does not end its lines with CR LF"
grep -q 'MIT License' "$install_dir/LICENSE.txt" || fail "LICENSE.txt is not the licence"
[ -f "$start_menu/Pruneway.lnk" ] || fail "no Start menu shortcut in $start_menu"
send_to="$(folder_of APPDATA)/Microsoft/Windows/SendTo"
[ -f "$send_to/Pruneway.lnk" ] || fail "no Send To shortcut in $send_to"
grep -aq 'pruneway.exe' "$start_menu/Pruneway.lnk" || fail "the shortcut does not lead to pruneway.exe"

install_dir_windows=$(reg_value "$VERB_KEY\\command" "" | sed -n 's/^"\(.*\)\\pruneway\.exe".*/\1/p')
expect_equal "install folder" "$(unix_path "$install_dir_windows")" "$install_dir"
expect_equal "verb" "$(reg_value "$VERB_KEY" "")" "Convert with Pruneway"
for key in "$VERB_KEY" "$GROUP_VERB_KEY" "$FOLDER_VERB_KEY"; do
  expect_equal "verb command of $key" "$(reg_value "$key\\command" "")" \
    "\"$install_dir_windows\\pruneway.exe\" --show-results /b \"%1\""
done
expect_equal "folder verb" "$(reg_value "$FOLDER_VERB_KEY" "")" "Convert Projects with Pruneway"

# Apps & Features: Wine keeps the entry in the machine's Uninstall key, Windows in the user's.
uninstall_key=
for root in HKCU HKLM; do
  key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
  if key_exists "$key"; then uninstall_key=$key; fi
done
[ -n "$uninstall_key" ] || fail "no Apps & Features entry for $product_code"
expect_equal "entry name" "$(reg_value "$uninstall_key" DisplayName)" Pruneway
expect_equal "entry version" "$(reg_value "$uninstall_key" DisplayVersion)" "$version"
expect_equal "entry maker" "$(reg_value "$uninstall_key" Publisher)" "$maker"

# verb CLASS ITEM [PROJECT]: Explorer's verb on ITEM; its results stay on screen until OK, which
# ends the run with the conversion's status. Where ITEM stands for more projects than it names (a
# group, a folder), the verb first asks, and PROJECT, one of them, is still as it was until Yes.
verb() {
  local status=0
  "$WINE" "$invoke_verb" "$1" Pruneway "$(winpath "$2")" >"$work/verb.log" 2>&1 &
  local invoked=$!
  if [ $# -ge 3 ]; then
    wait_window Pruneway
    expect_bytes "$3" "$PROJECT_TEXT"
    shot "question-${1##*\\}"
    keys Return
  fi
  wait_window "$RESULTS"
  kill -0 "$invoked" 2>/dev/null || fail "the verb's run did not wait for its results"
  shot "verb-${1##*.}"
  keys Return
  wait "$invoked" || status=$?
  cat "$work/verb.log"
  expect_equal "exit status of the verb's command on $2" "$status" 0
}

# Explorer's verb on a project in a folder with a blank in its name: converted after a backup,
# without a question (the settings say the user declined Visual Basic).
mkdir -p "$work/My Projects"
project=$work/My\ Projects/App.vbp
printf '%s' "$PROJECT_TEXT" >"$project"
verb 'SystemFileAssociations\.vbp' "$project"
expect_bytes "$project" "$CONVERTED_TEXT"
expect_bytes "${project%.vbp}.bak" "$PROJECT_TEXT"
shot installed

# On a group, the projects it names; on a folder, the projects below it.
mkdir -p "$work/Group/Sub" "$work/Tree/Deeper"
printf '%s' "$PROJECT_TEXT" >"$work/Group/Sub/Member.vbp"
printf 'VBGROUP 5.0\r\nStartupProject=Sub\\Member.vbp\r\n' >"$work/Group/Both.vbg"
verb 'SystemFileAssociations\.vbg' "$work/Group/Both.vbg" "$work/Group/Sub/Member.vbp"
expect_bytes "$work/Group/Sub/Member.vbp" "$CONVERTED_TEXT"
printf '%s' "$PROJECT_TEXT" >"$work/Tree/Deeper/Inner.vbp"
verb Directory "$work/Tree" "$work/Tree/Deeper/Inner.vbp"
expect_bytes "$work/Tree/Deeper/Inner.vbp" "$CONVERTED_TEXT"

# The install folder first on the user's PATH: `pruneway` in a new console is the companion.
user_path=$(reg_value 'HKCU\Environment' PATH)
expect_equal "the user's PATH" "$user_path" "$install_dir_windows\\;C:\\Tools;%USERPROFILE%\\bin"
printf '%s' "$PROJECT_TEXT" >"$project"
status=0
(cd "$work/My Projects" && WINEPATH="$install_dir_windows" "$WINE" cmd /c "pruneway --check App.vbp > out.txt") ||
  status=$?
expect_equal "status of pruneway --check in cmd" "$status" 1
grep -q '^App.vbp:2:Retained=0' "$work/My Projects/out.txt" || fail "listing: $(cat "$work/My Projects/out.txt")"

# An upgrade keeps the keyword list the user edited.
[ -f "$next_msi" ] || fail "no installer of the next version at $next_msi"
printf 'Retained\r\nMyOwnKeyword\r\n' >"$install_dir/default.prw"
cp "$install_dir/default.prw" "$work/edited.prw"
"$WINE" msiexec /i "$(winpath "$next_msi")" /qn || fail "the upgrade ended with status $?"
cmp -s "$install_dir/default.prw" "$work/edited.prw" ||
  fail "the upgrade replaced the edited default.prw: $(od -c "$install_dir/default.prw" | head -3)"
for file in pruneway.exe pruneway.com README.txt LICENSE.txt; do
  [ -f "$install_dir/$file" ] || fail "$file is not in $install_dir after the upgrade"
done
next_code=$(msiinfo export "$next_msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
! key_exists "${uninstall_key%\\*}\\$product_code" || fail "the old version is still installed"
expect_equal "entry version after the upgrade" \
  "$(reg_value "${uninstall_key%\\*}\\$next_code" DisplayVersion)" "$next_version"
uninstall_key=${uninstall_key%\\*}\\$next_code
msi=$next_msi

"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x ended with status $?"

# Everything is gone but the keyword list the user edited, kept where it was as a conffile is.
expect_equal "files left in $install_dir" "$(ls -A "$install_dir" | tr '\n' ' ')" "default.prw "
cmp -s "$install_dir/default.prw" "$work/edited.prw" || fail "the uninstall changed default.prw"
[ ! -e "$start_menu/Pruneway.lnk" ] || fail "the shortcut is left"
[ ! -e "$send_to/Pruneway.lnk" ] || fail "the Send To shortcut is left"
for key in "$VERB_KEY" "$GROUP_VERB_KEY" "$FOLDER_VERB_KEY" "$OWN_KEY" "$uninstall_key"; do
  ! key_exists "$key" || fail "$key is left"
done
expect_equal "settings after the uninstall" "$(setting)" novb
expect_equal "the user's PATH after the uninstall" "$(user_path_entry)" "$path_before"

# A reinstall finds the keyword list and never writes over it; its uninstall again leaves the
# PATH as it was.
"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "the reinstall ended with status $?"
cmp -s "$install_dir/default.prw" "$work/edited.prw" ||
  fail "the reinstall replaced the edited default.prw: $(od -c "$install_dir/default.prw" | head -3)"
[ -f "$install_dir/pruneway.com" ] || fail "the reinstall did not install pruneway.com"
"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "the second msiexec /x ended with status $?"
expect_equal "files left after the second uninstall" "$(ls -A "$install_dir" | tr '\n' ' ')" \
  "default.prw "
expect_equal "the user's PATH after the second uninstall" "$(user_path_entry)" "$path_before"
echo "installer round trip passed"
