"""notice-check --preview against the screen: for the same folder, the
picture notice-check draws without a window, blended over black as Xvfb
shows layered windows, must be the screenshot of the running notice.exe,
pixel for pixel within a small tolerance."""

import os
import shutil
import sys

from PIL import Image, ImageChops, ImageStat

import notice_e2e
from notice_e2e import BACKDROP_SIZE, Scenario, gbk, press_key, settled_screenshot, wait_for_windows, windows_path
from test_check import SAMPLE_DIR, run_check

# A folder that styles every part the preview draws: fonts and colours of
# all three texts, the system's frames and the label's own gradient frame,
# the link shown, another opacity.
STYLED = {
    "主配置": {"存在时间": "0", "背景透明度": "160", "程序标题": "停电通知 Notice", "显示链接": "是",
              "链接显示": "详情 www.example.com"},
    "标题矩形": {"左边": "96", "顶边": "96", "宽度": "328", "高度": "64", "边框类型": "6"},
    "正文矩形": {"左边": "60", "顶边": "190", "宽度": "400", "高度": "300", "边框类型": "4"},
    "链接矩形": {"左边": "60", "顶边": "612", "宽度": "260", "高度": "24", "边框类型": "5"},
    "标题字体": {"颜色": "红色", "字体": "宋体", "大小": "24", "加粗": "是"},
    "正文字体": {"颜色": "蓝色", "字体": "楷体_GB2312", "大小": "14", "倾斜": "是"},
    "链接字体": {"颜色": "紫色", "大小": "11", "下划线": "是"},
}
STYLED_BODY = "全体同事：\n本周六 8:00 至 18:00 大楼停电，请提前关闭电脑。\nPower is off on Saturday."

# The largest difference in any channel of any pixel, and the mean over all
# channels of the scroll's rectangle. The two draw through the same code;
# what is left is rounding: the layered window's blend over black against
# the picture's straight alpha blended back.
MAX_DIFFERENCE = 3
MEAN_DIFFERENCE = 0.05


def over_black(path):
    """The preview as Xvfb shows it: each pixel blended over black."""
    with Image.open(path) as preview:
        rgba = preview.convert("RGBA")
    black = Image.new("RGBA", rgba.size, (0, 0, 0, 255))
    return Image.alpha_composite(black, rgba).convert("RGB")


def differences(screen, preview):
    """(largest, mean) channel difference between two RGB pictures."""
    difference = ImageChops.difference(screen, preview)
    histogram = difference.histogram()
    channels = [histogram[i * 256:(i + 1) * 256] for i in range(3)]
    largest = max(max((v for v, n in enumerate(c) if n), default=0) for c in channels)
    total = sum(v * n for c in channels for v, n in enumerate(c))
    return largest, total / (3 * screen.size[0] * screen.size[1])


class PreviewScenarios(Scenario):

    def setUp(self):
        super().setUp()
        self.check_exe = os.path.join(self.folder.path, "notice-check.exe")
        shutil.copyfile(notice_e2e.CHECK_EXE, self.check_exe)

    def preview(self, name="preview.png"):
        """Runs notice-check --preview in the program folder; the picture's path."""
        path = os.path.join(self.folder.path, name)
        status, output, errors = run_check("--preview", windows_path(path), exe=self.check_exe)
        self.assertIn(status, (0, 1), output + errors)
        self.assertIn("preview: %s\r\n" % windows_path(path), output)
        self.assertTrue(os.path.exists(path), "no preview written: %s" % output)
        return path

    def screen(self):
        """The settled screen over the scroll's rectangle while notice.exe shows it."""
        notice_e2e.park_pointer()
        program = self.start()
        windows = wait_for_windows(program)
        left, top = windows.backdrop["rect"][:2]
        box = (left, top, left + BACKDROP_SIZE[0], top + BACKDROP_SIZE[1])
        image = settled_screenshot(box).crop(box)
        press_key("Escape")
        self.assertClosesBy(program, 10)
        return image

    def assertPreviewIsScreen(self, name):
        preview = over_black(self.preview())
        screen = self.screen()
        self.assertEqual(preview.size, screen.size)
        # Two black pictures would match too.
        self.assertGreater(sum(ImageStat.Stat(screen).mean), 150, "the screen shows no scroll")
        largest, mean = differences(screen, preview)
        sys.stderr.write("\n%s (%s): preview against screen: max %d, mean %.4f\n" % (name, notice_e2e.ARCH,
                                                                                    largest, mean))
        if largest > MAX_DIFFERENCE or mean > MEAN_DIFFERENCE:
            screen.save(os.path.join(os.path.dirname(self.folder.path), "screen.png"))
            preview.save(os.path.join(os.path.dirname(self.folder.path), "preview-over-black.png"))
        self.assertLessEqual(largest, MAX_DIFFERENCE, "largest channel difference")
        self.assertLessEqual(mean, MEAN_DIFFERENCE, "mean channel difference")

    def test_the_shipped_sample_previews_as_notice_shows_it(self):
        for name in ("config.ini", "notice.txt"):
            shutil.copyfile(os.path.join(SAMPLE_DIR, name), os.path.join(self.folder.path, name))
        # Shown until closed, so that the screenshot cannot miss it; the
        # display time changes nothing that is drawn.
        with open(os.path.join(self.folder.path, "config.ini"), "rb") as f:
            config = f.read()
        self.assertIn(gbk("存在时间=6"), config)
        self.folder.write_bytes("config.ini", config.replace(gbk("存在时间=6"), gbk("存在时间=0")))
        self.assertPreviewIsScreen("sample")

    def test_a_styled_folder_previews_as_notice_shows_it(self):
        self.folder.config(STYLED)
        self.folder.write_text("notice.txt", STYLED_BODY)
        self.assertPreviewIsScreen("styled")

    def test_a_preview_that_cannot_be_written_is_status_2(self):
        path = os.path.join(self.folder.path, "no such folder", "preview.png")
        status, output, errors = run_check("--preview", windows_path(path), exe=self.check_exe)
        self.assertEqual(status, 2, output + errors)
        self.assertIn("cannot write the preview", errors)
        self.assertFalse(os.path.exists(path))
