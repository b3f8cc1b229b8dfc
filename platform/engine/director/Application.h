// The engine's application object: the host drives the core through it (launch, background,
// foreground) and asks it for the drawing-surface attributes. One exists per process.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // The launch step, once the drawing surface exists.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void setFrameInterval(float interval);
    // Asked before the drawing surface is made.
    virtual void surfaceAttributes() {}

    // Opens an address outside the application (the platform's browser).
    bool openURL(const std::string& url);
    std::string getVersion() const;
};

}  // namespace engine
