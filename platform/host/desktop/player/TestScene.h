// The player's own scene, opened with `--scene TestScene` to try the command, the engine and the
// demo assets without the book: a colour layer, two pictures, a label in the demo font (the
// machine's when the assets lack it) and a picture that turns for ever. A tap logs where it landed;
// the back key ends the application.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class TestScene : public engine::ColorLayer {
public:
    static engine::Scene* scene();
    static TestScene* create();
    bool init() override;

    // The demo pictures and font it loads.
    static constexpr const char* kSunPicture = "TestScene/Sun.png";
    static constexpr const char* kCloudPicture = "TestScene/Cloud.png";
    static constexpr const char* kFont = "fonts/Arial.ttf";
    // The layer's colour.
    static constexpr engine::Rgba kSky{96, 160, 220, 255};
};
