#include "content/label_font.h"

#include <cstring>
#include <string>
#include <vector>

#include "content/face_twins.h"
#include "toolkit/trace.h"

namespace {

// lfFaceName holds 32 bytes with its terminator; 30 bytes is the longest
// face name in use, and a longer one would be cut into a wrong name.
constexpr std::size_t LongestFaceName = 30;
constexpr char FallbackFace[] = "宋体";

int ScreenPixelsPerInchY() {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// A family that Windows enumerates under this name, Chinese or English (and,
// under Wine, a name its FontSubstitutes table maps).
bool IsFaceInstalled(const std::string& face) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(wanted.lfFaceName, face.c_str(), face.size() + 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

ChosenFace ChooseFace(const std::string& written) {
    if (written.empty() || written.size() > LongestFaceName) return {FallbackFace, ChosenFace::Reason::TooLong};
    // Only a face with twins is looked up: any other is left to the font mapper.
    const std::vector<std::string> twins = FaceTwinsOf(written);
    if (twins.empty() || IsFaceInstalled(written)) return {written, ChosenFace::Reason::AsWritten};
    for (const std::string& twin : twins) {
        if (IsFaceInstalled(twin)) return {twin, ChosenFace::Reason::Twin};
    }
    return {written, ChosenFace::Reason::AsWritten};
}

LOGFONTA LogFontFromSpec(const settings::FontSpec& spec) {
    LOGFONTA font{};
    const int points = spec.Size < 0 ? 0 : spec.Size;
    font.lfHeight = -MulDiv(points, ScreenPixelsPerInchY(), 72);
    font.lfWidth = 0;
    font.lfEscapement = spec.Angle;
    font.lfOrientation = spec.Angle;
    font.lfWeight = spec.Bold ? FW_BOLD : 0;
    font.lfItalic = spec.Italic ? 1 : 0;
    font.lfUnderline = spec.Underline ? 1 : 0;
    font.lfStrikeOut = spec.Strikeout ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    const ChosenFace chosen = ChooseFace(spec.Face);
    if (chosen.Why == ChosenFace::Reason::TooLong) {
        toolkit::Trace("a font face of %u bytes is empty or too long for LOGFONT: %s instead of \"%s\"",
                       static_cast<unsigned>(spec.Face.size()), FallbackFace, toolkit::ExcerptOf(spec.Face).Text);
    } else if (chosen.Why == ChosenFace::Reason::Twin) {
        toolkit::Trace("font face \"%s\" is not installed: its twin \"%s\" instead", spec.Face.c_str(),
                       chosen.Face.c_str());
    }
    std::memcpy(font.lfFaceName, chosen.Face.c_str(), chosen.Face.size() + 1);
    return font;
}
