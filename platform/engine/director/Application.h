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
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    // Asked before the drawing surface is made.
    virtual void initGLContextAttrs() {}

    // Opens an address outside the application (the platform's browser).
    bool openURL(const std::string& url);
    std::string getVersion() const;
};

}  // namespace engine
