#!/usr/bin/env bash
# Signs notice.exe and notice-check.exe in the release zip with Authenticode
# (SHA-256), with the certificate and private key of a PKCS#12 file, through
# osslsigncode; then packs the zip again and remakes both SHA256SUMS (inside
# the zip and beside it).
#
#   sign.sh CERT.pfx [ZIP]        (ZIP: by default the dist zip of this checkout)
#
# The key's password never goes on a command line: it comes from the file
# that NOTICE_SIGN_PASSWORD_FILE names, or from NOTICE_SIGN_PASSWORD (then
# written to a file only this user can read, deleted afterwards). NOTICE_SIGN_TIMESTAMP_URL, if
# set, names an RFC 3161 time-stamp server, so that the signature stays
# valid after the certificate expires. On any failure the zip and its
# SHA256SUMS are left as they were.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
die() { echo "sign: $*" >&2; exit 1; }
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: sign.sh CERT.pfx [ZIP]" >&2; exit 2; }
certificate="$1"
zip_path="${2:-$(ls "$root"/dist/notice-*-win32.zip 2>/dev/null | head -n1)}"
[ -f "$certificate" ] || die "no such certificate file: $certificate"
[ -n "$zip_path" ] && [ -f "$zip_path" ] || die "no release zip (build it: cmake --build --preset win32 --target dist)"
command -v osslsigncode >/dev/null || die "osslsigncode is not installed (tools/setup.sh installs it)"
case "$zip_path" in /*) ;; *) zip_path="$PWD/$zip_path" ;; esac
release_date="$(sed -n 's/^set(NOTICE_RELEASE_DATE \([0-9-]*\))$/\1/p' "$root/CMakeLists.txt")"
[ -n "$release_date" ] || die "no NOTICE_RELEASE_DATE in CMakeLists.txt"

if [ -n "${NOTICE_SIGN_PASSWORD_FILE:-}" ]; then
    [ -r "$NOTICE_SIGN_PASSWORD_FILE" ] || die "cannot read the password file $NOTICE_SIGN_PASSWORD_FILE"
fi
timestamp=()
if [ -n "${NOTICE_SIGN_TIMESTAMP_URL:-}" ]; then timestamp=(-ts "$NOTICE_SIGN_TIMESTAMP_URL"); fi

work="$(mktemp -d)"  # readable by this user alone
trap 'rm -rf "$work"' EXIT
mkdir "$work/unpacked" "$work/signed"
# osslsigncode reads the password from a file (-readpass; reading standard
# input needs a newer osslsigncode than Debian 12's): the given one, or one
# in the private work folder.
password_file="${NOTICE_SIGN_PASSWORD_FILE:-$work/password}"
if [ -z "${NOTICE_SIGN_PASSWORD_FILE:-}" ]; then
    (umask 077 && printf '%s' "${NOTICE_SIGN_PASSWORD:-}" > "$password_file")
fi
unzip -q "$zip_path" -d "$work/unpacked"
# The files in the zip's own order, its SHA256SUMS made anew.
mapfile -t names < <(unzip -Z1 "$zip_path" | grep -vx SHA256SUMS)
for name in notice.exe notice-check.exe; do
    [ -f "$work/unpacked/$name" ] || die "$zip_path holds no $name"
    if ! osslsigncode sign -pkcs12 "$certificate" -readpass "$password_file" -h sha256 \
            -n "notice" "${timestamp[@]}" \
            -in "$work/unpacked/$name" -out "$work/signed/$name" >"$work/osslsigncode.log" 2>&1; then
        sed 's/^/    /' "$work/osslsigncode.log" >&2
        die "could not sign $name with $certificate: a wrong password, a file that holds no certificate" \
            "and key, or a time-stamp server that did not answer; $zip_path is unchanged"
    fi
    mv -f "$work/signed/$name" "$work/unpacked/$name"
done
files=()
for name in "${names[@]}"; do files+=("$work/unpacked/$name"); done
# Packed aside, then both files put in place.
mkdir "$work/dist"
"$root/tools/pack-dist.sh" --date "$release_date" "$work/dist/$(basename "$zip_path")" "${files[@]}"
mv -f "$work/dist/$(basename "$zip_path")" "$zip_path"
mv -f "$work/dist/SHA256SUMS" "$(dirname "$zip_path")/SHA256SUMS"
echo "sign: signed notice.exe and notice-check.exe in $zip_path"
