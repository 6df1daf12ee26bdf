"""What Windows, Explorer's Details tab and inventory tools read of the two
programs: a version resource in Chinese and English from the project's one
version number, and an application manifest that Windows accepts (it
refuses to start a program whose manifest it cannot parse), read back from
the very exes (for the 32-bit build, the dist zip's) with Windows' own
functions."""

import json
import os
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

import notice_e2e
from notice_e2e import ARCH, require_environment, run_windows_program
from test_check import run_check

PROGRAM_IDENTITY = os.environ.get("NOTICE_PROGRAM_IDENTITY", "")
VERSION = os.environ.get("NOTICE_VERSION", "")
SAMPLE_DIR = os.environ.get("NOTICE_SAMPLE_DIR", "")

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V2 = "urn:schemas-microsoft-com:asm.v2"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
DPI_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
DPI_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
KNOWN_NAMESPACES = {ASM_V1, ASM_V2, ASM_V3, COMPATIBILITY, DPI_2005, DPI_2016}
# Vista, 7, 8, 8.1, 10 and 11.
SUPPORTED_OS = {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}

# (program, its file name and internal name, FileDescription in Chinese and
# in English)
PROGRAMS = [
    ("notice", "notice.exe", "notice", "notice 公告", "notice: shows one announcement"),
    ("notice-check", "notice-check.exe", "notice-check", "notice-check 公告设置检查",
     "notice-check: checks what notice will show"),
]


def identity_of(exe):
    return json.loads(run_windows_program(PROGRAM_IDENTITY, notice_e2e.windows_path(exe)))


def text(hex_text):
    return bytes.fromhex(hex_text).decode("gbk")


class ProgramIdentity(unittest.TestCase):

    def setUp(self):
        require_environment()
        if not PROGRAM_IDENTITY or not os.path.exists(PROGRAM_IDENTITY) or not VERSION:
            raise RuntimeError("NOTICE_PROGRAM_IDENTITY or NOTICE_VERSION is missing (run through ctest)")
        self.exes = {"notice": notice_e2e.NOTICE_EXE, "notice-check": notice_e2e.CHECK_EXE}

    def test_version_resource(self):
        for program, file_name, internal_name, chinese, english in PROGRAMS:
            with self.subTest(program):
                version = identity_of(self.exes[program])["version"]
                self.assertIsNotNone(version, "no version resource")
                self.assertEqual(version["file"], VERSION + ".0")
                self.assertEqual(version["product"], VERSION + ".0")
                # Chinese (PRC) first, for Explorer on Chinese Windows; English for the rest.
                self.assertEqual(list(version["blocks"]), ["080404b0", "040904b0"])
                for block, description in (("080404b0", chinese), ("040904b0", english)):
                    strings = {key: text(value) for key, value in version["blocks"][block].items()}
                    self.assertEqual(strings["FileDescription"], description)
                    self.assertEqual(strings["ProductName"], "notice")
                    self.assertEqual(strings["FileVersion"], VERSION)
                    self.assertEqual(strings["ProductVersion"], VERSION)
                    self.assertEqual(strings["OriginalFilename"], file_name)
                    self.assertEqual(strings["InternalName"], internal_name)

    def test_manifest(self):
        for program, *_ in PROGRAMS:
            with self.subTest(program):
                identity = identity_of(self.exes[program])
                self.assertIsNotNone(identity["manifest"], "no manifest")
                self.assertTrue(identity["activation_context"],
                                "Wine makes no activation context of it (error %s)" % identity.get("error"))
                manifest = bytes.fromhex(identity["manifest"])
                root = ElementTree.fromstring(manifest)  # well-formed, or this raises
                namespaces = {element.tag[1:].split("}")[0] for element in root.iter() if element.tag.startswith("{")}
                self.assertLessEqual(namespaces, KNOWN_NAMESPACES)
                self.assertEqual(root.tag, "{%s}assembly" % ASM_V1)
                assembly = root.find("{%s}assemblyIdentity" % ASM_V1)
                self.assertEqual(assembly.get("version"), VERSION + ".0")
                self.assertEqual(assembly.get("processorArchitecture"), "x86" if ARCH == "win32" else "amd64")
                # The form of trustInfo that Windows XP reads.
                level = root.find("{0}trustInfo/{0}security/{0}requestedPrivileges/{0}requestedExecutionLevel"
                                  .format("{%s}" % ASM_V2))
                self.assertEqual((level.get("level"), level.get("uiAccess")), ("asInvoker", "false"))
                supported = root.findall("{0}compatibility/{0}application/{0}supportedOS".format(
                    "{%s}" % COMPATIBILITY))
                self.assertEqual({element.get("Id") for element in supported}, SUPPORTED_OS)
                settings = "{0}application/{0}windowsSettings/".format("{%s}" % ASM_V3)
                self.assertEqual(root.find(settings + "{%s}dpiAware" % DPI_2005).text, "false")
                self.assertEqual(root.find(settings + "{%s}dpiAwareness" % DPI_2016).text, "unaware")

    def test_version_said_by_notice_check_and_readme(self):
        status, output, errors = run_check("--version")
        self.assertEqual((status, output, errors), (0, "notice-check %s\r\n" % VERSION, ""))
        if ARCH == "win32":
            with zipfile.ZipFile(notice_e2e.DIST_ZIP) as archive:
                readme = archive.read("readme.txt").decode("gbk")
        else:
            with open(os.path.join(SAMPLE_DIR, "readme.txt"), "rb") as f:
                readme = f.read().decode("gbk")
        self.assertIn("Version %s\r\n" % VERSION, readme)


if __name__ == "__main__":
    unittest.main()
