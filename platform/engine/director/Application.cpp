/*
 * Registers the latest constructed Application as the process's instance, and passes frame
 * intervals to the director and addresses to the platform.
 */
#include "engine/director/Application.h"

#include "engine/director/Director.h"
#include "engine/services/Platform.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    // Only the registered object clears the pointer; destroying an older one leaves it.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setFrameInterval(float interval) { Director::getInstance()->setFrameInterval(interval); }

bool Application::openURL(const std::string& url) { return engine::openURL(url); }

std::string Application::getVersion() const { return "1.0"; }

}  // namespace engine
