"""notice-check in the command window an administrator opens: what the
console shows, read back from its screen buffer, on the code pages a
Chinese Windows console is switched to: 936 (its default), 65001
(chcp 65001) and 437 (chcp 437). Each case runs the same notice-check once
with its output going to files, as the bytes notice reads (GBK), and once in
each console; the console must show that text, in its own code page."""

import os
import shutil
import tempfile
import unittest

import notice_e2e
from notice_e2e import ProgramFolder, gbk, require_environment, run_windows_program, windows_path
from test_check import run_check

CONSOLE_SCREEN = os.environ.get("NOTICE_CONSOLE_SCREEN", "")
SAMPLE_DIR = os.environ.get("NOTICE_SAMPLE_DIR", "")
CODE_PAGES = (936, 65001, 437)

# (case, the folder's files (None: the shipped sample), notice-check's
# arguments ("{folder}" is the folder), a redirection for cmd, which stream
# the console shows, notice-check's exit status). The redirections keep one
# stream on the console and send the other away, so that each stream's own
# console is the one whose code page counts.
CASES = [
    ("the shipped sample", None, ("{folder}",), "", "stdout", 0),
    ("a folder with mistakes",
     {"config.ini": gbk("[主配置]\n存在时问=3\n背景透明度=300\n\n[标题举行]\n左边=10\n"), "notice.txt": gbk("各位同事：\n")},
     ("{folder}",), "", "stdout", 1),
    ("a wrong command line, its usage on standard error", {}, ("--preview",), " >{folder}\\out.txt", "stderr", 2),
    ("the report with standard error sent away", None, ("{folder}",), " 2>{folder}\\err.txt", "stdout", 0),
]


def shown_in(text, code_page):
    """`text` as a console of `code_page` can show it, character for
    character: None for a character it cannot show."""
    if code_page != 437:
        return list(text)
    return [c if ord(c) < 0x80 else None for c in text]


class CheckInConsole(unittest.TestCase):

    def setUp(self):
        require_environment()
        if not CONSOLE_SCREEN or not os.path.exists(CONSOLE_SCREEN):
            raise RuntimeError("NOTICE_CONSOLE_SCREEN is missing or wrong (run through ctest)")

    def folder_of(self, files):
        folder = ProgramFolder(program=b"")
        self.addCleanup(folder.cleanup)
        if files is None:
            for name in ("config.ini", "notice.txt"):
                shutil.copyfile(os.path.join(SAMPLE_DIR, name), os.path.join(folder.path, name))
        for name, data in (files or {}).items():
            folder.write_bytes(name, data)
        return folder

    def in_console(self, code_page, arguments, redirection):
        """(exit status, rows of the screen) of notice-check run in a console
        of its own, switched to `code_page` with chcp as an administrator
        switches it."""
        dump = tempfile.NamedTemporaryFile(dir=notice_e2e.WORK_ROOT, suffix=".txt", delete=False)
        dump.close()
        self.addCleanup(os.unlink, dump.name)
        command = 'cmd.exe /c chcp %d >nul & "%s" %s%s' % (
            code_page, windows_path(notice_e2e.CHECK_EXE), " ".join('"%s"' % a for a in arguments), redirection)
        run_windows_program(CONSOLE_SCREEN, windows_path(dump.name), command, timeout=120)
        with open(dump.name, encoding="utf-8") as f:
            first, *rows = f.read().split("\n")
        self.assertRegex(first, r"^exit \d+$")
        # Every row ends with a line end; the last row is the cursor's, after
        # the output's final line end.
        self.assertEqual(rows[-2:], ["", ""], "\n".join(rows))
        return int(first.split()[1]), rows[:-2]

    def assertShows(self, rows, text, code_page):
        """The console's rows show `text` (notice-check's own words) as a
        console of `code_page` can: every character where it can, '?' (or
        the code page's nearest character) in place of each it cannot, and
        nothing more."""
        wanted = text.replace("\r\n", "\n").split("\n")
        if wanted and wanted[-1] == "":
            wanted.pop()
        self.assertEqual(len(rows), len(wanted), "\n".join(rows))
        for row, line in zip(rows, wanted):
            expected = shown_in(line.rstrip(" "), code_page)
            self.assertEqual(len(row), len(expected), "%r shown as %r" % (line, row))
            for shown, character in zip(row, expected):
                if character is None:
                    self.assertTrue(ord(shown) < 0x100 and shown != "\ufffd", "%r shown as %r" % (line, row))
                else:
                    self.assertEqual(shown, character, "%r shown as %r" % (line, row))

    def test_each_case_in_each_code_page(self):
        for case, files, arguments, redirection, stream, status in CASES:
            folder = self.folder_of(files)
            arguments = tuple(a.replace("{folder}", windows_path(folder.path)) for a in arguments)
            redirection = redirection.replace("{folder}", windows_path(folder.path))
            piped_status, output, errors = run_check(*arguments)
            self.assertEqual(piped_status, status, output + errors)
            text = output if stream == "stdout" else errors
            self.assertIn("notice-check" if stream == "stdout" else "用法", text)
            for code_page in CODE_PAGES:
                with self.subTest(case=case, code_page=code_page):
                    shown_status, rows = self.in_console(code_page, arguments, redirection)
                    self.assertEqual(shown_status, status)
                    self.assertShows(rows, text, code_page)


if __name__ == "__main__":
    unittest.main()
