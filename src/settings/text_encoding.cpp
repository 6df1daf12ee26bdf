#include "settings/text_encoding.h"

namespace settings {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when
// it is none: no overlong forms, no surrogates, nothing past U+10FFFF (the
// sequences Windows' UTF-8 conversion refuses).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    // The second byte's range narrows after these leads.
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.substr(0, 3) == Utf8Mark) return TextEncoding::Utf8WithBom;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::Utf16;
    bool anyLong = false;
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) return TextEncoding::Ansi;
        anyLong = anyLong || length >= 3;
        at += length;
    }
    return anyLong ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

std::string_view WithoutUtf8Mark(std::string_view bytes) {
    return bytes.substr(0, 3) == Utf8Mark ? bytes.substr(3) : bytes;
}

}  // namespace settings
