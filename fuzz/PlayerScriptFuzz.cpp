// The player's script: any text as a script file's lines, and every event it takes described as the
// timeline shows it.
#include "FuzzKit.h"

#include "player/Options.h"
#include "player/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    std::vector<player::ScriptEvent> events;
    std::string error;
    if (player::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", player::kMaxUntil,
                            events, error))
        for (const player::ScriptEvent& event : events) (void)event.describe();
    return 0;
}
