// The button melody's file: any bytes as the JSON that holds the tune's notes.
#include "FuzzKit.h"

#include "library/ZelvoAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::scratchFolder() + "melody.json";
    fuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    ZelvoAudio::_arrMelody.clear();
    ZelvoAudio::setButtonMelodyData(path);
    fuzz::endRun();
    return 0;
}
