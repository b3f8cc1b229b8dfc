/*
 * Joins a frame in pixels to a design size in points through a scale and a viewport. New sizes
 * from the setters go through updateDesignResolution, and the shown area and the touch mapping
 * read what it leaves. Host input is queued on the Director, not dispatched on the spot. The
 * default frame size and the surface attributes are shared by the whole process.
 */
#include "engine/director/View.h"

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SurfaceAttributes contextAttrs;
// Tells a request that equals the defaults from no request at all.
bool contextAttrsSet = false;
Size defaultFrameSize{1920, 1080};
}  // namespace

View* View::create(const std::string& title) { return createWithFrameSize(title, defaultFrameSize); }
void View::setDefaultFrameSize(const Size& frameSize) { defaultFrameSize = frameSize; }
Size View::getDefaultFrameSize() { return defaultFrameSize; }

View* View::createWithFrameSize(const std::string& title, const Size& frameSize) {
    auto* view = new View();
    if (!view->init(title, frameSize)) {
        delete view;
        return nullptr;
    }
    // The caller must retain the view to keep it beyond the autorelease.
    view->autorelease();
    return view;
}

bool View::init(const std::string& title, const Size& frameSize) {
    _title = title;
    _frameSize = frameSize;
    _designSize = frameSize;
    _viewPort = {0, 0, frameSize.width, frameSize.height};
    return true;
}

void View::setFrameSize(float width, float height) {
    _frameSize = {width, height};
    // Without a policy the design size follows the frame, so one point stays one pixel.
    if (_policy == FitPolicy::Unset) _designSize = _frameSize;
    updateDesignResolution();
}

void View::setDesignSize(float width, float height, FitPolicy policy) {
    // A zero side would become a divisor in updateDesignResolution.
    if (width <= 0 || height <= 0) return;
    _designSize = {width, height};
    _policy = policy;
    updateDesignResolution();
}

void View::updateDesignResolution() {
    // Scales of 1 keep pixelToDesign from dividing by zero while the frame is empty. Design size
    // and policy survive, so the next real frame size restores the mapping.
    if (_frameSize.width <= 0 || _frameSize.height <= 0 || _policy == FitPolicy::Unset) {
        _scaleX = _scaleY = 1;
        _viewPort = {0, 0, _frameSize.width, _frameSize.height};
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
        // A 960x640 design in a 1920x1080 frame has scales 2 and 1.6875. Taking 2 gives a
        // 1920x1280 viewport starting at y = -100, so the top and bottom are cut off.
        case FitPolicy::NoBorder: _scaleX = _scaleY = std::max(_scaleX, _scaleY); break;
        case FitPolicy::ShowAll: _scaleX = _scaleY = std::min(_scaleX, _scaleY); break;
        case FitPolicy::FixedHeight:
            _scaleX = _scaleY;
            // Only the free side is overwritten; the fixed one stays as set, so repeated resizes
            // don't drift. Rounding up can make the viewport slightly wider than the frame.
            _designSize.width = std::ceil(_frameSize.width / _scaleX);
            break;
        case FitPolicy::FixedWidth:
            _scaleY = _scaleX;
            _designSize.height = std::ceil(_frameSize.height / _scaleY);
            break;
        default: break;
    }
    float width = _designSize.width * _scaleX, height = _designSize.height * _scaleY;
    _viewPort = {(_frameSize.width - width) / 2, (_frameSize.height - height) / 2, width, height};
}

Size View::getShownSize() const {
    if (_policy == FitPolicy::NoBorder) return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
    return _designSize;
}

Vec2 View::getShownOrigin() const {
    // In the 960x640 example above, 960x540 points are shown, starting at (0, 50).
    if (_policy == FitPolicy::NoBorder) {
        Size visible = getShownSize();
        return {(_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2};
    }
    return {};
}

// Nothing is clamped: a pixel outside the viewport gives a point outside the design frame.
Vec2 View::pixelToDesign(Vec2 pixel) const {
    float fromBottom = _frameSize.height - pixel.y;
    return {(pixel.x - _viewPort.origin.x) / _scaleX, (fromBottom - _viewPort.origin.y) / _scaleY};
}

void View::handleTouchBegin(int id, float x, float y) {
    // Mapped on arrival, so a resize before the queue is read doesn't move the point.
    Director::getInstance()->queueTouch(TouchPhase::Began, id, pixelToDesign({x, y}));
}

void View::handleTouchMove(int id, float x, float y) {
    Director::getInstance()->queueTouch(TouchPhase::Moved, id, pixelToDesign({x, y}));
}

void View::handleTouchEnd(int id, float x, float y) {
    Director::getInstance()->queueTouch(TouchPhase::Ended, id, pixelToDesign({x, y}));
}

void View::handleTouchCancel(int id, float x, float y) {
    Director::getInstance()->queueTouch(TouchPhase::Cancelled, id, pixelToDesign({x, y}));
}

void View::handleKey(int keyCode, bool pressed) { Director::getInstance()->queueKey(KeyCode(keyCode), pressed); }

void View::setSurfaceAttributes(const SurfaceAttributes& attrs) {
    contextAttrs = attrs;
    contextAttrsSet = true;
}

SurfaceAttributes View::getSurfaceAttributes() { return contextAttrs; }
bool View::hasSurfaceAttributes() { return contextAttrsSet; }

}  // namespace engine
