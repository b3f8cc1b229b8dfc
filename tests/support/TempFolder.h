// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends.
#pragma once

#include <string>
#include <vector>

namespace support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};

// Every file and folder under the folder, as paths relative to it ("a/b.txt"), folders before
// what they hold.
std::vector<std::string> namesUnder(const std::string& folder);
// The files under the folder that an atomic write or a download left behind: names holding
// ".tmp-" or ".part-".
std::vector<std::string> temporaryFiles(const std::string& folder);

}  // namespace support
