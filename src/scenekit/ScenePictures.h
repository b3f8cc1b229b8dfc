// Pictures that scenes load by their full path from the resource root, under the rule every picture
// of the book follows: a missing one is logged ("HILANG <path>") and flagged, and its place stays
// empty, so a scene never has to check what it gets. Pictures by name go through ZelvoRes.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

class ScenePictures {
public:
    ScenePictures() = delete;

    // The picture through the texture cache; null when it is missing (flagged) or does not decode
    // (logged by the engine, not flagged).
    static engine::Texture* byPath(const std::string& path);
    // A sprite of the whole picture, or an empty sprite.
    static engine::Sprite* sprite(const std::string& path);
    // A sprite of one frame cut from a sheet, measured from its top-left corner, or an empty sprite.
    static engine::Sprite* frame(const std::string& sheet, const engine::Rect& rect);
    // Another picture in an existing sprite; without it the sprite is left empty rather than
    // showing its last picture. Position, scale and the rest stay.
    static void show(engine::Sprite* sprite, const std::string& path);
};
