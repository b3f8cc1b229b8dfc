// The demo pictures: a coloured panel with a border and the picture's name, or a row of such panels
// for a sheet of frames, written as PNG or JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Panel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows from the top
};

// Draws the panel for the picture at path (the colour comes from the path, so it stays the same from
// build to build). With frames above 1 the width holds that many panels, each named with its number.
// The name is left out when fontPath is empty or the panel is too small for it.
Panel drawPanel(const std::string& path, int width, int height, int frames, const std::string& fontPath);

// By the path's extension: .png, else JPEG. False with the reason in error.
bool writePanel(const std::string& file, const std::string& path, const Panel& panel, std::string& error);
