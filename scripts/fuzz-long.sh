#!/usr/bin/env bash
# A long fuzzing run: every fuzz target in turn for MINUTES minutes each, with a corpus kept
# between runs in fuzz-corpus/<target> (seeded from the test fixtures) and every finding kept
# in fuzz-findings/<target>. CI runs each target for half a minute only; run this overnight.
#   bash scripts/fuzz-long.sh MINUTES [TARGET...]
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

# The fixtures each target starts from, beside the crash seeds kept under tests/data/fuzz.
seeds_for() {
  case "$1" in
    fuzz_archive*) echo tests/data/archive ;;
    fuzz_mit) echo tests/data/mit ;;
    fuzz_d66) echo tests/data/d66 ;;
    fuzz_import_evaluate) ;; # its first byte chooses the reader: the corpus grows from nothing
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in build-fuzz/bin/fuzz_*; do targets+=("$(basename "$binary")"); done
fi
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
  if ! build-fuzz/bin/"$name" -max_total_time=$((minutes * 60)) -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "${dirs[@]}" 2>&1 | tail -n 12; then
    echo "FUZZ FINDING in $name: $(ls "$findings")"
    status=1
  fi
done
exit $status
