#!/bin/sh
# Runs a test program of the Windows build under Wine, in its build directory's prefix, and
# returns its exit status once Wine has ended.
set -eu
. "$(dirname "$0")/wine-env.sh"
program=$1
shift
WINEPREFIX=$(prefix_for_build "$(build_dir_of "$program")")
export WINEPREFIX
# A server that ends with its last program, so that nothing of Wine outlives the test.
wineserver -p0 2>/dev/null || true  # or the one already running
status=0
"$WINE" "$program" "$@" || status=$?
wineserver -w
exit $status
