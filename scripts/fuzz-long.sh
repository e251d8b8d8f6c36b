#!/usr/bin/env bash
# A long fuzzing run: every fuzz target in turn for MINUTES minutes each, with a corpus kept
# between runs in fuzz-corpus/<target> (seeded from the test fixtures) and every finding kept
# in fuzz-findings/<target>. CI runs each target for half a minute only; run this overnight.
# At the end each target's inputs run, inputs per second and corpus size are listed, so that
# a night's run can be judged. Further libFuzzer options come from FUZZ_ARGS.
#   [FUZZ_ARGS="-entropic=0"] bash scripts/fuzz-long.sh MINUTES [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-}"
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
  echo "Aufruf: bash scripts/fuzz-long.sh MINUTEN [ZIEL...]" >&2
  exit 2
fi
shift
if [ ! -d build-fuzz/bin ] || [ -z "$(ls build-fuzz/bin/fuzz_* 2>/dev/null)" ]; then
  CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo bash scripts/build.sh build-fuzz -DVELTRONA_FUZZ=ON
else
  cmake --build build-fuzz --parallel "$(nproc)"
fi

# The fixtures each target starts from, beside the seeds kept under tests/data/fuzz (inputs
# that once crashed, and for the import targets the fixtures behind a work description).
seeds_for() {
  case "$1" in
    fuzz_archive*) echo tests/data/archive ;;
    fuzz_mit) echo tests/data/mit ;;
    fuzz_d66) echo tests/data/d66 ;;
  esac
}

# 1234567 -> "1,234,567"
grouped() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
# Inputs from a million on in millions with one decimal, below it grouped.
inputs_text() {
  if [ "$1" -ge 1000000 ]; then awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; else grouped "$1"; fi
}

# One line per target from libFuzzer's final statistics and its last status line.
summary_line() {
  local name=$1 log=$2 corpus=$3
  local runs rate size
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  size=$(grep -o 'corp: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  [ -n "$size" ] || size=$(find "$corpus" -type f | wc -l)
  echo "$name: $(inputs_text "${runs:-0}") inputs, $(grouped "${rate:-0}")/s, corpus $(grouped "$size")"
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in build-fuzz/bin/fuzz_*; do targets+=("$(basename "$binary")"); done
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
summary=()
status=0
for name in "${targets[@]}"; do
  corpus="fuzz-corpus/$name"
  findings="fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  dirs=("$corpus")
  for seed in tests/data/fuzz/$name $(seeds_for "$name"); do
    [ -d "$seed" ] && dirs+=("$seed")
  done
  echo "== $name: $minutes min, corpus $corpus =="
  outcome=0
  build-fuzz/bin/"$name" -max_total_time=$((minutes * 60)) -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 ${FUZZ_ARGS:-} "${dirs[@]}" >"$log" 2>&1 || outcome=$?
  tail -n 12 "$log"
  line=$(summary_line "$name" "$log" "$corpus")
  if [ "$outcome" -ne 0 ]; then
    echo "FUZZ FINDING in $name: $(ls "$findings")"
    line="$line, FINDING"
    status=1
  fi
  summary+=("$line")
done
echo "== Summary ($minutes min per target) =="
printf '%s\n' "${summary[@]}"
exit $status
