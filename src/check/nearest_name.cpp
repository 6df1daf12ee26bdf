#include "check/nearest_name.h"

#include <algorithm>
#include <string>

namespace check {
namespace {

std::vector<std::string_view> GbkCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

}  // namespace

std::size_t GbkEditDistance(std::string_view from, std::string_view to) {
    const auto a = GbkCharacters(from);
    const auto b = GbkCharacters(to);
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

const char* NearestName(std::string_view name, const std::vector<const char*>& known) {
    const char* nearest = nullptr;
    std::size_t best = 0;
    for (const char* candidate : known) {
        const std::size_t distance = GbkEditDistance(name, candidate);
        if (!nearest || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace check
