#!/usr/bin/env bash
# The test command: installs what is missing, builds all three builds and
# runs every test (native, Win32 under Wine, end-to-end on the 64-bit twin
# and on the 32-bit release, the release checks) in one ctest run, inside one
# Wine session with its own Xvfb.
#
# Tests that look at the screen run side by side, each in a lane of its own
# (a display, a Wine server and a prefix; tools/wine-run.sh --lane): ctest
# hands the lanes out as the resources "display" (64-bit), "display32"
# (32-bit) and "display10" (32-bit under the second Wine, Wine 10) of the
# resource file written below.
#
# Extra arguments go to ctest (for example -R unit).
# NOTICE_REQUIRE_WIN32=1 (set by .ci/run) turns a 32-bit test that cannot
# run here from a skip into a failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Lanes and parallel tests: most of a Wine test's time is spent waiting for
# windows, timers and process ends, so the two cores of the build machine
# carry four lanes, two 32-bit lanes, two lanes of the second Wine and a
# test that needs no screen. Each lane boots a Wine of its own once, so more
# lanes cost more than they save here.
lanes=4
lanes32=2
lanes10=2
jobs=9

"$root/tools/setup.sh"
# (grep finding nothing to print is no failure; a failed build is)
quiet() { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }
"$root/tools/build.sh" native win32 win64 | quiet
# The 32-bit scenarios run the notice.exe packed into the dist zip.
cmake --build --preset win32 --target dist | quiet

# One ctest run over the three build trees, so one summary line ends it.
cat > build/CTestTestfile.cmake <<'CTEST'
subdirs("native")
subdirs("win32")
subdirs("win64")
CTEST

resource_list() {
    local n list=""
    for n in $(seq 1 "$1"); do list+="${list:+,}{\"id\":\"$n\",\"slots\":1}"; done
    echo "$list"
}
printf '{"version":{"major":1,"minor":0},"local":[{"display":[%s],"display32":[%s],"display10":[%s]}]}\n' \
    "$(resource_list "$lanes")" "$(resource_list "$lanes32")" "$(resource_list "$lanes10")" > build/ctest-resources.json

# How 32-bit Wine runs here (natively, or under qemu-i386) is decided once,
# said on standard error, and handed to every test of this run. When it
# cannot run at all, each 32-bit test says why and is skipped (or fails,
# with NOTICE_REQUIRE_WIN32=1).
if way="$("$root/tools/wine-run.sh" --arch win32 --which)"; then
    export NOTICE_WINE32_WAY="$way"
fi

# Tests are never run against the developer's own display.
unset DISPLAY
status=0
"$root/tools/wine-run.sh" --session \
    ctest --test-dir "$root/build" --output-on-failure --timeout 600 -j"$jobs" \
        --resource-spec-file "$root/build/ctest-resources.json" "$@" || status=$?

# A failed test whose output holds one of Wine's own start-up failures failed
# because Wine could not start a process at all: said here, after ctest's
# summary, so that nobody takes it for a fault of notice.
log="$root/build/Testing/Temporary/LastTest.log"
if [ "$status" != 0 ] && [ -f "$log" ]; then
    awk 'FNR == NR { if ($0 !~ /^#/ && $0 != "") patterns[++n] = $0; next }
         / Testing: / { name = $NF; hit = 0; passed = 0 }
         /^Test Passed\.$/ { passed = 1 }
         { for (i = 1; i <= n; i++) if ($0 ~ patterns[i]) hit = 1 }
         / end time: / && hit && !passed { print name; hit = 0 }' \
        "$root/tools/wine-start-failures.txt" "$log" | sort -u |
    while read -r test; do
        echo "test.sh: $test failed because Wine itself could not start a process (Wine's start-up," \
             "not a fault of notice; see docs/wine.md)" >&2
    done
fi
exit "$status"
