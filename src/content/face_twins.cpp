#include "content/face_twins.h"

#include <cctype>

namespace {

// Each group is one face under the names Windows has given it: the Windows
// XP names (Chinese, then English) first, then the names from Vista on.
// Microsoft's typography pages list the two faces as 楷体_GB2312/KaiTi_GB2312
// and 仿宋_GB2312/FangSong_GB2312 up to XP, 楷体/KaiTi and 仿宋/FangSong after.
const char* const TwinGroups[][4] = {
    {"楷体_GB2312", "KaiTi_GB2312", "楷体", "KaiTi"},
    {"仿宋_GB2312", "FangSong_GB2312", "仿宋", "FangSong"},
};

bool SameFaceName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters fold: a GBK trail byte may be a letter's code.
        if (x != y && (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y))) return false;
        if (x >= 0x80 && i + 1 < a.size() && b[i + 1] != '\0') {
            ++i;  // the trail byte of a double-byte character compares exactly
            if (a[i] != b[i]) return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

std::vector<std::string> FaceTwinsOf(const std::string& face) {
    for (const auto& group : TwinGroups) {
        for (const char* name : group) {
            if (!SameFaceName(face, name)) continue;
            std::vector<std::string> twins;
            for (const char* twin : group) {
                if (twin != name) twins.emplace_back(twin);
            }
            return twins;
        }
    }
    return {};
}
