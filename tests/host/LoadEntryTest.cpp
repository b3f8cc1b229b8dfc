// The engine's load entry: it stores the VM and runs the start hook once, on the thread that loads
// the library. This program defines the start hook itself, so that it counts the runs instead of
// starting the application.
#include "engine/jni/LoadEntry.h"

#include "engine/jni/Jni.h"

#include <gtest/gtest.h>

#include <thread>

#ifdef STORYBOOK_WITH_JVM
#include "support/JvmFixture.h"

#include "jvm/JavaHost.h"
#endif

namespace {
int hookRuns = 0;
JNIEnv* hookEnv = nullptr;
std::thread::id hookThread;
}  // namespace

extern "C" void storybookStartHook(JNIEnv* env) {
    ++hookRuns;
    hookEnv = env;
    hookThread = std::this_thread::get_id();
}

TEST(LoadEntry, WithoutJavaRunsTheStartHookOnce) {
    EXPECT_EQ(engine::runLoadEntry(nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(engine::runLoadEntry(nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(hookEnv, nullptr);
    EXPECT_EQ(engine::Jni::getJavaVm(), nullptr);
}

#ifdef STORYBOOK_WITH_JVM
TEST(LoadEntry, JavaLoadingTheLibraryStoresTheVMAndRunsTheStartHookOnItsThread) {
    ASSERT_TRUE(support::Jvm::start());
    EXPECT_EQ(hookRuns, 1);
    EXPECT_NE(hookEnv, nullptr);
    EXPECT_EQ(hookThread, std::this_thread::get_id());
    EXPECT_EQ(engine::Jni::getJavaVm(), javaHostVM());
}
#endif
