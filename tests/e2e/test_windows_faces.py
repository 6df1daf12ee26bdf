"""The Chinese faces of the Windows people run today. Windows XP installed
the Kai and FangSong faces as 楷体_GB2312 and 仿宋_GB2312; Windows Vista to 11
install the same faces as 楷体/KaiTi and 仿宋/FangSong. notice draws a label
whose face is not installed in its installed twin, and notice-check says so
as an explained substitution, not a fallback.

The module runs in both of the tests' font worlds (NOTICE_WINE_FONTS, see
tools/wine-run.sh --fonts): "xp", where the faces have XP's names, and
"windows10", laid out as on Chinese Windows 7 to 11. In both, the shipped
sample checks clean and the default title is drawn in the Kai face."""

import os
import shutil
import unittest

from PIL import Image, ImageDraw, ImageFont

import notice_e2e
from notice_e2e import ProgramFolder, Scenario, press_key, drawn_screenshot, wait_for_windows, windows_path
from test_check import run_check

WORLD = os.environ.get("NOTICE_WINE_FONTS", "xp")
SAMPLE_DIR = os.environ.get("NOTICE_SAMPLE_DIR", "")
UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"
UMING = "/usr/share/fonts/truetype/arphic/uming.ttc"
TITLE_RECT = (108, 91, 304, 56)
TITLE_PIXELS = 37  # 28 points at 96 dots per inch, the em notice asks for


def ink_mask(image, threshold=80):
    """The set of (x, y) of dark pixels, moved so that the ink's top left
    corner is (0, 0)."""
    points = {(x, y) for y in range(image.height) for x in range(image.width)
              if max(image.getpixel((x, y))[:3]) < threshold}
    if not points:
        return set()
    left = min(x for x, _ in points)
    top = min(y for _, y in points)
    return {(x - left, y - top) for x, y in points}


def rendered(font_file, text, pixels):
    """`text` as the face of `font_file` (a collection's first face: the CN
    one) draws it at `pixels` per em, black on white."""
    font = ImageFont.truetype(font_file, size=pixels, index=0)
    image = Image.new("RGB", (pixels * (len(text) + 1), pixels * 2), "white")
    ImageDraw.Draw(image).text((pixels // 2, pixels // 2), text, font=font, fill="black")
    return ink_mask(image, threshold=128)


def overlap(a, b):
    return len(a & b) / len(a | b) if a or b else 0.0


class TwinFaces(Scenario):

    def check_sample(self):
        folder = ProgramFolder(program=b"")
        self.addCleanup(folder.cleanup)
        for name in ("config.ini", "notice.txt"):
            shutil.copyfile(os.path.join(SAMPLE_DIR, name), os.path.join(folder.path, name))
        return run_check(windows_path(folder.path))

    def test_the_shipped_sample_checks_clean(self):
        status, output, errors = self.check_sample()
        self.assertEqual(status, 0, output + errors)
        self.assertIn("Nothing falls back", output)
        if WORLD == "windows10":
            self.assertIn('[标题字体] 字体 = "楷体" (the twin of "楷体_GB2312", which is not installed)    <- '
                          "config.ini line", output)
            self.assertIn('[标题字体] 字体="楷体_GB2312" names a face this Windows installs as "楷体", the same face '
                          'renamed after Windows XP: notice draws in "楷体".', output)
        else:
            self.assertIn('[标题字体] 字体 = "楷体_GB2312"    <- config.ini line', output)
            self.assertNotIn("twin", output)
            self.assertNotIn("For information", output)

    def test_the_default_title_is_drawn_in_kai(self):
        self.folder.config({"主配置": {"存在时间": "0"}})
        self.folder.write_text("notice.txt", "正文")
        program = self.start(trace=True)
        windows = wait_for_windows(program, timeout=30)
        left, top = windows.content["rect"][:2]
        x, y, width, height = TITLE_RECT
        box = (left + x, top + y, left + x + width, top + y + height)
        shown = ink_mask(drawn_screenshot(box).crop(box))
        press_key("Escape")
        self.assertClosesBy(program, 10)
        self.assertTrue(shown, "no title drawn")
        # Compared with the Kai face's own rendering and with a Song (Ming)
        # face's, which a font mapper would pick instead. Measured: 0.49 for
        # Kai, 0.17 for Song, in both worlds and word sizes (the screen's
        # glyphs are blended into the scroll and hinted otherwise, so even
        # the same face does not overlap whole).
        kai = overlap(shown, rendered(UKAI, "公告", TITLE_PIXELS))
        song = overlap(shown, rendered(UMING, "公告", TITLE_PIXELS))
        said = "the title's ink matches Kai's by %.2f, Song's by %.2f" % (kai, song)
        self.assertGreater(kai, 0.35, said)
        self.assertGreater(kai, 2 * song, said)
        twin_trace = 'notice: font face "楷体_GB2312" is not installed: its twin "楷体" instead'
        if WORLD == "windows10":
            self.assertIn(twin_trace, program.traces())
        else:
            self.assertEqual(program.traces(), [])

    def test_a_face_and_its_twins(self):
        # (face written for the body, what notice-check lists, its exit
        # status, and the trace notice writes; per world)
        cases = {
            "windows10": [
                ("仿宋_GB2312", '"仿宋" (the twin of "仿宋_GB2312", which is not installed)', 0,
                 'notice: font face "仿宋_GB2312" is not installed: its twin "仿宋" instead'),
                ("KaiTi", '"KaiTi"', 0, None),  # installed: used as written
                ("方正舒体", '"方正舒体"', 1, None),  # no twin: reported as before
            ],
            "xp": [
                ("仿宋_GB2312", '"仿宋_GB2312"', 1, None),  # no twin installed either
                ("楷体", '"楷体"', 0, None),
                ("方正舒体", '"方正舒体"', 1, None),
            ],
        }[WORLD]
        for face, listed, status, trace in cases:
            with self.subTest(face=face):
                self.folder.config({"主配置": {"存在时间": "1"}, "正文字体": {"字体": face}})
                self.folder.write_text("notice.txt", "正文")
                checked, output, errors = run_check(windows_path(self.folder.path))
                self.assertEqual(checked, status, output + errors)
                self.assertIn("[正文字体] 字体 = %s    <- config.ini line" % listed, output)
                if status:
                    self.assertIn('[正文字体] 字体="%s" is not installed: Windows draws the body label in' % face,
                                  output)
                program = self.start(trace=True)
                self.assertClosesBy(program, 30)
                traces = [line for line in program.traces() if 'font face "%s"' % face in line]
                self.assertEqual(traces, [trace] if trace else [])


if __name__ == "__main__":
    unittest.main()
