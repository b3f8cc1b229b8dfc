// The demo manifest: one picture, sound or font a line, read and checked as a whole before anything
// is written, so a bad line stops the generator with the line named and no file half made.
#pragma once

#include <string>
#include <vector>

struct ManifestEntry {
    enum class Kind { Picture, Sound, Font } kind = Kind::Picture;
    std::string path;  // relative to the output folder, '/' separated
    int line = 0;
    int width = 0, height = 0, frames = 1;  // pictures
    double seconds = 0;                     // sounds
    std::string source;                     // fonts: the machine's font file to copy
};

// Reads the manifest; false with "FILE:LINE: what is wrong" lines in errors.
bool readManifest(const std::string& file, std::vector<ManifestEntry>& entries, std::vector<std::string>& errors);
// The same for manifest text given in memory (file names the text in messages).
bool parseManifest(const std::string& text, const std::string& file, std::vector<ManifestEntry>& entries,
                   std::vector<std::string>& errors);
