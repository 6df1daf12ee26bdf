"""Hostile notice.txt files: missing, empty, huge, one endless line, mnemonic
characters only, bytes that are no GBK, and a file another process holds
open for writing. Each case must still show, end and exit with 0 (see
hostile_matrix), and the body label must hold what the file gives."""

import os
import subprocess
import tempfile
import time
import unittest

from hostile_matrix import ESC, SELF, MatrixScenario, expected_trace
from notice_e2e import PROBE_EXE, child_with_rect, gbk, runner_command

BODY_RECT = [52, 184, 416, 390]
TEN_MEGABYTES = 10 * 1024 * 1024
ONE_MEGABYTE = 1024 * 1024
HOLD_SECONDS = 60  # longer than any case; the holder is ended after its case
FOLDER = object()  # notice.txt made a folder
# The cases where the word size matters; the 32-bit release runs these too.
WORD_SIZE_CASES = {"10 MB", "one 1 MB line without spaces"}
# Reading a 10 MB label from another process takes the probe 1.3 s or more
# (more under load, and in the 32-bit build): longer than a display time of
# 1 s, so the windows could go while they are being read. These cases stay
# up (a display time of 0) and end on Esc.
SLOW_TO_READ = {"10 MB"}


def repeated(piece, size):
    return (piece * (size // len(piece) + 1))[:size]


def decoded(data):
    """The text the probe reports for these bytes (GBK, up to a zero byte)."""
    return data.split(b"\0")[0].decode("gbk", errors="replace")


class Containing(str):
    """An expected body that only has to hold this text somewhere."""


class HeldOpen:
    """The probe holding a file open for writing, in the same Wine prefix,
    until the scope ends."""

    def __init__(self, windows_path, unix_path):
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(runner_command(PROBE_EXE, "hold-open", windows_path, str(HOLD_SECONDS)),
                                        stdout=self.output, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and self.process.poll() is None:
            self.output.seek(0)
            if b"held" in self.output.read():
                return
            time.sleep(0.1)
        self.close()
        raise AssertionError("the probe could not hold %s open" % unix_path)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


class HostileBody(MatrixScenario):

    def body(self, windows):
        body = child_with_rect(windows, BODY_RECT)
        self.assertIsNotNone(body, [c["client_rect"] for c in windows.children()])
        return body["text"]

    def assertBody(self, windows, text):
        body = self.body(windows)
        if isinstance(text, Containing):
            self.assertIn(text, body)
        elif body != text:
            same = next((i for i, (a, b) in enumerate(zip(body, text)) if a != b), min(len(body), len(text)))
            self.fail("the body holds %d characters, the file gives %d; they differ from character %d on"
                      % (len(body), len(text), same))

    def test_word_size_cases_show_end_and_exit_with_zero(self):
        self.run_cases(lambda name: name in WORD_SIZE_CASES)

    def test_every_other_case_shows_ends_and_exits_with_zero(self):
        self.run_cases(lambda name: name not in WORD_SIZE_CASES)

    def run_cases(self, wanted):
        notice = os.path.join(self.folder.path, "notice.txt")
        ten_megabytes = gbk(repeated("这是一段很长的正文，用来测试。Some words of the body. ", TEN_MEGABYTES))[:TEN_MEGABYTES]
        cases = [
            # (name, the file's bytes, None for no file or FOLDER, held open, what the label holds[, the
            # cause the trace names])
            ("missing", None, False, "", "not read (cannot open it: missing, locked by a writer, or no access, "
                                         "last error 2)"),
            ("empty", b"", False, ""),
            ("a zero byte first", b"\0" + gbk("后面的正文"), False, ""),
            ("10 MB", ten_megabytes, False, decoded(ten_megabytes)),
            ("one 1 MB line without spaces", "汉".encode("gbk") * (ONE_MEGABYTE // 2), False,
             "汉" * (ONE_MEGABYTE // 2)),
            ("only &&&&", b"&&&&", False, "&&&&"),
            # The label keeps its text as Unicode: what is no GBK comes back as
            # the system's stand-in characters, the rest as it was.
            ("bytes that are no GBK", b"\x81\x20\xff\xfe\x80 ok \xa1\r\n\xfe", False, Containing(" ok ")),
            # Saved as UTF-8: cut inside a character with no mark, it is no
            # UTF-8 and is taken as GBK; a mark and nothing else is empty.
            ("utf-8 ending inside a character", "通知".encode("utf-8") + b"\xe5\xbc", False,
             Containing("閫氱")),
            ("utf-8 ending inside a character, with a mark", b"\xef\xbb\xbf" + "通知".encode("utf-8") + b"\xe5\xbc",
             False, "通知?"),
            ("only a utf-8 mark", b"\xef\xbb\xbf", False, ""),
            ("held open for writing elsewhere", gbk("正在编辑的正文"), True, "",
             "not read (cannot open it: missing, locked by a writer, or no access, last error 32)"),
            ("a folder, not a file", FOLDER, False, "", "not read (cannot open it"),
        ]
        self.assertLessEqual(WORD_SIZE_CASES | SLOW_TO_READ, {case[0] for case in cases})
        for name, data, held, text, *trace in (case for case in cases if wanted(case[0])):
            with self.subTest(case=name):
                if os.path.isdir(notice):
                    os.rmdir(notice)
                elif os.path.exists(notice):
                    os.remove(notice)
                if data is FOLDER:
                    os.makedirs(notice)
                elif data is not None:
                    self.folder.write_bytes("notice.txt", data)
                slow = name in SLOW_TO_READ
                self.folder.config({"主配置": {"存在时间": "0" if slow else "1"}})
                holder = HeldOpen("Z:" + notice.replace("/", "\\"), notice) if held else None
                try:
                    self.run_case(name, ESC if slow else SELF, check=lambda windows: self.assertBody(windows, text),
                                  trace=expected_trace(trace))
                finally:
                    if holder:
                        holder.close()


if __name__ == "__main__":
    unittest.main()
