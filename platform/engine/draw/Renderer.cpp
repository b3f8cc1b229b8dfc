/*
 * Draws a scene tree into an RGBA image in memory, rows from the top. drawFrame takes the scene
 * and view from the director; drawScene clears _frame, works out the design-to-pixel transform and
 * the clipping viewport, then walks the tree or passes a transition to drawTransition. Most
 * transitions draw both scenes into buffers of their own and combine them pixel by pixel inside
 * the viewport. The returned reference is to _frame, which the next draw overwrites and writePng
 * saves.
 */
#include "engine/draw/Renderer.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/draw/PngWriter.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

void clearToBlack(Image& image, int width, int height) {
    image.width = width;
    image.height = height;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    image.rgba.resize(pixels * 4);
    const uint8_t black[4] = {0, 0, 0, 255};
    uint8_t* p = image.rgba.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 4) std::memcpy(p, black, 4);
}

int roundToInt(float value, int low, int high) {
    // NaN and infinities have no usable rounding, so they become the low bound before lround sees
    // them.
    if (!std::isfinite(value)) return low;
    return int(std::clamp(std::lround(value), long(low), long(high)));
}

inline uint8_t mix(int from, int to, int k) {
    // from + (to - from) * k / 255, rounded; k is 0..255.
    int x = (to - from) * k + 255 * 255 + 128;
    // The 255 * 255 added to x keeps it positive when to is below from, so the shifts stay a plain
    // division by 255; the 255 taken off here removes it again. From 200 to 100 with k = 51, x is
    // 60053, the shifts give 235, and 200 + 235 - 255 = 180.
    return uint8_t(from + ((x + (x >> 8)) >> 8) - 255);
}

void mixPixel(uint8_t* into, const uint8_t* from, const uint8_t* to, int k) {
    for (int c = 0; c < 4; ++c) into[c] = mix(from[c], to[c], k);
}

// Paints back to front: children with a negative z, the node itself, then the rest. This relies on
// the children being sorted by z, since the first loop stops at the first child that is not
// negative. With z of -2, -1, 0 and 3, the first two go behind the node. A hidden node hides its
// whole subtree.
void visit(Node* node, Canvas& canvas, const AffineTransform& parentToWindow) {
    if (!node->isVisible()) return;
    const AffineTransform toWindow = parentToWindow * node->toParentTransform();
    const auto& children = node->getChildren();
    // Indexes, re-reading the size: a draw must not be able to walk off a changed list.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], canvas, toWindow);
    node->draw(canvas, toWindow);
    for (; i < children.size(); ++i) visit(children[i], canvas, toWindow);
}

}  // namespace

void drawTree(Node* root, Canvas& canvas, const AffineTransform& parentToWindow) {
    if (root) visit(root, canvas, parentToWindow);
}

const Image& Renderer::drawFrame() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        _frame = Image();
        return _frame;
    }
    return drawScene(director->getRunningScene(), *view);
}

const Image& Renderer::drawScene(Node* root, const View& view) {
    const Size frame = view.getFrameSize();
    // Written as a negated test so that a NaN size, which fails every comparison, is refused as
    // well.
    if (!(frame.width >= 1 && frame.height >= 1 && frame.width <= kMaxSide && frame.height <= kMaxSide)) {
        _frame = Image();
        return _frame;
    }
    const int width = int(std::lround(frame.width)), height = int(std::lround(frame.height));
    clearToBlack(_frame, width, height);
    if (!root) return _frame;

    // Design points to pixels: the viewport's origin is its bottom-left corner, rows run down.
    const Rect port = view.getViewPortRect();
    // The negative y scale turns upward points into downward rows. With a height of 1080, a scale
    // of 1.6875 and a viewport at y = 0, design y = 0 lands on row 1080 and y = 640 on row 0.
    const AffineTransform toWindow{
        view.getScaleX(), 0, 0, -view.getScaleY(), port.origin.x, float(height) - port.origin.y};
    // The letterbox stays black: nothing is drawn outside the viewport.
    _viewport.x0 = roundToInt(port.getMinX(), 0, width);
    _viewport.x1 = roundToInt(port.getMaxX(), 0, width);
    // Top and bottom swap in the flip, so the viewport's upper edge gives the first row. x1 and y1
    // are exclusive. A NoBorder viewport from -100 to 1180 in a 1080-pixel frame clamps to rows 0
    // to 1080.
    _viewport.y0 = roundToInt(float(height) - port.getMaxY(), 0, height);
    _viewport.y1 = roundToInt(float(height) - port.getMinY(), 0, height);

    // A transition's own draw paints nothing, so visiting it like a plain scene would not show the
    // two scenes.
    if (auto* transition = dynamic_cast<Transition*>(root)) {
        drawTransition(transition, toWindow, view.getDesignSize().height);
    } else {
        SoftwareCanvas canvas(_frame, _viewport);
        visit(root, canvas, toWindow);
    }
    return _frame;
}

void Renderer::drawTransition(Transition* transition, const AffineTransform& toWindow, float designHeight) {
    Scene* out = transition->getOutScene();
    Scene* in = transition->getInScene();
    const float progress = std::clamp(transition->getProgress(), 0.0f, 1.0f);

    if (transition->getKind() == Transition::Kind::SlideInTop) {
        // The incoming scene comes down from above the window and covers the outgoing one.
        SoftwareCanvas canvas(_frame, _viewport);
        if (out) visit(out, canvas, toWindow);
        // In design points, because the shift is applied before toWindow: at progress 0.25 with a
        // height of 640 the scene sits 480 points up, and at 1 it is in place.
        float rise = (1 - progress) * designHeight;
        if (in) visit(in, canvas, toWindow * AffineTransform::translation(0, rise));
        return;
    }

    // Both buffers must match the frame's size, as the lambda below uses the frame's stride for
    // all three images.
    clearToBlack(_outgoing, _frame.width, _frame.height);
    clearToBlack(_incoming, _frame.width, _frame.height);
    {
        SoftwareCanvas canvas(_outgoing, _viewport);
        if (out) visit(out, canvas, toWindow);
    }
    {
        SoftwareCanvas canvas(_incoming, _viewport);
        if (in) visit(in, canvas, toWindow);
    }

    const PixelRect& port = _viewport;
    const int portWidth = port.x1 - port.x0, portHeight = port.y1 - port.y0;
    // Nothing to show, and the tile arithmetic below divides by both sizes. The frame stays black.
    if (portWidth <= 0 || portHeight <= 0) return;
    const std::size_t stride = std::size_t(_frame.width) * 4;
    auto at = [stride](Image& image, int x, int y) {
        return image.rgba.data() + std::size_t(y) * stride + std::size_t(x) * 4;
    };

    switch (transition->getKind()) {
        case Transition::Kind::Fade: {
            // Out to the colour in the first half, the colour to in the second.
            const Rgb tint = transition->getColor();
            const uint8_t colour[4] = {tint.r, tint.g, tint.b, 255};
            const bool first = progress < 0.5f;
            // Each half is stretched to a full 0 to 255. Progress 0.25 gives k = 128, halfway to
            // the colour; 0.5 starts the second half at k = 0, the pure colour; 0.75 gives 128
            // again, halfway into the incoming scene.
            const int k = int(std::lround((first ? progress * 2 : progress * 2 - 1) * 255));
            for (int y = port.y0; y < port.y1; ++y)
                for (int x = port.x0; x < port.x1; ++x) {
                    uint8_t* p = at(_frame, x, y);
                    if (first) mixPixel(p, at(_outgoing, x, y), colour, k);
                    else mixPixel(p, colour, at(_incoming, x, y), k);
                }
            break;
        }
        case Transition::Kind::PageTurn:
        case Transition::Kind::PageTurnBack: {
            // Forward, the page lifts away from the right edge; back, the page comes over from the left.
            const int edge = int(std::lround(progress * portWidth));
            const bool forward = transition->getKind() == Transition::Kind::PageTurn;
            // The columns that show the incoming scene. In a viewport 1000 wide starting at 0,
            // progress 0.25 gives 750 to 1000 going forward and 0 to 250 going back.
            const int inFrom = forward ? port.x1 - edge : port.x0, inTo = forward ? port.x1 : port.x0 + edge;
            for (int y = port.y0; y < port.y1; ++y) {
                // The whole outgoing row goes down first, then the incoming part is copied over
                // it.
                std::memcpy(at(_frame, port.x0, y), at(_outgoing, port.x0, y), std::size_t(portWidth) * 4);
                if (inTo > inFrom)
                    std::memcpy(at(_frame, inFrom, y), at(_incoming, inFrom, y), std::size_t(inTo - inFrom) * 4);
            }
            break;
        }
        case Transition::Kind::FadeTilesBottomLeft:
        case Transition::Kind::FadeTilesTopRight: {
            // Each tile fades over half the duration, starting later the further it is from the corner.
            const bool fromBottomLeft = transition->getKind() == Transition::Kind::FadeTilesBottomLeft;
            // The number of steps to the opposite corner, so the delay below runs from 0 at the
            // starting tile to exactly 1 at the last.
            const float span = float(kTileColumns + kTileRows - 2);
            for (int y = port.y0; y < port.y1; ++y) {
                // The offset is always less than portHeight, so the integer division stays below
                // kTileRows; the columns work the same way.
                const int rowFromTop = (y - port.y0) * kTileRows / portHeight;
                const int rowFromBottom = kTileRows - 1 - rowFromTop;
                for (int x = port.x0; x < port.x1; ++x) {
                    const int column = (x - port.x0) * kTileColumns / portWidth;
                    const int steps =
                        fromBottomLeft ? column + rowFromBottom : (kTileColumns - 1 - column) + rowFromTop;
                    const float delay = float(steps) / span;
                    // A tile with delay 0 fades from progress 0 to 0.5, one with delay 1 from 0.5
                    // to 1. At progress 0.5 a tile with delay 0.5 is half faded.
                    const float k = std::clamp(2 * progress - delay, 0.0f, 1.0f);
                    mixPixel(at(_frame, x, y), at(_outgoing, x, y), at(_incoming, x, y), int(std::lround(k * 255)));
                }
            }
            break;
        }
        // Already drawn and returned from above; listed so the switch names every kind.
        case Transition::Kind::SlideInTop: break;
    }
}

bool Renderer::writePng(const std::string& path, std::string* error) const {
    // Saves whatever the last draw left in _frame. The engine:: prefix is needed because this
    // method hides the free function of the same name.
    return engine::writePng(path, _frame, error);
}

}  // namespace engine
