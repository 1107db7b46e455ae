#!/usr/bin/env bash
# Builds the Linux program and converts a copy of the bundled sample project with a backup.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target pruneway

work=$(mktemp -d)
cp samples/Sample.vbp "$work/Sample.vbp"
echo "== $work/Sample.vbp before:"; cat -A "$work/Sample.vbp" | head -40
set +e
env -u DISPLAY -u WAYLAND_DISPLAY build/linux/pruneway /b "$work/Sample.vbp"
status=$?
set -e
echo "== exit status $status; after:"; cat -A "$work/Sample.vbp"
echo "== backup kept as $work/Sample.bak"
exit $status
