// The application object through which the engine drives the book: the drawing-surface attributes,
// the launch on the 1024 x 768 design frame, and going to the background and coming back. The start
// hook makes the one instance when the host loads the library.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

#include <jni.h>

class StoryBookApp : public engine::Application {
public:
    // The design frame every scene places its nodes in.
    static constexpr engine::Size kDesignResolution{1024, 768};
    static constexpr const char* kTitle = "Tazu Rore Qelum";

    StoryBookApp();
    ~StoryBookApp() override;

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    void surfaceAttributes() override;

    // The one instance the start hook made, or null before it ran.
    static StoryBookApp* instance();
};

extern "C" {
// The start hook: the engine's load entry calls it once, after it has stored the Java VM.
JNIEXPORT void storybookStartHook(JNIEnv* env);
}
