// The engine's load entry. When the host's Java side loads libstorybook.so, the VM calls
// JNI_OnLoad, which stores the Java VM for the JNI helper and runs the application's start hook
// once. A host without Java (the desktop player's --no-host) runs the same entry with no VM.
#pragma once

#include <jni.h>

extern "C" {

// The application's start hook, defined by the application's launch code. Declared weak so that
// the engine loads without it: until it exists, loading starts nothing.
void storybookStartHook(JNIEnv* env) __attribute__((weak));

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
}

namespace engine {

// Stores the VM (nullptr for a host without Java) and runs the start hook, the first time only.
// Returns the JNI version the library needs.
jint runLoadEntry(JavaVM* vm);

}  // namespace engine
