#!/usr/bin/env bash
# Runs one program of the Wine 10 root (tools/make-wine10-root.sh) as if it
# were the machine's own: in a mount namespace of its own, chrooted into the
# root, with /dev, /proc, /sys and /tmp (Xvfb's sockets, the Wine server's
# socket) and the given folders bound in at their own paths, in the folder
# it was started from. tools/wine-run.sh --wine 10 calls it; nothing else
# should.
#
#   wine10-enter.sh ROOT DIR[:DIR...] PROGRAM [ARGS...]
#
# The mounts belong to the namespace, and the namespace to the program:
# however the program ends, they go with it, and the machine's mount table
# never sees them. Environment variables pass through unchanged.
set -euo pipefail
[ $# -ge 3 ] || { echo "wine10-enter: usage: wine10-enter.sh ROOT DIR[:DIR...] PROGRAM [ARGS...]" >&2; exit 125; }
[ -d "$1/usr/lib/wine" ] || { echo "wine10-enter: $1 holds no Wine" >&2; exit 125; }

# shellcheck disable=SC2016  # expanded by the inner shell
exec unshare -m --propagation private bash -c '
    set -e
    root="$1" binds="$2"; shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount --bind /tmp "$root/tmp"
    IFS=: read -ra folders <<< "$binds"
    for folder in "${folders[@]}"; do
        [ -d "$folder" ] || continue
        mkdir -p "$root$folder"
        mount --bind "$folder" "$root$folder"
    done
    exec chroot "$root" /bin/sh -c "cd \"\$0\" 2>/dev/null || cd /; exec \"\$@\"" "$PWD" "$@"
' wine10-enter "$@"
