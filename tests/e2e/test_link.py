"""The link: a click on its drawn text starts the browser Windows registers
for the Start menu with the configured address."""

import os
import shutil
import time
import unittest

from notice_e2e import (LINK_RECT, WINE_PREFIX, LinkScenario, process_images, press_key, recorded_starts, screenshot,
                        wait_for_windows, windows_path)
from notice_observer import CloseButton, mouse_down, mouse_up, move_pointer


def is_ink(pixel):
    """A pixel the link's text drew: black, or black and the key colour
    mixed by the font's smoothing. The scroll is a light parchment."""
    return max(pixel) < 60 or min(pixel[0], pixel[2]) - pixel[1] > 40


def between_letters(image, left, top, width, height, clearance=2):
    """A point of the area with no ink within `clearance` pixels, between
    the first and the last column of ink, on a row that has ink; or None."""
    ink = {(x, y) for y in range(top, top + height) for x in range(left, left + width) if is_ink(image.getpixel((x, y)))}
    if not ink:
        return None
    first, last = min(x for x, _ in ink), max(x for x, _ in ink)
    rows = sorted({y for _, y in ink}, key=lambda y: abs(y - (top + height // 2)))
    for y in rows:
        for x in range(first + clearance, last - clearance):
            if not any((x + dx, y + dy) in ink for dx in range(-clearance, clearance + 1)
                       for dy in range(-clearance, clearance + 1)):
                return x, y
    return None


class LinkScenarios(LinkScenario):

    def finish(self, program):
        press_key("Escape")
        self.assertClosesBy(program, 10)

    def test_click_starts_registered_browser_with_the_default_address(self):
        exe, record = self.install_browser(os.path.join(self.folder.path, "browser"))
        self.register("FakeBrowser.exe", '"%s"' % windows_path(exe))
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0"}})
        program = self.start()
        self.click_link(wait_for_windows(program))
        line = self.starts(record)[0]
        self.assertTrue(line.endswith(" https://www.example.com/"), line)
        self.finish(program)

    def test_expandable_command_is_expanded(self):
        folder = os.path.join(WINE_PREFIX, "drive_c", "Program Files", "NoticeFakeBrowser")
        self.addCleanup(shutil.rmtree, folder, True)
        exe, record = self.install_browser(folder)
        self.register("FakeBrowser.exe", r"%ProgramFiles%\NoticeFakeBrowser\fake_browser.exe", command_kind="expand")
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0", "链接地址": "https://intranet.example/通知"}})
        program = self.start()
        self.click_link(wait_for_windows(program))
        self.assertTrue(self.starts(record)[0].endswith(" https://intranet.example/通知"))
        self.finish(program)

    def test_browser_name_that_is_not_text_falls_back_to_iexplore(self):
        exe, record = self.install_browser(os.path.join(self.folder.path, "browser"))
        self.register("1", windows_path(exe), name_kind="dword")
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0"}})
        program = self.start()
        self.click_link(wait_for_windows(program))
        self.assertTrue(self.starts(record)[0].endswith(" https://www.example.com/"))
        self.finish(program)

    def test_changed_address_counts_from_the_next_click(self):
        exe, record = self.install_browser(os.path.join(self.folder.path, "browser"))
        self.register("FakeBrowser.exe", windows_path(exe))
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0", "链接地址": "https://first.example/"}})
        program = self.start()
        self.click_link(wait_for_windows(program))
        self.assertTrue(self.starts(record, 1)[0].endswith(" https://first.example/"))
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0", "链接地址": "https://second.example/"}})
        time.sleep(2.5)  # Wine may serve a profile younger than about 2 s from its cache
        self.click_link(wait_for_windows(program))
        self.assertTrue(self.starts(record, 2)[1].endswith(" https://second.example/"))
        self.finish(program)

    def test_press_between_the_letters_opens_nothing(self):
        exe, record = self.install_browser(os.path.join(self.folder.path, "browser"))
        self.register("FakeBrowser.exe", windows_path(exe))
        self.folder.config({"主配置": {"显示链接": "是", "存在时间": "0"}})
        program = self.start()
        windows = wait_for_windows(program)
        left, top = windows.content["rect"][:2]
        button = CloseButton((left, top))
        button.wait_until_drawn()
        point = between_letters(screenshot(), left + LINK_RECT[0], top + LINK_RECT[1], LINK_RECT[2], LINK_RECT[3])
        self.assertIsNotNone(point, "no gap between the link's letters")
        move_pointer(*point)
        mouse_down()
        mouse_up()
        # Once the button shows the pointer's next moves, the release has
        # been handled and any browser it started is a process; once none is
        # left, every start has been recorded.
        button.settle_input()
        deadline = time.monotonic() + 10
        while "fake_browser.exe" in [image.lower() for image in process_images()]:
            self.assertLess(time.monotonic(), deadline, "the fake browser is still running")
            time.sleep(0.2)
        self.assertEqual(recorded_starts(record), [])
        # The same press on a letter opens the link.
        self.click_link(windows)
        self.assertEqual(len(self.starts(record)), 1)
        self.finish(program)


if __name__ == "__main__":
    unittest.main()
