#!/usr/bin/env bash
# Builds every preset and runs every test: unit, integration, command-line and GUI tests on
# Linux, the same under AddressSanitizer and UBSan, the Windows build's tests and GUI scenarios
# under Wine, short fuzzing runs, and the release packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh all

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

echo "== fuzzing, 20 s a target"
tests/fuzz/run.sh 20

echo "== packages"
(cd build/linux && cpack >/dev/null && ls pruneway_*.deb)
(cd build/windows && cpack >/dev/null && ls pruneway-*.zip pruneway-*.msi)
echo "All presets built and tested."
