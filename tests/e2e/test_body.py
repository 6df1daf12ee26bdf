"""Where the body text comes from: notice.txt, or the file 正文路径 names."""

import os
import shutil
import tempfile
import unittest

from notice_e2e import NOTICE_EXE, WORK_ROOT, LINK_RECT, Scenario, child_with_rect, gbk, press_key, \
    drawn_screenshot, wait_for_windows, write_file

BODY_RECT = [52, 184, 416, 390]
# A 32-bit std::string holds at most 1 GiB less one byte; the 64-bit program
# reads this much, all zero bytes.
PAST_A_32_BIT_STRINGS_REACH = 2 ** 30 + 4096


class MappedDrive:
    """A drive letter of the session's Wine prefix mapped to a fresh folder
    (a symbolic link in the prefix's dosdevices), gone again at close()."""

    def __init__(self):
        prefix = os.environ.get("NOTICE_WINE_PREFIX", "")
        if not os.path.isdir(os.path.join(prefix, "dosdevices")):
            raise RuntimeError("e2e: NOTICE_WINE_PREFIX names no Wine prefix (run through tools/test.sh)")
        os.makedirs(WORK_ROOT, exist_ok=True)
        self.folder = tempfile.mkdtemp(prefix="drive-", dir=WORK_ROOT)
        for letter in "nopqrstuvwxy":
            self.link = os.path.join(prefix, "dosdevices", letter + ":")
            if os.path.islink(self.link) and not os.path.exists(self.link) and \
                    os.path.basename(os.readlink(self.link)).startswith("drive-"):
                os.remove(self.link)  # left behind by a run that was killed
            try:
                os.symlink(self.folder, self.link)
            except FileExistsError:
                continue
            self.letter = letter.upper()
            return
        shutil.rmtree(self.folder)
        raise RuntimeError("e2e: no free drive letter in %s" % prefix)

    def close(self):
        os.remove(self.link)
        shutil.rmtree(self.folder, ignore_errors=True)


class BodyScenarios(Scenario):

    def body_text(self, cwd=None, exe=None):
        program = self.start(cwd=cwd, exe=exe)
        windows = wait_for_windows(program)
        body = [c for c in windows.children() if c["client_rect"] == BODY_RECT]
        self.assertEqual(len(body), 1, windows.children())
        press_key("Escape")
        self.assertClosesBy(program, 10)
        return body[0]["text"]

    def test_sources_of_the_body(self):
        outside = os.path.join(os.path.dirname(self.folder.path), "elsewhere")
        write_file(os.path.join(outside, "外部.txt"), gbk("外部正文"))
        absolute = "Z:" + os.path.join(outside, "外部.txt").replace("/", "\\")
        cases = [
            ("notice.txt by default", None, "默认正文"),
            ("a relative path, started from elsewhere", "正文\\本周.txt", "相对路径正文"),
            ("an absolute path", absolute, "外部正文"),
            ("a missing file", "没有这个文件.txt", ""),
        ]
        self.folder.write_text("notice.txt", "默认正文")
        self.folder.write_text("正文/本周.txt", "相对路径正文")
        for name, path, expected in cases:
            with self.subTest(case=name):
                settings = {"存在时间": "0"}
                if path is not None:
                    settings["正文路径"] = path
                self.folder.config({"主配置": settings})
                self.assertEqual(self.body_text(cwd=outside), expected)

    def test_text_ends_at_the_first_zero_byte(self):
        self.folder.write_bytes("notice.txt", gbk("前半") + b"\x00" + gbk("后半"))
        self.folder.config({"主配置": {"存在时间": "0"}})
        self.assertEqual(self.body_text(), "前半")

    def test_a_body_saved_as_utf8_shows_as_its_gbk_twin(self):
        # Notepad on Windows 10 and 11 saves UTF-8 without a mark unless told
        # otherwise: the label shows the same text, pixel for pixel.
        text = "各位同事：\r\n明天下午三点在三楼会议室开会。"
        saved = [("gbk", gbk(text)), ("utf-8 with a mark", b"\xef\xbb\xbf" + text.encode("utf-8")),
                 ("utf-8 without a mark", text.encode("utf-8"))]
        shown = {}
        for name, data in saved:
            with self.subTest(name):
                self.folder.config({"主配置": {"存在时间": "0"}})
                self.folder.write_bytes("notice.txt", data)
                program = self.start()
                windows = wait_for_windows(program)
                body = child_with_rect(windows, BODY_RECT)
                self.assertIsNotNone(body, windows.children())
                self.assertEqual(body["text"], text)
                left, top = windows.content["rect"][:2]
                box = (left + BODY_RECT[0], top + BODY_RECT[1], left + BODY_RECT[0] + BODY_RECT[2],
                       top + BODY_RECT[1] + BODY_RECT[3])
                shown[name] = drawn_screenshot(box).crop(box).tobytes()
                press_key("Escape")
                self.assertClosesBy(program, 10)
        for name, _ in saved[1:]:
            self.assertEqual(shown.get(name), shown.get("gbk"), "%s is not drawn as its GBK twin" % name)

    def test_program_in_the_root_of_a_drive_started_from_elsewhere_on_it(self):
        # Its folder is "N:", and "N:" alone names the drive's current
        # folder, which is where it was started from.
        drive = MappedDrive()
        self.addCleanup(drive.close)
        exe = os.path.join(drive.folder, "notice.exe")
        shutil.copyfile(NOTICE_EXE, exe)
        write_file(os.path.join(drive.folder, "config.ini"), gbk("[主配置]\n存在时间=0\n正文路径=正文.txt\n"))
        write_file(os.path.join(drive.folder, "正文.txt"), gbk("根目录的正文"))
        elsewhere = os.path.join(drive.folder, "别处")
        write_file(os.path.join(elsewhere, "正文.txt"), gbk("别处的正文"))
        self.assertEqual(self.body_text(cwd=elsewhere.encode("gbk"), exe=exe), "根目录的正文")

    def test_body_file_too_large_to_hold_leaves_the_body_empty_and_the_rest_set_up(self):
        with open(os.path.join(self.folder.path, "notice.txt"), "wb") as f:
            f.truncate(PAST_A_32_BIT_STRINGS_REACH)  # sparse: no disk space taken
        self.folder.config({"主配置": {"存在时间": "1", "显示链接": "是", "链接显示": "更多信息"}})
        program = self.start()
        windows = wait_for_windows(program, timeout=30)
        body = child_with_rect(windows, BODY_RECT)
        self.assertIsNotNone(body, windows.children())
        self.assertEqual(body["text"], "")
        link = child_with_rect(windows, list(LINK_RECT))
        self.assertIsNotNone(link, windows.children())
        self.assertTrue(link["visible"])
        self.assertEqual(link["text"], "更多信息")
        self.assertClosesBy(program, 30)


if __name__ == "__main__":
    unittest.main()
