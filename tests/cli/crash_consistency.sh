#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it converts a large project, many
# times over, and checks each time that the project is byte for byte either its old text or its
# new text, that the previous backup is whole or replaced by a whole new one, and that no other
# file is left. Whatever a killed run leaves behind, a later run must still convert the project.
#
# The one thing a kill may leave is a whole, flushed copy under its temporary name (the new text
# as "App temp.vbp", the old as "App temp.bak"): a file gets that name just before it replaces
# its target, and no system call does both. Such a copy is counted and shown, not failed; any
# other file left over is a fault.
#
#   crash_consistency.sh PROGRAM [SECONDS]    (default: 40 s of kills; CRASH_SEED=n repeats a run)
#
# A process that is killed leaves the page cache intact, so this checks the order of the
# program's steps, not the disk's: it runs on tmpfs when there is room, to spare the disk.
set -uo pipefail

program=$(realpath "$1")
budget=${2:-40}
seed=${CRASH_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
readonly max_kills=150

base=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 400000 ]; then
  base=/dev/shm
fi
work=$(mktemp -d "$base/pruneway-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/PRW" "$work/project"
printf '[Program]\nVB=novb\n' >"$work/config/PRW/settings.ini"
project=$work/project/App.vbp

convert() {  # [/b]: converts the project, quietly
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$program" "$@" "$project" </dev/null >/dev/null 2>&1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# About 30 MB: members, properties and every removable keyword, some 8-bit text, CR LF.
awk 'BEGIN {
  for (i = 1; i <= 480000; i++) {
    printf "Form=forms\\frmKunde%d.frm\r\n", i
    if (i % 5 == 0) printf "Retained=0\r\nMaxNumberOfThreads=1\r\n"
    if (i % 7 == 0) printf "ThreadsPerObject=0\r\nDebugStartupOption=0\r\nThreadingModel=1\r\n"
    if (i % 11 == 0) printf "ThreadPerObject=0\r\n"
    printf "Name=\"Caf\351 %d\"\r\n", i
  }
}' >"$work/old.vbp"

cp "$work/old.vbp" "$project"
start=$(now_ms)
convert || { echo "the uninterrupted conversion failed"; exit 1; }
duration=$(($(now_ms) - start))
mv "$project" "$work/new.vbp"
LC_ALL=C grep -v -E '^(Retained|MaxNumberOfThreads|ThreadsPerObject|DebugStartup|ThreadingModel)' \
  "$work/old.vbp" | cmp -s - "$work/new.vbp" || { echo "the new text is not the filtered old text"; exit 1; }
[ "$(stat -c %s "$work/old.vbp")" -ne "$(stat -c %s "$work/new.vbp")" ] || { echo "nothing removed"; exit 1; }

echo "seed $seed; one conversion of $(($(stat -c %s "$work/old.vbp") / 1000000)) MB takes ${duration} ms"
printf 'Type=Exe\r\nName="Previous backup"\r\n' >"$work/previous.bak"
kills=0 finished=0 old=0 new=0 broken=0 named=0
deadline=$(($(now_ms) + budget * 1000))
while [ "$(now_ms)" -lt "$deadline" ] && [ $((kills + finished)) -lt $max_kills ]; do
  cp "$work/old.vbp" "$project"
  cp "$work/previous.bak" "$work/project/App.bak"
  # Half of the kills anywhere in the run, half near its end, where the project is replaced.
  if ((RANDOM % 2)); then
    delay=$((RANDOM % (duration + duration / 10 + 1)))
  else
    delay=$((duration * 7 / 10 + RANDOM % (duration * 4 / 10 + 1)))
  fi
  backup=()
  ((RANDOM % 3)) || backup=(/b)
  # env replaces itself with the program, so the signal reaches the program itself.
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$program" "${backup[@]}" "$project" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL $pid 2>/dev/null
  { wait $pid; } 2>/dev/null
  [ $? -eq 137 ] && kills=$((kills + 1)) || finished=$((finished + 1))

  if cmp -s "$project" "$work/old.vbp"; then
    old=$((old + 1))
  elif cmp -s "$project" "$work/new.vbp"; then
    new=$((new + 1))
  else
    broken=$((broken + 1))
    size=$(stat -c %s "$project" 2>/dev/null || echo "no file")
    echo "BROKEN after a kill at ${delay} ms ${backup[*]}: the project is $size bytes"
  fi
  if ! cmp -s "$work/project/App.bak" "$work/previous.bak" &&
    ! cmp -s "$work/project/App.bak" "$work/old.vbp"; then
    broken=$((broken + 1))
    echo "BROKEN after a kill at ${delay} ms ${backup[*]}: the backup is neither the old one nor whole"
  fi
  leftovers=$(ls -A "$work/project" | grep -v -x -e App.vbp -e App.bak)
  if { [ "$leftovers" = "App temp.vbp" ] && cmp -s "$work/project/$leftovers" "$work/new.vbp"; } ||
    { [ "$leftovers" = "App temp.bak" ] && cmp -s "$work/project/$leftovers" "$work/old.vbp"; }; then
    named=$((named + 1))
    echo "named copy left after a kill at ${delay} ms ${backup[*]}: $leftovers"
    rm "$work/project/$leftovers"
  elif [ -n "$leftovers" ]; then
    broken=$((broken + 1))
    echo "LEFT after a kill at ${delay} ms ${backup[*]}: $leftovers"
    find "$work/project" -mindepth 1 ! -name App.vbp ! -name App.bak -delete
  fi
done

echo "$kills killed and $finished finished runs: $old left the old text, $new the new, $broken neither"
echo "$named left a whole copy under its temporary name"

# Over the leftovers of the last kill, a conversion still works and leaves no temporary file.
cp "$work/old.vbp" "$project"
convert /b || { echo "a conversion after the kills failed"; exit 1; }
cmp -s "$project" "$work/new.vbp" || { echo "a conversion after the kills gave other text"; exit 1; }
cmp -s "$work/project/App.bak" "$work/old.vbp" || { echo "its backup is not the old text"; exit 1; }
[ ! -e "$work/project/App temp.vbp" ] || { echo "the temporary file was left behind"; exit 1; }

[ $broken -eq 0 ] && [ $((kills + finished)) -gt 0 ]
