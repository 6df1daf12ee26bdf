// A picture held in memory as GDI+ reads it: the bytes copied into a global
// memory block, and a COM stream over the block.
#pragma once

#include <cstddef>

#include "backdrop/gdiplus_objects.h"

namespace backdrop {

// The stream does not free the block: an image loaded from the stream may
// read from it until the image is disposed of, so the image goes first,
// then the stream, then the block (the reverse of the members' order).
struct PictureStream {
    toolkit::UniqueGlobal Block;
    UniqueStream Stream;  // empty when the block or the stream could not be had
};

PictureStream OpenPictureStream(const unsigned char* bytes, std::size_t size);

}  // namespace backdrop
