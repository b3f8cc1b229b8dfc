// The process-wide table of sprite frames by name, for pictures cut from sheets and for sprites made
// by frame name. A name added again replaces the earlier frame. Main thread only.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FrameCache {
public:
    static FrameCache* getInstance();
    static void destroyInstance();

    void addFrame(SpriteFrame* frame, const std::string& name);
    // Null, with a log line, when no frame has the name.
    SpriteFrame* getFrame(const std::string& name) const;
    void removeFrame(const std::string& name);
    void removeAllFrames();
    std::size_t count() const { return _frames.size(); }

    // Texture packs: the frames a property list names, cut from the sheet picture. Lists are known
    // by full path. False, with a log line, when the list or the sheet cannot be read; nothing is
    // added then. Loading a list again reads it again.
    bool addPack(const std::string& plist, const std::string& textureFile);
    bool isPackLoaded(const std::string& plist) const;
    // Removes the list's frames, except a name that another frame has taken over since.
    void removePack(const std::string& plist);

private:
    FrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    // The frames each loaded list added, by the list's full path (held, so a frame that took a
    // name over is never mistaken for one of them).
    std::map<std::string, std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>> _loadedLists;
};

}  // namespace engine
