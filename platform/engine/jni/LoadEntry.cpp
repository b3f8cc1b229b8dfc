#include "engine/jni/LoadEntry.h"

#include "engine/jni/Jni.h"

#include <mutex>

namespace engine {

jint runLoadEntry(JavaVM* vm) {
    Jni::setJavaVm(vm);
    // The host loads the library once per process; the application object is made once.
    static std::once_flag started;
    std::call_once(started, [vm] {
        JNIEnv* env = nullptr;
        if (vm) vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        if (storybookStartHook) storybookStartHook(env);
    });
    return JNI_VERSION_1_6;
}

}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return engine::runLoadEntry(vm); }
