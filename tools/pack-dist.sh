#!/usr/bin/env bash
# Packs the release's files into its zip, the same bytes from every build of
# one commit: the files in the order given, then a SHA256SUMS of them; each
# entry dated the release's date (00:00 UTC), mode 0644, without the extra
# fields that would carry the build's owner or times. Writes SHA256SUMS of
# the zip beside it.
#
#   pack-dist.sh --date YYYY-MM-DD ZIP FILE...
set -euo pipefail
usage() { echo "usage: pack-dist.sh --date YYYY-MM-DD ZIP FILE..." >&2; exit 2; }
[ $# -ge 4 ] && [ "$1" = --date ] || usage
date="$2"; zip_path="$3"; shift 3
[[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || { echo "pack-dist: '$date' is no date YYYY-MM-DD" >&2; exit 2; }
case "$zip_path" in /*) ;; *) zip_path="$PWD/$zip_path" ;; esac

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
names=()
for file in "$@"; do
    [ -f "$file" ] || { echo "pack-dist: no such file: $file" >&2; exit 1; }
    name="$(basename "$file")"
    cp "$file" "$stage/$name"
    names+=("$name")
done
(cd "$stage" && sha256sum -- "${names[@]}" > SHA256SUMS)
names+=(SHA256SUMS)
for name in "${names[@]}"; do
    chmod 0644 "$stage/$name"
    TZ=UTC touch -d "$date 00:00:00" "$stage/$name"
done
mkdir -p "$(dirname "$zip_path")"
rm -f "$zip_path.tmp"
# zip writes local times: UTC, so that the entries' dates do not depend on
# the build machine's time zone.
(cd "$stage" && TZ=UTC zip -q -X -D "$zip_path.tmp" "${names[@]}")
mv -f "$zip_path.tmp" "$zip_path"
(cd "$(dirname "$zip_path")" && sha256sum -- "$(basename "$zip_path")" > SHA256SUMS)
