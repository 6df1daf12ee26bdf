#!/usr/bin/env bash
# Remakes docs/screenshots/preview.png and the captures of notice-check's
# output, from the release as administrators get it: the dist zip unpacked
# into C:\notice of the 32-bit Wine prefix and run there, as from a console
# in that folder.
#   preview.png          notice-check --preview of the shipped sample
#   check-output.txt     what notice-check printed for it
#   check-mistakes.txt   notice-check for a config.ini with five mistakes
#   make-check-captures.sh            (builds win32 and the zip first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/docs/screenshots"

if [ "${1:-}" != "--inside-session" ]; then
    "$root/tools/build.sh" win32 >/dev/null
    cmake --build --preset win32 --target dist >/dev/null
    exec "$root/tools/wine-run.sh" --arch win32 --session "$0" --inside-session
fi

# The session's GBK locale would make bash read this UTF-8 script's Chinese
# texts as GBK; the runner sets the locale Wine needs by itself.
export LC_ALL=C.UTF-8
zip="$(ls "$root"/dist/notice-*-win32.zip)"
drive="${NOTICE_WINE32_PREFIX:?not inside a 32-bit session}/drive_c"
mkdir -p "$out"
trap 'rm -rf "${drive:?}/notice" "${drive:?}/notice-mistakes"' EXIT

# capture FOLDER OUTPUT COMMAND-LINE...: runs notice-check in C:\FOLDER and
# writes what a console there shows (the prompt, the command, the output) as
# UTF-8 to OUTPUT.
capture() {
    local folder="$1" output="$2"
    shift 2
    local status=0
    "$root/tools/wine-run.sh" --arch win32 --cwd "$drive/$folder" "$drive/$folder/notice-check.exe" "$@" \
        > "$output.gbk" || status=$?
    { printf 'C:\\%s>notice-check%s\n' "$folder" "${*:+ $*}"
      iconv -f GBK -t UTF-8 "$output.gbk" | tr -d '\r'
      printf '\nC:\\%s>echo %%ERRORLEVEL%%\n%d\n' "$folder" "$status"; } > "$output"
    rm -f "$output.gbk"
    echo "make-check-captures: $output"
}

# unpack FOLDER: the zip's files in C:\FOLDER, nothing else.
unpack() {
    rm -rf "${drive:?}/$1"
    mkdir -p "$drive/$1"
    unzip -q "$zip" -d "$drive/$1"
}

unpack notice
capture notice "$out/check-output.txt" --preview preview.png
cp "$drive/notice/preview.png" "$out/preview.png"
echo "make-check-captures: $out/preview.png"

unpack notice-mistakes
printf '%s\n' "[主配置]" "存在时间=十秒" "背景透明度=300" "显示链接=yes" "[标题字体]" "颜色=蓝" \
    "[正文举行]" "左边=40" > "$drive/notice-mistakes/config.utf8"
"$root/tools/to-gbk.sh" "$drive/notice-mistakes/config.utf8" "$drive/notice-mistakes/config.ini"
rm "$drive/notice-mistakes/config.utf8"
capture notice-mistakes "$out/check-mistakes.txt"
