#!/usr/bin/env bash
# Makes the Debian 13 root that the tests' second Wine runs in: Debian's own
# Wine 10 (wine, wine64, wine32:i386) and the fonts of the first one, on top
# of a minimal debootstrap. Made once and kept: a root that is ready (its
# stamp names the same packages) costs nothing.
#
#   make-wine10-root.sh [DIR]
#       DIR defaults to $NOTICE_WINE10_ROOT, else /var/lib/notice/wine10-root.
#
# Exits 0 when the root is ready, 1 (with the reason on standard error) when
# it cannot be made here: without root rights (or sudo), or without
# debootstrap. tools/setup.sh carries on then, and the Wine 10 tests say why
# they skip. The root is made beside DIR and moved into place, so a failure
# half-way leaves no half-made root to be taken for a ready one.
#
# The mounts the package installation needs (/proc, /dev) live in a mount
# namespace of their own (unshare -m): they go when it ends, however it
# ends, and the machine's own mount table never sees them.
set -euo pipefail

dir="${1:-${NOTICE_WINE10_ROOT:-/var/lib/notice/wine10-root}}"
suite=trixie
mirror=http://deb.debian.org/debian
packages=(wine wine64 wine32:i386 fonts-arphic-uming fonts-arphic-ukai)
stamp_text="$suite ${packages[*]}"

say() { echo "make-wine10-root: $*" >&2; }

if [ -f "$dir/.notice-ready" ] && [ "$(cat "$dir/.notice-ready")" = "$stamp_text" ]; then
    exit 0
fi

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo -n "$@"
    else
        return 126
    fi
}
if ! as_root true; then
    say "cannot make the Wine 10 root $dir: it needs root rights (or sudo without a password)"
    exit 1
fi
if ! command -v debootstrap >/dev/null && ! [ -x /usr/sbin/debootstrap ]; then
    say "cannot make the Wine 10 root $dir: debootstrap is not installed"
    exit 1
fi

building="$dir.building"
started=$SECONDS
say "making a Debian 13 root with Wine 10 in $dir (once; about a minute and 2 GB)"
as_root mkdir -p "$(dirname "$dir")"
as_root rm -rf "$building"
if ! as_root debootstrap --variant=minbase --arch=amd64 "$suite" "$building" "$mirror" >"$building.log" 2>&1; then
    say "debootstrap failed (the last lines of $building.log):"
    tail -5 "$building.log" >&2
    exit 1
fi
# shellcheck disable=SC2016  # expanded by the inner shell
if ! as_root unshare -m --propagation private sh -c '
        root="$1"; shift
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
        chroot "$root" sh -c "dpkg --add-architecture i386 && apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $* && apt-get clean"
    ' sh "$building" "${packages[@]}" >>"$building.log" 2>&1; then
    say "installing Wine 10 into the root failed (the last lines of $building.log):"
    tail -5 "$building.log" >&2
    exit 1
fi
printf '%s' "$stamp_text" | as_root tee "$building/.notice-ready" >/dev/null
as_root rm -rf "$dir"
as_root mv "$building" "$dir"
as_root rm -f "$building.log"
say "the Wine 10 root is ready ($((SECONDS - started)) s): Debian's wine $(as_root chroot "$dir" dpkg-query -W -f='${Version}' wine 2>/dev/null || true)"
