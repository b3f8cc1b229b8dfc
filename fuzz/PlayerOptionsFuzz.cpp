// The player's command line: one argument a line of the input, parsed as the storybook command
// parses its own, and a scene it names looked up among the book's scenes, as the command does.
#include "FuzzKit.h"

#include "player/Options.h"

#include "engine/director/SceneRegistry.h"
#include "engine/jni/LoadEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The start hook is weak: it is here only when the library is linked whole.
    if (!storybookStartHook) std::abort();
    storybookStartHook(nullptr);
    if (!engine::SceneRegistry::has("SceneMenu")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::scratchFolder();
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        args.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    player::Options options;
    std::string error;
    if (player::parseOptions(args, folder, options, error) && !options.scene.empty())
        (void)engine::SceneRegistry::has(options.scene);
    fuzz::endRun();
    return 0;
}
