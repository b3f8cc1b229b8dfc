// The texture atlas of a skeletal animation: the pages (sheet pictures) and the named regions cut
// from them, read from an ".atlas" text file. Attachments of a skeleton find their pictures here.
// Reading and disposal are journalled as "skeleton" records.
//
// The file: a page starts with its picture's name (relative to the atlas's folder) on the first
// line or after a blank line, followed by "key: value" lines of the page; then each region is a
// line with its name followed by its "key: value" lines ("xy" or "bounds", "size", "rotate").
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Texture.h"

#include <string>
#include <vector>

namespace engine {

class SkeletonAtlas : public RefCounted {
public:
    struct Page {
        std::string picture;  // the path it was loaded from
        RefPtr<Texture> texture;
    };
    struct Region {
        std::string name;
        std::size_t page = 0;
        Rect rect;  // pixels from the page's top-left corner
        bool rotated = false;
    };

    // Null, with a log line naming the file and the fault, when the file or a page picture cannot
    // be read, or a line is malformed.
    static SkeletonAtlas* createFromFile(const std::string& path);
    bool init(const std::string& path);
    ~SkeletonAtlas() override;

    const std::string& getPath() const { return _path; }
    const std::vector<Page>& getPages() const { return _pages; }
    const std::vector<Region>& getRegions() const { return _regions; }
    // The first region of the name, or null.
    const Region* findRegion(const std::string& name) const;

    SkeletonAtlas() = default;

private:
    std::string _path;
    std::vector<Page> _pages;
    std::vector<Region> _regions;
};

}  // namespace engine
