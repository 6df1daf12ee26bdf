#!/usr/bin/env bash
# Starts a Win32 program that does nothing under Wine N times and counts
# the starts that Wine itself fails (tools/wine-start-failures.txt). Not part
# of the suite: it measures how often Wine's start-up fails, before and after
# a change to how the runner starts Wine (docs/wine.md has the figures).
#
#   wine-start-stress.sh [--arch win32] [--jobs J] [--randomized] N
#
# By default each start goes through tools/wine-run.sh, exactly as the
# suite starts its programs. --randomized starts Wine's loader directly
# with the kernel's address-space randomisation on, as Debian's Wine runs
# when nothing turns it off: the "before" figure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: wine-start-stress.sh [--arch win32] [--jobs J] [--randomized] N" >&2; exit 2; }

arch=win64
jobs=2
way=runner
while [ $# -gt 0 ]; do
    case "$1" in
        --arch) [ $# -ge 2 ] || usage; arch="$2"; shift 2 ;;
        --jobs) [ $# -ge 2 ] || usage; jobs="$2"; shift 2 ;;
        --randomized) way=randomized; shift ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -eq 1 ] || usage
starts="$1"
[[ "$starts" =~ ^[1-9][0-9]*$ ]] || { echo "wine-start-stress: N must be a positive number, not '$starts'" >&2; exit 2; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "wine-start-stress: --jobs must be a positive number, not '$jobs'" >&2; exit 2; }
case "$arch" in
    win64) compiler=x86_64-w64-mingw32-gcc ;;
    win32) compiler=i686-w64-mingw32-gcc ;;
    *) echo "wine-start-stress: unknown architecture '$arch' (win64 or win32)" >&2; exit 2 ;;
esac

work="$(mktemp -d "${TMPDIR:-/tmp}/wine-start-stress.XXXXXX")"
trap 'rm -rf "$work"' EXIT
printf 'int main(void) { return 0; }\n' > "$work/nothing.c"
"$compiler" -O2 -s -o "$work/nothing.exe" "$work/nothing.c"

# One worker: its share of the starts, one line per failed start (the
# start's exit code and Wine's message, flattened) into its own file.
cat > "$work/worker.sh" <<'WORKER'
set -u
count="$1" way="$2" arch="$3" program="$4" runner="$5" failures="$6"
for _ in $(seq 1 "$count"); do
    if [ "$way" = randomized ]; then
        setarch "$(uname -m)" "$WINELOADER" "$program" 2>"$failures.err" </dev/null >/dev/null
    else
        "$runner" --arch "$arch" "$program" 2>"$failures.err" </dev/null >/dev/null
    fi
    rc=$?
    if [ "$rc" != 0 ]; then
        printf '%s %s\n' "$rc" "$(tr '\n' ' ' < "$failures.err")" >> "$failures"
    fi
done
WORKER

# All workers in one session of the runner: one server, one prefix.
cat > "$work/all.sh" <<'ALL'
set -u
starts="$1" jobs="$2" way="$3" arch="$4" work="$5" runner="$6"
pids=()
for j in $(seq 1 "$jobs"); do
    share=$(( starts / jobs + (j <= starts % jobs ? 1 : 0) ))
    : > "$work/failures.$j"
    bash "$work/worker.sh" "$share" "$way" "$arch" "$work/nothing.exe" "$runner" "$work/failures.$j" &
    pids+=($!)
done
wait "${pids[@]}"
ALL

started=$SECONDS
"$root/tools/wine-run.sh" --arch "$arch" --session \
    bash "$work/all.sh" "$starts" "$jobs" "$way" "$arch" "$work" "$root/tools/wine-run.sh"
elapsed=$(( SECONDS - started ))

cat "$work"/failures.* > "$work/failures"
failed=$(wc -l < "$work/failures")
signatures="$(grep -v '^#' "$root/tools/wine-start-failures.txt")"
wine_failed=$(grep -cEf <(echo "$signatures") "$work/failures" || true)
echo "wine-start-stress: $arch, $way: $starts starts in $elapsed s, $failed failed ($wine_failed of them Wine's start-up)"
if [ "$failed" -gt 0 ]; then
    echo "wine-start-stress: the failures (exit code, then standard error):"
    sort "$work/failures" | uniq -c | sed 's/^/    /'
fi
awk -v f="$failed" -v n="$starts" 'BEGIN { printf "wine-start-stress: failure rate %.2e (%d in %d)\n", f / n, f, n }'
