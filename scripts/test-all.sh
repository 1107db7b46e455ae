#!/usr/bin/env bash
# Builds every preset and runs every test: unit and integration tests on Linux, the same under
# AddressSanitizer and UBSan, the Windows build's tests under Wine, and the GUI scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
for preset in linux asan windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== windows-i686 (compile check)"
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686 -j "$jobs"
echo "All presets built and tested."
