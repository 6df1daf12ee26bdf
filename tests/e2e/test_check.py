"""notice-check: a folder's files as notice will read them. Each broken
folder below makes notice fall back silently in one way; notice-check must
name it, with its line and what notice does instead, and exit with 1. The
shipped sample is clean: exit 0 and the 43 values notice uses. With the
link shown, the browser command a click starts is a note, not a fallback."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import notice_e2e
from notice_e2e import (CLIENTS, ProgramFolder, delete_registry, gbk, require_environment, runner_command,
                        set_registry, windows_path)

SAMPLE_DIR = os.environ.get("NOTICE_SAMPLE_DIR", "")


def run_check(*arguments, exe=None):
    """notice-check's exit status and its output, decoded from GBK. The
    program is this build's (for win32, the dist zip's copy) unless `exe`
    names another."""
    exe = exe or notice_e2e.CHECK_EXE
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        result = subprocess.run(runner_command(exe, *arguments), stdout=out, stderr=err, timeout=120)
        out.seek(0)
        err.seek(0)
        return result.returncode, out.read().decode("gbk"), err.read().decode("gbk", errors="replace")


# (name, {file: bytes}, the fallback expected: its file, line and reason,
# and the start of what to do); each is the folder's only fallback, so the
# exit status is 1. Every folder holds a good notice.txt unless the case is
# about it. The measured cases depend on this machine's fonts (the AR PL
# fonts the runner maps 宋体 and 楷体_GB2312 to) and on the scroll picture.
BODY = gbk("今天下午三点开会。\n")
MAIN = "[主配置]\n存在时间=3\n"
BROKEN_FOLDERS = [
    ("utf16", {"config.ini": ("\ufeff" + MAIN).encode("utf-16-le")},
     "config.ini line 1: the file is saved as UTF-16 (Unicode): "),
    ("misspelt key", {"config.ini": gbk("[主配置]\n背景透明度=200\n存在时问=3\n")},
     "config.ini line 3: notice reads no key 存在时问 in [主配置], so it is ignored. Did you mean 存在时间?"),
    ("misspelt section", {"config.ini": gbk("[主配置]\n存在时间=3\n\n[标题举行]\n左边=10\n")},
     "config.ini line 4: notice reads no section [标题举行], so its keys are ignored. Did you mean [标题矩形]?"),
    ("display time not a number", {"config.ini": gbk("[主配置]\n存在时间 = 1秒\n")},
     'config.ini line 2: [主配置] 存在时间="1秒" is no whole 32-bit number: notice uses 1 seconds. '
     "Write a whole number."),
    ("opacity out of range", {"config.ini": gbk("[主配置]\n背景透明度=300\n")},
     'config.ini line 2: [主配置] 背景透明度="300" is no whole number from 0 to 255: notice uses 255.'),
    ("border out of range", {"config.ini": gbk("[正文矩形]\n左边=40\n边框类型=7\n")},
     'config.ini line 3: [正文矩形] 边框类型="7" is no border style from 0 to 6: none instead. Write 0 to 6.'),
    ("size not a number", {"config.ini": gbk("[正文字体]\n大小=12.5\n")},
     'config.ini line 2: [正文字体] 大小="12.5" is no whole 32-bit number: notice uses 12 points.'),
    ("colour name", {"config.ini": gbk("[标题字体]\n颜色=蓝\n")},
     'config.ini line 2: [标题字体] 颜色="蓝" names none of the nine colours: black instead.'),
    ("show link not exactly yes", {"config.ini": gbk("[主配置]\n显示链接=yes\n")},
     'config.ini line 2: [主配置] 显示链接="yes" is not exactly 是: no instead. Write 是 for yes, 否 for no.'),
    ("face too long", {"config.ini": gbk("[正文字体]\n字体=" + "宋" * 16 + "\n")},
     'config.ini line 2: [正文字体] 字体="' + "宋" * 16 + '" is too long for a face name (30 bytes at most): '
     '"宋体" instead.'),
    ("body file missing", {"config.ini": gbk("[主配置]\n正文路径=通知.txt\n"), "notice.txt": BODY},
     "通知.txt: cannot be read (cannot open it: missing, locked by a writer, or no access; Windows error 2): "
     "the body is empty."),
    ("body file with a zero byte", {"notice.txt": gbk("第一行\n第二") + b"\0" + gbk("行\n")},
     "notice.txt line 2: holds a zero byte (at byte 12): the body is cut there."),
    ("face not installed", {"config.ini": gbk("[正文字体]\n字体=微软雅黑\n")},
     'config.ini line 2: [正文字体] 字体="微软雅黑" is not installed: Windows draws the body label in '
     '"AR PL UKai CN" instead.'),
    ("body longer than its label", {"notice.txt": gbk("".join("第%d行\n" % n for n in range(1, 31)))},
     'notice.txt line 25: the text needs 30 lines in the body label, but 24 fit (390 pixels high, lines of 16 '
     'pixels in "宋体" 12 points, 416 pixels wide): from "第25行" on it is not shown.'),
    # The gradient frame takes 8 pixels off each side of the text area.
    ("body longer than its framed label", {"config.ini": gbk("[正文矩形]\n边框类型=6\n"),
                                           "notice.txt": gbk("".join("第%d行\n" % n for n in range(1, 31)))},
     'notice.txt line 24: the text needs 30 lines in the body label, but 23 fit (390 pixels high, lines of 16 '
     'pixels in "宋体" 12 points, 416 pixels wide): from "第24行" on it is not shown.'),
    # Wrapped lines of Latin words: the first line not shown starts with
    # the whole word that wrapped, not the letter that no longer fitted.
    ("body wrapping past its label", {"config.ini": gbk("[正文矩形]\n宽度=120\n高度=16\n"),
                                      "notice.txt": b"one two fourfourfour five\n"},
     'notice.txt line 1: the text needs 3 lines in the body label, but 1 fit (16 pixels high, lines of 16 pixels '
     'in "宋体" 12 points, 120 pixels wide): from "fourfourfour five" on it is not shown.'),
    ("body label off the sheet", {"config.ini": gbk("[正文矩形]\n左边=0\n宽度=416\n")},
     "config.ini lines 2, 3: [正文矩形] places the body label at 0,184, 416 x 390 pixels, off the scroll's opaque "
     "sheet by 34 pixels on the left: text there shows over whatever is behind the scroll. Move it onto the sheet, "
     "e.g. 左边=34 顶边=184 宽度=382 高度=390."),
    ("title above the scroll", {"config.ini": gbk("[标题矩形]\n顶边=-10\n")},
     "config.ini line 2: [标题矩形] places the title label at 108,-10, 304 x 56 pixels, off the scroll's opaque "
     "sheet by 14 pixels at the top: text there shows over whatever is behind the scroll. Move it onto the sheet, "
     "e.g. 左边=108 顶边=4 宽度=304 高度=42."),
    ("link beside the scroll", {"config.ini": gbk("[主配置]\n显示链接=是\n[链接矩形]\n左边=600\n")},
     "config.ini line 4: [链接矩形] places the link label at 600,616, 220 x 20 pixels, wholly off the scroll's "
     "opaque sheet: text there shows over whatever is behind the scroll. Move it onto the scroll."),
    ("link address not http", {"config.ini": gbk("[主配置]\n显示链接=是\n链接地址=www.example.com\n")},
     'config.ini line 3: [主配置] 链接地址="www.example.com" is no http:// or https:// address: the browser is '
     "given it as it stands, and may open no web page, or a file. Write the whole address, starting with http:// "
     "or https://."),
    ("body in utf8 with a character gbk lacks", {"notice.txt": "通知\n今天 \u0e01 开会\n".encode("utf-8")},
     'notice.txt line 2: holds 1 character(s) that GBK lacks: notice reads "今天 ? 开会", each of them as '
     '"?". Write them otherwise.'),
    ("config in utf8 with a character gbk lacks",
     {"config.ini": "[主配置]\n存在时间=3\n程序标题=通知\u0e01\n".encode("utf-8")},
     'config.ini line 3: holds 1 character(s) that GBK lacks: notice reads "程序标题=通知?", each of them as '
     '"?". Write them otherwise.'),
    ("body in utf16", {"notice.txt": "\ufeffNotice\n".encode("utf-16-le")},
     # FF stands for no character; FE 4E, the next two bytes, is one.
     'notice.txt line 1: the file is saved as UTF-16 (Unicode): the label takes its bytes as GBK text and shows '
     '"?\ufa28", up to the first zero byte, which UTF-16 text nearly always holds. Save the file as GBK (ANSI).'),
    ("body with bytes no GBK holds", {"notice.txt": gbk("第一行\n第二行 ") + b"\xa1\x30 and \xff\n"},
     'notice.txt line 2: holds bytes that are no GBK text (at byte 15): the reader sees "第二行 ?0 and ?" there. '
     "Save the file as GBK (ANSI)."),
]

# Values notice takes without falling back, as notice-check words them.
CLEAN_VALUES = [
    ("存在时间=0", "[主配置] 存在时间 = 0 (stays until closed)    <- config.ini line 2"),
    ("存在时间=-3", "[主配置] 存在时间 = -3 (closes after one second)    <- config.ini line 2"),
    ("背景透明度=0", "[主配置] 背景透明度 = 0 (shown fully opaque)    <- config.ini line 2"),
    ("  显示链接  =  是  ", "[主配置] 显示链接 = 是 (yes)    <- config.ini line 2"),
]


class CheckFolder(unittest.TestCase):
    """notice-check run on a fresh folder of fixture files."""

    def setUp(self):
        require_environment()

    def folder_with(self, files):
        """A fresh folder holding `files` (and a good notice.txt unless
        the case is about the body file)."""
        folder = ProgramFolder(program=b"")
        self.addCleanup(folder.cleanup)
        if "notice.txt" not in files:
            folder.write_bytes("notice.txt", BODY)
        for name, data in files.items():
            folder.write_bytes(name, data)
        return folder

    def check(self, files):
        folder = self.folder_with(files)
        status, output, errors = run_check(windows_path(folder.path))
        return status, output.replace(windows_path(folder.path) + "\\", ""), errors


class CheckScenario(CheckFolder):

    def test_each_broken_folder_names_its_fallback_and_line(self):
        for name, files, fallback in BROKEN_FOLDERS:
            with self.subTest(name):
                status, output, errors = self.check(files)
                self.assertIn(fallback, output, errors)
                self.assertIn("\r\n1 silent fallback(s):\r\n", output)
                self.assertEqual(status, 1)

    def test_files_saved_as_utf8_are_converted_not_fallbacks(self):
        body = "通知\n今天开会\n".encode("utf-8")
        config = ("; 公告的设置\n" + MAIN).encode("utf-8")
        for name, files in (("body with a mark", {"notice.txt": b"\xef\xbb\xbf" + body}),
                            ("body without a mark", {"notice.txt": body}),
                            ("config with a mark", {"config.ini": b"\xef\xbb\xbf" + config}),
                            ("config without a mark", {"config.ini": config})):
            with self.subTest(name):
                status, output, errors = self.check(files)
                self.assertEqual(status, 0, output + errors)
                self.assertIn("Nothing falls back", output)
                file = next(iter(files))
                self.assertIn("%s: saved as UTF-8%s: notice converts it to GBK (ANSI)."
                              % (file, " with a byte-order mark" if "with a" in name else ""), output)
                if file == "config.ini":
                    self.assertIn("[主配置] 存在时间 = 3 seconds    <- config.ini line 3", output)

    def test_values_notice_takes_as_they_stand(self):
        for line, wanted in CLEAN_VALUES:
            with self.subTest(line):
                status, output, errors = self.check({"config.ini": gbk("[主配置]\n%s\n" % line)})
                self.assertIn(wanted, output, errors)
                self.assertIn("Nothing falls back", output)
                self.assertEqual(status, 0)

    def test_a_bad_command_line_or_folder_is_status_2(self):
        folder = self.folder_with({})
        for arguments in (("a", "b"), ("--frobnicate",), (windows_path(folder.path) + "\\nowhere",), ("--preview",),
                          ("--preview", windows_path(folder.path) + "\\p.png", windows_path(folder.path))):
            with self.subTest(arguments):
                status, output, errors = run_check(*arguments)
                self.assertEqual(status, 2, output + errors)
                self.assertEqual(output, "")


class BrowserNote(CheckFolder):
    """With the link shown, notice-check says which browser command a click
    starts, read from the registry as notice reads it, and what notice
    does when none is registered. It is information, not a fallback."""

    LINK_SHOWN = {"config.ini": gbk("[主配置]\n显示链接=是\n链接地址=https://intra.example.com/通知\n")}
    COMMAND_KEY = CLIENTS + r"\CHECKBROWSER\shell\open\command"

    def setUp(self):
        super().setUp()
        delete_registry(CLIENTS)
        self.addCleanup(delete_registry, CLIENTS)

    def note(self, files):
        status, output, errors = self.check(files)
        self.assertEqual(status, 0, output + errors)
        self.assertIn("Nothing falls back", output)
        notes = re.findall(r"^For information:\r\n  (.*)\r$", output, re.MULTILINE)
        return notes[0] if notes else None

    def test_the_registered_browser_command(self):
        set_registry(CLIENTS, "", "sz", "CHECKBROWSER")
        set_registry(self.COMMAND_KEY, "", "expand", r'"%SystemRoot%\browser.exe"')
        self.assertEqual(self.note(self.LINK_SHOWN),
                         r'A click on the link starts ""C:\windows\browser.exe"" with '
                         r'"https://intra.example.com/通知" as its parameters. The command is read from '
                         r"HKEY_LOCAL_MACHINE\SOFTWARE\Clients\StartMenuInternet\CHECKBROWSER\shell\open\command\.")

    def test_no_browser_registered(self):
        self.assertEqual(self.note(self.LINK_SHOWN),
                         r'A click on the link starts "C:\Program Files\Internet Explorer\iexplore.exe" with '
                         r'"https://intra.example.com/通知" as its parameters. No browser is registered for the '
                         r"Start menu (HKEY_LOCAL_MACHINE\SOFTWARE\Clients\StartMenuInternet\ is missing: its key "
                         r"cannot be opened): notice takes IEXPLORE.EXE. HKEY_LOCAL_MACHINE\SOFTWARE\Clients"
                         r"\StartMenuInternet\IEXPLORE.EXE\shell\open\command\ is missing: its key cannot be "
                         r"opened: notice starts Internet Explorer's usual path instead.")

    def test_a_registered_browser_without_its_command(self):
        set_registry(CLIENTS, "", "sz", "CHECKBROWSER")
        set_registry(self.COMMAND_KEY, "", "dword", "1")
        note = self.note(self.LINK_SHOWN)
        self.assertIn(r"HKEY_LOCAL_MACHINE\SOFTWARE\Clients\StartMenuInternet\CHECKBROWSER\shell\open\command\ "
                      r"is no REG_SZ or REG_EXPAND_SZ: notice starts Internet Explorer's usual path instead", note)
        self.assertNotIn("No browser is registered", note)

    def test_no_note_while_the_link_is_hidden(self):
        set_registry(CLIENTS, "", "sz", "CHECKBROWSER")
        self.assertIsNone(self.note({"config.ini": gbk("[主配置]\n显示链接=否\n链接地址=ftp://x\n")}))


class ShippedSample(unittest.TestCase):
    """The sample of the zip, notice-check beside it and run without an
    argument, as an administrator runs it."""

    EFFECTIVE = [
        "[主配置] 存在时间 = 6 seconds", "[主配置] 背景透明度 = 220 of 255", '[主配置] 程序标题 = "公告"',
        "[标题矩形] 左边 = 108", "[标题矩形] 顶边 = 91", "[标题矩形] 宽度 = 304", "[标题矩形] 高度 = 56",
        "[标题矩形] 边框类型 = 0 (none)",
        "[正文矩形] 左边 = 52", "[正文矩形] 顶边 = 184", "[正文矩形] 宽度 = 416", "[正文矩形] 高度 = 390",
        "[正文矩形] 边框类型 = 0 (none)",
        "[标题字体] 颜色 = 黑色 0x000000", '[标题字体] 字体 = "楷体_GB2312"', "[标题字体] 大小 = 28 points",
        "[标题字体] 加粗 = 否 (no)", "[标题字体] 倾斜 = 否 (no)", "[标题字体] 删除线 = 否 (no)",
        "[标题字体] 下划线 = 否 (no)",
        "[正文字体] 颜色 = 黑色 0x000000", '[正文字体] 字体 = "宋体"', "[正文字体] 大小 = 12 points",
        "[正文字体] 加粗 = 否 (no)", "[正文字体] 倾斜 = 否 (no)", "[正文字体] 删除线 = 否 (no)",
        "[正文字体] 下划线 = 否 (no)",
        '[主配置] 正文路径 = "{folder}\\notice.txt"', "[主配置] 显示链接 = 否 (no)",
        "[链接矩形] 左边 = 52", "[链接矩形] 顶边 = 616", "[链接矩形] 宽度 = 220", "[链接矩形] 高度 = 20",
        "[链接矩形] 边框类型 = 0 (none)",
        "[链接字体] 颜色 = 黑色 0x000000", '[链接字体] 字体 = "宋体"', "[链接字体] 大小 = 10 points",
        "[链接字体] 加粗 = 否 (no)", "[链接字体] 倾斜 = 否 (no)", "[链接字体] 删除线 = 否 (no)",
        "[链接字体] 下划线 = 否 (no)",
        '[主配置] 链接显示 = "https://www.example.com/"', '[主配置] 链接地址 = "https://www.example.com/"',
    ]

    def setUp(self):
        require_environment()

    def listed(self, files, origin):
        """The values notice-check lists for a folder holding `files` of the
        sample, run from inside the folder; each must come from `origin`."""
        folder = ProgramFolder(program=b"")
        self.addCleanup(folder.cleanup)
        for name in files:
            shutil.copyfile(os.path.join(SAMPLE_DIR, name), os.path.join(folder.path, name))
        exe = os.path.join(folder.path, "notice-check.exe")
        shutil.copyfile(notice_e2e.CHECK_EXE, exe)
        status, output, errors = run_check(exe=exe)
        self.assertEqual(status, 0, output + errors)
        self.assertIn("Nothing falls back", output)
        listed = re.findall(r"^  (\[.*?\] .*?) {4}<- %s\r$" % origin, output, re.MULTILINE)
        return listed, [line.replace("{folder}", windows_path(folder.path)) for line in self.EFFECTIVE]

    def test_the_sample_is_clean_and_every_value_comes_from_its_line(self):
        listed, wanted = self.listed(("config.ini", "notice.txt"), r"config\.ini line \d+")
        self.assertEqual(listed, wanted)

    def test_without_config_ini_every_value_is_the_default(self):
        # The sample writes every key with its default.
        listed, wanted = self.listed(("notice.txt",), "default")
        self.assertEqual(listed, wanted)


if __name__ == "__main__":
    unittest.main()
