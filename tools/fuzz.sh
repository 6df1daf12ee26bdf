#!/usr/bin/env bash
# Fuzzes the settings conversions for longer than the test command's few
# seconds: tools/fuzz.sh [SECONDS] (default 600). Starts from the committed
# seeds (tests/unit/fuzz_corpus) and from what earlier runs found
# (build/native/tests/unit/fuzz_found, git-ignored). An input that crashes
# is saved in the current folder as crash-*; add it to the seeds once fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
"$root/tools/build.sh" native | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
fuzzer="$root/build/native/tests/unit/fuzz_conversions_fuzzer"
[ -x "$fuzzer" ] || { echo "fuzz: $fuzzer was not built (is clang++ installed? run tools/setup.sh)" >&2; exit 1; }
found="$root/build/native/tests/unit/fuzz_found"
mkdir -p "$found"
exec "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$root/tests/unit/fuzz_conversions.dict" "$found" "$root/tests/unit/fuzz_corpus"
