"""One observer for a whole scenario: the probe's observe mode, a Windows
process that watches notice.exe's windows from the moment before it starts
to the moment they go, answers questions about them and sends them messages.
Every time a scenario compares is a reading of this one process's clock.

The probe's output goes through a file, not a pipe (see
notice_e2e.run_windows_program); its commands come through a pipe.
"""

import json
import os
import subprocess
import tempfile
import time

from PIL import Image

import notice_e2e

READY_SECONDS = 30
HALF_TICK_MS = 500


class Observer:
    """`probe observe`, started and ready to see the program's windows."""

    def __init__(self, seconds=60, image="notice.exe"):
        self.output = tempfile.TemporaryFile()
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            notice_e2e.runner_command(notice_e2e.PROBE_EXE, "observe", image.encode("gbk"), str(seconds)),
            stdin=subprocess.PIPE, stdout=self.output, stderr=self.errors)
        self.events = []
        self.taken = set()
        self.read_to = 0
        self.pending = b""
        deadline = time.monotonic() + READY_SECONDS
        while not self.events or self.events[0] != "watching":
            self._read()
            if self.process.poll() is not None:
                raise AssertionError("the observer ended (%d) before watching: %s"
                                     % (self.process.returncode, self.error_text()))
            if time.monotonic() > deadline:
                raise AssertionError("the observer did not start watching within %d s" % READY_SECONDS)
            time.sleep(0.02)

    def _read(self):
        data = os.pread(self.output.fileno(), 65536, self.read_to)
        self.read_to += len(data)
        self.pending += data
        *lines, self.pending = self.pending.split(b"\n")
        for line in lines:
            text = line.decode("ascii").strip()
            self.events.append(json.loads(text) if text.startswith("{") else text)

    def error_text(self):
        return os.pread(self.errors.fileno(), 65536, 0).decode("utf-8", errors="replace")

    def event(self, name, timeout):
        """The first event called `name` not handed out before; fails when
        none comes within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            self._read()
            for index, event in enumerate(self.events):
                if index not in self.taken and isinstance(event, dict) and event.get("event") in (name, "error"):
                    self.taken.add(index)
                    if event["event"] == "error":
                        raise AssertionError("the observer could not answer: %s" % event["message"])
                    return event
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise AssertionError("the observer saw no %s within %.1f s (saw %s) %s"
                                     % (name, timeout, self.events, self.error_text()))
            time.sleep(0.01)

    def seen(self, name):
        """Whether an event called `name` has been printed so far."""
        self._read()
        return any(isinstance(e, dict) and e.get("event") == name for e in self.events)

    def ask(self, command, answer, timeout=10):
        self.process.stdin.write(command.encode("ascii") + b"\n")
        self.process.stdin.flush()
        return self.event(answer, timeout)

    def at(self, milliseconds, timeout):
        """The windows' state once `milliseconds` have passed since they
        appeared (or at once, if the windows went before)."""
        return self.ask("at %d" % milliseconds, "at", timeout)

    def focus(self):
        return self.ask("focus", "focus")

    def send(self, message):
        """Sends "close" (WM_CLOSE) or "query-end-session" to the content window."""
        return self.ask("send " + message, "sent")

    def post_together(self, postings):
        """Posts (window, message, wParam, lParam) tuples while the program's
        thread is suspended."""
        return self.ask("post-together " + " ".join("%d:%d:%d:%d" % p for p in postings), "posted")

    def gone_at_tick(self, seconds, timeout):
        """Waits for the windows to go and checks that they went at the tick
        `seconds` counts to: half a tick either way, so a tick early or late
        is caught. The timer starts in the content window's created handler,
        after the window exists and before the windows are shown, so the
        going may not be early as counted from the creation and not late as
        counted from the showing. Idle, the showing comes a few milliseconds
        after the timer's start; on a loaded machine it once came 530 ms
        after, so "early" is never counted from the showing."""
        gone = self.event("gone", timeout)
        if not gone["after_created_ms"] > seconds * 1000 - HALF_TICK_MS:
            raise AssertionError("the windows went before tick %d: %s" % (seconds, gone))
        if not gone["after_ms"] < seconds * 1000 + HALF_TICK_MS:
            raise AssertionError("the windows went after tick %d: %s" % (seconds, gone))
        return gone

    def close(self):
        if self.process.stdin and not self.process.stdin.closed:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output.close()
        self.errors.close()


def screen_crop(left, top, width, height):
    """That part of the X screen as an RGB image."""
    return notice_e2e.screenshot().crop((left, top, left + width, top + height))


def mean_difference(first, second):
    """The mean absolute difference of two RGB images of one size, over all
    pixels and channels."""
    a, b = first.tobytes(), second.tobytes()
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def load_rgb(path):
    with Image.open(path) as picture:
        return picture.convert("RGB")


def mouse_down():
    notice_e2e.xdotool("mousedown", 1)


def mouse_up():
    notice_e2e.xdotool("mouseup", 1)


def move_pointer(x, y):
    notice_e2e.xdotool("mousemove", x, y)


# The close button: its place in the content window and its three pictures.
CLOSE_BUTTON = (438, 54, 43, 16)
BUTTON_STATES = ("normal", "hover", "pressed")
# A state is on screen when its picture is the nearest of the three and
# this close, in mean difference per channel (the three differ by 30 or more).
BUTTON_MATCH = 8.0


def button_pictures():
    """The three pictures as a decoder makes them from the shipped JPEGs."""
    assets = os.environ["NOTICE_ASSETS"]
    return {state: load_rgb(os.path.join(assets, "close-%s.jpg" % state)) for state in BUTTON_STATES}


class CloseButton:
    """The close button of a run whose content window is at `origin`."""

    def __init__(self, origin):
        left, top, self.width, self.height = CLOSE_BUTTON
        self.left, self.top = origin[0] + left, origin[1] + top
        self.centre = (self.left + self.width // 2, self.top + self.height // 2)
        self.pictures = button_pictures()

    def differences(self):
        """Mean difference of the button's pixels on screen from each picture."""
        shown = screen_crop(self.left, self.top, self.width, self.height)
        return {state: mean_difference(shown, picture) for state, picture in self.pictures.items()}

    def shown_state(self):
        differences = self.differences()
        nearest = min(differences, key=differences.get)
        return (nearest if differences[nearest] <= BUTTON_MATCH else None), differences

    def wait_until_shown(self, state, timeout=5.0):
        """Polls the screen until it shows `state`'s picture (or one of the
        states of a tuple); gives the differences seen; fails with the last
        look otherwise."""
        states = (state,) if isinstance(state, str) else state
        deadline = time.monotonic() + timeout
        while True:
            shown, differences = self.shown_state()
            if shown in states:
                return differences
            if time.monotonic() > deadline:
                raise AssertionError("the close button shows %s, not %s (differences %s)"
                                     % (shown or "none of its pictures (are the windows gone?)", state,
                                        {k: round(v, 1) for k, v in differences.items()}))
            time.sleep(0.05)

    def wait_until_drawn(self, timeout=5.0):
        """Polls the screen until it shows one of the button's pictures:
        the content window is drawn by then, not only shown."""
        self.wait_until_shown(BUTTON_STATES, timeout)

    def away(self):
        """A point of the scroll off the button, left of and below it."""
        return self.left - 40, self.top + 40

    def settle_input(self):
        """Moves the pointer off the button and onto it, waiting for the
        normal and then the hover picture: input reaches the program in the
        order it was sent, so everything sent before has been handled by then."""
        for point, state in ((self.away(), "normal"), (self.centre, "hover")):
            move_pointer(*point)
            self.wait_until_shown(state)
