// The scroll picture read back for the colours of its sheet: decoded with
// GDI+ in its own channel order and row layout, only the opaque pixels of
// each row counted, and nothing known of a picture that does not decode.
#include "backdrop/backdrop_sheet.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "backdrop/layered_image_painter.h"
#include "png_maker.h"

namespace {

using backdrop::BackdropSheet;
using testsupport::MakePng;
using testsupport::Rgba;

class SheetOfPicture : public ::testing::Test {
protected:
    // The painter starts GDI+, as in the program.
    static void SetUpTestSuite() { painter_ = new LayeredImagePainter(); }
    static void TearDownTestSuite() {
        delete painter_;
        painter_ = nullptr;
    }

    static BackdropSheet Decode(const std::string& png) {
        return BackdropSheet(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    }

private:
    static LayeredImagePainter* painter_;
};

LayeredImagePainter* SheetOfPicture::painter_ = nullptr;

// 7 columns by 4 rows. Row 0 is see-through. In row 1 the
// opaque pixels alternate between two colours, with a half see-through
// white pixel between them that must not count. Rows 2 and 3 are one
// colour each, with red, green and blue all different.
Rgba Pixel(int x, int y) {
    switch (y) {
    case 0: return Rgba{255, 255, 255, 0};
    case 1: return x == 3 ? Rgba{255, 255, 255, 128} : (x % 2 ? Rgba{10, 20, 31, 255} : Rgba{30, 60, 90, 255});
    case 2: return Rgba{200, 100, 1, 255};
    default: return Rgba{3, 150, 240, 255};
    }
}

TEST_F(SheetOfPicture, RowsAreTheMeansOfTheirOpaquePixels) {
    const BackdropSheet sheet = Decode(MakePng(7, 4, Pixel));
    ASSERT_TRUE(sheet.Decoded());
    const std::vector<COLORREF> rows = sheet.RowsUnder(RECT{0, 1, 7, 4});
    ASSERT_EQ(rows.size(), 3u);
    // Opaque pixels of row 1: x = 0, 2, 4, 6 in (30, 60, 90), x = 1, 5 in
    // (10, 20, 31): means 23.3, 46.7, 70.3.
    EXPECT_EQ(rows[0], RGB(23, 47, 70));
    EXPECT_EQ(rows[1], RGB(200, 100, 1));
    EXPECT_EQ(rows[2], RGB(3, 150, 240));
}

TEST_F(SheetOfPicture, RowsWithNoSheetTakeTheNearestRowThatHasSome) {
    const BackdropSheet sheet = Decode(MakePng(7, 4, Pixel));
    // From two rows above the picture to two below it, columns 4-5 only.
    const std::vector<COLORREF> rows = sheet.RowsUnder(RECT{4, -2, 6, 6});
    const COLORREF row1 = RGB(20, 40, 61);  // x = 4 (30, 60, 90) and x = 5 (10, 20, 31)
    const std::vector<COLORREF> expected = {row1, row1, row1, row1, RGB(200, 100, 1), RGB(3, 150, 240),
                                            RGB(3, 150, 240), RGB(3, 150, 240)};
    EXPECT_EQ(rows, expected);
}

TEST_F(SheetOfPicture, NothingIsKnownOffTheSheetOrOfAPictureThatDoesNotDecode) {
    const BackdropSheet sheet = Decode(MakePng(7, 4, Pixel));
    EXPECT_TRUE(sheet.RowsUnder(RECT{0, 0, 7, 1}).empty());    // the see-through row
    EXPECT_TRUE(sheet.RowsUnder(RECT{7, 0, 20, 4}).empty());   // beside the picture
    EXPECT_TRUE(sheet.RowsUnder(RECT{3, 1, 4, 2}).empty());    // the half see-through pixel alone
    const BackdropSheet broken = Decode("\x89PNG\r\n\x1a\n not a picture");
    EXPECT_FALSE(broken.Decoded());
    EXPECT_TRUE(broken.RowsUnder(RECT{0, 0, 7, 4}).empty());
}

}  // namespace
