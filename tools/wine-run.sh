#!/usr/bin/env bash
# The one way anything in this repository runs a Windows program: the run
# command, ctest's emulator for the win64 tests, the end-to-end tests and the
# benchmarks all come through here.
#
#   wine-run.sh [--arch win32] [--screen WxH] [--cwd DIR] PROGRAM [ARGS...]
#       Runs PROGRAM under 64-bit Wine (or, with --arch win32, 32-bit Wine
#       under qemu-i386, below) with ANSI code page 936 and returns its exit
#       code. Inside a session (below) it uses the session's display
#       and Wine server. Otherwise, or when --screen asks for a size other
#       than the session's, it starts its own Xvfb of that size (the user's
#       display is used when there is one and no size is asked for), its own
#       Wine server, and stops both afterwards.
#   wine-run.sh [--arch win32] --session [--screen WxH] COMMAND [ARGS...]
#       Prepares the prefix, starts Xvfb (unless a display exists and no size
#       is asked for) and a persistent Wine server with their output detached,
#       runs COMMAND with DISPLAY and NOTICE_WINE_SESSION set, then stops what
#       it started. ctest runs inside one of these. A 32-bit session sets
#       NOTICE_WINE32_SESSION instead and may run inside a 64-bit one, on its
#       display.
#   wine-run.sh [--arch win32] --lane COMMAND [ARGS...]
#       Runs COMMAND in a lane: a session with a display, a Wine server and a
#       prefix of its own, which no other test uses meanwhile, so that tests
#       that look at the screen run side by side. ctest hands out the lanes
#       (resource "display", "display32" for win32, "display10" for --wine 10,
#       see tools/test.sh);
#       a lane is started by its first test and stopped with the session
#       around ctest. Outside such an allocation COMMAND runs in the
#       surrounding session of that word size, or in one of its own.
#   wine-run.sh [--arch win32] --prepare [--screen WxH]
#       Only creates the locale and the prefix for that screen size.
#   wine-run.sh --arch win32 --which
#       Decides how 32-bit Wine runs here, says so on standard error, and
#       prints "native" or "emulated" (exit 77, nothing printed, when it
#       cannot run at all).
#
# --fonts windows10 runs in the tests' second font world, laid out as on
# Chinese Windows 7 to 11: real families 宋体/SimSun, 楷体/KaiTi, 黑体/SimHei,
# 仿宋/FangSong and 微软雅黑/Microsoft YaHei (tools/make-windows-fonts.py), and
# no 楷体_GB2312 or 仿宋_GB2312. Its prefixes (prefix-windows10-WxH) are copies
# of the default world's ("xp": the Chinese faces are Debian's AR PL fonts
# under Windows XP's names, through FontSubstitutes). A session records its
# world in NOTICE_WINE_FONTS.
#
# --wine 10 runs the 32-bit release under a second Wine: Debian 13's Wine 10,
# in a root of its own (tools/make-wine10-root.sh, made by tools/setup.sh).
# Each of its processes runs in a private mount namespace chrooted there,
# with /dev, /proc, /sys, /tmp, the repository and NOTICE_WINE_DIR bound in
# at their own paths (tools/wine10-enter.sh): what the tests hand it is where
# they put it, and the mounts go with the process. Its prefixes are
# prefix32-wine10-WxH. It needs root rights; without them, or without the
# root, it exits with 77 (1 with NOTICE_REQUIRE_WINE10=1, as in CI). A
# session records its Wine in NOTICE_WINE_VERSION.
#
# --codepage 1252|932|950 runs with that ANSI code page instead of 936
# (Western, Shift-JIS, Big5), for the tests of code-page-aware path handling;
# nothing else uses it.
#
# --arch win32 runs the 32-bit Wine loader with a 32-bit prefix of its own
# (prefix32-WxH) and the 64-bit Wine server: natively where the kernel runs
# i386 programs, otherwise under qemu-i386 through a binfmt_misc entry that
# it mounts and registers when missing (as root, or through sudo). The
# decision is made once per test run (NOTICE_WINE32_WAY caches it). It exits
# with 77 when neither works, and with 1 instead when NOTICE_REQUIRE_WIN32=1
# (CI), so that the release cannot go untested there.
#
# Environment: NOTICE_WINE_DIR (default: build/wine in the repository) holds
# the locale and the prefixes, one per screen size, because a Wine server
# keeps the screen size of the first display it saw.
set -euo pipefail

# Every Wine process starts without address-space randomisation. Debian's
# Wine runs without its preloader (wine64-preloader, a package nothing
# installs), so Wine reserves the fixed addresses Windows needs only after
# the kernel has laid the process out. Its 64-bit loader is linked at
# 0x7d000000, and with randomisation the kernel starts the loader's heap
# anywhere in the gigabyte after it: about once in a few thousand starts the
# heap covers 0x7ffe0000, the shared user data page of every Windows
# process, and Wine gives up before the program's first instruction
# ("failed to map the shared user data: c0000018", docs/wine.md has the
# figures). Without randomisation the heap starts right after the loader,
# 48 MB below that page. The flag is inherited through fork and exec: the
# Wine server, every program started from here and every process Wine
# starts for them have it.
read -r personality < /proc/self/personality
if (( (16#$personality & 16#40000) == 0 )); then
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        exec setarch "$(uname -m)" -R bash "${BASH_SOURCE[0]}" "$@"
    elif [ -z "${NOTICE_WINE_RANDOMISED:-}" ]; then
        # (a container that forbids the personality call, for one)
        echo "wine-run: cannot turn address-space randomisation off here (setarch -R fails):" \
             "Wine may fail to start a process now and then (docs/wine.md)" >&2
        export NOTICE_WINE_RANDOMISED=1
    fi
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
wine_dir="${NOTICE_WINE_DIR:-$root/build/wine}"
default_screen=1024x768

die() { echo "wine-run: $*" >&2; exit 125; }

mode=run
arch=win64
screen=""
cwd=""
codepage=936
fonts="${NOTICE_WINE_FONTS:-xp}"  # a session's world, unless --fonts says otherwise
wine="${NOTICE_WINE_VERSION:-8}"   # the same for its Wine
while [ $# -gt 0 ]; do
    case "$1" in
        --arch) [ $# -ge 2 ] || die "--arch needs win64 or win32"; arch="$2"; shift 2 ;;
        --session) mode=session; shift ;;
        --prepare) mode=prepare; shift ;;
        --lane) mode=lane; shift ;;
        --which) mode=which; shift ;;
        --screen) [ $# -ge 2 ] || die "--screen needs WxH"; screen="$2"; shift 2 ;;
        --cwd) [ $# -ge 2 ] || die "--cwd needs a folder"; cwd="$2"; shift 2 ;;
        --codepage) [ $# -ge 2 ] || die "--codepage needs 936, 1252, 932 or 950"; codepage="$2"; shift 2 ;;
        --fonts) [ $# -ge 2 ] || die "--fonts needs xp or windows10"; fonts="$2"; shift 2 ;;
        --wine) [ $# -ge 2 ] || die "--wine needs 8 or 10"; wine="$2"; shift 2 ;;
        --) shift; break ;;
        -*) die "unknown option $1" ;;
        *) break ;;
    esac
done
case "$fonts" in
    xp|windows10) ;;
    *) die "unknown font world '$fonts' (xp or windows10)" ;;
esac
case "$wine" in
    8|10) ;;
    *) die "unknown Wine '$wine' (8, the machine's, or 10)" ;;
esac
if [ -n "$screen" ] && ! [[ "$screen" =~ ^[0-9]+x[0-9]+$ ]]; then
    die "screen size '$screen' is not of the form WIDTHxHEIGHT"
fi

wine64_loader=/usr/lib/wine/wine64
wineserver64=/usr/lib/wine/wineserver64
[ -x "$wine64_loader" ] || die "64-bit Wine is not installed (run tools/setup.sh)"

# What differs between the two kinds of run. The 64-bit server serves 32-bit
# Wine processes as well, and runs natively.
case "$arch" in
win64)
    loader="$wine64_loader"
    prefix_stem=prefix
    keeper_exe="$wine_dir/desktop-keeper.exe"
    keeper_cc=x86_64-w64-mingw32-gcc
    session_var=NOTICE_WINE_SESSION
    session_prefix_var=NOTICE_WINE_PREFIX
    lane_resource=DISPLAY
    ;;
win32)
    loader=""  # native or emulated: see choose_wine32_way
    prefix_stem=prefix32
    keeper_exe="$wine_dir/desktop-keeper32.exe"
    keeper_cc=i686-w64-mingw32-gcc
    session_var=NOTICE_WINE32_SESSION
    session_prefix_var=NOTICE_WINE32_PREFIX
    lane_resource=DISPLAY32
    ;;
*) die "unknown architecture '$arch' (win64 or win32)" ;;
esac

# --- the second Wine. Its programs are small scripts made here that enter
# the root (tools/wine10-enter.sh) and run the root's own Wine there; inside,
# WINELOADER and WINESERVER name the root's files, so that Wine starts the
# processes of a program (a browser, say) in the same root.
wine10_root="${NOTICE_WINE10_ROOT:-/var/lib/notice/wine10-root}"
world_root=""  # where the loader of this run lives: "" is the machine itself
cannot_run10() {
    echo "wine-run: Wine 10 cannot run here: $*" >&2
    if [ "${NOTICE_REQUIRE_WINE10:-}" = 1 ]; then
        echo "wine-run: NOTICE_REQUIRE_WINE10=1: the release must run under the second Wine, so this is a failure" >&2
        exit 1
    fi
    exit 77
}
# A script at $1 that runs the root's program $2 with the arguments it is given.
wine10_program() {
    local script="$1" inner="$2" binds="$root:$wine_dir"
    mkdir -p "$(dirname "$script")"
    printf '#!/bin/sh\nWINELOADER=%q WINESERVER=/usr/lib/wine/wineserver64 exec %q %q %q %q "$@"\n' \
        "${3:-/usr/lib/wine/wine}" "$root/tools/wine10-enter.sh" "$wine10_root" "$binds" "$inner" > "$script.$$"
    chmod +x "$script.$$"
    if cmp -s "$script.$$" "$script"; then rm -f "$script.$$"; else mv -f "$script.$$" "$script"; fi
}
if [ "$wine" = 10 ]; then
    [ "$arch" = win32 ] || die "the second Wine runs the 32-bit release: give --arch win32"
    [ -f "$wine10_root/.notice-ready" ] ||
        cannot_run10 "there is no Wine 10 root at $wine10_root (tools/setup.sh makes it with tools/make-wine10-root.sh; see what it said)"
    [ "$(id -u)" = 0 ] || cannot_run10 "entering the Wine 10 root (unshare, mount, chroot) needs root rights"
    world_root="$wine10_root"
    prefix_stem=prefix32-wine10
    session_prefix_var=NOTICE_WINE32_PREFIX
    lane_resource=DISPLAY10
    wineserver64="$wine_dir/wine10/wineserver"
    wine10_program "$wineserver64" /usr/lib/wine/wineserver64
fi

# --- locale: the ANSI code page follows LC_ALL, but command-line bytes and
# file names only come out right with a real glibc locale of that name.
locale_dir="$wine_dir/locale"
case "$codepage" in
    936) locale_name=zh_CN.GBK; locale_source=zh_CN; locale_charmap=GBK ;;
    1252) locale_name=en_US.CP1252; locale_source=en_US; locale_charmap=CP1252 ;;
    932) locale_name=ja_JP.SJIS; locale_source=ja_JP; locale_charmap=SHIFT_JIS ;;
    950) locale_name=zh_TW.BIG5; locale_source=zh_TW; locale_charmap=BIG5 ;;
    *) die "unknown code page '$codepage' (936, 1252, 932 or 950)" ;;
esac
prepare_locale() {
    if [ ! -d "$locale_dir/$locale_name" ]; then
        mkdir -p "$locale_dir"
        # Built aside and moved into place, so that a run beside this one
        # never sees half a locale. localedef warns that Shift-JIS is not
        # ASCII-compatible (0x5C is the yen sign there) and builds it all the same.
        local building="$locale_dir/.$locale_name.$$"
        localedef -i "$locale_source" -f "$locale_charmap" "$building" >/dev/null 2>&1 || true
        [ -f "$building/LC_CTYPE" ] || die "localedef could not build $locale_name"
        mv -T "$building" "$locale_dir/$locale_name" 2>/dev/null || rm -rf "$building"
    fi
}

wine_env() {
    export WINEPREFIX="$1"
    # A test may ask for a channel (NOTICE_WINEDEBUG=+debugstr shows the
    # program's OutputDebugStringA trace on standard error). Wine's errors
    # of the virtual-memory channel stay on whatever is asked: when Wine
    # cannot lay out a new process (tools/wine-start-failures.txt) they are
    # its only word, and without them the process just ends with exit 1.
    export WINEDEBUG="${NOTICE_WINEDEBUG:--all},err+virtual"
    export WINELOADER="$loader"
    export WINESERVER="$wineserver64"
    # A new prefix takes the server's word size unless told otherwise; a
    # 64-bit run inside a 32-bit session must not inherit the 32-bit word.
    if [ "$arch" = win32 ]; then export WINEARCH=win32; else unset WINEARCH; fi
    # No Mono or Gecko install dialogs, no menu entries on the host.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # The windows10 font world hides the machine's fonts (fontconfig's) from
    # Wine: Windows has no AR PL or DejaVu faces to fall back on.
    local empty_fontconfig="$wine_dir/fontconfig-none.conf"
    if [ "$fonts" = windows10 ]; then
        if [ ! -f "$empty_fontconfig" ]; then
            mkdir -p "$wine_dir"
            printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
                "$wine_dir/fontconfig-cache" > "$empty_fontconfig.$$"
            mv -f "$empty_fontconfig.$$" "$empty_fontconfig"
        fi
        export FONTCONFIG_FILE="$empty_fontconfig"
    elif [ "${FONTCONFIG_FILE:-}" = "$empty_fontconfig" ]; then
        unset FONTCONFIG_FILE
    fi
    export LOCPATH="$locale_dir"
    # (bash itself cannot load this locale and would say so)
    export LC_ALL="$locale_name" 2>/dev/null
    unset LANG LANGUAGE
}

# --- Xvfb, started only when needed and stopped by its own process id.
# In a lane, the processes that outlive the test that started them are put
# in sessions of their own (detached), beyond the reach of that test's end.
detached=()
xvfb_pid=""
start_xvfb() {
    local size="$1" number_file number=""
    command -v Xvfb >/dev/null || die "Xvfb is not installed (run tools/setup.sh)"
    mkdir -p "$wine_dir"
    # Xvfb picks a free display number itself and writes it once it listens:
    # runs that start at the same moment (lanes) must not pick the same one.
    number_file="$(mktemp "$wine_dir/xvfb.XXXXXX")"
    "${detached[@]}" Xvfb -displayfd 3 -screen 0 "${size}x24" -br -nolisten tcp -noreset \
        3>"$number_file" >/dev/null 2>&1 </dev/null 8>&- 9>&- &
    xvfb_pid=$!
    for _ in $(seq 1 400); do
        number="$(tr -dc 0-9 < "$number_file")"
        [ -n "$number" ] && [ "$(wc -l < "$number_file")" -ge 1 ] && break
        number=""
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$number_file"
    if [ -z "$number" ]; then
        stop_xvfb
        die "could not start Xvfb"
    fi
    export DISPLAY=":$number"
}
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}

# --- the prefix: booted once per screen size, with the settings the program
# and the tests need.
prepare_prefix() {
    local prefix="$1" default
    [ -f "$prefix/.notice-ready" ] && return 0
    default="$(prefix_for "$default_screen")"
    mkdir -p "$prefix"
    (
        flock 9
        [ -f "$prefix/.notice-ready" ] && exit 0
        # Nothing in a prefix depends on the screen size (the server keeps
        # that): another size's prefix is a copy of the default one.
        if [ "$prefix" != "$default" ]; then
            prepare_prefix "$default"
            copy_prefix "$default" "$prefix"
            exit 0
        fi
        # Another font world's default prefix is the xp world's, refitted.
        if [ "$fonts" != xp ]; then
            local xp_default="$wine_dir/$prefix_stem-$default_screen"
            (fonts=xp; prepare_prefix "$xp_default")
            copy_prefix "$xp_default" "$prefix" "fit_fonts_$fonts"
            exit 0
        fi
        wine_env "$prefix"
        # Booting needs no display; keep its helpers off every output pipe.
        DISPLAY= "$loader" wineboot -i >/dev/null 2>&1 </dev/null || true
        "$wineserver64" -w
        # Chinese face names are written from UTF-8 text.
        local fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
        reg_add() { LC_ALL=C.UTF-8 DISPLAY= "$loader" reg add "$@" /f >/dev/null 2>&1 </dev/null; }
        reg_add "$fonts" /v "宋体" /t REG_SZ /d "AR PL UMing CN"
        reg_add "$fonts" /v "SimSun" /t REG_SZ /d "AR PL UMing CN"
        reg_add "$fonts" /v "新宋体" /t REG_SZ /d "AR PL UMing CN"
        reg_add "$fonts" /v "楷体_GB2312" /t REG_SZ /d "AR PL UKai CN"
        reg_add "$fonts" /v "楷体" /t REG_SZ /d "AR PL UKai CN"
        reg_add "$fonts" /v "KaiTi_GB2312" /t REG_SZ /d "AR PL UKai CN"
        # Without a window manager, Wine waits 2 s for one every time a
        # managed window is hidden; unmanaged windows are placed by Wine itself.
        reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
        "$wineserver64" -w
        touch "$prefix/.notice-ready"
    ) 9>"$prefix.lock"
}

# The windows10 font world in the prefix $1 (not yet in use): the faces
# Chinese Windows 7 to 11 install, made once from Debian's AR PL fonts, in
# the prefix's Fonts folder, where Wine finds them as Windows does; none of
# the xp world's substitutes for their names; and none of the machine's own
# fonts, which Wine registered in the copied prefix as installed ones
# ("External Fonts", and under Windows' Fonts keys).
fit_fonts_windows10() {
    local prefix="$1" made="$wine_dir/fonts-windows10" maker="$root/tools/make-windows-fonts.py" name
    # Made aside and moved into place, under a lock: the 64-bit and the
    # 32-bit world are prepared at the same moment by tests side by side.
    mkdir -p "$wine_dir"
    (
        flock 7
        if [ ! -f "$made/.made" ] || [ "$maker" -nt "$made/.made" ]; then
            rm -rf "$made.tmp"
            /usr/bin/python3 "$maker" "$made.tmp" || die "could not make the windows10 font world's faces"
            touch "$made.tmp/.made"
            rm -rf "$made"
            mv "$made.tmp" "$made"
        fi
    ) 7>"$made.lock"
    cp "$made"/*.tt[fc] "$prefix/drive_c/windows/Fonts/"
    local forget="$prefix/drive_c/forget-external-fonts.reg" key names
    names="$(sed -n '/^\[Software\\\\Wine\\\\Fonts\\\\External Fonts\]/,/^$/p' "$prefix/user.reg" |
             sed -n 's/^\("[^"]*"\)=.*/\1=-/p')"
    {
        printf 'REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\External Fonts]\r\n'
        for key in 'Windows NT' Windows; do
            printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\%s\\CurrentVersion\\Fonts]\r\n' "$key"
            printf '%s\r\n' "$names"
        done
    } > "$forget"
    (
        wine_env "$prefix"
        DISPLAY= "$loader" regedit /s 'C:\forget-external-fonts.reg' >/dev/null 2>&1 </dev/null ||
            die "could not forget the machine's fonts in $prefix"
        local substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
        for name in 宋体 SimSun 新宋体 楷体_GB2312 楷体 KaiTi_GB2312; do
            LC_ALL=C.UTF-8 DISPLAY= "$loader" reg delete "$substitutes" /v "$name" /f >/dev/null 2>&1 </dev/null ||
                die "could not remove the substitute for $name from $prefix"
        done
        "$wineserver64" -w
    )
    rm -f "$forget"
}

# --- 32-bit Wine. Its loader, /usr/lib/wine/wine, is an i386 Linux program.
# A kernel with i386 support (CONFIG_IA32_EMULATION) runs it natively;
# elsewhere qemu-i386 runs it, handed over by the kernel through a
# binfmt_misc entry. The runner never runs the original loader: it runs a
# copy that carries a mark in its ELF identification padding (bytes 9 to 15,
# which the kernel, qemu and ld.so ignore). The usual qemu entries match only
# i386 programs whose padding is zero, so no such entry takes the copy away
# from the way chosen; and the runner's own entry matches only the mark of
# the emulated copy. An entry for every i386 program would also catch the
# 32-bit set-up that a 64-bit prefix runs when it boots (1 min 47 s instead of
# 15 s, measured), and on a kernel that runs i386 programs itself it would
# move them all under emulation. Each copy sits in a tree shaped like
# /usr/lib, so it finds ntdll.so and wine.inf by the original's relative
# paths.
wine32_loader=/usr/lib/wine/wine
qemu_i386=/usr/bin/qemu-i386
binfmt_dir=/proc/sys/fs/binfmt_misc
binfmt_name=notice-wine32
# ELF, 32-bit, little-endian, version 1, any OS ABI, ABI version 0, then
# the padding, then executable or shared object (2 or 3), i386; in hex.
elf_start=7f454c460101010000
elf_end=02000300
elf_padding=00000000000000
binfmt_mark=6e6f7469636500                      # "notice\0": emulated
native_mark=6e617469766500                      # "native\0": run by the kernel
binfmt_magic=$elf_start$binfmt_mark$elf_end
binfmt_mask=ffffffffffffff00fffffffffffffffffeffffff
# The smallest static i386 program, carrying the native mark: it ends with
# exit code 42 (mov eax, 1; mov ebx, 42; int 0x80). If it runs, the kernel
# itself runs i386 code, since no binfmt_misc entry matches the mark.
i386_check=${elf_start}${native_mark}0200030001000000548004083400000000000000000000003400200001000000000000000100000000000000008004080080040860000000600000000500000000100000b801000000bb2a000000cd80

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo -n "$@"
    else
        die "$* needs root (or sudo)"
    fi
}

# \x escapes of a hex text, as binfmt_misc's register file reads them.
hex_escaped() { sed 's/../\\x&/g' <<<"$1"; }

# 32-bit Wine cannot run here: a skip for ctest, a failure where the release
# must be tested (NOTICE_REQUIRE_WIN32=1).
cannot_run32() {
    echo "wine-run: 32-bit Wine cannot run here: $*" >&2
    if [ "${NOTICE_REQUIRE_WIN32:-}" = 1 ]; then
        echo "wine-run: NOTICE_REQUIRE_WIN32=1: the 32-bit release must run, so this is a failure" >&2
        exit 1
    fi
    exit 77
}

prepare_binfmt() {
    local entry="$binfmt_dir/$binfmt_name" wanted
    if [ ! -e "$binfmt_dir/register" ]; then
        if ! grep -qw binfmt_misc /proc/filesystems; then
            as_root modprobe binfmt_misc >/dev/null 2>&1 || true
        fi
        if ! grep -qw binfmt_misc /proc/filesystems; then
            cannot_run32 "the kernel runs no i386 programs and offers no binfmt_misc for qemu-i386"
        fi
        as_root mount -t binfmt_misc binfmt_misc "$binfmt_dir" ||
            die "could not mount binfmt_misc on $binfmt_dir"
    fi
    wanted="$(printf 'enabled\ninterpreter %s\nflags: F\noffset 0\nmagic %s\nmask %s' \
        "$qemu_i386" "$binfmt_magic" "$binfmt_mask")"
    [ -e "$entry" ] && [ "$(cat "$entry")" = "$wanted" ] && return 0
    # Registering a name twice fails: an old or disabled entry goes first.
    if [ -e "$entry" ]; then
        echo -1 | as_root tee "$entry" >/dev/null || die "could not remove the old $entry"
    fi
    # F: qemu is opened now, so the entry works whatever the run's root is.
    # (A run from another checkout may register it at the same moment; then
    # this write fails and the entry is as wanted all the same.)
    printf ':%s:M::%s:%s:%s:F' "$binfmt_name" "$(hex_escaped "$binfmt_magic")" \
        "$(hex_escaped "$binfmt_mask")" "$qemu_i386" | as_root tee "$binfmt_dir/register" >/dev/null 2>&1 || true
    [ "$(cat "$entry" 2>/dev/null)" = "$wanted" ] ||
        die "could not register $binfmt_name in $binfmt_dir: $(cat "$entry" 2>&1 | tr '\n' ' ')"
}

# The loader copy of one way: loader32 (emulated) or loader32-native.
# Inside the Wine 10 root the copies live in the root, where its loader sees
# them (their links lead to the root's Wine files).
loader32_for() {
    local base="$wine_dir"
    [ -z "$world_root" ] || base=/opt/notice
    case "$1" in
        native) echo "$base/loader32-native/lib/wine/wine" ;;
        emulated) echo "$base/loader32/lib/wine/wine" ;;
    esac
}

prepare_loader32() {
    local way="$1" mark copy target tree
    mark="$binfmt_mark"; [ "$way" = native ] && mark="$native_mark"
    target="$world_root$(loader32_for "$way")"
    tree="${target%/lib/wine/wine}"
    # (Debian 12's loader is an executable, Debian 13's a position-independent one)
    [[ "$(head -c 20 "$world_root$wine32_loader" | od -An -tx1 | tr -d ' \n')" == $elf_start${elf_padding}0[23]000300 ]] ||
        die "$world_root$wine32_loader is not the unmarked i386 ELF program expected"
    mkdir -p "$tree/lib/wine" "$tree/lib/i386-linux-gnu" "$tree/share"
    ln -sfn /usr/lib/i386-linux-gnu/wine "$tree/lib/i386-linux-gnu/wine"
    ln -sfn /usr/share/wine "$tree/share/wine"
    copy="$target.new.$$"
    cp "$world_root$wine32_loader" "$copy"
    # shellcheck disable=SC2059  # the format is the mark's bytes
    printf "$(hex_escaped "$mark")" | dd of="$copy" bs=1 seek=9 conv=notrunc status=none
    if cmp -s "$copy" "$target"; then rm -f "$copy"; else mv -f "$copy" "$target"; fi
}

# Whether this kernel runs i386 code itself, asked of the smallest i386
# program there is.
kernel_runs_i386() {
    local check="$wine_dir/i386-check" rc
    if [ ! -x "$check" ]; then
        # shellcheck disable=SC2059  # the format is the program's bytes
        printf "$(hex_escaped "$i386_check")" > "$check.$$" && chmod +x "$check.$$" && mv -f "$check.$$" "$check"
    fi
    set +e
    "$check" 2>/dev/null
    rc=$?
    set -e
    [ "$rc" = 42 ]
}

# Chooses how 32-bit Wine runs, prepares that way and sets $loader. The
# decision is taken once per test run: NOTICE_WINE32_WAY carries it to every
# later call, and only a decision taken here is announced.
choose_wine32_way() {
    [ -x "$world_root$wine32_loader" ] || cannot_run32 "32-bit Wine is not installed (run tools/setup.sh)"
    mkdir -p "$wine_dir"
    local way="${NOTICE_WINE32_WAY:-}" decided=""
    case "$way" in
        ""|native|emulated) ;;
        *) die "NOTICE_WINE32_WAY is '$way', not native or emulated" ;;
    esac
    if [ -z "$way" ]; then
        decided=1
        if kernel_runs_i386; then way=native; else way=emulated; fi
    fi
    (
        flock 9
        if [ "$way" = emulated ]; then
            [ -x "$qemu_i386" ] || cannot_run32 "the kernel runs no i386 programs and $qemu_i386 is missing (run tools/setup.sh)"
            prepare_binfmt
        fi
        prepare_loader32 "$way"
    ) 9>"$wine_dir/loader32.lock"
    loader="$(loader32_for "$way")"
    if [ -n "$world_root" ]; then
        wine10_program "$wine_dir/wine10/wine32-$way" "$loader" "$loader"
        loader="$wine_dir/wine10/wine32-$way"
    fi
    if [ -n "$decided" ]; then
        local version
        version="$("$loader" --version 2>&1)" ||
            cannot_run32 "the 32-bit Wine loader does not start ($way): $version"
        if [ "$way" = native ]; then
            echo "wine-run: 32-bit Wine runs natively (this kernel runs i386 programs)" >&2
        else
            echo "wine-run: 32-bit Wine runs under qemu-i386 (this kernel runs no i386 programs)" >&2
        fi
    fi
    export NOTICE_WINE32_WAY="$way"
}

prefix_for() {
    if [ "$fonts" = xp ]; then echo "$wine_dir/$prefix_stem-$1"; else echo "$wine_dir/$prefix_stem-$fonts-$1"; fi
}

# See tools/wine-desktop-keeper.c: built here, once, for the sessions.
build_keeper() {
    local source="$root/tools/wine-desktop-keeper.c"
    if [ ! -f "$keeper_exe" ] || [ "$source" -nt "$keeper_exe" ]; then
        mkdir -p "$wine_dir"
        "$keeper_cc" -O2 -o "$keeper_exe.$$" "$source" -luser32 ||
            die "could not build the desktop keeper (is $keeper_cc installed?)"
        mv -f "$keeper_exe.$$" "$keeper_exe"
    fi
}

# Starts a persistent Wine server, boots the prefix and opens the desktop,
# all with their output sent away, so that Wine's background processes never
# hold a caller's pipe open. Needs DISPLAY. It returns only once the keeper
# holds the desktop: a program started before that would start the desktop
# process itself, that process would inherit the program's output (ctest's
# pipe), and the keeper would then keep it, and the pipe, open to the end of
# the session: the test hangs until ctest's timeout.
#
# What it starts outlives it, so none of it may inherit the lock files held
# meanwhile (descriptors 8 and 9): a lock held by a lane's Xvfb would shut
# out every later test of that lane.
# The server this run started, if any: only that one is stopped at its end.
server_started=no
start_server() {
    "${detached[@]}" "$wineserver64" -p >/dev/null 2>&1 </dev/null 8>&- 9>&- ||
        die "a Wine server that this runner did not start already serves $WINEPREFIX" \
            "(stop it with WINEPREFIX=$WINEPREFIX $wineserver64 -k)"
    server_started=yes
    "${detached[@]}" "$loader" wineboot >/dev/null 2>&1 </dev/null 8>&- 9>&- || true
    build_keeper
    local ready
    ready="$(mktemp "$wine_dir/keeper.XXXXXX")"
    "${detached[@]}" "$loader" "$keeper_exe" >"$ready" 2>/dev/null </dev/null 8>&- 9>&- &
    for _ in $(seq 1 1200); do
        grep -q ready "$ready" 2>/dev/null && break
        sleep 0.05
    done
    grep -q ready "$ready" || { rm -f "$ready"; die "the desktop keeper did not start within 60 s"; }
    rm -f "$ready"
}
stop_server() {
    [ "$server_started" = yes ] || return 0
    "$wineserver64" -k >/dev/null 2>&1 || true
    "$wineserver64" -w >/dev/null 2>&1 || true
    server_started=no
}

# A prefix serves one server at a time: a session or a run with a server of
# its own waits until no other one uses its prefix.
take_prefix() {
    exec 8>"$1.run.lock"
    if ! flock -n 8; then
        echo "wine-run: waiting for another run of $1 to end" >&2
        flock 8
    fi
}

# --- lanes: sessions of their own for tests that look at the screen, so
# that such tests run side by side. Each lane has its own Xvfb, its own Wine
# server and its own prefix (a prefix serves one server at a time, and a
# server keeps the screen size of the first display it saw). ctest hands a
# lane to one test at a time (resource groups, see tools/test.sh); the first
# test in a lane starts it, and the session around ctest stops every lane.
lanes_dir="${NOTICE_WINE_LANES:-}"
wine_tag=""; [ "$wine" = 8 ] || wine_tag="-wine$wine"

# The lane ctest allocated to this test for this word size, if any.
lane_id() {
    local var="CTEST_RESOURCE_GROUP_0_$lane_resource" value
    value="${!var:-}"
    [ -n "$lanes_dir" ] && [[ "$value" =~ ^id:([A-Za-z0-9_]+),slots:[0-9]+$ ]] && echo "${BASH_REMATCH[1]}"
    return 0
}

# A copy of a booted prefix (for a lane, or for another screen size): about
# a second instead of a boot's 12 s or more. The Windows system folders are
# most of its 1.3 GB and are never written after the boot, so they are hard
# links; every other file (the registry above all) is copied.
copy_prefix() {
    local base="$1" lane="$2" fit="${3:-}" file
    [ -f "$lane/.notice-ready" ] && return 0
    rm -rf "$lane.tmp"
    cp -al "$base" "$lane.tmp"
    rm -f "$lane.tmp/.notice-ready" "$lane.tmp/wineserver"
    while IFS= read -r -d '' file; do
        cp -p "$file" "$file.copy" && mv -f "$file.copy" "$file"
    done < <(find "$lane.tmp" -type f -not -path '*/drive_c/windows/system32/*' \
                 -not -path '*/drive_c/windows/syswow64/*' -print0)
    # (a function that changes the copy before anyone may use it)
    if [ -n "$fit" ]; then "$fit" "$lane.tmp"; fi
    rm -rf "$lane"
    mv "$lane.tmp" "$lane"
    touch "$lane/.notice-ready"
}

# Makes this process use lane $1, starting it when it is not running yet.
enter_lane() {
    local id="$1" size="$default_screen" state base
    state="$lanes_dir/$arch$wine_tag-$id.env"
    base="$(prefix_for "$size")"
    prefix="$base.lane$id"
    (
        flock 9
        [ -f "$state" ] && exit 0
        prepare_prefix "$base"
        (flock 8; copy_prefix "$base" "$prefix") 8>"$prefix.lock"
        wine_env "$prefix"
        detached=(setsid)
        start_xvfb "$size"
        start_server
        printf '%s %s %s %s\n' "$DISPLAY" "$xvfb_pid" "$prefix" "$wineserver64" > "$state.tmp"
        mv "$state.tmp" "$state"
        if [ "$arch" = win32 ]; then
            echo "wine-run: lane $id of 32-bit Wine $wine ($NOTICE_WINE32_WAY) on $DISPLAY" >&2
        fi
    ) 9>"$lanes_dir/$arch$wine_tag-$id.lock"
    local display
    read -r display _ _ < "$state"
    export DISPLAY="$display"
    wine_env "$prefix"
    export "$session_var=$size"
    export "$session_prefix_var=$prefix"
    export NOTICE_WINE_FONTS="$fonts"
    export NOTICE_WINE_VERSION="$wine"
}

# Stops every lane started under this session (called at its end).
# The lanes stop side by side: one after another, the eight of a test run
# took about ten seconds.
stop_lanes() {
    [ -n "$lanes_dir" ] && [ -d "$lanes_dir" ] || return 0
    local state stopping=()
    for state in "$lanes_dir"/*.env; do
        [ -f "$state" ] || continue
        stop_lane "$state" &
        stopping+=($!)
    done
    # (only these: the session's own desktop keeper is a child as well)
    [ ${#stopping[@]} -eq 0 ] || wait "${stopping[@]}"
    rm -rf "$lanes_dir"
}
stop_lane() {
    local display pid lane_prefix lane_server
    read -r display pid lane_prefix lane_server < "$1"
    WINEPREFIX="$lane_prefix" "$lane_server" -k >/dev/null 2>&1 || true
    WINEPREFIX="$lane_prefix" "$lane_server" -w >/dev/null 2>&1 || true
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
}

# Wine will not start a program named by a relative path without ".exe".
program_name() {
    local p="$1"
    case "$p" in
        *.exe|*.EXE) ;;
        */*) [ -f "$p" ] || [ ! -f "$p.exe" ] || p="$p.exe" ;;
    esac
    echo "$p"
}

# Whether the surrounding session runs the fonts and the Wine of this run.
same_world() { [ "${NOTICE_WINE_FONTS:-xp}" = "$fonts" ] && [ "${NOTICE_WINE_VERSION:-8}" = "$wine" ]; }

prepare_locale
if [ "$arch" = win32 ]; then choose_wine32_way; fi

# Runs "$@" in a session of its own: Xvfb (unless a display exists and no
# size is asked for), a persistent Wine server, and the lanes started
# meanwhile, all stopped afterwards.
run_session() {
    size="${screen:-$default_screen}"
    prefix="$(prefix_for "$size")"
    prepare_prefix "$prefix"
    take_prefix "$prefix"
    wine_env "$prefix"
    # A session inside another one (of another font world) never shares
    # that one's display: its screenshots would show the other's windows.
    if [ -n "$screen" ] || [ -z "${DISPLAY:-}" ] || [ -n "${NOTICE_WINE_SESSION:-}${NOTICE_WINE32_SESSION:-}" ]; then
        start_xvfb "$size"
    fi
    export "$session_var=$size"
    export "$session_prefix_var=$prefix"
    export NOTICE_WINE_FONTS="$fonts"
    export NOTICE_WINE_VERSION="$wine"
    lanes_dir="$(mktemp -d "$wine_dir/lanes.XXXXXX")"
    export NOTICE_WINE_LANES="$lanes_dir"
    trap 'stop_lanes; stop_server; stop_xvfb' EXIT
    trap 'exit 130' INT TERM
    start_server
    set +e
    "$@" 8>&-
    rc=$?
    set -e
    exit "$rc"
}

case "$mode" in
prepare)
    prepare_prefix "$(prefix_for "${screen:-$default_screen}")"
    exit 0
    ;;

which)
    [ "$arch" = win32 ] || die "--which is about 32-bit Wine: give --arch win32"
    echo "$NOTICE_WINE32_WAY"
    ;;

session)
    [ $# -gt 0 ] || die "--session needs a command"
    # Inside a session of this word size, screen size and font world
    # already: that one.
    if [ -n "${!session_var:-}" ] && [ "${!session_var}" = "${screen:-$default_screen}" ] && same_world; then
        wine_env "${!session_prefix_var}"
        exec "$@"
    fi
    run_session "$@"
    ;;

lane)
    [ $# -gt 0 ] || die "--lane needs a command"
    [ -z "$screen" ] || die "lanes have the default screen size"
    id="$(lane_id)"
    if [ -n "$id" ]; then
        enter_lane "$id"
        exec "$@"
    fi
    if [ -n "${!session_var:-}" ] && same_world; then
        wine_env "${!session_prefix_var}"
        exec "$@"
    fi
    run_session "$@"
    ;;

run)
    [ $# -gt 0 ] || die "no program given"
    program="$(program_name "$1")"; shift
    [ -e "$program" ] || die "no such program: $program"
    if [ -n "$cwd" ]; then
        cd "$cwd" || die "cannot enter $cwd"
    fi
    id="$(lane_id)"
    if [ -n "$id" ] && [ -z "$screen" ]; then
        enter_lane "$id"
        exec "$loader" "$program" "$@"
    fi
    session="${!session_var:-}"
    if [ -n "$session" ] && { [ -z "$screen" ] || [ "$screen" = "$session" ]; }; then
        wine_env "${!session_prefix_var}"
        exec "$loader" "$program" "$@"
    fi
    # A session of our own, for this one program. Programs of the same screen
    # size take turns on their prefix, since each has a server of its own.
    size="${screen:-$default_screen}"
    prefix="$(prefix_for "$size")"
    prepare_prefix "$prefix"
    take_prefix "$prefix"
    wine_env "$prefix"
    if [ -n "$screen" ] || [ -z "${DISPLAY:-}" ]; then
        unset "$session_var"
        start_xvfb "$size"
    fi
    trap 'stop_server; stop_xvfb' EXIT
    trap 'exit 130' INT TERM
    start_server
    set +e
    "$loader" "$program" "$@"
    rc=$?
    set -e
    exit "$rc"
    ;;
esac
