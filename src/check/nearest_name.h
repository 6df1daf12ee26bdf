// The known name a misspelt one was most likely meant to be: 存在时问 is one
// character away from 存在时间. Names are GBK, compared a character (one or
// two bytes) at a time.
#pragma once

#include <string_view>
#include <vector>

namespace check {

// Insertions, deletions and substitutions of whole GBK characters.
std::size_t GbkEditDistance(std::string_view from, std::string_view to);

// The closest of `known`, the first of equals; nullptr when `known` is empty.
const char* NearestName(std::string_view name, const std::vector<const char*>& known);

}  // namespace check
