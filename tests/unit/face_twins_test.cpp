// The faces Windows renamed after XP, and the order their twins are tried in.
#include "content/face_twins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(FaceTwins, EachNameOfAFaceGivesTheOthersInOrder) {
    const struct {
        std::string Face;
        Names Twins;
    } cases[] = {
        {"楷体_GB2312", {"KaiTi_GB2312", "楷体", "KaiTi"}},
        {"楷体", {"楷体_GB2312", "KaiTi_GB2312", "KaiTi"}},
        {"KaiTi", {"楷体_GB2312", "KaiTi_GB2312", "楷体"}},
        {"kaiti_gb2312", {"楷体_GB2312", "楷体", "KaiTi"}},  // English names compare without case
        {"仿宋_GB2312", {"FangSong_GB2312", "仿宋", "FangSong"}},
        {"仿宋", {"仿宋_GB2312", "FangSong_GB2312", "FangSong"}},
        {"FANGSONG", {"仿宋_GB2312", "FangSong_GB2312", "仿宋"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceTwinsOf(c.Face), c.Twins) << c.Face;
}

TEST(FaceTwins, OtherFacesAndNearNamesHaveNone) {
    const std::string none[] = {"宋体", "黑体", "微软雅黑", "SimSun", "", "楷体_GB231", "楷体_GB23120", "KaiTi ", "楷"};
    for (const std::string& face : none) EXPECT_TRUE(FaceTwinsOf(face).empty()) << face;
}

}  // namespace
