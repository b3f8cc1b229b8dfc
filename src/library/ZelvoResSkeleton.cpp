/*
 * Reads skeletal animations into a pool ahead of time and builds animation nodes from it. Names
 * are brought to one key form, "spine/" in front and no extension, which serves both for finding a
 * record and for forming the file paths. Creating or initialising a node looks in the pool first
 * and falls back to reading the files. The pool has no lock, so its functions must not run on
 * several threads at once.
 */
#include "library/ZelvoRes.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonAttachmentLoader.h"
#include "engine/skeleton/SkeletonJsonReader.h"

#include <algorithm>

using engine::SkeletonAnimation;
using engine::SkeletonData;

// Callers get plain pointers to the skeleton data. They outlive a regrowth of this vector, since
// the records hold the objects by reference, but unloading a record gives up the pool's hold on
// them.
std::vector<ZelvoRes::preloadedSkeletonData> ZelvoRes::preloadPool;

namespace {
// The atlas name that stands for "named like the skeleton".
constexpr const char* kSameAsJson = "samadenganjson";

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::string ZelvoRes::_setSpineDirIfNotExist(const std::string& name) {
    // A name shorter than six characters is compared as far as it goes and simply does not match,
    // so "hero" becomes "spine/hero".
    return name.compare(0, 6, "spine/") == 0 ? name : "spine/" + name;
}

std::string ZelvoRes::_removeSpExtensionIfExist(const std::string& name) {
    std::string result = name;
    // A name that is nothing but the extension is kept whole. The two tests run in turn, so
    // "a.atlas.json" loses both endings and becomes "a", while "a.json.atlas" becomes "a.json".
    if (result.size() > 5 && endsWith(result, ".json")) result.resize(result.size() - 5);
    if (result.size() > 6 && endsWith(result, ".atlas")) result.resize(result.size() - 6);
    return result;
}

SkeletonData* ZelvoRes::preloadSkeletonData(const std::string& skeletonName, const std::string& atlasName,
                                            float scale) {
    const std::string name = _removeSpExtensionIfExist(_setSpineDirIfNotExist(skeletonName));
    const std::string atlasFile =
        _removeSpExtensionIfExist(_setSpineDirIfNotExist(atlasName == kSameAsJson ? skeletonName : atlasName)) +
        ".atlas";
    // Nothing is kept of a skeleton that cannot be read: a record always holds all three objects.
    engine::SkeletonAtlas* atlas = engine::SkeletonAtlas::createFromFile(atlasFile);
    if (!atlas) {
        engine::log("ZelvoRes::preloadSkeletonData : %s not loaded, its atlas %s cannot be read", name.c_str(),
                    atlasFile.c_str());
        return nullptr;
    }
    engine::SkeletonAttachmentLoader* loader = engine::SkeletonAttachmentLoader::create(atlas);
    SkeletonData* data = nullptr;
    {
        engine::SkeletonJsonReader reader(loader);
        // The scale must be set before reading: it goes into the data, which the pool then hands
        // to every node made from it.
        reader.setScale(scale);
        data = reader.readSkeletonDataFile(name + ".json");
    }
    if (!data) {
        engine::log("ZelvoRes::preloadSkeletonData : %s not loaded, %s.json cannot be read", name.c_str(),
                    name.c_str());
        return nullptr;
    }
    // The key is stored without extension, the form getPreloadedSkeletonDataByName searches for;
    // the first record with that key wins.
    preloadPool.push_back({name, data, loader, atlas});
    return data;
}

SkeletonData* ZelvoRes::preloadSkeletonData(const std::string& name, float scale) {
    return preloadSkeletonData(name, name, scale);
}

SkeletonData* ZelvoRes::getPreloadedSkeletonDataByName(const std::string& name) {
    const std::string key = _removeSpExtensionIfExist(_setSpineDirIfNotExist(name));
    for (const preloadedSkeletonData& record : preloadPool)
        if (record.name == key) return record.skeletonData.get();
    return nullptr;
}

SkeletonAnimation* ZelvoRes::createSkeletonByDataName(const std::string& name, float scale,
                                                      const std::string& atlasName) {
    const std::string atlas = atlasName == kSameAsJson ? name : atlasName;
    // With a preloaded skeleton, scale and atlasName play no part: the data was read with the
    // values given to preloadSkeletonData.
    if (SkeletonData* data = getPreloadedSkeletonDataByName(name)) return SkeletonAnimation::createWithData(data);
    const std::string file = _removeSpExtensionIfExist(_setSpineDirIfNotExist(name));
    const std::string atlasFile = _removeSpExtensionIfExist(_setSpineDirIfNotExist(atlas));
    // Read for this node alone; the result is not added to the pool, so the next call for the same
    // name reads the files again.
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(file + ".json", atlasFile + ".atlas", scale);
    engine::log("Info : ZelvoRes::createSkeletonByDataName : %s created without preload", file.c_str());
    // Files that cannot be read give a node without data, so no caller has to check.
    return node ? node : SkeletonAnimation::create();
}

void ZelvoRes::initSkeletonByDataName(SkeletonAnimation* node, const std::string& name, float scale,
                                      const std::string& atlasName) {
    if (!node) return;
    const std::string atlas = atlasName == kSameAsJson ? name : atlasName;
    // The same choice as in createSkeletonByDataName, made on a node the caller already has.
    if (SkeletonData* data = getPreloadedSkeletonDataByName(name)) {
        node->initWithData(data);
        return;
    }
    node->initWithJsonFile(_removeSpExtensionIfExist(_setSpineDirIfNotExist(name)) + ".json",
                           _removeSpExtensionIfExist(_setSpineDirIfNotExist(atlas)) + ".atlas", scale);
}

// Released in the reverse of the order they were made: the data came from a reader using the
// loader, and the loader was built on the atlas. Left to the record's destructor, the members
// would go the other way round, atlas first.
void ZelvoRes::_unloadSkeletonData(preloadedSkeletonData& record) {
    record.skeletonData.reset();
    record.attachmentLoader.reset();
    record.atlas.reset();
}

void ZelvoRes::unloadSkeletonData(SkeletonData* data) {
    auto found = std::find_if(preloadPool.begin(), preloadPool.end(),
                              [&](const preloadedSkeletonData& record) { return record.skeletonData.get() == data; });
    // Data that did not come from the pool, such as that of a node read without preload, is
    // ignored.
    if (found == preloadPool.end() || !data) return;
    _unloadSkeletonData(*found);
    preloadPool.erase(found);
}

void ZelvoRes::unloadSkeletonDataByName(const std::string& name) {
    const std::string key = _setSpineDirIfNotExist(name);
    auto found = std::find_if(preloadPool.begin(), preloadPool.end(),
                              [&](const preloadedSkeletonData& record) { return record.name == key; });
    if (found == preloadPool.end()) return;
    _unloadSkeletonData(*found);
    preloadPool.erase(found);
}

void ZelvoRes::unloadAllSkeletonData() {
    // Each record is released in its proper order before clear destroys the emptied records.
    for (preloadedSkeletonData& record : preloadPool) _unloadSkeletonData(record);
    preloadPool.clear();
}
