"""What a person sees of the settings that change the look: each border
style, the font keys in the ink of the texts, and where the texts stand in
their labels. Everything is judged against the bare scroll, a run whose
labels draw nothing: on bare Xvfb the content window's magenta is cut out,
so where no label draws, the screen shows the scroll exactly as then."""

import unittest

import numpy

from notice_e2e import (BACKDROP_SIZE, ProgramFolder, Scenario, blend_share, near, press_key, settled_screenshot,
                        sheet_rows, wait_for_windows)

# Rectangle and font sections of the three labels, and their default places.
LABELS = {
    "title": ("标题矩形", "标题字体", (108, 91, 304, 56)),
    "body": ("正文矩形", "正文字体", (52, 184, 416, 390)),
    "link": ("链接矩形", "链接字体", (52, 616, 220, 20)),
}

# A pixel counts as ink when one of its channels is this far from the bare
# scroll's. Glyph edges are blended into the scroll's colour under the label,
# so the faintest edge pixels are not counted.
INK_DISTANCE = 48

# The tone of a border pixel: "D" a dark grey, "L" a light grey, "." the
# bare scroll, "?" anything else. Bands are listed from the outside in.
DARK_BELOW = 185
BORDER_LOOKS = {
    "none": {},
    "sunken": {"top": "DD", "left": "DD", "bottom": "LL", "right": "LL"},
    "raised": {"top": "LLL", "left": "LLL", "bottom": "DDL", "right": "DDL"},
    "thin sunken": {"top": "D", "left": "D", "bottom": "L", "right": "L"},
    "sunken in raised": {"top": "LLLDD", "left": "LLLDD", "bottom": "DDLLL", "right": "DDLLL"},
    "single line": {"top": "D", "left": "D", "bottom": "D", "right": "D"},
    # 8 pixels graded grey, white, grey, on every side alike.
    "gradient": {"top": "DDLLLLDD", "left": "DDLLLLDD", "bottom": "DDLLLLDD", "right": "DDLLLLDD"},
}

# One run per row: each label's 边框类型 and the look it must have. Values
# above 6 must come out as none: the label alone would hold 7 as 6.
BORDER_RUNS = [
    {"title": ("1", "sunken"), "body": ("2", "raised"), "link": ("3", "thin sunken")},
    {"title": ("4", "sunken in raised"), "body": ("5", "single line"), "link": ("6", "gradient")},
    {"title": ("7", "none"), "body": ("-1", "none"), "link": ("99", "none")},
    {"title": ("6", "gradient"), "body": ("7", "none"), "link": ("0", "none")},
]

# The font runs' texts and sizes; each case changes one key of one label.
CAPTION = "HIH 公告 HIH"
PLAIN_SIZES = {"title": 28, "body": 20, "link": 16}
FONT_RUNS = [
    {"title": ("加粗", "是"), "body": ("倾斜", "是"), "link": ("下划线", "是")},
    {"title": ("倾斜", "是"), "body": ("下划线", "是"), "link": ("删除线", "是")},
    {"title": ("下划线", "是"), "body": ("删除线", "是"), "link": ("加粗", "是")},
    {"title": ("删除线", "是"), "body": ("加粗", "是"), "link": ("倾斜", "是")},
    {"title": ("大小", "14"), "body": ("字体", "楷体_GB2312"), "link": ("颜色", "红色")},
    {"title": ("字体", "宋体"), "body": ("颜色", "绿色"), "link": ("大小", "8")},
    {"title": ("颜色", "蓝色"), "body": ("大小", "40"), "link": ("字体", "楷体_GB2312")},
]
COLOURS = {"红色": (255, 0, 0), "绿色": (0, 255, 0), "蓝色": (0, 0, 255)}
# How far, in its furthest channel, an ink pixel may lie from a blend of the
# text colour and the scroll's colour under the label.
BLEND_TOLERANCE = 8

# Words of two characters: the body wraps between them.
LONG_BODY = " ".join(["网络", "设备", "升级", "通知", "各位", "同事", "提前", "保存", "工作", "文件"] * 2)
LONG_CAPTION = "HIH 公告 HIH 公告 HIH 公告 HIH 公告"


class Screen:
    """One run's screenshot and the content window's top-left corner."""

    def __init__(self, image, origin):
        self.pixels = image.load()
        self.array = numpy.asarray(image, dtype=numpy.int16)
        self.origin = origin

    def at(self, x, y):
        """The pixel at (x, y) of the content window's client area."""
        return self.pixels[self.origin[0] + x, self.origin[1] + y]

    def area(self, rect):
        """The pixels of `rect` (content-window coordinates) as an array of
        rows."""
        left, top, width, height = rect
        x, y = self.origin[0] + left, self.origin[1] + top
        return self.array[y:y + height, x:x + width]


def ink(screen, bare, rect):
    """{(x, y): colour} of the ink inside `rect` (content-window
    coordinates): the pixels that differ from the bare scroll."""
    left, top = rect[:2]
    shown = screen.area(rect)
    rows, columns = numpy.nonzero(numpy.abs(shown - bare.area(rect)).max(axis=2) > INK_DISTANCE)
    return {(left + int(x), top + int(y)): tuple(int(c) for c in shown[y, x]) for y, x in zip(rows, columns)}


def extent(points):
    """(left, top, right, bottom) of the points, inclusive."""
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def slant(points):
    """How far right the top third of the ink lies of its bottom third."""
    _, top, _, bottom = extent(points)
    third = (bottom - top + 1) / 3
    upper = [x for x, y in points if y < top + third]
    lower = [x for x, y in points if y > bottom - third]
    return sum(upper) / len(upper) - sum(lower) / len(lower)


def line_rows(points, left, right):
    """The rows in which the ink runs without a gap across nine tenths of
    `left` to `right` (a line ends with the text's advance, which may stop
    short of the last glyph's overhang)."""
    wanted = 0.9 * (right - left + 1)
    rows = []
    for y in sorted({y for _, y in points}):
        run = longest = 0
        for x in range(left, right + 1):
            run = run + 1 if (x, y) in points else 0
            longest = max(longest, run)
        if longest >= wanted:
            rows.append(y)
    return rows


class SettingsOnScreen(Scenario):

    bare = None  # the bare scroll, shot once for all cases

    def shoot(self, sections, body=""):
        """The screen of one run with the link shown, no automatic close and
        `sections` ({section: {key: value}}) in config.ini."""
        config = {"主配置": {"存在时间": "0", "显示链接": "是"}}
        for section, keys in sections.items():
            config.setdefault(section, {}).update(keys)
        # A fresh folder per run: each run reads a config.ini never read before.
        folder = ProgramFolder()
        self.addCleanup(folder.cleanup)
        folder.config(config)
        folder.write_text("notice.txt", body)
        program = self.start(exe=folder.exe)
        windows = wait_for_windows(program)
        left, top = windows.content["rect"][:2]
        image = settled_screenshot((left, top, left + BACKDROP_SIZE[0], top + BACKDROP_SIZE[1]))
        press_key("Escape")
        self.assertClosesBy(program, 10)
        return Screen(image, (left, top))

    def bare_scroll(self):
        if SettingsOnScreen.bare is None:
            SettingsOnScreen.bare = self.shoot({"主配置": {"程序标题": "", "链接显示": ""}})
        return SettingsOnScreen.bare

    def ink_of(self, screen, rect):
        bare = self.bare_scroll()
        self.assertEqual(screen.origin, bare.origin, "the windows stand elsewhere than in the bare run")
        return ink(screen, bare, rect)

    # Border styles

    def tone(self, screen, x, y):
        colour = screen.at(x, y)
        if near(colour, self.bare_scroll().at(x, y), 6):
            return "."
        if max(colour) - min(colour) > 6:
            return "?"
        return "D" if colour[0] < DARK_BELOW else "L"

    def band(self, screen, rect, side, along, depth):
        """The tones met crossing `side` of `rect` at `along` (a fraction of
        the side's length), from one pixel outside to `depth` inside."""
        left, top, width, height = rect
        x = left + int(width * along)
        y = top + int(height * along)
        steps = range(-1, depth)
        points = {"top": [(x, top + d) for d in steps],
                  "bottom": [(x, top + height - 1 - d) for d in steps],
                  "left": [(left + d, y) for d in steps],
                  "right": [(left + width - 1 - d, y) for d in steps]}[side]
        return "".join(self.tone(screen, *p) for p in points)

    def test_border_styles(self):
        for run in BORDER_RUNS:
            screen = self.shoot({
                "主配置": {"程序标题": "", "链接显示": ""},
                **{LABELS[label][0]: {"边框类型": value} for label, (value, _) in run.items()},
            })
            for label, (value, look) in run.items():
                with self.subTest(label=label, border=value, look=look):
                    rect = LABELS[label][2]
                    bands = BORDER_LOOKS[look]
                    for side in ("top", "left", "bottom", "right"):
                        drawn = bands.get(side, "")
                        for along in (0.45, 0.55):
                            self.assertEqual(self.band(screen, rect, side, along, len(drawn) + 2),
                                             "." + drawn + "..", "%s side at %.2f" % (side, along))
                    # Inside its border the label shows the scroll untouched.
                    depth = max((len(b) for b in bands.values()), default=0)
                    left, top, width, height = rect
                    inside = (left + depth, top + depth, width - 2 * depth, height - 2 * depth)
                    self.assertEqual(self.ink_of(screen, inside), {})

    # Font keys

    def font_shot(self, changes):
        """A run with CAPTION in every label at PLAIN_SIZES, and `changes`
        ({label: (key, value)}) in the labels' font sections."""
        sections = {"主配置": {"程序标题": CAPTION, "链接显示": CAPTION},
                    # Room for the link's larger text.
                    "链接矩形": {"高度": "32"}}
        for label, (_, font_section, _) in LABELS.items():
            sections[font_section] = {"大小": str(PLAIN_SIZES[label])}
        for label, (key, value) in changes.items():
            sections[LABELS[label][1]][key] = value
        screen = self.shoot(sections, body=CAPTION)
        return {label: self.ink_of(screen, self.font_rect(label)) for label in LABELS}

    @staticmethod
    def font_rect(label):
        left, top, width, height = LABELS[label][2]
        return (left, top, width, 32) if label == "link" else (left, top, width, height)

    def test_font_keys_in_the_ink(self):
        plain = self.font_shot({})
        for label, points in plain.items():
            with self.subTest(label=label, look="text as high as its size in points"):
                self.assertTrue(points, "no text drawn")
                _, top, _, bottom = extent(points)
                # The glyphs nearly fill the em of size * 96 / 72 pixels.
                em = PLAIN_SIZES[label] * 96 / 72
                self.assertTrue(0.75 * em <= bottom - top + 1 <= em + 1, "ink %d px high" % (bottom - top + 1))
        for run in FONT_RUNS:
            varied = self.font_shot(run)
            for label, (key, value) in run.items():
                with self.subTest(label=label, key=key, value=value):
                    self.assertTrue(varied[label], "no text drawn")
                    self.check_font_key(key, value, plain[label], varied[label], PLAIN_SIZES[label],
                                        self.font_rect(label))

    def check_font_key(self, key, value, plain, varied, plain_size, rect):
        left, top, right, bottom = extent(plain)
        height = bottom - top + 1
        if key == "加粗":
            # Thicker strokes: clearly more ink for the same text.
            self.assertGreater(len(varied), 1.4 * len(plain), "ink %d, not bold %d" % (len(varied), len(plain)))
        elif key == "倾斜":
            shift = slant(varied) - slant(plain)
            self.assertGreater(shift, max(2.0, 0.08 * height), "the top leans %.1f px further right" % shift)
        elif key in ("下划线", "删除线"):
            # A line across the text, which the plain text (with its spaces)
            # never has.
            self.assertEqual(line_rows(plain, left, right), [])
            rows = line_rows(varied, left, right)
            self.assertTrue(rows, "no line under or through the text")
            middle = (top + bottom) / 2
            if key == "下划线":
                self.assertGreater(min(rows), bottom - 0.15 * height,
                                   "line rows %s, text rows %d-%d" % (rows, top, bottom))
            else:
                self.assertLess(max(abs(row - middle) for row in rows), 0.25 * height,
                                "line rows %s, text rows %d-%d" % (rows, top, bottom))
        elif key == "大小":
            _, varied_top, _, varied_bottom = extent(varied)
            ratio = (varied_bottom - varied_top + 1) / height
            wanted = int(value) / plain_size
            self.assertAlmostEqual(ratio, wanted, delta=0.15 * wanted)
        elif key == "字体":
            # Other glyph shapes: much of the ink lies elsewhere.
            changed = len(set(plain) ^ set(varied)) / len(set(plain) | set(varied))
            self.assertGreater(changed, 0.3)
        elif key == "颜色":
            # The text colour itself, and at the glyphs' edges that colour
            # blended into the scroll in the pixel's row, never any other
            # colour.
            wanted = COLOURS[value]
            rows = sheet_rows(rect)
            wrong = [colour for (_, y), colour in varied.items()
                     if blend_share(colour, wanted, rows[y - rect[1]])[1] > BLEND_TOLERANCE]
            self.assertEqual(len(wrong), 0, "of %d ink pixels, these are in other colours: %s..." % (len(varied),
                                                                                                wrong[:3]))
            solid = [colour for colour in varied.values() if near(colour, wanted)]
            self.assertGreater(len(solid), 0.2 * len(varied), "only %d ink pixels in the text colour" % len(solid))
            self.assertGreater(len(varied), 0.5 * len(plain))
        else:
            self.fail("no check for " + key)

    # Where the texts stand

    def test_texts_in_their_labels(self):
        # Each label once with room to spare and once too small for its text.
        runs = {
            "roomy": {"title": (108, 91, 304, 150), "body": (52, 260, 416, 280), "link": (52, 560, 300, 90)},
            "cramped": {"title": (108, 91, 150, 56), "body": (52, 260, 200, 280), "link": (52, 616, 120, 20)},
        }
        captions = {"roomy": "HIH 公告", "cramped": LONG_CAPTION}
        font_pixels = {"title": 37, "body": 16, "link": 13}  # 28, 12 and 10 points at 96 dots per inch
        found = {}
        for name, rects in runs.items():
            sections = {"主配置": {"程序标题": captions[name], "链接显示": captions[name]}}
            for label, rect in rects.items():
                sections[LABELS[label][0]] = dict(zip(("左边", "顶边", "宽度", "高度"), map(str, rect)))
            screen = self.shoot(sections, body=LONG_BODY)
            for label, rect in rects.items():
                points = self.ink_of(screen, rect)
                with self.subTest(run=name, label=label):
                    self.assertTrue(points, "no text drawn")
                    found[name, label] = extent(points)
        rect_right = lambda rect: rect[0] + rect[2] - 1

        for label in ("title", "link"):
            with self.subTest(label=label, look="one line, at the left, centred vertically"):
                rect = runs["roomy"][label]
                left, top, _, bottom = found["roomy", label]
                self.assertLessEqual(left - rect[0], 4, "the text starts %d px in" % (left - rect[0]))
                middle = rect[1] + rect[3] / 2
                self.assertLessEqual(abs((top + bottom) / 2 - middle), 0.2 * font_pixels[label] + 2,
                                     "ink rows %d-%d in a label from %d to %d" % (top, bottom, rect[1],
                                                                                rect[1] + rect[3] - 1))
            with self.subTest(label=label, look="cut off at the right edge, on one line"):
                rect = runs["cramped"][label]
                _, top, right, bottom = found["cramped", label]
                self.assertGreaterEqual(right, rect_right(rect) - font_pixels[label], "ink ends at %d" % right)
                self.assertLessEqual(bottom - top + 1, font_pixels[label] + 2)

        with self.subTest(label="body", look="wrapped at its width from the top"):
            heights = {}
            for name, rects in runs.items():
                rect = rects["body"]
                _, top, right, bottom = found[name, "body"]
                # The lines fill the width before they break, from the top down.
                self.assertGreaterEqual(right, rect_right(rect) - 3 * font_pixels["body"], name)
                self.assertLessEqual(top - rect[1], 4, name)
                heights[name] = bottom - top + 1
            self.assertGreater(heights["roomy"], 1.5 * font_pixels["body"], "not wrapped at 416 px")
            self.assertGreater(heights["cramped"], 1.5 * heights["roomy"], "no more lines at 200 px")


if __name__ == "__main__":
    unittest.main()
