#include "monetisation/ZelvoAnalytics.h"

#include "engine/jni/JniHelper.h"

namespace {
const char* const kFirebase = "com/zelvoworks/library/FirebaseWrapper";
}

void ZelvoAnalytics::logScreen(const char* screen) {
    engine::JniHelper::callStaticVoidMethod(kFirebase, "logScreen", screen);
}

void ZelvoAnalytics::logAction(const char* category, const char* action) {
    engine::JniHelper::callStaticVoidMethod(kFirebase, "logEvent", category, action);
}
