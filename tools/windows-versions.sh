#!/usr/bin/env bash
# Which Windows the release programs can run on, read from the programs
# themselves: the versions their PE header asks the loader for, every
# function they import, and the oldest Windows that has each
# (tools/windows-minimums.txt). The newest of those is what they need.
#
#   windows-versions.sh [--expect VERSION] PROGRAM.exe...
#
# Exit status 1 when an import is missing from the table (look it up and add
# it), or when the Windows needed is not VERSION (the README and readme.txt
# name it: change them with the expectation).
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$root/tools/windows-minimums.txt"
expect=""
if [ "${1:-}" = "--expect" ]; then
    expect="${2:?--expect needs a version}"
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: windows-versions.sh [--expect VERSION] PROGRAM.exe..." >&2; exit 2; }
objdump=i686-w64-mingw32-objdump
command -v "$objdump" >/dev/null || { echo "windows-versions: $objdump not found (run tools/setup.sh)" >&2; exit 2; }

# Oldest first; a version's rank is its place here.
order="2000 XP Vista 7 8 8.1 10"
rank() { local i=0 v; for v in $order; do [ "$v" = "$1" ] && { echo $i; return; }; i=$((i + 1)); done; echo -1; }

newest=0
newest_read=()   # the functions needing the newest version, by their own pages
newest_floor=0   # how many more need it by their DLL's floor
missing=0
for exe in "$@"; do
    [ -f "$exe" ] || { echo "windows-versions: no such file: $exe" >&2; exit 2; }
    headers="$("$objdump" -p "$exe")"
    field() { awk -v f="$1" '$1 == f { print $2; exit }' <<<"$headers"; }
    echo "$(basename "$exe"): $(awk '/file format/ { print $NF; exit }' <<<"$headers"), $(grep -m1 '^Subsystem' <<<"$headers" |
        sed -E 's/^Subsystem[[:space:]]+[0-9a-f]+[[:space:]]+\((.*)\)/\1/')"
    echo "  PE header: operating system $(field MajorOSystemVersion).$(field MinorOSystemVersion)," \
        "subsystem $(field MajorSubsystemVersion).$(field MinorSubsystemVersion)"
    imports="$(awk -f "$root/tools/pe-imports.awk" <<<"$headers")"
    for dll in $(awk '{ print $1 }' <<<"$imports" | sort -u); do
        line="  $dll:"
        for function in $(awk -v d="$dll" '$1 == d { print $2 }' <<<"$imports" | sort); do
            read -r oldest how < <(awk -v d="$dll" -v f="$function" '
                !/^#/ && $1 == d && ($2 == f || $2 == "*") { print $3, $4; exit }' "$table") || true
            if [ -z "${oldest:-}" ]; then
                echo "windows-versions: $dll $function is not in $table" >&2
                missing=$((missing + 1))
                line+=" $function(?)"
                continue
            fi
            line+=" $function($oldest)"
            r="$(rank "$oldest")"
            [ "$r" -ge 0 ] || { echo "windows-versions: unknown version $oldest for $function in $table" >&2; exit 2; }
            if [ "$r" -gt "$newest" ]; then
                newest=$r
                newest_read=()
                newest_floor=0
            fi
            if [ "$r" -eq "$newest" ] && [[ " ${newest_read[*]} " != *" $function "* ]]; then
                if [ "$how" = "page" ]; then newest_read+=("$function"); else newest_floor=$((newest_floor + 1)); fi
            fi
        done
        fold -s -w 110 <<<"$line" | sed -e 's/ *$//' -e '2,$s/^/    /'
    done
done
needed="$(awk -v n=$((newest + 1)) '{ print $n }' <<<"$order")"
echo "needs Windows $needed or later: ${newest_read[*]:-no function read from its page}" \
    "(by its page), and $newest_floor more by their DLL's floor"
[ "$missing" -eq 0 ] || { echo "windows-versions: $missing import(s) not in the table" >&2; exit 1; }
if [ -n "$expect" ] && [ "$expect" != "$needed" ]; then
    echo "windows-versions: the programs need Windows $needed, the documents say $expect" >&2
    exit 1
fi
