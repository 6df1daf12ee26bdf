// The sheet's colour under a rectangle, row by row, on small pictures made
// here: which pixels count, rounding, rows with no sheet, areas reaching
// out of the picture.
#include "backdrop/sheet_rows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using backdrop::PictureArea;
using backdrop::PicturePixels;
using backdrop::SheetRowColours;

constexpr std::uint32_t Clear = 0x00FFFFFF;  // see-through white

constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}
constexpr std::uint32_t Opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return Argb(0xFF, r, g, b); }
// As a Windows colour reference: red in the low byte.
constexpr std::uint32_t Reference(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

// 4 x 5: a see-through row, a row of two colours and an anti-aliased rim,
// a row whose means round half up, another see-through row, and a row of one
// colour.
const std::vector<std::uint32_t> Pixels = {
    Clear,               Clear,               Clear,                    Clear,
    Opaque(10, 20, 30),  Opaque(20, 40, 60),  Argb(0xFE, 255, 255, 255), Argb(0x80, 0, 0, 0),
    Opaque(1, 2, 3),     Opaque(2, 3, 4),     Opaque(1, 2, 3),          Opaque(2, 3, 4),
    Clear,               Clear,               Clear,                    Clear,
    Opaque(200, 100, 0), Opaque(200, 100, 0), Opaque(200, 100, 0),      Opaque(200, 100, 0),
};
const PicturePixels Picture{Pixels.data(), 4, 5};

const std::uint32_t Row1 = Reference(15, 30, 45);
const std::uint32_t Row2 = Reference(2, 3, 4);  // 1.5, 2.5, 3.5 round up
const std::uint32_t Row4 = Reference(200, 100, 0);

struct AreaCase {
    const char* Name;
    PictureArea Area;
    std::vector<std::uint32_t> Rows;
};

void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.Name; }

class SheetRows : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SheetRows, MeanOfEachRowsOpaquePixelsInsideTheArea) {
    EXPECT_EQ(SheetRowColours(Picture, GetParam().Area), GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetRows,
    ::testing::Values(
        AreaCase{"WholePicture", {0, 0, 4, 5}, {Row1, Row1, Row2, Row2, Row4}},
        AreaCase{"OneColumn", {1, 1, 1, 2}, {Reference(20, 40, 60), Reference(2, 3, 4)}},
        AreaCase{"ReachingOutOnBothSides", {-3, 4, 10, 1}, {Row4}},
        // Rows 0 and 3 have no sheet: row 0 takes row 1's, row 3 is as near
        // to row 2 as to row 4 and takes the upper one.
        AreaCase{"AboveAndBelowThePicture", {0, -2, 4, 9}, {Row1, Row1, Row1, Row1, Row2, Row2, Row4, Row4, Row4}},
        AreaCase{"OnlyTheRimIsNoSheet", {2, 1, 2, 1}, {}},
        AreaCase{"BesideThePicture", {4, 0, 3, 5}, {}},
        AreaCase{"AboveThePicture", {0, -10, 4, 10}, {}},
        AreaCase{"NoWidth", {0, 0, 0, 5}, {}},
        AreaCase{"NegativeHeight", {0, 0, 4, -1}, {}},
        AreaCase{"FarOutAtTheEndOfTheRange", {INT_MAX - 1, INT_MAX - 1, INT_MAX, 2}, {}},
        AreaCase{"FromTheStartOfTheRange", {INT_MIN, INT_MIN, INT_MAX, 1}, {}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.Name); });

TEST(SheetRowsOfNoPicture, GiveNothing) {
    EXPECT_TRUE(SheetRowColours(PicturePixels{nullptr, 4, 5}, PictureArea{0, 0, 4, 5}).empty());
    EXPECT_TRUE(SheetRowColours(PicturePixels{Pixels.data(), 0, 5}, PictureArea{0, 0, 4, 5}).empty());
}

}  // namespace
