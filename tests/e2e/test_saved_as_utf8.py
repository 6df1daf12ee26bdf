"""config.ini saved as UTF-8, with or without a byte-order mark (Notepad's
choice on Windows 10 and 11), gives the announcement of its GBK twin: the
caption, the display time and the title's colour, on screen. Wine's own
profile reader would read a file with a mark, never one without: the case
without a mark shows that notice's reader read it."""

import unittest

from notice_e2e import Scenario, gbk, drawn_screenshot, wait_for_windows

TITLE_RECT = (108, 91, 304, 56)
CONFIG = "; 公告的设置\r\n[主配置]\r\n存在时间=2\r\n程序标题=通知中心\r\n\r\n[标题字体]\r\n颜色=红色\r\n"


class SavedAsUtf8(Scenario):

    def test_the_announcement_of_its_gbk_twin(self):
        saved = [("gbk", gbk(CONFIG)), ("utf-8 with a mark", b"\xef\xbb\xbf" + CONFIG.encode("utf-8")),
                 ("utf-8 without a mark", CONFIG.encode("utf-8"))]
        titles = {}
        for name, data in saved:
            with self.subTest(name):
                self.folder.write_bytes("config.ini", data)
                self.folder.write_text("notice.txt", "正文")
                program = self.start(trace=True)
                windows = wait_for_windows(program)
                self.assertEqual(windows.backdrop["text"], "通知中心")
                left, top = windows.content["rect"][:2]
                x, y, width, height = TITLE_RECT
                box = (left + x, top + y, left + x + width, top + y + height)
                title = drawn_screenshot(box).crop(box)
                titles[name] = title.tobytes()
                # Red ink: the title's darkest pixels are red, not black.
                r, g, b = min(title.getdata(), key=lambda p: p[1] + p[2])
                self.assertGreater(r, 2 * max(g, b, 1), "the title's ink is (%d, %d, %d)" % (r, g, b))
                self.assertClosesBy(program, 10, around=2)
                reader = [line for line in program.traces() if "read by notice's own reader" in line]
                self.assertEqual(len(reader), 0 if name == "gbk" else 1, program.traces())
        for name, _ in saved[1:]:
            self.assertEqual(titles.get(name), titles.get("gbk"), "%s: the title is not drawn as its GBK twin's" % name)


if __name__ == "__main__":
    unittest.main()
