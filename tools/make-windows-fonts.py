#!/usr/bin/env python3
"""Makes the Chinese faces of Windows 7 to 11 for the tests' second font
world: real font files whose name tables carry the family's Chinese and
English names, as Windows' own simsun, simkai, simhei, simfang and msyh do.
The glyphs come from the freely licensed AR PL fonts of Debian's
fonts-arphic-uming and fonts-arphic-ukai (their licence records are kept);
only the names are Windows'. No face named 楷体_GB2312 or 仿宋_GB2312 is
made: Windows has had none since XP.

    make-windows-fonts.py OUT_DIR
"""

import os
import sys

from fontTools.ttLib import TTCollection, TTFont

UMING = "/usr/share/fonts/truetype/arphic/uming.ttc"
UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"

# Windows' own file names (its font links name them), each with its faces:
# (source collection, face in it, Chinese family, English family). Kai and
# Song come from the Kai and Ming designs, so that a test can tell them
# apart; the others borrow other faces of the same collections.
FILES = [
    ("simsun.ttc", [(UMING, 0, "宋体", "SimSun"), (UMING, 0, "新宋体", "NSimSun")]),
    ("simkai.ttf", [(UKAI, 0, "楷体", "KaiTi")]),
    ("simhei.ttf", [(UMING, 2, "黑体", "SimHei")]),
    ("simfang.ttf", [(UMING, 1, "仿宋", "FangSong")]),
    ("msyh.ttc", [(UKAI, 2, "微软雅黑", "Microsoft YaHei")]),
]

WINDOWS, UNICODE_BMP = 3, 1
ENGLISH_US, CHINESE_PRC = 0x0409, 0x0804
# Copyright, trademark, manufacturer, designer, description, vendor and
# designer addresses, licence and its address: kept from the source.
KEPT_NAME_IDS = {0, 7, 8, 9, 10, 11, 12, 13, 14}
GB2312_CODE_PAGE_BIT = 18


def renamed(source, index, chinese, english):
    font = TTFont(source, fontNumber=index, lazy=False)
    names = font["name"]
    kept = [record for record in names.names
            if record.platformID == WINDOWS and record.langID == ENGLISH_US and record.nameID in KEPT_NAME_IDS]
    names.names = kept
    postscript = english.replace(" ", "")
    for name_id, text in ((1, english), (2, "Regular"), (3, "notice-tests: " + english), (4, english),
                          (6, postscript)):
        names.setName(text, name_id, WINDOWS, UNICODE_BMP, ENGLISH_US)
    for name_id, text in ((1, chinese), (2, "Regular"), (4, chinese)):
        names.setName(text, name_id, WINDOWS, UNICODE_BMP, CHINESE_PRC)
    # Every face of Windows' Chinese set declares the GB2312 code page.
    font["OS/2"].ulCodePageRange1 |= 1 << GB2312_CODE_PAGE_BIT
    return font


def main(arguments):
    if len(arguments) != 1:
        sys.exit("usage: make-windows-fonts.py OUT_DIR")
    out_dir = arguments[0]
    os.makedirs(out_dir, exist_ok=True)
    for file_name, faces in FILES:
        for source, *_ in faces:
            if not os.path.exists(source):
                sys.exit("make-windows-fonts: %s is missing (Debian's fonts-arphic-uming and fonts-arphic-ukai; "
                         "run tools/setup.sh)" % source)
        partial = os.path.join(out_dir, "." + file_name + ".%d" % os.getpid())
        fonts = [renamed(*face) for face in faces]
        if file_name.endswith(".ttc"):
            collection = TTCollection()
            collection.fonts = fonts
            collection.save(partial)
        else:
            fonts[0].save(partial)
        os.replace(partial, os.path.join(out_dir, file_name))


if __name__ == "__main__":
    main(sys.argv[1:])
