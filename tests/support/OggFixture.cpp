/*
 * Hands the work to writeSilentOggFile and drops its error text, leaving callers just success or
 * failure.
 */
#include "support/OggFixture.h"

#include "SilentOgg.h"

namespace support {

bool writeSilentOgg(const std::string& path, double seconds, long sampleRate) {
    std::string error;
    return writeSilentOggFile(path, seconds, error, sampleRate);
}

}  // namespace support
