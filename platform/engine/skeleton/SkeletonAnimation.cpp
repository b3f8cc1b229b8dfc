/*
 * Builds animation nodes by create-then-init and remembers a name and loop flag per track number.
 * Both data-taking factories end in initWithData, which takes hold of the skeleton data;
 * setAnimation accepts only names found in that data, so the data must come first.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonAttachmentLoader.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::create() { return makeAutoreleased<SkeletonAnimation>(); }

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    SkeletonAnimation* node = create();
    return node->initWithData(data) ? node : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    SkeletonAnimation* node = create();
    return node->initWithJsonFile(jsonFile, atlasFile, scale) ? node : nullptr;
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!data) return false;
    _data = data;
    // The kept names were checked against the previous data and may not exist in the new one.
    _tracks.clear();
    setContentSize(data->size);
    return true;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonAtlas* atlas = SkeletonAtlas::createFromFile(atlasFile);
    if (!atlas) return false;
    SkeletonData* data = nullptr;
    {
        // The braces end the reader before initWithData runs, so its disposal is journalled by
        // then; the data keeps the loader, and thereby the atlas, by its own reference.
        SkeletonJsonReader reader(SkeletonAttachmentLoader::create(atlas));
        reader.setScale(scale);
        data = reader.readSkeletonDataFile(jsonFile);
    }
    return initWithData(data);
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!_data || !_data->findAnimation(name)) return false;
    _tracks[track] = {name, loop};
    return true;
}

std::string SkeletonAnimation::getAnimationName(int track) const {
    auto found = _tracks.find(track);
    return found == _tracks.end() ? "" : found->second.name;
}

}  // namespace engine
