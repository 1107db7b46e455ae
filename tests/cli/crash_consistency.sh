#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it converts, many times over, and
# checks each time that every project is byte for byte either its old text or its new text, that
# every previous backup is whole or replaced by a whole new one, and that no other file is left.
# Whatever a killed run leaves behind, a later run must still convert the projects.
#
# The one thing a kill may leave is a whole, flushed copy under its temporary name (the new text
# as "App temp.vbp", the old as "App temp.bak"): a file gets that name just before it replaces
# its target, and no system call does both. Such a copy is counted and shown, not failed; any
# other file left over is a fault.
#
#   crash_consistency.sh PROGRAM [SECONDS] [PROJECTS]
#
# Default: 40 s of kills on one large project. With several projects (each in a folder of its
# own, converted in one call) the kills also fall between the batch's writing, flushing and
# renaming. CRASH_SEED=n repeats a run.
#
# A process that is killed leaves the page cache intact, so this checks the order of the
# program's steps, not the disk's: it runs on tmpfs when there is room, to spare the disk.
set -uo pipefail

program=$(realpath "$1")
budget=${2:-40}
count=${3:-1}
seed=${CRASH_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
readonly max_kills=150

base=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 400000 ]; then
  base=/dev/shm
fi
work=$(mktemp -d "$base/pruneway-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/PRW" "$work/tree"
printf '[Program]\nVB=novb\n' >"$work/config/PRW/settings.ini"
folders=()
for ((i = 1; i <= count; i++)); do
  folders+=("$work/tree/P$i")
  mkdir "$work/tree/P$i"
done
# One project is named itself; several are found in their tree.
target=$work/tree
[ "$count" -eq 1 ] && target=$work/tree/P1/App.vbp

run() {  # [/b]: converts quietly, in the background; sets pid
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$program" "$@" "$target" </dev/null >/dev/null 2>&1 &
  pid=$!
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# About 30 MB in all: members, properties and every removable keyword, some 8-bit text, CR LF.
awk -v lines=$((480000 / count)) 'BEGIN {
  for (i = 1; i <= lines; i++) {
    printf "Form=forms\\frmKunde%d.frm\r\n", i
    if (i % 5 == 0) printf "Retained=0\r\nMaxNumberOfThreads=1\r\n"
    if (i % 7 == 0) printf "ThreadsPerObject=0\r\nDebugStartupOption=0\r\nThreadingModel=1\r\n"
    if (i % 11 == 0) printf "ThreadPerObject=0\r\n"
    printf "Name=\"Caf\351 %d\"\r\n", i
  }
}' >"$work/old.vbp"
printf 'Type=Exe\r\nName="Previous backup"\r\n' >"$work/previous.bak"

reset_projects() {
  for folder in "${folders[@]}"; do
    cp "$work/old.vbp" "$folder/App.vbp"
    cp "$work/previous.bak" "$folder/App.bak"
  done
}

reset_projects
start=$(now_ms)
run
wait $pid || { echo "the uninterrupted conversion failed"; exit 1; }
duration=$(($(now_ms) - start))
mv "$work/tree/P1/App.vbp" "$work/new.vbp"
LC_ALL=C grep -v -E '^(Retained|MaxNumberOfThreads|ThreadsPerObject|DebugStartup|ThreadingModel)' \
  "$work/old.vbp" | cmp -s - "$work/new.vbp" || { echo "the new text is not the filtered old text"; exit 1; }
[ "$(stat -c %s "$work/old.vbp")" -ne "$(stat -c %s "$work/new.vbp")" ] || { echo "nothing removed"; exit 1; }

echo "seed $seed; one conversion of $count project(s), $(($(stat -c %s "$work/old.vbp") * count / 1000000)) MB, takes ${duration} ms"
kills=0 finished=0 old=0 new=0 broken=0 named=0
fault() {  # message
  broken=$((broken + 1))
  echo "$1"
}
deadline=$(($(now_ms) + budget * 1000))
while [ "$(now_ms)" -lt "$deadline" ] && [ $((kills + finished)) -lt $max_kills ]; do
  reset_projects
  # Half of the kills anywhere in the run, half near its end, where the projects are replaced.
  if ((RANDOM % 2)); then
    delay=$((RANDOM % (duration + duration / 10 + 1)))
  else
    delay=$((duration * 7 / 10 + RANDOM % (duration * 4 / 10 + 1)))
  fi
  backup=()
  ((RANDOM % 3)) || backup=(/b)
  # env replaces itself with the program, so the signal reaches the program itself.
  run "${backup[@]}"
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL $pid 2>/dev/null
  { wait $pid; } 2>/dev/null
  [ $? -eq 137 ] && kills=$((kills + 1)) || finished=$((finished + 1))

  when="after a kill at ${delay} ms ${backup[*]}"
  for folder in "${folders[@]}"; do
    project=$folder/App.vbp
    if cmp -s "$project" "$work/old.vbp"; then
      old=$((old + 1))
    elif cmp -s "$project" "$work/new.vbp"; then
      new=$((new + 1))
    else
      fault "BROKEN $when: $project is $(stat -c %s "$project" 2>/dev/null || echo "no file") bytes"
    fi
    if ! cmp -s "$folder/App.bak" "$work/previous.bak" && ! cmp -s "$folder/App.bak" "$work/old.vbp"; then
      fault "BROKEN $when: $folder/App.bak is neither the old backup nor whole"
    fi
    leftovers=$(ls -A "$folder" | grep -v -x -e App.vbp -e App.bak)
    if { [ "$leftovers" = "App temp.vbp" ] && cmp -s "$folder/$leftovers" "$work/new.vbp"; } ||
      { [ "$leftovers" = "App temp.bak" ] && cmp -s "$folder/$leftovers" "$work/old.vbp"; }; then
      named=$((named + 1))
      echo "named copy left $when: $folder/$leftovers"
    elif [ -n "$leftovers" ]; then
      fault "LEFT $when in $folder: $leftovers"
    fi
    find "$folder" -mindepth 1 ! -name App.vbp ! -name App.bak -delete
  done
done

echo "$kills killed and $finished finished runs: of the projects $old were left with the old text, $new the new, and $broken faults"
echo "$named left a whole copy under its temporary name"

# Over the leftovers of the last kill, a conversion still works and leaves no temporary file.
reset_projects
run /b
wait $pid || { echo "a conversion after the kills failed"; exit 1; }
for folder in "${folders[@]}"; do
  cmp -s "$folder/App.vbp" "$work/new.vbp" || { echo "a conversion after the kills gave other text"; exit 1; }
  cmp -s "$folder/App.bak" "$work/old.vbp" || { echo "its backup is not the old text"; exit 1; }
  [ "$(ls -A "$folder" | wc -l)" -eq 2 ] || { echo "a file was left behind in $folder"; exit 1; }
done

[ $broken -eq 0 ] && [ $((kills + finished)) -gt 0 ]
