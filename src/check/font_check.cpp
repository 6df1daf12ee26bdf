#include "check/font_check.h"

#include "content/registry_text.h"
#include "settings/font_spec.h"
#include "toolkit/unique_handles.h"

namespace check {
namespace {

constexpr char FontSubstitutes[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes\\";

}  // namespace

std::string FaceUsed(HDC dc, const CheckedLabel& label) {
    const toolkit::UniqueFont font = toolkit::CreateLabelFont(label.Look);
    const toolkit::ScopedSelect selected(dc,
                                         font ? static_cast<HGDIOBJ>(font.get()) : GetStockObject(DEFAULT_GUI_FONT));
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof(face), face);
    return face;
}

std::string SubstituteOf(const std::string& face) {
    const std::string substitute = ReadRegistryText(HKEY_LOCAL_MACHINE, FontSubstitutes + face, "");
    return substitute.substr(0, substitute.find(','));
}

void CheckFaces(HDC dc, const std::vector<CheckedLabel>& labels, Report& report) {
    for (const CheckedLabel& label : labels) {
        const std::string used = FaceUsed(dc, label);
        // Wine answers a face its FontSubstitutes maps with the name asked
        // for; Windows answers with the substitute's own name.
        if (lstrcmpiA(used.c_str(), label.FaceAsked.c_str()) == 0 ||
            lstrcmpiA(used.c_str(), SubstituteOf(label.FaceAsked).c_str()) == 0) {
            continue;
        }
        AddFallback(report, "config.ini", label.FaceLine,
                    Format("[%s] %s=\"%s\" is not installed: Windows draws %s in \"%s\" instead. Install the face, "
                           "or name one that is installed.",
                           label.FontKeys.Section, settings::FaceKey, label.FaceAsked.c_str(), label.Called,
                           used.c_str()));
    }
}

}  // namespace check
