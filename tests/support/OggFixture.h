// Writes small silent Ogg Vorbis files of an exact length, for tests of the sound engine and of
// anything that plays sounds.
#pragma once

#include <string>

namespace support {

// Mono, at the given sample rate; the length is rounded to whole samples. False when the file
// cannot be written.
bool writeSilentOgg(const std::string& path, double seconds, long sampleRate = 22050);

}  // namespace support
