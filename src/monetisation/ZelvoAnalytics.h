// Hands screen views (and actions) to the host's analytics wrapper. Every scene but the splash and
// the goodbye scene reports its screen name each time it is built. Keeps no state.
#pragma once

class ZelvoAnalytics {
public:
    static void logScreen(const char* screen);
    static void logAction(const char* category, const char* action);
};
