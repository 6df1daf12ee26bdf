"""The settings reference for administrators against the program itself. The
README, the zip's readme.txt and the comments of the sample config.ini each
state every key with its default; notice-check, run on a folder without
config.ini, lists what notice reads for every key when nothing is written.
A key missing from a document, one it names that notice does not read, or a
default that is not the program's fails here."""

import os
import re
import unittest

from notice_e2e import CHECK_EXE, ProgramFolder, gbk, windows_path
from test_check import SAMPLE_DIR, run_check

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
BODY = gbk("今天下午三点开会。\n")
BODY_PATH = ("主配置", "正文路径")

# One value as notice-check lists it: "  [section] key = value    <- origin".
LISTED = re.compile(r"^  \[(.+?)\] (\S+) = (.*?) {4}<- (.+?)\r?$", re.MULTILINE)


def between(text, start, end):
    """The lines after the line `start` up to the next line matching `end`."""
    lines = text.splitlines()
    first = lines.index(start) + 1
    last = next((i for i in range(first, len(lines)) if re.match(end, lines[i])), len(lines))
    return lines[first:last]


def readme_md_defaults():
    """(section, key, default) of each row of the README's settings table:
    | 主配置 | 存在时间 | `6` | ... |, the default "(empty)" when it is
    the empty text."""
    with open(README, encoding="utf-8") as f:
        lines = between(f.read(), "## Settings reference", r"## ")
    rows = []
    for line in lines:
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.startswith("| ") or len(cells) < 3 or cells[0] in ("Section", "") or cells[0].startswith("-"):
            continue
        default = "" if cells[2] == "(empty)" else re.fullmatch(r"`(.*)`", cells[2]).group(1)
        rows.append((cells[0], cells[1], default))
    return rows


def ini_like_defaults(lines):
    """(section, key, default) from lines laid out as config.ini is:
    "[section]" opens a section, "key=default" at the start of a line."""
    rows, section = [], None
    for line in lines:
        header = re.fullmatch(r"\[(.+)\]", line)
        if header:
            section = header.group(1)
            continue
        entry = re.fullmatch(r"([^\s;=\[]+)=(.*)", line)
        if entry:
            rows.append((section, entry.group(1), entry.group(2)))
    return rows


def readme_txt_defaults():
    """The settings reference of the zip's readme.txt, as shipped (GBK)."""
    with open(os.path.join(SAMPLE_DIR, "readme.txt"), "rb") as f:
        text = f.read().decode("gbk").replace("\r\n", "\n")
    return ini_like_defaults(between(text, "四、设置一览 / Settings reference", r"[一二三四五六七八九十]、"))


def sample_comment_defaults():
    """The default each comment of the shipped config.ini states, "（默认 X）",
    for the key on the line after it; 空 stands for the empty text."""
    with open(os.path.join(SAMPLE_DIR, "config.ini"), "rb") as f:
        lines = f.read().decode("gbk").replace("\r\n", "\n").splitlines()
    stated, section, said = [], None, None
    for line in lines:
        if re.fullmatch(r"\[(.+)\]", line):
            section = line[1:-1]
        elif line.startswith(";"):
            found = re.search(r"（默认 (.*)）$", line)
            said = found.group(1) if found else None
        elif "=" in line and said is not None:
            stated.append((section, line.split("=", 1)[0], "" if said == "空" else said))
            said = None
    return stated


class SettingsReference(unittest.TestCase):

    def setUp(self):
        if not os.path.exists(CHECK_EXE) or not os.path.isdir(SAMPLE_DIR):
            raise RuntimeError("e2e: NOTICE_CHECK_EXE or NOTICE_SAMPLE_DIR is missing or wrong (run through ctest)")

    def listed(self, config=None):
        """{(section, key): (value, origin)} as notice-check lists a folder
        holding a good notice.txt and, when given, config.ini, the folder's
        path written {folder}; and its output."""
        folder = ProgramFolder(program=b"")
        self.addCleanup(folder.cleanup)
        folder.write_bytes("notice.txt", BODY)
        if config is not None:
            folder.write_text("config.ini", config)
        status, output, errors = run_check(windows_path(folder.path))
        self.assertIn(status, (0, 1), output + errors)
        output = output.replace(windows_path(folder.path), "{folder}")
        values = {(section, key): (value, origin) for section, key, value, origin in LISTED.findall(output)}
        return values, output

    def program_defaults(self):
        values, output = self.listed()
        self.assertIn("Nothing falls back", output)
        self.assertTrue(all(origin == "default" for _, origin in values.values()), output)
        return {name: value for name, (value, _) in values.items()}

    def assert_documents_the_program(self, document, rows):
        defaults = self.program_defaults()
        names = [(section, key) for section, key, _ in rows]
        self.assertEqual(len(names), len(set(names)), "%s names a key twice" % document)
        self.assertEqual(sorted(set(defaults) - set(names)), [], "keys notice reads that %s leaves out" % document)
        self.assertEqual(sorted(set(names) - set(defaults)), [], "keys %s names that notice does not read" % document)
        for section, key, default in rows:
            with self.subTest(document=document, key="[%s] %s" % (section, key)):
                listed = defaults[(section, key)]
                if (section, key) == BODY_PATH:
                    # Empty is what makes notice read notice.txt beside itself.
                    self.assertEqual(default, "")
                    self.assertEqual(listed, '"{folder}\\notice.txt"')
                    continue
                # The value notice-check words ("6 seconds", "黑色 0x000000",
                # '"宋体"', "否 (no)") starts with the text as written.
                words = listed[1:-1] if listed.startswith('"') else listed.split(" ")[0]
                self.assertEqual(default, words, "%s says %r, notice uses %s" % (document, default, listed))
        # Written out in a config.ini, the documented defaults make notice do
        # exactly what it does with none, and nothing falls back.
        sections = {}
        for section, key, default in rows:
            sections.setdefault(section, []).append("%s=%s" % (key, default))
        config = "".join("[%s]\n%s\n" % (section, "\n".join(keys)) for section, keys in sections.items())
        written, output = self.listed(config)
        self.assertIn("Nothing falls back", output, "%s's defaults written out" % document)
        self.assertEqual({name: value for name, (value, _) in written.items()}, defaults)
        self.assertTrue(all(origin.startswith("config.ini line ") for _, origin in written.values()), output)

    def test_readme_md_states_every_key_and_its_default(self):
        self.assert_documents_the_program("README.md", readme_md_defaults())

    def test_readme_txt_states_every_key_and_its_default(self):
        self.assert_documents_the_program("readme.txt", readme_txt_defaults())

    def test_sample_config_comments_state_each_default(self):
        self.assert_documents_the_program("config.ini's comments", sample_comment_defaults())


if __name__ == "__main__":
    unittest.main()
