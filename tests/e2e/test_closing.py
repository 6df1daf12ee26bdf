"""How the announcement ends: the display time, the close button under the
pointer, Esc, close requests and the log-off query. One observer (the probe's
observe mode) watches each run from before the program starts; every time
compared is a reading of its clock."""

import os
import time
import unittest

from notice_e2e import Scenario, click, drawn_point, press_key, screenshot
from notice_observer import CLOSE_BUTTON, CloseButton, Observer, mouse_down, mouse_up, move_pointer

TITLE_RECT = (108, 91, 304, 56)
# A point of the scroll in the content window where no text is drawn (the
# body is empty without notice.txt): its key colour lets a press through to
# the backdrop.
SCROLL_POINT = (260, 420)
ABSENT = None

WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER = 0x201, 0x202, 0x113
MK_LBUTTON = 1
TIMER_IDENTIFIER = 1000
INSIDE_BUTTON = 5 | 5 << 16
TIMER_RECT = [474, 28, 30, 28]


class ClosingScenario(Scenario):

    def observe(self, display_time=ABSENT, seconds=60):
        """Starts the program under a fresh observer; gives the program, the
        observer and its "appeared" event."""
        # A run of an earlier case that failed must not be taken for this one.
        for earlier in self.programs:
            earlier.kill()
        if display_time is ABSENT:
            config = os.path.join(self.folder.path, "config.ini")
            if os.path.exists(config):
                os.remove(config)
        else:
            self.folder.config({"主配置": {"存在时间": display_time}})
        # Not where the windows will be: a window appearing under the
        # pointer would show the button's hover picture.
        move_pointer(0, 0)
        observer = Observer(seconds)
        self.addCleanup(observer.close)
        program = self.start()
        return program, observer, observer.event("appeared", 30)

    def origin(self, appeared):
        return appeared["content_rect"][:2]

    def assertGone(self, program, observer, timeout=5):
        gone = observer.event("gone", timeout)
        self.assertClosesBy(program, 10)
        return gone

    def assertStillUp(self, program, observer):
        state = observer.at(0, 10)
        self.assertEqual((state["backdrop_visible"], state["content_visible"], state["gone"]), (True, True, False),
                         state)
        self.assertTrue(program.running())

    def focus(self, observer, where, timeout=5):
        """Polls the program's keyboard focus until it is in `where`
        ("content" or "backdrop"); fails with the last answer otherwise."""
        deadline = observer.focus()["ms"] + timeout * 1000
        while True:
            answer = observer.focus()
            if answer["focus_in"] == where or answer["ms"] > deadline:
                self.assertEqual(answer["focus_in"], where, answer)
                return answer

    def give_focus(self, observer, appeared, where):
        """Clicks where a person would to put the keyboard focus into the
        content window (a drawn pixel of the title: the press reaches the
        content window) or the backdrop (the scroll beside the text, where
        the press falls through the key colour), and checks it is there."""
        left, top = self.origin(appeared)
        # Shown is not yet drawn: a click before would land on what was there.
        CloseButton((left, top)).wait_until_drawn()
        if where == "content":
            point = poll(lambda: drawn_point(screenshot(), left + TITLE_RECT[0], top + TITLE_RECT[1], TITLE_RECT[2],
                                             TITLE_RECT[3], lambda p: max(p) < 60))
            self.assertIsNotNone(point, "no title text drawn")
        else:
            point = (left + SCROLL_POINT[0], top + SCROLL_POINT[1])
        click(*point)
        return self.focus(observer, where)


def poll(look, timeout=5.0):
    """What `look` gives once it gives something, or None after `timeout` s."""
    deadline = time.monotonic() + timeout
    while True:
        found = look()
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


class DisplayTime(ClosingScenario):

    def test_display_time_closes_at_its_tick(self):
        for setting, seconds in (("1", 1), ("2", 2), ("-5", 1), (ABSENT, 6)):
            with self.subTest(display_time=setting):
                program, observer, _ = self.observe(setting)
                observer.gone_at_tick(seconds, timeout=seconds + 5)
                self.assertClosesBy(program, 10)

    def test_no_display_time_stays_until_escape(self):
        for setting in ("0", ""):
            with self.subTest(display_time=setting):
                program, observer, appeared = self.observe(setting)
                # Well past the default six seconds.
                state = observer.at(7500, 20)
                self.assertEqual((state["backdrop_visible"], state["content_visible"], state["gone"]),
                                 (True, True, False), state)
                self.give_focus(observer, appeared, "backdrop")
                press_key("Escape")
                self.assertGone(program, observer)


class KeysAndRequests(ClosingScenario):

    def test_escape_closes_both_from_either_window(self):
        for where in ("content", "backdrop"):
            with self.subTest(focus=where):
                program, observer, appeared = self.observe("0")
                self.give_focus(observer, appeared, where)
                press_key("Escape")
                self.assertGone(program, observer)

    def test_escape_with_ctrl_or_shift_closes_nothing(self):
        for keys in ("ctrl+Escape", "shift+Escape"):
            with self.subTest(keys=keys):
                program, observer, appeared = self.observe("0")
                self.give_focus(observer, appeared, "content")
                press_key(keys)
                CloseButton(self.origin(appeared)).settle_input()
                self.assertStillUp(program, observer)
                # The focus has stayed: a plain Esc now closes.
                self.focus(observer, "content")
                press_key("Escape")
                self.assertGone(program, observer)

    def test_close_requests_to_the_content_window_close_both(self):
        # message, its result: WM_CLOSE's own, and the log-off allowed.
        for message, result in (("close", 0), ("query-end-session", 1)):
            with self.subTest(message=message):
                program, observer, _ = self.observe("0")
                sent = observer.send(message)
                # Both windows are gone by the time the answer comes, and it
                # comes at once: the log-off is not held up.
                self.assertEqual((sent["answered"], sent["result"]), (True, result), sent)
                self.assertEqual((sent["backdrop_exists"], sent["content_exists"]), (False, False), sent)
                self.assertLess(sent["took_ms"], 1000, sent)
                self.assertGone(program, observer)

    def test_click_and_last_tick_queued_together_close_once(self):
        # Queued while the program's thread is suspended, so both handlers
        # request the backdrop's destruction before it happens; the posted
        # ticks come before any real one, which has the lowest priority.
        press = ("button", WM_LBUTTONDOWN, MK_LBUTTON, INSIDE_BUTTON)
        release = ("button", WM_LBUTTONUP, 0, INSIDE_BUTTON)
        tick = ("timer", WM_TIMER, TIMER_IDENTIFIER, 0)
        for order, postings in (("click, then the last tick", (press, release, tick, tick)),
                                ("the last tick, then a click", (tick, tick, press, release))):
            with self.subTest(order=order):
                program, observer, appeared = self.observe("2")
                controls = {name: next(c["hwnd"] for c in appeared["children"] if c["client_rect"] == rect)
                            for name, rect in (("button", list(CLOSE_BUTTON)), ("timer", TIMER_RECT))}
                posted = observer.post_together([(controls[name], *rest) for name, *rest in postings])
                self.assertEqual((posted["suspended"], posted["all"]), (True, True), posted)
                gone = self.assertGone(program, observer)
                # Closed by what was queued, not by the real ticks.
                self.assertLess(gone["ms"] - posted["ms"], 900, (posted, gone))
                self.assertNotIn("exception", program.stderr().lower())


class CloseButtonUnderThePointer(ClosingScenario):

    def test_pictures_follow_the_pointer_and_only_a_release_over_it_closes(self):
        program, observer, appeared = self.observe("0")
        button = CloseButton(self.origin(appeared))
        move_pointer(*button.away())
        button.wait_until_shown("normal")
        move_pointer(*button.centre)
        button.wait_until_shown("hover")
        mouse_down()
        button.wait_until_shown("pressed")
        # Pressed on it, moved off, released elsewhere: nothing closes.
        move_pointer(*button.away())
        button.wait_until_shown("normal")
        mouse_up()
        button.settle_input()
        self.assertStillUp(program, observer)
        # Pressed and released on it: both windows go.
        mouse_down()
        button.wait_until_shown("pressed")
        mouse_up()
        self.assertGone(program, observer)


if __name__ == "__main__":
    unittest.main()
