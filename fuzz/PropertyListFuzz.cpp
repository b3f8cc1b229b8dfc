// Property lists in their XML form, parsed from any text.
#include "FuzzKit.h"

#include "engine/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::PropertyList::Value root;
    std::string error;
    (void)engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), root, error);
    return 0;
}
