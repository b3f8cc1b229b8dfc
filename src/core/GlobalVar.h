// The state that outlives a scene (the window's geometry, the language, a mini-game's result on its
// way to the result scene) and the small functions the scenes share: labels with leading zeros,
// anchors, children placed from a parent's centre, button decorations, random choices, and the
// wrappers around the host's Java side whose names begin with "jni".
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class LabelTTF;
class Layer;
class ButtonItem;
class Node;
class Sprite;
}  // namespace engine

// Language ids, in the order of the language codes.
enum LANG_ID {
    LANG_IN = 0,
    LANG_EN,
    LANG_PT,
    LANG_VI,
    LANG_ES,
    LANG_FR,
    LANG_KO,
    LANG_JA,
    LANG_RU,
    LANG_AR,
    LANG_MS,
    LANG_TH,
    LANG_ZH_rHK,
    LANG_ZH_rTW,
};

class GlobalVar {
public:
    GlobalVar() = delete;

    // Written once at launch: the window in design points, and where the centred 1024 x 768 frame
    // starts in it.
    static engine::Vec2 winSize;
    static engine::Vec2 relativeSize;
    static int defaultLang;
    static int language;
    // A round's result, from the menu and the mini-games to the result scene.
    static int resultsGame;
    static int resultsType;
    static int resultsScore;
    static int resultsStar;

    // Labels.
    static void setLabelWithValue(engine::LabelTTF* label, int value, int digits);
    static void setLabelTimer(engine::LabelTTF* label, int seconds);

    // Nodes.
    static void setAnchor(engine::Node* node, const engine::Vec2& anchor);
    static void addChildFromParent(engine::Node* child, engine::Node* parent, bool fromCentre);
    static void addChildFromParent(engine::Node* child, engine::Node* parent, int zOrder);
    static void addChildFromParent(engine::Node* child, engine::Node* parent, float x, float y);
    static void addChildNodeToButton(engine::Node* normalNode, engine::Node* selectedNode, engine::Node* disabledNode,
                                     engine::ButtonItem* button, bool keepPlace, float x, float y);
    static void addChildNodeToButton(engine::LabelTTF* label, engine::ButtonItem* button, bool keepPlace, float x,
                                     float y);
    static void addChildNodeToButton(engine::Sprite* sprite, engine::ButtonItem* button, bool keepPlace, float x,
                                     float y);
    static engine::Rect cloneBoundingBoxWithScale(engine::Node* node, float scale);
    static engine::Rect cloneBoundingBoxWithScale(engine::Node* node, float scaleX, float scaleY, float offsetX,
                                                  float offsetY);
    static void layerCleanup(engine::Layer* layer);
    static float getRelativeScale(engine::Node* node, const engine::Size& size);

    // Random choices.
    static void shuffle(int* values, unsigned count);
    // Uniform in the closed range between the two bounds, from the engine's shared random engine.
    static int getRandom(int low, int high);
    // One capital letter, "A" for 0 to "Z" for 25, from the range clamped to 0..25.
    static std::string getRandomHuruf(int low, int high);

    // The host's Java side, the browser and the end of the application.
    static void jniShowMail();
    static void jniShowRate();
    static void jniShowMore();
    static void jniExitApp();
    static void jniShowUrl(const std::string& url);
    static void jniShowFB();
    static std::string jniGetPackageName();
    static bool jniIsTablet();
    static int jniGetDeviceCapabilityCode();
    static void jniCopyScreenshot(const std::string& name);
    static void jniShareImage(const std::string& path);
    static void jniShareUrl(const std::string& text);
    static void jniShareApp();
    static void jniShowInstagram();
    static void jniShowTwitter();
    static void jniShowGooglePlus();
    static void jniOpenOtherApps(const std::string& packageName);
    static void jniDisplayToast(const std::string& text, int duration);
    static void jniShowLoadingDialog(const std::string& title, const std::string& message);
    static void jniHideLoadingDialog();
    static void jniShowRequestPermission();
    static int jniGetSDKVersionInt();
    static int jniGetAndroidSDKVersion();
    static bool jniHasInternet();
    static std::string jniGetUUID();
    static std::string jniGetCountry();
    static std::string jniGetStringFromURL(const std::string& url);
    static std::string jniGetName();
    static std::string jniGetVersion();
    static void jniAddNotificationExtra(const std::string& key, const std::string& value);
    static int jniCreateNotification(const std::string& title, const std::string& message);
    static void jniUpdateNotification(int id, const std::string& title, const std::string& message);
    static void jniClearNotification(int id);
    static void jniClearAllNotification();
    static void jniScheduleNotification(const std::string& title, const std::string& message, int delay);
    static void jniCancelScheduledNotification();
    static std::string getAppDirectory();

    // Languages: the code of an id (-1: the stored language; outside the table "EN"), the stored
    // language, the host's answer for a code, the device's language and the user's choice.
    static std::string getLanguageCode(int id);
    static int getLanguage();
    static bool isEqualLanguageCode(const std::string& code);
    static void initLanguage();
    static void setLanguage(LANG_ID id);

    // The screenshot's file name for a moment: "Porvadin-" year month day "-" hour minute second.
    static std::string screenshotName(int year, int month, int day, int hour, int minute, int second);
};
