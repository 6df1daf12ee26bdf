"""What a screen reader gets of the announcement, asked from another process
as Narrator, NVDA or JAWS ask (tests/e2e/screen_reader.cpp): the content
window is an alert named by the title and described by the body text, each
control has its own role, name, value and default action, and the alert is
raised when the scroll appears. It runs under both Wines (docs/wine.md)."""

import json
import os
import subprocess
import tempfile
import time
import unittest

from notice_e2e import (LinkScenario, press_key, run_windows_program, runner_command, wait_for_windows,
                        windows_path)

SCREEN_READER_EXE = os.environ.get("NOTICE_SCREEN_READER", "")

# Microsoft Active Accessibility's roles and states (oleacc.h).
ROLE_ALERT, ROLE_CLIENT, ROLE_LINK, ROLE_STATIC_TEXT, ROLE_PUSH_BUTTON = 0x08, 0x0A, 0x1E, 0x29, 0x2B
STATE_INVISIBLE, STATE_LINKED = 0x8000, 0x400000
OBJID_CLIENT = -4
# What a call to a process that has just ended comes back with.
SERVER_UNAVAILABLE, DISCONNECTED, CALL_FAILED = "800706ba", "80010108", "800706be"

TITLE = "设备升级通知"
BODY = "本周六上午进行网络设备升级。\n请提前保存好工作文件。"
# The content window's controls, topmost first, as the toolkit creates them.
CONTROL_CLASSES = ["NoticeToolkitLabel", "NoticeToolkitLabel", "NoticeToolkitLabel", "NoticeToolkitPictureButton",
                   "NoticeToolkitTimer"]


def read_objects(image="notice.exe"):
    """Every window of `image` with its client object's answers."""
    output = run_windows_program(SCREEN_READER_EXE, "read", image)
    return [json.loads(line) for line in output.decode("utf-8").splitlines() if line.strip()]


def lines_of(text):
    """A text's lines, whatever their ends."""
    return (text or "").replace("\r\n", "\n").rstrip("\n").split("\n")


class View:
    """The screen reader's objects of one run, found by window."""

    def __init__(self, test, windows):
        objects = read_objects()
        self.by_window = {int(o["window"], 16): o for o in objects}
        self.scroll = self.by_window.get(windows.backdrop["hwnd"])
        self.content = self.by_window.get(windows.content["hwnd"])
        test.assertIsNotNone(self.scroll, "no object for the scroll window: %s" % objects)
        test.assertIsNotNone(self.content, "no object for the content window: %s" % objects)
        self.controls = [o for o in objects if int(o["parent"], 16) == windows.content["hwnd"]]
        test.assertEqual([c["class"] for c in self.controls], CONTROL_CLASSES)
        for o in [self.scroll, self.content] + self.controls:
            test.assertEqual(o["result"], "00000000", "AccessibleObjectFromWindow failed: %s" % o)
        self.link, self.body, self.title, self.close_button, _ = self.controls


class ScreenReaderScenarios(LinkScenario):

    def start_shown(self, **settings):
        self.folder.write_text("notice.txt", BODY)
        self.folder.config({"主配置": {"程序标题": TITLE, "存在时间": "0", **settings}})
        program = self.start()
        return program, wait_for_windows(program)

    def finish(self, program):
        press_key("Escape")
        self.assertClosesBy(program, 10)

    def act(self, window):
        """The default action of `window`'s object, as a screen reader does
        it; gives the call's HRESULT as 8 hex digits."""
        return run_windows_program(SCREEN_READER_EXE, "act", "%x" % int(window["window"], 16)).decode().strip()

    def test_default_folder_reads_as_an_alert_with_its_texts_and_a_close_button(self):
        program, windows = self.start_shown()
        view = View(self, windows)
        with self.subTest("the scroll window, named by its caption"):
            self.assertEqual((view.scroll["role"], view.scroll["name"]), (ROLE_CLIENT, TITLE))
        with self.subTest("the content window: an alert, named by the title, described by the body"):
            self.assertEqual((view.content["role"], view.content["name"]), (ROLE_ALERT, TITLE))
            self.assertEqual(lines_of(view.content["description"]), lines_of(BODY))
        with self.subTest("title and body: static texts named by their texts"):
            self.assertEqual((view.title["role"], view.title["name"]), (ROLE_STATIC_TEXT, TITLE))
            self.assertEqual(view.body["role"], ROLE_STATIC_TEXT)
            self.assertEqual(lines_of(view.body["name"]), lines_of(BODY))
            self.assertIsNone(view.title["action"])
        with self.subTest("the hidden link: a link, invisible, with nothing to read or do"):
            self.assertEqual(view.link["role"], ROLE_LINK)
            self.assertTrue(view.link["state"] & STATE_INVISIBLE, view.link)
            self.assertEqual((view.link["name"], view.link["value"], view.link["action"]), (None, None, None))
        with self.subTest("the close button: a push button named 关闭 that can be pressed"):
            self.assertEqual((view.close_button["role"], view.close_button["name"], view.close_button["action"]),
                             (ROLE_PUSH_BUTTON, "关闭", "按下"))
            self.assertFalse(view.close_button["state"] & STATE_INVISIBLE)
        self.finish(program)

    def test_shown_link_reads_as_a_link_named_by_its_caption_with_its_address(self):
        address = "https://intranet.example/通知"
        program, windows = self.start_shown(显示链接="是", 链接显示="公司主页", 链接地址=address)
        link = View(self, windows).link
        self.assertEqual((link["role"], link["name"], link["value"], link["action"]),
                         (ROLE_LINK, "公司主页", address, "跳转"))
        self.assertEqual(link["state"] & (STATE_INVISIBLE | STATE_LINKED), STATE_LINKED)
        self.finish(program)

    def test_link_default_action_opens_the_address_read_at_that_moment(self):
        exe, record = self.install_browser(os.path.join(self.folder.path, "browser"))
        self.register("FakeBrowser.exe", '"%s"' % windows_path(exe))
        program, windows = self.start_shown(显示链接="是", 链接地址="https://first.example/")
        self.assertEqual(View(self, windows).link["value"], "https://first.example/")
        self.folder.config({"主配置": {"程序标题": TITLE, "存在时间": "0", "显示链接": "是",
                                     "链接地址": "https://second.example/"}})
        time.sleep(2.5)  # Wine may serve a profile younger than about 2 s from its cache
        link = View(self, windows).link
        self.assertEqual(link["value"], "https://second.example/")
        self.assertEqual(self.act(link), "00000000")
        self.assertTrue(self.starts(record)[0].endswith(" https://second.example/"))
        self.assertTrue(program.running(), "the link's action closed the announcement")
        self.finish(program)

    def test_close_button_default_action_closes_the_announcement(self):
        program, windows = self.start_shown()
        answer = self.act(View(self, windows).close_button)
        # The program answers at once and closes from its message loop; its
        # answer may be lost with it when it ends before COM's own thread has
        # sent it, and the screen reader then hears that the program is gone.
        self.assertIn(answer, ["00000000", SERVER_UNAVAILABLE, DISCONNECTED, CALL_FAILED])
        self.assertClosesBy(program, 10)

    def test_alert_is_raised_when_the_scroll_appears_with_its_texts_readable(self):
        output = tempfile.TemporaryFile()
        self.addCleanup(output.close)
        listener = subprocess.Popen(runner_command(SCREEN_READER_EXE, "listen", "30"), stdout=output,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(listener.kill)
        deadline = time.monotonic() + 60
        while b"ready" not in self.read_all(output):
            self.assertIsNone(listener.poll(), "the screen reader's hook ended: %s" % self.read_all(output))
            self.assertLess(time.monotonic(), deadline, "the screen reader's hook was not set within 60 s")
            time.sleep(0.1)
        program, windows = self.start_shown()
        listener.wait(timeout=60)
        lines = self.read_all(output).decode("utf-8").splitlines()
        self.assertEqual(lines[1:], lines[1:2], "one alert, and nothing after it")
        self.assertNotEqual(lines[1:], ["no alert"], "no alert was raised within 30 s of the start")
        alert = json.loads(lines[1])
        self.assertEqual((int(alert["window"], 16), alert["object"], alert["child"]),
                         (windows.content["hwnd"], OBJID_CLIENT, 0))
        self.assertEqual((alert["role"], alert["name"]), (ROLE_ALERT, TITLE))
        self.assertEqual(lines_of(alert["description"]), lines_of(BODY))
        names = [c.get("name") for c in alert["controls"]]
        self.assertIn(TITLE, names)
        self.assertIn("关闭", names)
        self.finish(program)

    @staticmethod
    def read_all(output):
        output.seek(0)
        return output.read()


if __name__ == "__main__":
    unittest.main()
