"""What the screen shows: the key colour cut out, texts in their configured
colours with smooth edges blended into the scroll beneath them, row by row,
the gradient frame."""

import unittest

import numpy

from notice_e2e import (BACKDROP_SIZE, Scenario, blend_share, near, pixels, press_key, settled_screenshot,
                        sheet_rows, wait_for_windows)
from notice_observer import CloseButton

MAGENTA = (255, 0, 255)

TITLE_RECT = (108, 91, 304, 56)
BODY_RECT = (52, 184, 416, 390)
# The link lies on the bottom roll, which darkens row by row within it.
LINK_RECT = (52, 616, 220, 20)
SMOOTH_TITLE = "公告 Notice"
SMOOTH_BODY = "各位同事：本周六晚间将进行网络设备升级。\nPlease save your work before 20:00."
SMOOTH_LINK = "https://www.example.com/公告"
# Each run: the title's, the body's and the link's colour, so that every
# label shows each of black, red and blue once.
SMOOTH_RUNS = [("黑色", "蓝色", "红色"), ("红色", "黑色", "蓝色"), ("蓝色", "红色", "黑色")]
COLOURS = {"黑色": (0, 0, 0), "红色": (255, 0, 0), "蓝色": (0, 0, 255)}
# A pixel the label drew (not the scroll showing through) may stray this
# far, in its furthest channel, from a blend of the text colour and the
# scroll's colour under the label.
BLEND_TOLERANCE = 8


class RenderingScenarios(Scenario):

    def shot(self, sections):
        self.folder.write_text("notice.txt", "紫色的正文，第一行。\n第二行文字。")
        self.folder.config(sections)
        program = self.start()
        windows = wait_for_windows(program)
        left, top = windows.content["rect"][:2]
        # Shown is not yet drawn: the close button's picture says the
        # content window has painted.
        CloseButton((left, top)).wait_until_drawn()
        image = settled_screenshot((left, top, left + BACKDROP_SIZE[0], top + BACKDROP_SIZE[1]))
        press_key("Escape")
        self.assertClosesBy(program, 10)
        return image, (left, top)

    def test_key_colour_never_shows_and_texts_have_their_colours(self):
        image, (left, top) = self.shot({
            "主配置": {"存在时间": "0", "显示链接": "是"},
            "标题字体": {"颜色": "红色"},
            "正文字体": {"颜色": "紫色"},
            "链接字体": {"颜色": "蓝色"},
        })
        area = pixels(image, left, top, 520, 670)
        self.assertNotIn(MAGENTA, area)
        self.assertTrue(any(near(p, (255, 0, 0)) for p in pixels(image, left + 108, top + 91, 304, 56)),
                        "no red title text")
        self.assertTrue(any(near(p, (144, 0, 255)) for p in pixels(image, left + 52, top + 184, 416, 390)),
                        "no violet (0xFF0090) body text")
        self.assertTrue(any(near(p, (0, 0, 255)) for p in pixels(image, left + 52, top + 616, 220, 20)),
                        "no blue link text")

    def settled_shot(self, sections, body):
        """The screen of one run (settled), and the content window's origin."""
        self.folder.write_text("notice.txt", body)
        self.folder.config(sections)
        program = self.start()
        windows = wait_for_windows(program)
        left, top = windows.content["rect"][:2]
        image = settled_screenshot((left, top, left + BACKDROP_SIZE[0], top + BACKDROP_SIZE[1]))
        press_key("Escape")
        self.assertClosesBy(program, 10)
        return image, (left, top)

    def test_glyph_edges_blend_into_the_scroll_not_the_key_colour(self):
        bare, origin = self.settled_shot({"主配置": {"存在时间": "0", "程序标题": ""}}, "")
        for title_colour, body_colour, link_colour in SMOOTH_RUNS:
            image, (left, top) = self.settled_shot({
                "主配置": {"存在时间": "0", "程序标题": SMOOTH_TITLE, "显示链接": "是", "链接显示": SMOOTH_LINK},
                "标题字体": {"颜色": title_colour},
                "正文字体": {"颜色": body_colour},
                "链接字体": {"颜色": link_colour, "下划线": "是"},
            }, SMOOTH_BODY)
            self.assertEqual((left, top), origin, "the windows stand elsewhere than in the bare run")
            for label, rect, colour in (("title", TITLE_RECT, title_colour), ("body", BODY_RECT, body_colour),
                                        ("link", LINK_RECT, link_colour)):
                with self.subTest(label=label, colour=colour):
                    self.check_smooth(image, bare, origin, rect, COLOURS[colour])

    def test_link_blends_into_the_sheet_beneath_its_client_area(self):
        # A sunken edge in a raised frame takes five rows off the top of the
        # label: its glyphs blend into the rows of the sheet that lie beneath
        # them, not into those five rows higher. Placed lower, where the roll
        # darkens fastest, and taller than the default. Blue, not black: a
        # blend of black into a darker shade of the same brown would lie on
        # the line from black to the right one.
        bare, origin = self.settled_shot({"主配置": {"存在时间": "0", "程序标题": ""}}, "")
        image, place = self.settled_shot({
            "主配置": {"存在时间": "0", "程序标题": "", "显示链接": "是", "链接显示": SMOOTH_LINK},
            "链接矩形": {"顶边": "626", "高度": "34", "边框类型": "4"},
            "链接字体": {"大小": "14", "颜色": "蓝色"},
        }, "")
        self.assertEqual(place, origin, "the windows stand elsewhere than in the bare run")
        frame = 5
        left, top, width, height = 52, 626, 220, 34
        self.check_smooth(image, bare, origin, (left + frame, top + frame, width - 2 * frame, height - 2 * frame),
                          COLOURS["蓝色"])

    def check_smooth(self, image, bare, origin, rect, text):
        """Inside `rect` every pixel is the bare scroll or a blend of the
        text colour and the colour of the scroll in its row there (no key
        colour, nothing tinted toward it, no light halo where the scroll
        darkens), many of them between the two, and most of the label lets
        the scroll show through."""
        rows = sheet_rows(rect)
        left, top, width, height = rect
        box = (origin[0] + left, origin[1] + top, width, height)
        shown = pixels(image, *box)
        difference = numpy.array(shown, dtype=int) - numpy.array(pixels(bare, *box), dtype=int)
        differing = numpy.abs(difference).max(axis=1) > 2
        drawn = [(shown[i], rows[i // width]) for i in numpy.flatnonzero(differing)]
        self.assertTrue(drawn, "no text drawn")
        self.assertLess(len(drawn), width * height // 2,
                        "%d of %d pixels differ from the bare scroll: the background is not cut out"
                        % (len(drawn), width * height))
        self.assertNotIn(MAGENTA, [p for p, _ in drawn])
        strays = [(p, tuple(round(c) for c in matte), round(off))
                  for p, matte in drawn for _, off in [blend_share(p, text, matte)] if off > BLEND_TOLERANCE]
        self.assertEqual(strays[:5], [], "%d of %d drawn pixels are no blend of %s and the scroll's colour in "
                         "their row (pixel, row's colour, distance)" % (len(strays), len(drawn), text))
        between = [p for p, matte in drawn if 0.15 < blend_share(p, text, matte)[0] < 0.85]
        self.assertGreater(len(between), len(drawn) // 8,
                           "only %d of %d drawn pixels lie between the text colour and the scroll: hard edges"
                           % (len(between), len(drawn)))
        self.assertTrue(any(near(p, text) for p, _ in drawn), "the text colour itself is nowhere")

    def test_border_type_six_draws_the_grey_white_grey_frame(self):
        image, (left, top) = self.shot({"主配置": {"存在时间": "0"}, "标题矩形": {"边框类型": "6"}})
        x0, y0, width, height = left + 108, top + 91, 304, 56
        # Across the top band (rows 0-7 of the label) and the left band.
        top_band = [image.getpixel((x0 + width // 2, y0 + d)) for d in range(8)]
        left_band = [image.getpixel((x0 + d, y0 + height // 2)) for d in range(8)]
        for band in (top_band, left_band):
            self.assertTrue(near(band[0], (128, 128, 128), 20), band)
            self.assertTrue(near(band[7], (128, 128, 128), 20), band)
            self.assertTrue(max(min(p) for p in band[2:6]) >= 235, band)
        # Inside the frame the label is see-through again.
        self.assertNotIn(MAGENTA, pixels(image, x0, y0, width, height))


if __name__ == "__main__":
    unittest.main()
