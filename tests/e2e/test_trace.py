"""The program's trace: silent to its users, it says to a developer why it
fell back, and only then. A folder as an administrator is meant to leave
it (the shipped config.ini, with the link shown so that its keys are read
too, and notice.txt) traces nothing."""

import os
import unittest

from notice_e2e import Scenario, gbk, press_key, wait_for_windows

SAMPLE_CONFIG = os.path.join(os.environ.get("NOTICE_ASSETS", ""), "sample", "config.ini")


class CleanRun(Scenario):

    def test_a_clean_folder_traces_nothing(self):
        with open(SAMPLE_CONFIG, encoding="utf-8") as f:
            config = f.read()
        for shipped, wanted in (("显示链接=否", "显示链接=是"), ("存在时间=6", "存在时间=0")):
            self.assertIn(shipped, config)
            config = config.replace(shipped, wanted)
        self.folder.write_bytes("config.ini", gbk(config))
        self.folder.write_text("notice.txt", "今天下午三点开会。")
        program = self.start(trace=True)
        wait_for_windows(program, timeout=20)
        press_key("Escape")
        self.assertClosesBy(program, 10)
        self.assertEqual(program.traces(), [])

    def test_a_fallback_is_traced_with_its_key(self):
        # The counterpart: the same capture does see a trace when there is one.
        self.folder.config({"主配置": {"存在时间": "1秒"}})
        self.folder.write_text("notice.txt", "正文")
        program = self.start(trace=True)
        self.assertClosesBy(program, 30)
        self.assertIn('notice: [主配置] 存在时间="1秒" is no whole 32-bit number: 1 seconds instead',
                      program.traces())

    def test_a_label_off_the_sheet_is_traced(self):
        # Below the bottom roll the picture is see-through: nothing there to
        # blend the link's glyphs into, so they keep solid edges.
        self.folder.config({"主配置": {"存在时间": "1", "显示链接": "是"},
                            "链接矩形": {"顶边": "666", "高度": "4"}})
        self.folder.write_text("notice.txt", "正文")
        program = self.start(trace=True)
        self.assertClosesBy(program, 30)
        self.assertIn("notice: label 标签链接 at (52, 666) lies on no part of the scroll's sheet: its glyphs keep "
                      "solid edges", program.traces())


if __name__ == "__main__":
    unittest.main()
