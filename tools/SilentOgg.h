// Silent Ogg Vorbis files of an exact length, for the demo sounds.
#pragma once

#include <string>

// Mono at 22050 Hz; the length is rounded to whole samples. False with the reason in error.
bool writeSilentOggFile(const std::string& path, double seconds, std::string& error);
