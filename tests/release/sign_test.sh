#!/usr/bin/env bash
# tools/sign.sh end to end, with a throwaway self-signed code-signing
# certificate made here: a wrong password fails clearly and leaves the zip
# as it was; the right one signs both exes so that osslsigncode verifies
# them, one flipped byte fails that verification, both SHA256SUMS match the
# new files, and the signed 32-bit notice.exe still passes the release smoke
# scenario. Runs in a 32-bit lane (ctest's release.sign), with the e2e
# scenarios' environment.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fail() { echo "sign_test: FAIL: $*" >&2; exit 1; }
[ -f "${NOTICE_DIST_ZIP:-}" ] || fail "NOTICE_DIST_ZIP is missing (run through ctest)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=notice test signer" -addext "keyUsage=critical,digitalSignature" \
    -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
    -passout pass:the-right-one
mkdir "$work/dist"
zip_path="$work/dist/$(basename "$NOTICE_DIST_ZIP")"
cp "$NOTICE_DIST_ZIP" "$zip_path"
(cd "$work/dist" && sha256sum "$(basename "$zip_path")" > SHA256SUMS)
unsigned="$(sha256sum < "$zip_path")"

# A wrong password: a clear failure, the zip untouched.
if NOTICE_SIGN_PASSWORD=the-wrong-one "$root/tools/sign.sh" "$work/cert.pfx" "$zip_path" 2>"$work/wrong.txt"; then
    fail "signing with a wrong password succeeded"
fi
grep -q "could not sign notice.exe with $work/cert.pfx: a wrong password" "$work/wrong.txt" ||
    fail "no clear message for a wrong password: $(cat "$work/wrong.txt")"
[ "$(sha256sum < "$zip_path")" = "$unsigned" ] || fail "a failed signing changed the zip"

# The right password, from a file.
printf 'the-right-one' > "$work/password"
NOTICE_SIGN_PASSWORD_FILE="$work/password" "$root/tools/sign.sh" "$work/cert.pfx" "$zip_path" >/dev/null
[ "$(sha256sum < "$zip_path")" != "$unsigned" ] || fail "signing left the zip as it was"
mkdir "$work/signed"
unzip -q "$zip_path" -d "$work/signed"
for name in notice.exe notice-check.exe; do
    osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed/$name" >"$work/verify.txt" 2>&1 ||
        fail "osslsigncode does not verify the signed $name: $(tail -3 "$work/verify.txt")"
    grep -q "Message digest algorithm  : SHA256" "$work/verify.txt" || fail "$name is not signed with SHA-256"
done
(cd "$work/signed" && sha256sum -c --quiet SHA256SUMS) || fail "the zip's SHA256SUMS does not match its files"
(cd "$work/dist" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS beside the zip does not match it"

# One byte flipped in the signed code.
cp "$work/signed/notice.exe" "$work/flipped.exe"
printf '\x5a' | dd of="$work/flipped.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
cmp -s "$work/flipped.exe" "$work/signed/notice.exe" && fail "the byte at 4096 was 0x5a already"
if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/flipped.exe" >/dev/null 2>&1; then
    fail "a signed notice.exe with one byte changed still verifies"
fi

# Without its signature, the signed program is the reproducible build's.
osslsigncode remove-signature -in "$work/signed/notice.exe" -out "$work/unsigned.exe" >/dev/null
unzip -q -p "$NOTICE_DIST_ZIP" notice.exe > "$work/released.exe"
cmp -s "$work/unsigned.exe" "$work/released.exe" || echo "sign_test: note: notice.exe without its signature differs from the unsigned one"

# The signed release still runs: the smoke scenario on the signed zip.
cd "$root/tests/e2e"
NOTICE_DIST_ZIP="$zip_path" NOTICE_EXE="$work/signed/notice.exe" /usr/bin/python3 -m unittest -v release_smoke
echo "sign_test: signed, verified, a flipped byte caught, a wrong password refused, and the signed release runs"
