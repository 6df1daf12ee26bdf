#include "backdrop/sheet_rows.h"

#include <algorithm>
#include <cstddef>

namespace backdrop {
namespace {

constexpr std::uint32_t Opaque = 0xFF;

struct RowSum {
    std::uint64_t Red = 0;
    std::uint64_t Green = 0;
    std::uint64_t Blue = 0;
    std::uint64_t Count = 0;
};

std::uint32_t RoundedMean(std::uint64_t sum, std::uint64_t count) {
    return static_cast<std::uint32_t>((sum + count / 2) / count);
}

std::uint32_t ColourReference(const RowSum& sum) {
    return RoundedMean(sum.Red, sum.Count) | RoundedMean(sum.Green, sum.Count) << 8 |
           RoundedMean(sum.Blue, sum.Count) << 16;
}

// The opaque pixels of picture row `y` between columns `from` and `to`
// (both inside the picture, `to` excluded).
RowSum SumOfOpaque(const PicturePixels& picture, int y, int from, int to) {
    RowSum sum;
    const std::uint32_t* row = picture.Pixels + static_cast<std::size_t>(y) * picture.Width;
    for (int x = from; x < to; ++x) {
        const std::uint32_t pixel = row[x];
        if (pixel >> 24 != Opaque) continue;
        sum.Red += pixel >> 16 & 0xFF;
        sum.Green += pixel >> 8 & 0xFF;
        sum.Blue += pixel & 0xFF;
        ++sum.Count;
    }
    return sum;
}

}  // namespace

std::vector<std::uint32_t> SheetRowColours(const PicturePixels& picture, const PictureArea& area) {
    if (!picture.Pixels || picture.Width <= 0 || picture.Height <= 0 || area.Width <= 0 || area.Height <= 0) {
        return {};
    }
    // In 64 bits: an area may reach past the range of int at either end.
    const long long from = std::max<long long>(area.Left, 0);
    const long long to = std::min<long long>(static_cast<long long>(area.Left) + area.Width, picture.Width);
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(area.Height));
    std::vector<bool> known(colours.size(), false);
    bool anyKnown = false;
    for (int row = 0; row < area.Height; ++row) {
        const long long y = static_cast<long long>(area.Top) + row;
        if (y < 0 || y >= picture.Height || from >= to) continue;
        const RowSum sum = SumOfOpaque(picture, static_cast<int>(y), static_cast<int>(from), static_cast<int>(to));
        if (sum.Count == 0) continue;
        colours[row] = ColourReference(sum);
        known[row] = true;
        anyKnown = true;
    }
    if (!anyKnown) return {};
    // Each unknown row from the nearest known one: the distance to the last
    // known row above, down the rows, then to the next known row below, up.
    const std::size_t none = colours.size() + 1;
    std::vector<std::size_t> fromAbove(colours.size(), none);
    for (std::size_t row = 0, last = none; row < colours.size(); ++row) {
        if (known[row]) last = row;
        if (last != none) fromAbove[row] = last;
    }
    std::vector<std::uint32_t> filled(colours.size());
    for (std::size_t row = colours.size(), next = none; row-- > 0;) {
        if (known[row]) next = row;
        const std::size_t above = fromAbove[row];
        const bool takeAbove = above != none && (next == none || row - above <= next - row);
        filled[row] = colours[takeAbove ? above : next];
    }
    return filled;
}

}  // namespace backdrop
