// PNG and JPEG pictures as the texture decoder reads them: the kind is told by the first bytes, so
// the seeds of both kinds lead into libpng and libjpeg alike, within the decoder's own size limits.
#include "FuzzKit.h"

#include "engine/scene/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Image image;
    std::string error;
    (void)engine::Texture::decodeData(data, size, image, error);
    return 0;
}
