"""How Wine starts the programs under test. Debian's Wine lays a process out
without its preloader, and with the kernel's address-space randomisation
its heap sometimes covered the page Wine needs for every Windows process:
Wine then gave up before the program's first instruction. The runner starts
every Wine process with randomisation off; when Wine cannot start a process
all the same, the harness says it was Wine's start-up, not the program."""

import os
import subprocess
import unittest
from unittest import mock

from notice_e2e import (ARCH, PROBE_EXE, WINE_PREFIX, WORK_ROOT, RunningProgram, Scenario, WineStartFailure,
                        press_key, run_windows_program, wait_for_windows)

ADDR_NO_RANDOMIZE = 0x0040000
# Wine's reserved block around the shared user data page (0x7ffe0000).
RESERVED_BELOW = 0x7ff00000


def lane_processes(prefix):
    """(pid, command line, personality) of every process of this Wine
    prefix: the server, the desktop, Wine's services, the programs started
    through the runner (and the runner's own shells)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
            with open("/proc/%s/personality" % pid) as f:
                personality = int(f.read(), 16)
        except OSError:
            continue  # ended meanwhile, or a kernel thread
        found.append((int(pid), command, personality))
    return found


def heap_of(pid):
    """(start, end) of the process's brk heap, or None."""
    with open("/proc/%d/maps" % pid) as f:
        ranges = [line.split()[0].split("-") for line in f if line.rstrip().endswith("[heap]")]
    if not ranges:
        return None
    return int(ranges[0][0], 16), int(ranges[-1][1], 16)


class RandomisationOff(Scenario):

    def test_every_wine_process_starts_without_address_space_randomisation(self):
        self.folder.config({"主配置": {"存在时间": "0"}})
        self.folder.write_text("notice.txt", "正文")
        program = self.start()
        wait_for_windows(program, timeout=30)
        processes = lane_processes(WINE_PREFIX)
        notice = [p for p in processes if "notice.exe" in p[1]]
        self.assertTrue(notice, "no process of notice.exe among %s" % processes)
        # Processes Wine started itself, not through the runner.
        self.assertTrue([p for p in processes if "services.exe" in p[1] or "explorer.exe" in p[1]],
                        "no process of Wine's own among %s" % processes)
        randomised = [p for p in processes if not p[2] & ADDR_NO_RANDOMIZE]
        self.assertEqual(randomised, [], "processes started with address-space randomisation")
        if ARCH == "win64":
            # The consequence: the heap starts right after the loader
            # (0x7d000000) and stays below Wine's reserved block. With
            # randomisation it starts anywhere in the gigabyte after the loader.
            heap = heap_of(notice[0][0])
            self.assertIsNotNone(heap, "notice.exe's process has no heap")
            self.assertLess(heap[1], RESERVED_BELOW, "heap at %x-%x" % heap)
        press_key("Escape")
        self.assertClosesBy(program, 10)


def squatter_library():
    """shared_data_squatter.c built as a 64-bit shared library (once per run
    of this module)."""
    library = os.path.join(WORK_ROOT, "shared_data_squatter.so")
    if not os.path.exists(library):
        os.makedirs(WORK_ROOT, exist_ok=True)
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shared_data_squatter.c")
        partial = "%s.%d" % (library, os.getpid())
        subprocess.run(["gcc", "-shared", "-fPIC", "-O2", "-o", partial, source], check=True)
        os.replace(partial, library)
    return library


@unittest.skipUnless(ARCH == "win64", "the squatter library is a 64-bit Linux library; Wine's start-up "
                     "messages are the same in both word sizes")
class WineStartFailureIsNamed(Scenario):
    """A process that Wine could not start is reported as Wine's start-up,
    with Wine's own line, whichever way the harness started it."""

    def test_a_program_run_to_its_end(self):
        with mock.patch.dict(os.environ, LD_PRELOAD=squatter_library()):
            with self.assertRaises(WineStartFailure) as caught:
                run_windows_program(PROBE_EXE, "processes")
        self.assertIn("Wine's start-up, not a fault of the program", str(caught.exception))
        self.assertIn("failed to map the shared user data: c0000018", str(caught.exception))

    def test_a_program_waited_for(self):
        self.folder.write_text("notice.txt", "正文")
        program = RunningProgram(self.folder.exe, watch=True, environment={"LD_PRELOAD": squatter_library()})
        self.programs.append(program)
        with self.assertRaises(WineStartFailure) as caught:
            wait_for_windows(program, timeout=30)
        self.assertIn("notice.exe", str(caught.exception))
        self.assertIn("failed to map the shared user data: c0000018", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
