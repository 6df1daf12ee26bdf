"""Black-box scenarios for notice.exe: the program is started under Wine in a
fresh program folder with fixture files, and observed from outside (a probe
in the same Wine prefix, screenshots of the X display, xdotool input).

The scenarios run inside a session or lane of the runner (tools/wine-run.sh
--lane), which ctest provides; ctest passes the paths below in the
environment. The same scenarios serve both builds: NOTICE_ARCH=win32 runs
them against the 32-bit notice.exe packed into the dist zip (NOTICE_DIST_ZIP,
checked to be the build's own NOTICE_EXE byte for byte), under 32-bit Wine,
watched by the 32-bit probe and fake browser of that build.
Fixture texts are written here as UTF-8 and stored as GBK with CRLF.
"""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import numpy
import Xlib.X
import Xlib.display
from PIL import Image

ARCH = os.environ.get("NOTICE_ARCH", "win64")
RUNNER = os.environ.get("NOTICE_RUNNER", "")
BUILT_EXE = os.environ.get("NOTICE_EXE", "")
BUILT_CHECK_EXE = os.environ.get("NOTICE_CHECK_EXE", "")
DIST_ZIP = os.environ.get("NOTICE_DIST_ZIP", "")
PROBE_EXE = os.environ.get("NOTICE_PROBE", "")
FAKE_BROWSER_EXE = os.environ.get("NOTICE_FAKE_BROWSER", "")
WORK_ROOT = os.environ.get("NOTICE_E2E_WORK", tempfile.gettempdir())
# The runner's variables of a session of this word size.
SESSION_VARIABLE, PREFIX_VARIABLE = (("NOTICE_WINE32_SESSION", "NOTICE_WINE32_PREFIX") if ARCH == "win32"
                                     else ("NOTICE_WINE_SESSION", "NOTICE_WINE_PREFIX"))
WINE_PREFIX = os.environ.get(PREFIX_VARIABLE, "")
# The programs under test: the 32-bit ones are the very files of the dist
# zip, unpacked here by require_environment.
NOTICE_EXE = os.path.join(WORK_ROOT, "released", "notice.exe") if ARCH == "win32" else BUILT_EXE
CHECK_EXE = os.path.join(WORK_ROOT, "released", "notice-check.exe") if ARCH == "win32" else BUILT_CHECK_EXE

SCREEN = (1024, 768)
BACKDROP_SIZE = (520, 670)


def require_environment():
    needed = [("NOTICE_RUNNER", RUNNER), ("NOTICE_EXE", BUILT_EXE), ("NOTICE_CHECK_EXE", BUILT_CHECK_EXE),
              ("NOTICE_PROBE", PROBE_EXE)]
    if ARCH == "win32":
        needed.append(("NOTICE_DIST_ZIP", DIST_ZIP))
    missing = [name for name, value in needed if not value or not os.path.exists(value)]
    if missing:
        raise RuntimeError("e2e: missing or wrong " + ", ".join(missing) + " (run through ctest; the dist zip is "
                           "packed by `cmake --build --preset win32 --target dist`, which tools/test.sh runs)")
    if not os.environ.get(SESSION_VARIABLE):
        raise RuntimeError("e2e: not inside a %s Wine session; run through tools/test.sh" % ARCH)
    if ARCH == "win32" and not _unpacked:
        unpack_released_program()
    check_wine_version()


_wine_checked = False


def check_wine_version():
    """Once per module: the Wine that runs its programs is the one its test
    asks for (NOTICE_EXPECT_WINE, set by ctest: 8, the machine's, or 10, the
    second Wine's root), so that a test that quietly ran under the other
    Wine cannot pass."""
    global _wine_checked
    if _wine_checked:
        return
    wanted = os.environ.get("NOTICE_EXPECT_WINE", "8")
    running = run_windows_program(PROBE_EXE, "wine-version").decode("ascii", errors="replace").strip()
    if running.split(".")[0] != wanted:
        raise RuntimeError("e2e: the lane should run Wine %s, but its programs run under Wine %s" % (wanted, running))
    _wine_checked = True


_unpacked = False


def released_file(name, built):
    """The bytes of `name` from the dist zip, which must be the very file
    the win32 build made (`built`)."""
    with zipfile.ZipFile(DIST_ZIP) as archive:
        if name not in archive.namelist():
            raise AssertionError("%s holds no %s" % (DIST_ZIP, name))
        packed = archive.read(name)
    with open(built, "rb") as f:
        made = f.read()
    if hashlib.sha256(packed).digest() != hashlib.sha256(made).digest():
        raise AssertionError("%s holds another %s than %s: repack it "
                             "(cmake --build --preset win32 --target dist)" % (DIST_ZIP, name, built))
    return packed


def released_program():
    """notice.exe's bytes from the dist zip."""
    return released_file("notice.exe", BUILT_EXE)


def unpack_released_program():
    """Puts the zip's notice.exe and notice-check.exe where NOTICE_EXE and
    CHECK_EXE say, each all at once, since other scenarios of this build
    may be unpacking them at the same moment."""
    os.makedirs(os.path.dirname(NOTICE_EXE), exist_ok=True)
    global _unpacked
    for path, data in ((NOTICE_EXE, released_program()),
                       (CHECK_EXE, released_file("notice-check.exe", BUILT_CHECK_EXE))):
        partial = "%s.%d" % (path, os.getpid())
        with open(partial, "wb") as f:
            f.write(data)
        os.replace(partial, path)
    _unpacked = True


def runner_command(*arguments):
    """The runner's command line for a program of this build's word size."""
    return [RUNNER, *(["--arch", "win32"] if ARCH == "win32" else []), *arguments]


# Wine's own messages when it cannot start a process at all (the runner keeps
# the channel that carries the first of them on).
WINE_START_FAILURES = os.path.join(os.path.dirname(RUNNER), "wine-start-failures.txt")


class WineStartFailure(RuntimeError):
    """Wine could not start a process: its own start-up failed before any of
    the program's code ran. Not a fault of the program under test."""


def wine_start_failure(errors):
    """The line of `errors` (a process's standard error) in which Wine says
    it could not start the process, or None."""
    with open(WINE_START_FAILURES, encoding="utf-8") as f:
        patterns = [re.compile(line.strip()) for line in f if line.strip() and not line.startswith("#")]
    return next((line for line in errors.splitlines() if any(p.search(line) for p in patterns)), None)


def check_wine_started(name, errors):
    """Raises WineStartFailure when `errors` say that Wine never started
    `name`, so that nobody mistakes it for a fault of the program."""
    line = wine_start_failure(errors)
    if line is not None:
        raise WineStartFailure("Wine itself could not start %s, before any of its code ran (Wine's start-up, not "
                               "a fault of the program; see docs/wine.md): %s" % (name, line.strip()))


def gbk(text):
    """UTF-8 fixture text as the GBK bytes with CRLF line ends that Windows
    administrators' files have."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gbk")


# One OutputDebugStringA line as Wine's +debugstr channel writes it.
TRACE_LINE = re.compile(r'OutputDebugStringA "(.*)"$')
ESCAPES = {"n": b"\n", "r": b"\r", "t": b"\t", "\\": b"\\", '"': b'"'}


def unescape_wine(text):
    """Wine's debugstr escaping undone: \\xNN for bytes outside printable
    ASCII, \\n, \\r, \\t, \\\\ and \\\"."""
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            if text[i + 1] == "x" and i + 3 < len(text):
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
            out += ESCAPES.get(text[i + 1], text[i + 1].encode())
            i += 2
            continue
        out += text[i].encode("latin-1", errors="replace")
        i += 1
    return bytes(out)


def trace_lines(errors):
    """The program's trace lines (GBK, decoded) in Wine's standard error."""
    lines = []
    for line in errors.splitlines():
        match = TRACE_LINE.search(line)
        if match:
            lines.append(unescape_wine(match.group(1)).decode("gbk", errors="replace").rstrip("\r\n"))
    return lines


def from_hex(hex_text):
    return bytes.fromhex(hex_text).decode("gbk", errors="replace")


def write_file(path, data):
    """Writes `data` to `path`, whose Chinese parts are stored as GBK."""
    raw = path.encode("gbk")
    os.makedirs(os.path.dirname(raw), exist_ok=True)
    with open(raw, "wb") as f:
        f.write(data)
    return path


class ProgramFolder:
    """A fresh folder holding a copy of notice.exe (or the program bytes
    given) and whatever files a scenario puts beside it. Removed afterwards."""

    def __init__(self, name="program", program=None):
        os.makedirs(WORK_ROOT, exist_ok=True)
        self.path = tempfile.mkdtemp(prefix="e2e-", dir=WORK_ROOT)
        if name:
            self.path = os.path.join(self.path, name)
            os.makedirs(self.path)
        self.exe = os.path.join(self.path, "notice.exe")
        if program is None:
            shutil.copyfile(NOTICE_EXE, self.exe)
        else:
            self.write_bytes("notice.exe", program)

    def write_text(self, name, text):
        """Writes UTF-8 `text` as GBK (CRLF) to `name` in the folder."""
        self.write_bytes(name, gbk(text))

    def write_bytes(self, name, data):
        """Writes `data` to `name` (folders separated by "/") in the folder.
        Wine under a GBK locale keeps Windows file names as GBK bytes on
        disk, so the name is stored as GBK whatever Python's own locale."""
        return write_file(os.path.join(self.path, name), data)

    def config(self, sections):
        """Writes config.ini from {section: {key: value}} in that order."""
        lines = []
        for section, keys in sections.items():
            lines.append("[%s]" % section)
            lines.extend("%s=%s" % (key, value) for key, value in keys.items())
        self.write_text("config.ini", "\n".join(lines) + "\n")

    def cleanup(self):
        shutil.rmtree(os.path.dirname(self.path) if os.path.basename(self.path) == "program" else self.path,
                      ignore_errors=True)


# How long a watcher (below) waits for the windows at most; wait_for_windows
# gives up earlier, after its own timeout.
WATCH_SECONDS = 60
WATCHER_READY_SECONDS = 60


class Watcher:
    """The probe waiting for both windows of an image, started before the
    program: one observer from before the start to the windows' showing,
    so that windows up for a moment only are not missed, however slowly
    anything starts."""

    def __init__(self, image):
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(runner_command(PROBE_EXE, "await", image.encode("gbk"), str(WATCH_SECONDS)),
                                        stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + WATCHER_READY_SECONDS
        while not self.text().startswith("watching"):
            if self.process.poll() is not None or time.monotonic() > deadline:
                text = self.text()
                self.close()
                raise AssertionError("the probe did not start watching: " + text)
            time.sleep(0.02)

    def text(self):
        self.output.seek(0)
        return self.output.read().decode("utf-8", errors="replace")

    def listing(self, timeout):
        """What the probe saw once both windows were up (or its time ran
        out); None when `timeout` seconds pass first."""
        try:
            self.process.wait(timeout=max(0.0, timeout))
        except subprocess.TimeoutExpired:
            return None
        listing = self.text().split("\n", 1)[1]
        return decode_listing(json.loads(listing))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


class RunningProgram:
    """notice.exe started through the runner; remembers when it started.
    Its standard error goes to a file (see run_windows_program). With
    `watch`, a Watcher is looking for its windows before it starts (see
    wait_for_windows)."""

    def __init__(self, exe, cwd=None, arguments=(), watch=False, trace=False, environment=None):
        name = os.path.basename(exe)
        self.image = name.decode("gbk") if isinstance(name, bytes) else name
        self.watcher = Watcher(self.image) if watch else None
        self.started = time.monotonic()
        self.errors = tempfile.TemporaryFile()
        # With `trace`, Wine writes the program's OutputDebugStringA lines
        # (its trace of every fallback) to standard error; see traces().
        # `environment` adds variables for the program alone, not its watcher.
        environment = dict(os.environ, **(environment or {}))
        if trace:
            environment["NOTICE_WINEDEBUG"] = "-all,+debugstr"
        self.process = subprocess.Popen(runner_command(exe, *arguments), cwd=cwd or os.path.dirname(exe),
                                        stdout=subprocess.DEVNULL, stderr=self.errors, env=environment)

    def wait(self, timeout):
        """The exit code and the seconds since the start; fails the scenario
        when the program is still running after `timeout` seconds."""
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("notice.exe still running after %.1f s" % timeout)
        return code, time.monotonic() - self.started

    def running(self):
        return self.process.poll() is None

    def stderr(self):
        """What the program (and Wine) wrote to standard error so far."""
        self.errors.seek(0)
        return self.errors.read().decode("utf-8", errors="replace")

    def traces(self):
        """The program's trace lines so far (started with trace=True)."""
        return trace_lines(self.stderr())

    def kill(self):
        self.stop_watching()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.errors.close()

    def stop_watching(self):
        if self.watcher:
            self.watcher.close()
            self.watcher = None


def run_windows_program(exe, *arguments, timeout=30):
    """Runs a Windows program to its end and gives its standard output. The
    output goes through a file, not a pipe: a process Wine starts on the
    program's behalf may inherit a pipe and keep it open long after."""
    # Wine's own error lines go to the standard error read on failure: they
    # say why a program that never reached its own code ended.
    environment = dict(os.environ, NOTICE_WINEDEBUG=os.environ.get("NOTICE_WINEDEBUG", "-all,err+all"))
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        result = subprocess.run(runner_command(exe, *arguments), stdout=out, stderr=err, timeout=timeout,
                                env=environment)
        out.seek(0)
        err.seek(0)
        if result.returncode != 0:
            errors = err.read().decode(errors="replace")
            check_wine_started(os.path.basename(exe), errors)
            raise RuntimeError("%s %s failed (%d): %s" % (os.path.basename(exe), " ".join(map(str, arguments)),
                                                          result.returncode, errors))
        return out.read()


def decode_listing(windows):
    """A probe's listing of windows with their texts and class names turned
    from hex of GBK bytes into text."""
    for window in windows:
        window["text"] = from_hex(window["text"])
        window["class"] = from_hex(window["class"])
        for child in window["children"]:
            child["text"] = from_hex(child["text"])
            child["class"] = from_hex(child["class"])
    return windows


def program_windows(image="notice.exe", wait_shown=0.0):
    """The top-level windows of the processes of `image` (notice.exe's by
    default) as the probe sees them; with `wait_shown`, as soon as an
    ownerless window and one it owns are visible, or after that many
    seconds."""
    # The image name reaches the probe as GBK bytes, as Windows names it.
    output = run_windows_program(PROBE_EXE, "windows", image.encode("gbk"),
                                 *(["%.1f" % wait_shown] if wait_shown else []))
    return decode_listing(json.loads(output.decode("ascii")))


def process_images():
    """The image names of every Windows process of the session."""
    output = run_windows_program(PROBE_EXE, "processes")
    return [from_hex(process["image"]) for process in json.loads(output.decode("ascii"))]


class Windows:
    """The two windows of one run: the backdrop (ownerless) and the content
    window it owns."""

    def __init__(self, listing):
        self.listing = listing
        visible = [w for w in listing if w["visible"]]
        self.backdrop = next((w for w in visible if w["owner"] == 0), None)
        self.content = next((w for w in visible if self.backdrop and w["owner"] == self.backdrop["hwnd"]), None)

    def complete(self):
        return self.backdrop is not None and self.content is not None

    def children(self):
        return self.content["children"] if self.content else []


def child_with_rect(windows, rect):
    """The content window's control at `rect` (left, top, width, height in
    the window's client area), or None."""
    return next((c for c in windows.children() if c["client_rect"] == rect), None)


def wait_for_windows(program, timeout=15.0):
    """Waits until both windows are visible; fails if the program ends or
    the time runs out first."""
    deadline = time.monotonic() + timeout
    if program.watcher:
        # The first wait of a watched program: its watcher has been looking
        # since before the start.
        listing = program.watcher.listing(timeout)
        program.stop_watching()
        windows = Windows(listing) if listing is not None else None
        if windows and windows.complete():
            return on_screen(windows)
        if not program.running():
            check_wine_started(program.image, program.stderr())
            raise AssertionError("%s ended before its windows appeared: %s" % (program.image, program.stderr()))
        raise AssertionError("the windows did not appear within %.0f s" % timeout)
    while time.monotonic() < deadline:
        # The probe watches from inside one process, so a short display time
        # cannot slip between two looks.
        windows = Windows(program_windows(program.image, wait_shown=min(2.0, max(0.1, deadline - time.monotonic()))))
        if windows.complete():
            return on_screen(windows)
        if not program.running():
            check_wine_started(program.image, program.stderr())
            raise AssertionError("%s ended before its windows appeared: %s" % (program.image, program.stderr()))
        time.sleep(0.1)
    raise AssertionError("the windows did not appear within %.0f s" % timeout)


def lit_share(image, floor):
    """The share of the image's pixels with a channel brighter than `floor`."""
    return float((numpy.asarray(image).max(axis=2) > floor).mean())


def on_screen(windows, timeout=3.0):
    """`windows`, once the scroll is on the X screen: Win32 reports a window
    visible before bare Xvfb shows it, and a screenshot taken meanwhile
    shows black where the scroll will be. Its rectangle counts as shown
    when most of it is not black (the scroll is drawn at any opacity above
    zero over the black screen; only its cut-out edges are black). A scroll
    that never shows (a picture that cannot be drawn, opacity 0) is waited
    for `timeout` seconds and no more: what shows is the scenario's to judge."""
    left, top, width, height = windows.backdrop["rect"]
    screen = x_root().get_geometry()
    box = (max(0, left), max(0, top), min(screen.width, left + width), min(screen.height, top + height))
    deadline = time.monotonic() + timeout
    while box[2] > box[0] and box[3] > box[1] and time.monotonic() < deadline:
        if lit_share(screenshot(box, keep=False), 8) > 0.5:
            break
        time.sleep(0.05)
    return windows


def wait_for_no_windows(timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not [w for w in program_windows() if w["visible"]]:
            return
        time.sleep(0.1)
    raise AssertionError("notice.exe's windows are still there after %.0f s" % timeout)


# Where the running scenario keeps its screenshots (see Scenario), and the
# screenshots it took so far, written there only when it fails.
_evidence = {"folder": None, "count": 0, "shots": []}

# One connection to the X server of the display, opened at the first
# screenshot: taking the screen through it costs a few milliseconds, where
# ImageMagick's `import` cost a fifth of a second of CPU a shot (a tenth of
# the whole suite's CPU time, measured with process accounting).
_x_screen = {"display": None, "connection": None}


def x_root():
    """The root window of the display, through the one connection."""
    name = os.environ["DISPLAY"]
    if _x_screen["display"] != name:
        if _x_screen["connection"] is not None:
            _x_screen["connection"].close()
        _x_screen["connection"] = Xlib.display.Display(name)
        _x_screen["display"] = name
    return _x_screen["connection"].screen().root


def screenshot(box=None, keep=True):
    """The whole X screen (or its part inside `box`: left, top, right,
    bottom) as an RGB image. Inside a scenario the picture is kept until
    the scenario passes, so that a failure can be looked at; `keep=False`
    is for a look that nobody will need to see again."""
    root = x_root()
    if box is None:
        geometry = root.get_geometry()
        box = (0, 0, geometry.width, geometry.height)
    width, height = box[2] - box[0], box[3] - box[1]
    raw = root.get_image(box[0], box[1], width, height, Xlib.X.ZPixmap, 0xFFFFFFFF)
    # A 24-bit Xvfb screen: four bytes a pixel, blue first.
    image = Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")
    if keep and _evidence["folder"]:
        _evidence["count"] += 1
        _evidence["shots"].append(("screenshot-%d-%02d.png" % (os.getpid(), _evidence["count"]), image))
    return image


def keep_screenshots():
    """Writes the running scenario's screenshots into its evidence folder."""
    os.makedirs(_evidence["folder"], exist_ok=True)
    for name, image in _evidence["shots"]:
        image.save(os.path.join(_evidence["folder"], name))


def settled_screenshot(box, timeout=5.0):
    """The whole X screen once two successive screenshots agree inside `box`
    (left, top, right, bottom): a window that has just appeared may still
    be painting its labels."""
    deadline = time.monotonic() + timeout
    image = screenshot()
    while True:
        following = screenshot()
        if following.crop(box).tobytes() == image.crop(box).tobytes():
            return following
        if time.monotonic() > deadline:
            raise AssertionError("the screen inside %s kept changing for %.0f s" % (box, timeout))
        image = following


def drawn_screenshot(box, timeout=10.0):
    """The whole X screen once the scroll shows inside `box` and two
    successive screenshots agree there. A window Win32 already reports as
    visible may not be on the X screen yet: bare Xvfb shows black there
    until it is, and two black screenshots agree. The content window may
    show before the scroll beneath it, its glyphs' edges already blended
    into parchment colours: the scroll shows when most of the box is light."""
    deadline = time.monotonic() + timeout
    while True:
        image = settled_screenshot(box, timeout=max(0.5, deadline - time.monotonic()))
        if lit_share(image.crop(box), 100) > 0.5:
            return image
        if time.monotonic() > deadline:
            raise AssertionError("nothing of the scroll inside %s after %.0f s" % (box, timeout))
        time.sleep(0.1)


def near(colour, wanted, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


BACKDROP_PNG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "backdrop.png")


def sheet_rows(rect):
    """The colour of the scroll's sheet under each row of `rect` (left, top,
    width, height), from the top: the mean of the row's opaque pixels of the
    scroll picture (assets/backdrop.png) inside the rectangle, which is what
    lies beneath a label there."""
    left, top, width, height = rect
    with Image.open(BACKDROP_PNG) as picture:
        area = numpy.asarray(picture.convert("RGBA").crop((left, top, left + width, top + height)), dtype=float)
    rows = []
    for y, row in enumerate(area):
        sheet = row[row[:, 3] == 255, :3]
        if not len(sheet):
            raise AssertionError("row %d of %s lies on no opaque part of the scroll" % (top + y, rect))
        rows.append(tuple(float(channel) for channel in sheet.mean(axis=0)))
    return rows


def blend_share(colour, text, matte):
    """(t, off): the point of the line from `text` (t = 0) to `matte`
    (t = 1) nearest `colour`, t held within 0-1, and how far `colour` lies
    from it in its furthest channel."""
    direction = [m - c for c, m in zip(text, matte)]
    length = sum(d * d for d in direction)
    t = sum((p - c) * d for p, c, d in zip(colour, text, direction)) / length if length else 0.0
    t = min(1.0, max(0.0, t))
    return t, max(abs(p - (c + t * d)) for p, c, d in zip(colour, text, direction))


def pixels(image, left, top, width, height):
    """The colours of an area, row by row."""
    return list(image.crop((left, top, left + width, top + height)).getdata())


def drawn_point(image, left, top, width, height, is_drawn):
    """A screen point in the area whose colour satisfies is_drawn (a glyph
    of a text, say), searched from the area's centre row outwards."""
    middle = top + height // 2
    for distance in range(height // 2 + 1):
        for y in (middle - distance, middle + distance):
            for x in range(left, left + width):
                if is_drawn(image.getpixel((x, y))):
                    return x, y
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *[str(a) for a in arguments]], check=True,
                   env=dict(os.environ, LC_ALL="C.UTF-8"))


def click(x, y):
    xdotool("mousemove", x, y, "click", 1)


def park_pointer():
    """The pointer moved to the screen's top left corner, away from the
    centred scroll: an earlier scenario on the same screen may have left it
    over the close button, which then shows its hover picture."""
    xdotool("mousemove", 0, 0)


def press_key(key):
    xdotool("key", key)


def set_registry(key, name, kind, data):
    run_windows_program(PROBE_EXE, "regset", key, name, kind, data)


def delete_registry(key):
    run_windows_program(PROBE_EXE, "regdel", key)


class Scenario(unittest.TestCase):
    """Base of every scenario: a fresh program folder, and nothing of the
    program left running afterwards. A scenario that fails keeps its
    program folder, its screenshots and its programs' standard error, and
    its failure message says where."""

    def setUp(self):
        require_environment()
        self.folder = ProgramFolder()
        self.programs = []
        _evidence["folder"] = os.path.join(os.path.dirname(self.folder.path), "evidence")
        _evidence["count"] = 0
        _evidence["shots"] = []

    def tearDown(self):
        failed = bool(self.own_failures())
        not_started = []
        for number, program in enumerate(self.programs, 1):
            if failed and not program.errors.closed:
                errors = program.stderr()
                write_file(os.path.join(_evidence["folder"], "stderr-%d-%s.txt" % (number, program.image)),
                           errors.encode("utf-8"))
                line = wine_start_failure(errors)
                if line is not None:
                    not_started.append("Wine itself could not start %s (Wine's start-up, not a fault of the "
                                       "program; see docs/wine.md): %s" % (program.image, line.strip()))
            program.kill()
        if failed:
            keep_screenshots()
            self.point_failures_to(os.path.dirname(self.folder.path), not_started)
        else:
            self.folder.cleanup()
        _evidence["folder"] = None
        _evidence["shots"] = []

    def own_failures(self):
        """(report list, index) of each failure and error of this scenario
        and its subtests reported so far."""
        result = self._outcome.result
        return [(reports, index) for reports in (result.failures, result.errors)
                for index, (test, _) in enumerate(reports)
                if test is self or getattr(test, "test_case", None) is self]

    def point_failures_to(self, kept, not_started=()):
        """Adds where the evidence is kept to this scenario's failures, and
        which of its programs Wine never started."""
        note = "\n(%s build) kept for a look: %s (program folder, screenshots, standard error)\n" % (ARCH, kept)
        note += "".join(line + "\n" for line in not_started)
        for reports, index in self.own_failures():
            test, text = reports[index]
            reports[index] = (test, text + note)
        sys.stderr.write(note)

    def start(self, cwd=None, exe=None, trace=False):
        program = RunningProgram(exe or self.folder.exe, cwd=cwd, watch=True, trace=trace)
        self.programs.append(program)
        return program

    def assertClosesBy(self, program, seconds, around=None, tolerance=1.5):
        """The program ends with exit code 0 within `seconds`; with `around`,
        no earlier than around - tolerance."""
        code, elapsed = program.wait(timeout=seconds)
        if code != 0:
            check_wine_started(program.image, program.stderr())
        self.assertEqual(code, 0, "exit code %d: %s" % (code, program.stderr()))
        if around is not None:
            self.assertGreaterEqual(elapsed, around - tolerance, "closed after %.1f s" % elapsed)
        return elapsed


CLIENTS = r"SOFTWARE\Clients\StartMenuInternet"
LINK_RECT = (52, 616, 220, 20)


def windows_path(path):
    """The path as the program sees it, on Wine's drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class LinkScenario(Scenario):
    """A scenario around the link: the registry's Start-menu browsers are
    cleared before and after, a fake browser records its starts, and clicks
    land on the link's drawn text."""

    def setUp(self):
        super().setUp()
        delete_registry(CLIENTS)
        self.addCleanup(delete_registry, CLIENTS)

    def install_browser(self, folder):
        """A fake browser in `folder`; returns (its path, its record file)."""
        os.makedirs(folder, exist_ok=True)
        exe = os.path.join(folder, "fake_browser.exe")
        shutil.copyfile(FAKE_BROWSER_EXE, exe)
        return exe, os.path.join(folder, "browser-starts.txt")

    def register(self, name, command, command_kind="sz", name_kind="sz"):
        set_registry(CLIENTS, "", name_kind, name)
        browser_name = "IEXPLORE.EXE" if name_kind != "sz" else name
        set_registry(CLIENTS + "\\" + browser_name + r"\shell\open\command", "", command_kind, command)

    def click_link(self, windows):
        """Clicks a drawn pixel of the link's text in the run's `windows`."""
        time.sleep(0.3)
        left, top = windows.content["rect"][:2]
        glyph = drawn_point(screenshot(), left + LINK_RECT[0], top + LINK_RECT[1], LINK_RECT[2], LINK_RECT[3],
                            lambda p: max(p) < 60)
        self.assertIsNotNone(glyph, "no link text drawn")
        click(*glyph)

    def starts(self, record, count=1, timeout=10):
        """The browser's command lines once it has been started `count`
        times; fails when that does not happen within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            lines = recorded_starts(record)
            if len(lines) >= count:
                return lines
            time.sleep(0.2)
        self.fail("the browser was not started %d time(s)" % count)


def recorded_starts(record):
    """The command lines a fake browser recorded so far."""
    if not os.path.exists(record):
        return []
    with open(record, "rb") as f:
        return [line.decode("gbk") for line in f.read().splitlines() if line]
