/*
 * Passes screen names and category-action pairs straight to the host's Firebase wrapper, with no
 * check, queue or result.
 */
#include "monetisation/ZelvoAnalytics.h"

#include "engine/jni/Jni.h"

namespace {
const char* const kFirebase = "com/zelvoworks/library/FirebaseWrapper";
}

void ZelvoAnalytics::logScreen(const char* screen) { engine::Jni::callVoid(kFirebase, "logScreen", screen); }

void ZelvoAnalytics::logAction(const char* category, const char* action) {
    engine::Jni::callVoid(kFirebase, "logEvent", category, action);
}
