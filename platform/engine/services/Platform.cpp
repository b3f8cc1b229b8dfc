#include "engine/services/Platform.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/base/Recorder.h"

#include <mutex>

namespace engine {

namespace {
struct Shown {
    std::mutex mutex;
    std::vector<MessageBoxShown> boxes;
    std::vector<std::string> urls;
};
Shown& shown() {
    static Shown* instance = new Shown;
    return *instance;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    {
        Shown& s = shown();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.boxes.push_back({title, text});
    }
    std::string detail = oneLine(title) + " | " + oneLine(text);
    Recorder::add("message", detail);
    log("message box: %s", detail.c_str());
}

bool openURL(const std::string& url) {
    {
        Shown& s = shown();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.urls.push_back(url);
    }
    // Only recorded: the desktop has no browser to hand the address to, and must never give it to
    // a shell, where quotes or ';' in a link would run commands.
    std::string line = oneLine(url);
    Recorder::add("url", "open " + line);
    log("open URL: %s", line.c_str());
    return !url.empty();
}

std::vector<MessageBoxShown> messageBoxesShown() {
    Shown& s = shown();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.boxes;
}

std::vector<std::string> urlsOpened() {
    Shown& s = shown();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.urls;
}

}  // namespace engine
