/*
 * Counts owners of an object and deletes it when the last lets go. The pool takes over a reference
 * instead of adding one, and drain gives it back later.
 */
#include "engine/base/RefCounted.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<RefCounted*>& pool() {
    static std::vector<RefCounted*> objects;
    return objects;
}
}  // namespace

RefCounted::~RefCounted() = default;

void RefCounted::retain() { ++_references; }

void RefCounted::release() {
    assert(_references > 0);
    // The object may be gone after this, so nothing here touches it again.
    if (--_references == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(RefCounted* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may free objects that autorelease others in their destructors: drain until empty.
    while (!pool().empty()) {
        std::vector<RefCounted*> batch;
        // Swapped out first, because a destructor that autoreleases would grow the vector being
        // walked.
        batch.swap(pool());
        for (RefCounted* object : batch) object->release();
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace engine
