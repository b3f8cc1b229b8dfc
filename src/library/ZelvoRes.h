// The maker's resource factories that every scene builds with: sprites by picture name (relative to
// "gfx/"), three-state buttons whose pressed image is grey and scaled to 0.9, TrueType labels, and
// the resource root that sound paths start from. A missing picture is logged and flagged, and its
// place is taken by an empty sprite, so no scene has to check what it gets.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/FontFace.h"
#include "engine/skeleton/SkeletonData.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class ButtonItem;
class RefCounted;
class Sprite;
struct FontSpec;
// The library functions without a caller in the book.
class Mesh;
class ParticleSystem;
class SkeletonAnimation;
class Sprite3D;
class SpriteFrame;
}  // namespace engine

// What a button runs when it is selected: a function of the sender.
using ButtonCallback = std::function<void(engine::RefCounted* sender)>;

class ZelvoRes {
public:
    // 0: picture files; 1: frames of loaded texture packs; anything else: raw names only.
    static int mode;
    // Puts "sd_res/" or "hd_res/" in front of every picture path.
    static bool USING_DOUBLE_RESOURCES;
    // The cached resource root.
    static std::string respath;
    static std::string prefixLang;

    static engine::Sprite* createSprite(const std::string& name, bool raw);

    static engine::ButtonItem* createButton(const std::string& name, const std::string& disabledName,
                                            const ButtonCallback& callback, int pressAnchor, int raw,
                                            bool pressOnNormal);
    static engine::ButtonItem* createButton(const std::string& name, const ButtonCallback& callback, int pressAnchor,
                                            int raw);
    static engine::ButtonItem* createButton(const std::string& name, int pressAnchor, int raw);
    static engine::ButtonItem* createButton(const std::string& normalName, const std::string& selectedName,
                                            const std::string& disabledName, const ButtonCallback& callback,
                                            int pressAnchor, int raw);
    static void initButton(engine::ButtonItem* item, const std::string& name, const ButtonCallback& callback,
                           int pressAnchor, int raw);
    static void initButton(engine::ButtonItem* item, const std::string& name, const std::string& disabledName,
                           const ButtonCallback& callback, int pressAnchor, int raw, bool pressOnNormal);
    static void initSprite(engine::Sprite* sprite, const std::string& name, bool raw);
    // Where the pressed image sits so that the anchor's point stays in place.
    static engine::Vec2 getButtonPosition(engine::Sprite* sprite, int pressAnchor);

    static engine::LabelTTF* createLabelTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                            engine::TextVAlignment vAlignment);
    static engine::LabelTTF* createLabelTTF(const engine::FontSpec& config, const std::string& text,
                                            engine::TextHAlignment hAlignment, int maxLineWidth);
    static engine::LabelTTF* createLabelSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                                   const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                                   engine::TextVAlignment vAlignment);

    static std::string getResourcesPath();

    // "HILANG <path>" in the log and "assetLoaded" = false in the store: what a missing picture
    // leaves behind, also for pictures that scenes load by full path.
    static void flagMissingPicture(const std::string& path);

    // --- packed resources ---------------------------------------------------------------------
    // A password-protected archive in the package, restored into "dat.zip" and unpacked into the
    // writable folder on a thread of its own; the resource root moves to its "Resources/" only once
    // every entry is written. The counters and flags are read from any thread.
    static std::atomic<int> unzTotal;
    static std::atomic<int> unzProcessed;
    // The last unpacking ended with every entry written (and, for unzipResources, the root moved).
    static std::atomic<bool> unzDone;
    // The last unpacking failed; what it wrote is left, the archive and the resource root stay.
    static std::atomic<bool> unzFailed;

    // Returns at once; refused with a log line while an unpacking runs.
    static void unzipResources();
    // Unpacks the archive into its own folder; false, with a log line, on any fault. No entry is
    // written outside that folder, and every entry's bytes and check value are verified.
    static bool unzipFile(const std::string& archivePath, bool deleteAfterwards, const std::string& password);
    // "(done)" once everything is written, otherwise "(entry/total)".
    static std::string getUnzipProgress();
    static bool getUnzIsDone();
    static bool getUnzIsFailed();
    // The part of a path before its last slash or backslash; the whole path without either.
    static std::string basename(const std::string& path);

    // --- texture packs, 3D sprites, particle textures, multilingual pictures --------------------
    static void loadTexturePack(const std::string& name);
    static void unloadTexturePack(const std::string& name);
    static engine::SpriteFrame* getSpriteFrameWithAdditionalRect(const std::string& name, const engine::Rect& rect);
    // A model that cannot be read gives a 3D sprite without meshes.
    static engine::Sprite3D* createSprite3D(const std::string& path, bool raw);
    static void initSprite3D(engine::Sprite3D* sprite, const std::string& path, bool flag);
    static void setSprite3DTexture(engine::Sprite3D* sprite, const std::string& path);
    static void setMeshTexture(engine::Mesh* mesh, const std::string& path);
    static void setParticleTexture(engine::ParticleSystem* particles, const std::string& name, bool raw);
    // Pictures of the language folder "assets_" + prefixLang; a missing one gives an empty sprite.
    static engine::Sprite* createSpriteMultilingual(const std::string& name, bool raw);
    static engine::ButtonItem* createButtonMultilingual(const std::string& name, const std::string& disabledName,
                                                        const ButtonCallback& callback, int pressAnchor, int raw,
                                                        bool pressOnNormal);
    static engine::ButtonItem* createButtonMultilingual(const std::string& name, const ButtonCallback& callback,
                                                        int pressAnchor, int raw);
    static engine::ButtonItem* createButtonMultilingual(const std::string& name, int pressAnchor, int raw);
    static engine::ButtonItem* createButtonMultilingual(const std::string& normalName, const std::string& selectedName,
                                                        const std::string& disabledName, const ButtonCallback& callback,
                                                        int pressAnchor, int raw);

    // --- skeleton pool ---------------------------------------------------------------------------
    // Skeletal animations read ahead of time, kept by name (the path under "spine/" without an
    // extension); the record owns its three runtime objects.
    struct preloadedSkeletonData {
        std::string name;
        engine::RefPtr<engine::SkeletonData> skeletonData;
        engine::RefPtr<engine::SkeletonAttachmentLoader> attachmentLoader;
        engine::RefPtr<engine::SkeletonAtlas> atlas;
    };
    static std::vector<preloadedSkeletonData> preloadPool;

    // Null, with a log line and nothing kept, when the atlas or the skeleton cannot be read.
    static engine::SkeletonData* preloadSkeletonData(const std::string& skeletonName, const std::string& atlasName,
                                                     float scale);
    static engine::SkeletonData* preloadSkeletonData(const std::string& name, float scale);
    static engine::SkeletonData* getPreloadedSkeletonDataByName(const std::string& name);
    // Files that cannot be read give a node without data.
    static engine::SkeletonAnimation* createSkeletonByDataName(const std::string& name, float scale,
                                                               const std::string& atlasName);
    static void initSkeletonByDataName(engine::SkeletonAnimation* node, const std::string& name, float scale,
                                       const std::string& atlasName);
    static void unloadSkeletonData(engine::SkeletonData* data);
    static void unloadSkeletonDataByName(const std::string& name);
    static void unloadAllSkeletonData();
    static std::string _setSpineDirIfNotExist(const std::string& name);
    static std::string _removeSpExtensionIfExist(const std::string& name);
    static void _unloadSkeletonData(preloadedSkeletonData& record);

private:
    // "sd_res/" or "hd_res/" in front when the double-resolution sets are on.
    static std::string withResolutionFolder(const std::string& path);
    // The path of a picture name after the naming rules; empty when the mode gives no file.
    static std::string picturePath(const std::string& name, bool raw);
    static void pressLook(engine::Sprite* image, int pressAnchor);
    // The three images' look: the grey, shrunk pressed image (on the normal image when asked) and
    // the grey disabled one.
    static void threeStateLook(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled,
                               int pressAnchor, bool pressOnNormal);
};
