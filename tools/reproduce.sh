#!/usr/bin/env bash
# Builds the release a second time, from a clean clone of this checkout's
# HEAD in a temporary folder, and compares the bytes with this checkout's
# release: notice.exe, notice-check.exe, the dist zip and its SHA256SUMS.
# Names the first file that differs and the first offset where it does.
# Exit status: 0 the same bytes, 1 a difference, 2 a build failed.
#
#   reproduce.sh [--keep]     (--keep leaves the second build's folder)
#
# Only Debian's libjpeg-turbo source package is taken from this checkout's
# cache (the same download either way); libjpeg itself, the programs and the
# zip are built again from nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
keep=no
case "${1:-}" in
    --keep) keep=yes ;;
    "") ;;
    *) echo "usage: reproduce.sh [--keep]" >&2; exit 2 ;;
esac
say() { echo "reproduce: $*" >&2; }

# This checkout's release, brought up to date first.
"$root/tools/build-libjpeg.sh" win32
"$root/tools/build.sh" win32 >/dev/null
cmake --build --preset win32 --target dist >/dev/null
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    say "this checkout has uncommitted changes; the second build is of HEAD ($(git -C "$root" rev-parse --short HEAD)) as committed"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/notice-reproduce.XXXXXX")"
if [ "$keep" = no ]; then trap 'rm -rf "$work"' EXIT; fi
clone="$work/second-build"
git clone -q --no-local "$root" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
if [ -d "$root/.cache/src" ]; then
    mkdir -p "$clone/.cache"
    cp -a "$root/.cache/src" "$clone/.cache/src"
fi
say "building $(git -C "$clone" rev-parse --short HEAD) again in $clone"
(
    cd "$clone"
    tools/build-libjpeg.sh win32
    cmake --preset win32
    cmake --build --preset win32 --target dist
) >"$work/build.log" 2>&1 || { say "the second build failed; see $work/build.log"; trap - EXIT; exit 2; }

zip_name="$(cd "$clone/dist" && ls notice-*-win32.zip)"
status=0
for file in build/win32/src/notice.exe build/win32/src/notice-check.exe "dist/$zip_name" dist/SHA256SUMS; do
    if [ ! -f "$root/$file" ]; then
        say "$file: missing from this checkout's release"
        status=1
        break
    fi
    # cmp: "A B differ: byte N, line M" (N counts from 1), or "EOF on A".
    if ! difference="$(cmp -- "$root/$file" "$clone/$file" 2>&1)"; then
        if [[ "$difference" =~ byte\ ([0-9]+) ]]; then
            offset=$(( BASH_REMATCH[1] - 1 ))
            say "$file differs, first at offset $offset (0x$(printf '%x' "$offset"))"
        else
            say "$file differs in length: $difference"
        fi
        status=1
        break
    fi
    say "$file: the same $(stat -c %s "$root/$file") bytes (sha256 $(sha256sum < "$root/$file" | cut -c1-16)...)"
done
if [ "$status" = 0 ]; then
    say "the second build gives the same bytes"
elif [ "$keep" = yes ]; then
    say "the second build is kept in $clone"
fi
exit "$status"
