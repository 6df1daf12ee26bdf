"""notice-check: a folder's files as notice will read them. Each broken
folder below makes notice fall back silently in one way; notice-check must
name it, with its line and what notice does instead, and exit with 1. The
shipped sample is clean: exit 0 and the 43 values notice uses."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import notice_e2e
from notice_e2e import ProgramFolder, gbk, require_environment, runner_command, windows_path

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


# (name, {file: bytes}, the fallback expected, exit status). Every folder
# holds a good notice.txt unless the case is about it.
BODY = gbk("今天下午三点开会。\n")
MAIN = "[主配置]\n存在时间=3\n"
BROKEN_FOLDERS = [
    ("utf8 with bom", {"config.ini": b"\xef\xbb\xbf" + MAIN.encode("utf-8")},
     "config.ini line 1: the file is saved as UTF-8 with a byte-order mark: "),
    ("utf8 without bom", {"config.ini": ("; 公告的设置\n" + MAIN).encode("utf-8")},
     "config.ini line 1: the file is saved as UTF-8: Windows finds none of notice's section and key names in it, "
     "so notice uses the default of every setting. Save it as GBK (ANSI)."),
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
]

# Values notice takes without falling back, as notice-check words them.
CLEAN_VALUES = [
    ("存在时间=0", "[主配置] 存在时间 = 0 (stays until closed)    <- config.ini line 2"),
    ("存在时间=-3", "[主配置] 存在时间 = -3 (closes after one second)    <- config.ini line 2"),
    ("背景透明度=0", "[主配置] 背景透明度 = 0 (shown fully opaque)    <- config.ini line 2"),
    ("  显示链接  =  是  ", "[主配置] 显示链接 = 是 (yes)    <- config.ini line 2"),
]


class CheckScenario(unittest.TestCase):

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

    def test_each_broken_folder_names_its_fallback_and_line(self):
        for name, files, fallback in BROKEN_FOLDERS:
            with self.subTest(name):
                status, output, errors = self.check(files)
                self.assertIn(fallback, output, errors)
                self.assertIn("\r\n1 silent fallback(s):\r\n", output)
                self.assertEqual(status, 1)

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
