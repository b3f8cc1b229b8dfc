// Silent Ogg Vorbis files of an exact length, for the demo sounds.
#pragma once

#include <string>

// Mono at the sample rate (22050 Hz for the demo sounds); the length is rounded to whole samples.
// False with the reason in error. The tests' sound fixtures use it too.
bool writeSilentOggFile(const std::string& path, double seconds, std::string& error, long sampleRate = 22050);
