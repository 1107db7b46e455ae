#!/usr/bin/env bash
# Builds the fuzz preset and runs each libFuzzer target for a bounded time, starting from its
# seeds in tests/fuzz/corpus/<target>/. What a run adds to the corpus stays in build/fuzz/corpus;
# an input that breaks a target is saved in build/fuzz/artifacts/<target>/.
#
#   tests/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]    (default: 20 s for each of the four)
#
# A long run, an hour per target on both cores:
#   FUZZ_FORK=2 tests/fuzz/run.sh 3600
#
# Keep every input that broke a target as tests/fuzz/regressions/<target>/<name>: the normal test
# suite (pruneway_fuzz_replay) replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(line_reader conversion convert_argument filter)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

# The longest input each target is given. A few line buffers' worth of text (64 or 200 bytes)
# reaches every path of the line reader and the conversion; longer inputs only make runs slower.
max_len() {
  case $1 in
    line_reader) echo 512 ;;
    conversion) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# A small quarantine: the default one's fresh pages cost more system time than the checks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
fork=()
[ -n "${FUZZ_FORK:-}" ] && fork=(-fork="$FUZZ_FORK")

failed=()
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  artifacts=build/fuzz/artifacts/$target/
  log=build/fuzz/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  echo "== $target: ${seconds} s"
  if "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 \
      -max_len="$(max_len "$target")" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "${fork[@]}" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^#[0-9]+' "$log" | tail -1
    grep -E '^Done' "$log"
  else
    failed+=("$target")
    grep -E -A3 '^(==[0-9]+==ERROR|SUMMARY|[a-z_]+: )' "$log" | head -20 || true
    echo "FAILED: see $log; the input is in $artifacts"
    echo "Keep it: cp ${artifacts}<file> tests/fuzz/regressions/$target/"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}"
  exit 1
fi
echo "All fuzz targets ran ${seconds} s without a finding."
