// The window the engine draws into: a frame size in pixels set by the host, a design resolution
// with a policy that gives the window size in design points, and the mapping of touches from
// pixels (origin top left, as screens report them) to design points (origin bottom left).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <string>

namespace engine {

enum class FitPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth, Unset };

// The drawing-surface attributes the application asks for.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const SurfaceAttributes&) const = default;
};

class View : public RefCounted {
public:
    // A view of the screen's size, which the host sets beforehand (the desktop player's --frame).
    static View* create(const std::string& title);
    static void setDefaultFrameSize(const Size& frameSize);
    static Size getDefaultFrameSize();
    static View* createWithFrameSize(const std::string& title, const Size& frameSize);
    bool init(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return _title; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }

    void setDesignSize(float width, float height, FitPolicy policy);
    Size getDesignSize() const { return _designSize; }
    FitPolicy getFitPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design frame lies in the frame, in pixels from the bottom left.
    Rect getViewPortRect() const { return _viewPort; }
    Size getShownSize() const;
    Vec2 getShownOrigin() const;

    // Pixels from the frame's top-left corner to design points.
    Vec2 pixelToDesign(Vec2 pixel) const;

    // Touches from the host, in pixels; queued for the next frame's input phase.
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    // Keys from the host (the back key is 6); queued likewise.
    void handleKey(int keyCode, bool pressed);

    static void setSurfaceAttributes(const SurfaceAttributes& attrs);
    static SurfaceAttributes getSurfaceAttributes();
    // Whether an application has set the attributes (tests read what was asked for).
    static bool hasSurfaceAttributes();

private:
    void updateDesignResolution();

    std::string _title;
    Size _frameSize{1920, 1080};
    Size _designSize;
    FitPolicy _policy = FitPolicy::Unset;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewPort;
};

}  // namespace engine
