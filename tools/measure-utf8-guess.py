#!/usr/bin/env python3
"""How often GBK text passes for UTF-8: the false positives of the rule that
reads a file without a byte-order mark as UTF-8. Measured on every line of
the shipped sample files (notice.txt, readme.txt, config.ini, converted to
GBK as the build does) and on random GBK "sentences" of the lengths
announcements have: Chinese characters drawn from the 6,763 of GB2312
(level 1, the 3,755 common ones, four times as often as level 2), with a
Chinese comma or full stop after every 4 to 12 of them.

Two rules are compared:
  valid      every byte of 0x80 or above is part of a well-formed UTF-8
             sequence, and there is at least one;
  valid+cjk  the same, and at least one sequence is of three or four bytes
             (every Chinese character in UTF-8 is one; a GBK text rarely
             forms one).

    measure-utf8-guess.py [SAMPLES_PER_LENGTH] [SEED]
"""

import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LENGTHS = (1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 64, 128, 512)


def sequences(data):
    """The lengths of the multi-byte UTF-8 sequences of `data`, or None when
    a byte of 0x80 or above is not part of a well-formed one (no overlong
    lead bytes C0 and C1, nothing above F4)."""
    found = []
    at = 0
    while at < len(data):
        lead = data[at]
        if lead < 0x80:
            at += 1
            continue
        length = 4 if 0xF0 <= lead <= 0xF4 else 3 if 0xE0 <= lead <= 0xEF else 2 if 0xC2 <= lead <= 0xDF else 0
        if length == 0 or at + length > len(data) or any(b & 0xC0 != 0x80 for b in data[at + 1:at + length]):
            return None
        found.append(length)
        at += length
    return found


def guesses(data):
    found = sequences(data)
    valid = bool(found)
    return valid, valid and any(length >= 3 for length in found)


def gb2312_characters():
    level1, level2 = [], []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                character = bytes((lead, trail)).decode("gb2312")
            except UnicodeDecodeError:
                continue
            (level1 if lead <= 0xD7 else level2).append(character)
    return level1, level2


def sentence(rng, length, level1, level2):
    text = []
    while len(text) < length:
        run = rng.randint(4, 12)
        for _ in range(min(run, length - len(text))):
            text.append(rng.choice(level1) if rng.random() < 0.8 else rng.choice(level2))
        if len(text) < length:
            text.append(rng.choice("，。"))
    return "".join(text[:length])


def main(arguments):
    samples = int(arguments[0]) if arguments else 5000
    rng = random.Random(int(arguments[1]) if len(arguments) > 1 else 936)
    print("line by line, the shipped sample files (GBK lines holding a byte of 0x80 or above):")
    for name in ("notice.txt", "readme.txt", "config.ini"):
        with open(os.path.join(ROOT, "assets", "sample", name), encoding="utf-8") as f:
            lines = [line.encode("gbk") for line in f.read().splitlines()]
        lines = [line for line in lines if any(b >= 0x80 for b in line)]
        valid = sum(guesses(line)[0] for line in lines)
        cjk = sum(guesses(line)[1] for line in lines)
        print("  %-10s %4d lines: valid %d, valid+cjk %d; the whole file: valid %s, valid+cjk %s"
              % (name, len(lines), valid, cjk, *guesses(b"\r\n".join(lines))))
    level1, level2 = gb2312_characters()
    print("random GBK sentences, %d of each length (characters):" % samples)
    print("  %6s %12s %12s" % ("length", "valid", "valid+cjk"))
    for length in LENGTHS:
        valid = cjk = 0
        for _ in range(samples):
            v, c = guesses(sentence(rng, length, level1, level2).encode("gbk"))
            valid += v
            cjk += c
        print("  %6d %11.4f%% %11.4f%%" % (length, 100.0 * valid / samples, 100.0 * cjk / samples))
    print("the two-character case 联通 (C1 AA CD A8): valid %s, valid+cjk %s" % guesses("联通".encode("gbk")))


if __name__ == "__main__":
    main(sys.argv[1:])
