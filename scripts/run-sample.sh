#!/usr/bin/env bash
# Builds the Linux program and converts a copy of the bundled sample project with a backup, in
# a terminal, with a settings folder of its own (so no first-start question is asked).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset linux >/dev/null
cmake --build --preset linux --target pruneway

work=$(mktemp -d)
cp samples/Sample.vbp "$work/Sample.vbp"
mkdir -p "$work/config/PRW"
printf '[Program]\nVB=novb\n' > "$work/config/PRW/settings.ini"

echo "\$ pruneway /b \"$work/Sample.vbp\""
set +e
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
  build/linux/pruneway /b "$work/Sample.vbp" </dev/null
status=$?
set -e
echo "(exit status $status)"
echo "Lines removed (diff of the backup Sample.bak against the converted Sample.vbp):"
diff "$work/Sample.bak" "$work/Sample.vbp" || true
exit "$status"
