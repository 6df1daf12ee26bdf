#include "backdrop/picture_stream.h"

#include <cstring>

namespace backdrop {

PictureStream OpenPictureStream(const unsigned char* bytes, std::size_t size) {
    PictureStream picture;
    picture.Block.reset(GlobalAlloc(0, size));
    void* copy = picture.Block ? GlobalLock(picture.Block.get()) : nullptr;
    if (!copy) return picture;
    std::memcpy(copy, bytes, size);
    GlobalUnlock(picture.Block.get());
    IStream* created = nullptr;
    if (SUCCEEDED(CreateStreamOnHGlobal(picture.Block.get(), FALSE, &created))) picture.Stream.reset(created);
    return picture;
}

}  // namespace backdrop
