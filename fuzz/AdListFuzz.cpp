// The cross-promotion ad list as the server sends it. A unit's picture download never reaches the
// network: the writable folder lies under a plain file, so the download fails at its first step,
// and libcurl is pointed at a closed port on this machine besides.
#include "FuzzKit.h"

#include "monetisation/ZelvoCrossAds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
        ::setenv(name, "http://127.0.0.1:9", 1);
    ::unsetenv("NO_PROXY");
    ::unsetenv("no_proxy");
    const std::string& folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + "plain-file", "");
    engine::Files::setWritableFolder(folder + "plain-file/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ZelvoCrossAds::_jsonData.assign(reinterpret_cast<const char*>(data), size);
    ZelvoCrossAds::parseAds();
    ZelvoCrossAds::adsVector.clear();
    fuzz::endRun();
    return 0;
}
