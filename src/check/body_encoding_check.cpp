#include "check/body_encoding_check.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "check/ini_scan.h"
#include "settings/ansi_code_page.h"
#include "settings/text_encoding.h"
#include "toolkit/trace.h"

namespace check {
namespace {

constexpr char SaveAsGbk[] = "Save the file as GBK (ANSI).";

// One character of the ANSI code page that a font can show: a sequence
// that converts, to no private-use code point (where 0xFF and GBK's
// user-defined areas go, which no font draws as text).
bool IsTextCharacter(const char* bytes, int length) {
    wchar_t wide[2] = {};
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, length, wide, 2) != 1) return false;
    return wide[0] < 0xE000 || wide[0] > 0xF8FF;
}

// The length of the character at `at`: two bytes for a lead byte with a
// byte after it that can follow one (0x40 or above), else one: a lead byte
// before an ASCII letter or digit stands alone, and the letter shows.
int CharacterLength(const std::string& bytes, std::size_t at) {
    return IsDBCSLeadByte(static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size() &&
                   static_cast<unsigned char>(bytes[at + 1]) >= 0x40
               ? 2
               : 1;
}

int LineAt(const std::string& bytes, std::size_t at) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + std::min(at, bytes.size()), '\n'));
}

constexpr std::size_t ShownLength = 30;

// The line holding byte `at` as the reader sees it, shortened. Only its
// start is looked at: the excerpt ends well before a character cut there.
std::string ShownLine(const std::string& bytes, std::size_t at) {
    const std::size_t start = std::min(at, bytes.size()) == 0 ? 0 : bytes.rfind('\n', at - 1) + 1;
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), start + 2 * ShownLength + 2);
    return toolkit::ExcerptOf(AsShown(bytes.substr(start, end - start)), ShownLength).Text;
}

}  // namespace

std::string AsShown(const std::string& bytes) {
    std::string shown;
    for (std::size_t at = 0; at < bytes.size();) {
        const int length = CharacterLength(bytes, at);
        if (static_cast<unsigned char>(bytes[at]) < 0x80 || IsTextCharacter(bytes.data() + at, length)) {
            shown.append(bytes, at, length);
        } else {
            shown += '?';
        }
        at += length;
    }
    return shown;
}

std::size_t FirstNonAnsiSequence(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const int length = CharacterLength(bytes, at);
        if (static_cast<unsigned char>(bytes[at]) >= 0x80 && !IsTextCharacter(bytes.data() + at, length)) return at;
        at += length;
    }
    return std::string::npos;
}

void ReportUtf8Text(const std::string& file, std::string_view bytes, Report& report) {
    report.Notes.push_back(Format("%s: saved as UTF-8%s: notice converts it to GBK (ANSI).", file.c_str(),
                                  DetectEncoding(bytes) == Encoding::Utf8WithBom ? " with a byte-order mark" : ""));
    // Each line on its own, to name the first that loses characters.
    const std::string_view text = settings::WithoutUtf8Mark(bytes);
    std::size_t start = 0;
    for (int line = 1; start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::size_t unmapped = 0;
        const std::string converted = settings::AnsiFromUtf8(text.substr(start, end - start), &unmapped);
        if (unmapped > 0) {
            AddFallback(report, file.c_str(), line,
                        Format("holds %u character(s) that GBK lacks: notice reads \"%s\", each of them as \"?\". "
                               "Write them otherwise.",
                               static_cast<unsigned>(unmapped), toolkit::ExcerptOf(converted, ShownLength).Text));
            return;
        }
        start = end + 1;
    }
}

bool CheckBodyEncoding(const std::string& path, const std::string& bytes, Report& report) {
    // The label shows the bytes up to the first zero byte.
    const std::string shown = bytes.substr(0, bytes.find('\0'));
    switch (DetectEncoding(bytes)) {
        case Encoding::Utf16:
            AddFallback(report, path.c_str(), 1,
                        Format("the file is saved as UTF-16 (Unicode): the label takes its bytes as GBK text and "
                               "shows \"%s\", up to the first zero byte, which UTF-16 text nearly always holds. %s",
                               ShownLine(shown, 0).c_str(), SaveAsGbk));
            return true;
        case Encoding::Utf8WithBom:
        case Encoding::Utf8:
            ReportUtf8Text(path, shown, report);
            return false;
        case Encoding::Ansi:
            break;
    }
    const std::size_t bad = FirstNonAnsiSequence(shown);
    if (bad == std::string::npos) return false;
    AddFallback(report, path.c_str(), LineAt(shown, bad),
                Format("holds bytes that are no GBK text (at byte %u): the reader sees \"%s\" there. %s",
                       static_cast<unsigned>(bad), ShownLine(shown, bad).c_str(), SaveAsGbk));
    return false;
}

}  // namespace check
