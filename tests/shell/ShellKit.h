// What the shell scenes' tests share: pictures put into the package in one go, the host calls made
// (the same with or without the JVM), a listener behind every scene that sees the touches a scene
// did not claim, and the records of several kinds in the order they were made.
#pragma once

#include "support/BookFolders.h"

#include "engine/base/Recorder.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shellkit {

using support::Picture;

inline void addPictures(const support::BookFolders& folders, const std::vector<Picture>& pictures) {
    for (const Picture& p : pictures) ASSERT_TRUE(folders.addPicture(p.path, p.width, p.height)) << p.path;
}

// "CLASS.METHOD SIGNATURE ARGUMENTS" of every host call, whether or not a host answered it.
inline std::vector<std::string> hostCalls() {
    std::vector<std::string> calls;
    for (const engine::Record& record : engine::Recorder::ofKind("host")) {
        std::string call = record.detail;
        const std::string missing = " missing";
        if (call.size() > missing.size() && call.compare(call.size() - missing.size(), missing.size(), missing) == 0)
            call.erase(call.size() - missing.size());
        calls.push_back(call);
    }
    return calls;
}

// "KIND DETAIL" of the records of these kinds, in the order they were made.
inline std::vector<std::string> recordsOf(const std::set<std::string>& kinds) {
    std::vector<std::string> lines;
    for (const engine::Record& record : engine::Recorder::all())
        if (kinds.count(record.kind)) lines.push_back(record.kind + " " + record.detail);
    return lines;
}

// Served after every listener of the scene's nodes: it sees each touch that the scene let through.
class UnclaimedTouches {
public:
    UnclaimedTouches() : _count(std::make_shared<int>(0)) {
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [count = _count](engine::Touch*, engine::Event*) {
            ++*count;
            return false;
        };
        engine::Director::getInstance()->getInputDispatcher()->addListener(listener, 1);
    }
    int count() const { return *_count; }

private:
    std::shared_ptr<int> _count;
};

}  // namespace shellkit
