// What every fuzz program shares: a scratch folder of its own as resource root and writable folder,
// inputs made of several files, and the end of a run that gives back what the engine keeps between
// frames (journal, autorelease pool, main-thread queue), so memory stays that of one input.
#pragma once

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/base/RefCounted.h"
#include "engine/services/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Parts of one input are separated by this line; the seed writer joins seed files with it.
inline constexpr std::string_view kPartSeparator = "\n--8<--\n";

inline std::vector<std::string> parts(const uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> out;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (out.size() + 1 < count) {
        const std::size_t at = rest.find(kPartSeparator);
        if (at == std::string_view::npos) break;
        out.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + kPartSeparator.size());
    }
    out.emplace_back(rest);
    out.resize(count);
    return out;
}

// A folder made once for the process under $TMPDIR, ending in "/", set as both roots. The log stays
// quiet: millions of runs would spend their time writing it.
inline const std::string& scratchFolder() {
    // Never destroyed: the removal at exit still needs it.
    static const std::string& folder = *new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/storybook-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) std::abort();
        std::string made = std::string(name.data()) + "/";
        std::atexit([] { engine::Files::removeFolder(scratchFolder()); });
        return made;
    }());
    static const bool set = [] {
        engine::setLogToStandardError(false);
        engine::Files::setResourceRoot(folder);
        engine::Files::setWritableFolder(folder);
        return true;
    }();
    (void)set;
    return folder;
}

// Every file of earlier runs gone, so that what one run set aside or unpacked does not pile up.
inline void emptyScratch() {
    engine::Files::removeFolder(scratchFolder());
    engine::Files::makeFolder(scratchFolder());
}

inline bool writeFile(const std::string& path, const std::string& bytes) {
    return engine::Files::writeBytes(bytes.data(), bytes.size(), path);
}

inline void endRun() {
    engine::MainThread::runPending();
    engine::AutoreleasePool::drain();
    engine::Recorder::clear();
}

}  // namespace fuzz
