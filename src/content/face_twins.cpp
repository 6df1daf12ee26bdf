#include "content/face_twins.h"

#include "settings/profile_text.h"

namespace {

// Each group is one face under the names Windows has given it: the Windows
// XP names (Chinese, then English) first, then the names from Vista on
// (where these facts come from: the README's Fonts section).
const char* const TwinGroups[][4] = {
    {"楷体_GB2312", "KaiTi_GB2312", "楷体", "KaiTi"},
    {"仿宋_GB2312", "FangSong_GB2312", "仿宋", "FangSong"},
};

// GDI compares face names as the profile functions compare keys: without
// regard to the case of ASCII letters. The names here are GBK.
bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace

std::vector<std::string> FaceTwinsOf(const std::string& face) {
    for (const auto& group : TwinGroups) {
        for (const char* name : group) {
            if (!settings::SameProfileName(face, name, IsGbkLeadByte)) continue;
            std::vector<std::string> twins;
            for (const char* twin : group) {
                if (twin != name) twins.emplace_back(twin);
            }
            return twins;
        }
    }
    return {};
}
