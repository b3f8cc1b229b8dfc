// The software renderer: draws the running scene, as the window shows it, into an RGBA image of the
// view's frame in pixels (rows from the top). Design points are mapped by the view's scale and
// viewport, and outside the viewport the window is black. A running transition is drawn from its
// two scenes: a fade through its colour, a wipe for the page turns, fading tiles from a corner,
// and the incoming scene sliding down from the top. The desktop player's snapshots and the tests
// use it.
#pragma once

#include "engine/draw/SoftwareCanvas.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

class Node;
class Transition;
class View;

class Renderer {
public:
    // Frames larger than this on a side are not drawn (the image stays empty).
    static constexpr int kMaxSide = 8192;
    // The grid of the tiled fades: columns and rows of the window.
    static constexpr int kTileColumns = 16, kTileRows = 12;

    // The director's running scene in its view; an empty image when there is no view.
    const Image& drawFrame();
    // A tree drawn in the given view: its frame size, scale and viewport. Null draws black only.
    const Image& drawScene(Node* root, const View& view);

    const Image& image() const { return _frame; }
    // The last frame drawn, as PNG; false with the reason when nothing was drawn or writing failed.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

private:
    void drawTransition(Transition* transition, const AffineTransform& toWindow, float designHeight);

    Image _frame, _outgoing, _incoming;
    PixelRect _viewport;
};

// Visits a tree in drawing order (children below zero, the node, the others), skipping invisible
// subtrees; parentToWindow maps the root's parent space to the image.
void drawTree(Node* root, Canvas& canvas, const AffineTransform& parentToWindow);

}  // namespace engine
