/*
 * Holds the shared state's starting values and the helpers that scenes call without an object. The
 * node helpers change the nodes they are given in place, mostly by converting a position into a
 * parent's coordinates, so applying one twice to the same node shifts it twice. The host functions
 * pass through HostBridge where it has a matching function and otherwise call Jni directly; web
 * pages come from HostLinks and open through the application. Most helpers that take a node return
 * quietly when it is null.
 */
#include "core/GlobalVar.h"

#include "bridge/HostBridge.h"
#include "core/HostLinks.h"
#include "library/ZelvoAudio.h"

#include "engine/base/Random.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/jni/Jni.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/services/Files.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

using engine::Vec2;

engine::Vec2 GlobalVar::winSize;
engine::Vec2 GlobalVar::relativeSize;
int GlobalVar::defaultLang = LANG_IN;
// Copies the default once at startup; a later change of defaultLang does not carry over, which is
// why initLanguage sets both.
int GlobalVar::language = GlobalVar::defaultLang;
int GlobalVar::resultsGame = 0;
int GlobalVar::resultsType = 0;
int GlobalVar::resultsScore = 0;
int GlobalVar::resultsStar = 0;

namespace {
// Two Java classes share a simple name in different packages. Only jniShareUrl uses the library
// one.
constexpr const char* kWrapper = "com/zelvoworks/wrapper/RozediviWrapper";
constexpr const char* kLibraryWrapper = "com/zelvoworks/library/RozediviWrapper";

// The centre in the node's own coordinates, where its children are placed. The content size
// ignores the node's scale, which is right here because the scale applies to the children as well.
Vec2 halfSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// Digits that the thresholds give a value: 1 up to 9 (negative values too), ... 6 above 99999.
int widthOf(int value) {
    int width = 1;
    for (int bound : {9, 99, 999, 9999, 99999}) {
        if (value <= bound) return width;
        ++width;
    }
    return width;
}

std::string twoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }
}  // namespace

// --- labels ------------------------------------------------------------------------------------

void GlobalVar::setLabelWithValue(engine::LabelTTF* label, int value, int digits) {
    // A digit count outside 1 to 6 leaves the label's text as it was; 6 is the largest width
    // widthOf can report.
    if (!label || digits < 1 || digits > 6) return;
    // Value 42 with 5 digits has width 2, so three zeros give "00042". Value 1234 with 3 digits is
    // not cut: the difference of -1 is raised to 0, which also keeps a negative number from
    // becoming a huge unsigned length.
    label->setString(std::string(std::size_t(std::max(0, digits - widthOf(value))), '0') + std::to_string(value));
}

void GlobalVar::setLabelTimer(engine::LabelTTF* label, int seconds) {
    if (!label) return;
    // 125 seconds give 2 and 5, shown as "02:05". There is no hour field, so 6000 seconds read
    // "100:00".
    label->setString(twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60));
}

// --- nodes -------------------------------------------------------------------------------------

void GlobalVar::setAnchor(engine::Node* node, const Vec2& anchor) {
    if (!node) return;
    // The old anchor has to be read before the new one is set, because the shift is the difference
    // between them.
    const Vec2 old = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    node->setAnchorPoint(anchor);
    // A node's position is where its anchor sits, so a new anchor alone would make the picture
    // jump. Width 200 at scale 0.5 with the anchor going from 0 to 0.5 moves x by 0.5 * 200 * 0.5
    // = 50, and the picture stays put. Rotation is not part of the sum.
    node->setPosition(node->getPosition() +
                      Vec2((anchor.x - old.x) * size.width * scaleX, (anchor.y - old.y) * size.height * scaleY));
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent, bool fromCentre) {
    if (!child || !parent) return;
    parent->addChild(child, 0);
    // With fromCentre the child's position is an offset from the parent's centre: (10, -20) in a
    // 400 x 300 parent becomes (210, 130). Otherwise it is a place in the parent's own
    // surroundings: a child at (520, 310) under a 200 x 100 parent at (500, 300) becomes (120,
    // 60), which keeps it in place for an unscaled parent anchored at its centre.
    if (fromCentre) child->setPosition(child->getPosition() + halfSize(parent));
    else child->setPosition(child->getPosition() - parent->getPosition() + halfSize(parent));
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent, int zOrder) {
    if (!child || !parent) return;
    // The literal true selects the bool overload; an int here would call this same function again
    // without end. Callers face the same choice: 1 is a z order, true is a placement.
    addChildFromParent(child, parent, true);
    child->setLocalZOrder(zOrder);
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent, float x, float y) {
    if (!child || !parent) return;
    parent->addChild(child);
    // The offset is added to the position the child already has, so both count from the parent's
    // centre.
    child->setPosition(child->getPosition() + halfSize(parent) + Vec2(x, y));
}

void GlobalVar::addChildNodeToButton(engine::Node* normalNode, engine::Node* selectedNode, engine::Node* disabledNode,
                                     engine::ButtonItem* button, bool keepPlace, float x, float y) {
    if (!button) return;
    engine::Node* images[] = {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()};
    // Cascading hands an image's colour and opacity down to its children, so the decorations tint
    // and fade with the button.
    for (engine::Node* image : images)
        if (image) image->setColorCascades(true);
    for (engine::Node* image : images)
        if (image) image->setOpacityCascades(true);
    engine::Node* nodes[] = {normalNode, selectedNode, disabledNode};
    for (int i = 0; i < 3; ++i) {
        // A state without an image or without a node is skipped by itself; the other states are
        // still decorated.
        if (!images[i] || !nodes[i]) continue;
        images[i]->addChild(nodes[i]);
        // keepPlace reads the node's position as given beside the button, in the button's parent:
        // (310, 200) on an 80 x 40 button at (300, 200) becomes (50, 20), and x and y are ignored.
        // Without it the node's own position is discarded and x and y count from the centre.
        if (keepPlace) nodes[i]->setPosition(nodes[i]->getPosition() + halfSize(button) - button->getPosition());
        else nodes[i]->setPosition(halfSize(button) + Vec2(x, y));
    }
}

void GlobalVar::addChildNodeToButton(engine::LabelTTF* label, engine::ButtonItem* button, bool keepPlace, float x,
                                     float y) {
    if (!label || !button) return;
    // A node can have one parent, so the selected and disabled images need labels of their own.
    // The copies are snapshots: a later setString on the original changes the normal state only.
    auto copyOf = [label] {
        engine::LabelTTF* copy =
            label->isSystemFont()
                ? engine::LabelTTF::createWithSystemFont(label->getString(), label->getFontName(), label->getFontSize())
                : engine::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize());
        copy->setDimensions(label->getDimensions());
        copy->setMaxLineWidth(label->getMaxLineWidth());
        copy->setHorizontalAlignment(label->getHorizontalAlignment());
        copy->setVerticalAlignment(label->getVerticalAlignment());
        copy->setColor(label->getColor());
        copy->setTextColor(label->getTextColor());
        copy->setPosition(label->getPosition());
        copy->setTag(label->getTag());
        copy->setVisible(label->isVisible());
        copy->setScaleX(label->getScaleX());
        copy->setScaleY(label->getScaleY());
        copy->setAnchorPoint(label->getAnchorPoint());
        return copy;
    };
    // Both copies are made before the call starts moving the label, so all three enter with the
    // same position and are converted alike.
    addChildNodeToButton(label, copyOf(), copyOf(), button, keepPlace, x, y);
}

void GlobalVar::addChildNodeToButton(engine::Sprite* sprite, engine::ButtonItem* button, bool keepPlace, float x,
                                     float y) {
    if (!sprite || !button) return;
    auto copyOf = [sprite] {
        engine::SpriteFrame* frame = sprite->getSpriteFrame();
        // A sprite without a frame still gets a copy, an empty one, so the steps below have an
        // object to work on.
        engine::Sprite* copy = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
        if (!copy) copy = engine::Sprite::create();
        copy->setScaleX(sprite->getScaleX());
        copy->setScaleY(sprite->getScaleY());
        copy->setPosition(sprite->getPosition());
        copy->setColor(sprite->getColor());
        copy->setRotation(sprite->getRotation());
        copy->setLocalZOrder(sprite->getLocalZOrder());
        copy->setName(sprite->getName());
        copy->setOpacity(sprite->getOpacity());
        copy->setVisible(sprite->isVisible());
        return copy;
    };
    // As with labels, the original goes to the normal image and the copies to the other two, taken
    // before any position is converted.
    addChildNodeToButton(sprite, copyOf(), copyOf(), button, keepPlace, x, y);
}

engine::Rect GlobalVar::cloneBoundingBoxWithScale(engine::Node* node, float scale) {
    return cloneBoundingBoxWithScale(node, scale, scale, 0, 0);
}

engine::Rect GlobalVar::cloneBoundingBoxWithScale(engine::Node* node, float scaleX, float scaleY, float offsetX,
                                                  float offsetY) {
    if (!node) return {};
    const engine::Rect box = node->getBoundingBox();
    // The size scales from the lower left corner, not the centre: (100, 50, 200, 80) at 0.5 gives
    // (100, 50, 100, 40), and offsets of 50 and 20 would centre it again. The result is a copy and
    // does not follow the node.
    return {box.origin.x + offsetX, box.origin.y + offsetY, box.size.width * scaleX, box.size.height * scaleY};
}

// Stops scheduled callbacks and actions on the layer and its direct children; it does not walk
// down to grandchildren itself.
void GlobalVar::layerCleanup(engine::Layer* layer) {
    if (!layer) return;
    layer->unscheduleAllCallbacks();
    layer->stopAllActions();
    // Over a held copy: stopping an action may remove a child from the layer.
    std::vector<engine::RefPtr<engine::Node>> children(layer->getChildren().begin(), layer->getChildren().end());
    for (auto& child : children) {
        child->stopAllActions();
        child->unscheduleAllCallbacks();
    }
}

float GlobalVar::getRelativeScale(engine::Node* node, const engine::Size& size) {
    if (!node) return 0;
    const engine::Rect box = node->getBoundingBox();
    // The box already includes the node's present scale, so the factor multiplies that scale and
    // does not replace it. A box 400 wide against a width of 200 gives 0.5; a narrower one is
    // measured by height, so 50 against 150 gives 3.
    return box.size.width >= size.width ? size.width / box.size.width : size.height / box.size.height;
}

// --- random ------------------------------------------------------------------------------------

void GlobalVar::shuffle(int* values, unsigned count) {
    if (!values || count < 2) return;
    // Each place in turn swaps with itself or a later place, so the values are rearranged without
    // loss or duplication. The last place has no partner left and is not visited.
    for (unsigned i = 0; i + 1 < count; ++i) {
        const unsigned r = unsigned(std::rand());
        // Maps r to an index from i to count - 1. With 4 places left the divisor is 536870911 + 1,
        // and the largest r, 2147483647, gives 3; without the added 1 it would give 4, one past
        // the end.
        const unsigned j = i + r / (2147483647u / (count - i) + 1);
        std::swap(values[i], values[j]);
    }
}

int GlobalVar::getRandom(int low, int high) {
    // Bounds given the wrong way round still name a range.
    if (low > high) std::swap(low, high);
    return engine::Random::nextInt(low, high);
}

std::string GlobalVar::getRandomHuruf(int low, int high) {
    if (low > high) std::swap(low, high);
    // The bounds are ordered first and clamping keeps that order: -3 and 2 choose from "A" to "C",
    // while 30 and 40 both become 25 and give "Z".
    low = std::clamp(low, 0, 25);
    high = std::clamp(high, 0, 25);
    return std::string(1, char('A' + getRandom(low, high)));
}

// --- host --------------------------------------------------------------------------------------

void GlobalVar::jniShowMail() { showMail(); }
void GlobalVar::jniShowRate() { showRate(); }
void GlobalVar::jniShowMore() { showMore(); }

// Ends the audio and then the director on the native side; the bridge's exitApp is not involved.
void GlobalVar::jniExitApp() {
    ZelvoAudio::end();
    engine::Director::getInstance()->end();
}

void GlobalVar::jniShowUrl(const std::string& url) {
    // Without an application object the engine's free function opens the address. The caller is
    // not told whether opening succeeded.
    if (engine::Application* application = engine::Application::getInstance()) application->openURL(url);
    else engine::openURL(url);
}

// The page addresses are read from HostLinks at each call, so a changed setting counts from the
// next call on.
void GlobalVar::jniShowFB() { jniShowUrl(HostLinks::facebookPage()); }
void GlobalVar::jniShowInstagram() { jniShowUrl(HostLinks::instagramPage()); }
void GlobalVar::jniShowTwitter() { jniShowUrl(HostLinks::twitterPage()); }
void GlobalVar::jniShowGooglePlus() { jniShowUrl(HostLinks::googlePlusPage()); }

std::string GlobalVar::jniGetPackageName() { return getPackageName(); }
bool GlobalVar::jniIsTablet() { return isTablet(); }
int GlobalVar::jniGetDeviceCapabilityCode() { return getDeviceCapabilityCode(); }

std::string GlobalVar::screenshotName(int year, int month, int day, int hour, int minute, int second) {
    // Six ints of up to 11 characters, the 14 fixed characters and the end mark come to 81 bytes,
    // so 96 hold any input.
    char name[96];
    // The fields are not padded: 2024, 3, 7 and 9, 5, 2 give "Porvadin-202437-952.png".
    std::snprintf(name, sizeof name, "Porvadin-%d%d%d-%d%d%d.png", year, month, day, hour, minute, second);
    return name;
}

void GlobalVar::jniCopyScreenshot(const std::string& name) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 2 stand for 2024 and 3.
    const std::string fileName = screenshotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                                local.tm_min, local.tm_sec);
    // The name is relative to the writable folder and joined without a separator, so the folder's
    // text has to end in one. The temporary path lives until the call returns, which keeps its
    // c_str() valid.
    copyScreenshot((engine::Files::getWritableFolder() + name).c_str(), fileName.c_str());
}

void GlobalVar::jniShareImage(const std::string& path) { engine::Jni::callVoid(kWrapper, "shareImage", path); }

// Goes to the library class, while jniShareApp sends the same method name to the wrapper class.
void GlobalVar::jniShareUrl(const std::string& text) { engine::Jni::callVoid(kLibraryWrapper, "shareText", text); }

void GlobalVar::jniShareApp() {
    // The package name is appended directly, so the configured store address has to end where the
    // name belongs.
    engine::Jni::callVoid(kWrapper, "shareText", HostLinks::storeDetails() + jniGetPackageName());
}

void GlobalVar::jniOpenOtherApps(const std::string& packageName) { openOtherApps(packageName.c_str()); }
void GlobalVar::jniDisplayToast(const std::string& text, int duration) { displayToast(text.c_str(), duration); }
void GlobalVar::jniShowLoadingDialog(const std::string& title, const std::string& message) {
    showLoadingDialog(title.c_str(), message.c_str());
}
void GlobalVar::jniHideLoadingDialog() { hideLoadingDialog(); }
void GlobalVar::jniShowRequestPermission() { engine::Jni::callVoid(kWrapper, "showRequestPermission"); }
int GlobalVar::jniGetSDKVersionInt() { return getVersionSDK(); }
// The same query as jniGetSDKVersionInt under a second name.
int GlobalVar::jniGetAndroidSDKVersion() { return getVersionSDK(); }
bool GlobalVar::jniHasInternet() { return isInternetAvailable(); }
std::string GlobalVar::jniGetUUID() { return getUUID(); }
std::string GlobalVar::jniGetCountry() { return getCountry(); }
std::string GlobalVar::jniGetStringFromURL(const std::string& url) { return getStringFromURL(url.c_str()); }
// Gives the empty text without asking the host.
std::string GlobalVar::jniGetName() { return ""; }

std::string GlobalVar::jniGetVersion() {
    engine::Application* application = engine::Application::getInstance();
    // The version comes from the application object, not from Java, and is empty while there is
    // none.
    return application ? application->getVersion() : "";
}

void GlobalVar::jniAddNotificationExtra(const std::string& key, const std::string& value) {
    engine::Jni::callVoid(kWrapper, "addNotificationExtra", key, value);
}

int GlobalVar::jniCreateNotification(const std::string& title, const std::string& message) {
    return engine::Jni::callInt(kWrapper, "createNotification", title, message);
}

// Reaches the wrapper class, unlike the bridge's updateNotification, which calls an activity.
void GlobalVar::jniUpdateNotification(int id, const std::string& title, const std::string& message) {
    engine::Jni::callVoid(kWrapper, "updateNotification", id, title, message);
}

void GlobalVar::jniClearNotification(int id) { engine::Jni::callVoid(kWrapper, "clearNotification", id); }
void GlobalVar::jniClearAllNotification() { engine::Jni::callVoid(kWrapper, "clearAllNotification"); }

// The delay is passed on unconverted, so its unit is the one the Java method expects.
void GlobalVar::jniScheduleNotification(const std::string& title, const std::string& message, int delay) {
    engine::Jni::callVoid(kWrapper, "scheduleNotification", title, message, delay);
}

void GlobalVar::jniCancelScheduledNotification() { engine::Jni::callVoid(kWrapper, "cancelScheduledNotification"); }

std::string GlobalVar::getAppDirectory() { return engine::Jni::callString(kWrapper, "getAppDirectory"); }
