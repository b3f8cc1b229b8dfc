package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The second analytics wrapper. Calls go to the journal; answers come from it. */
public final class AnalyticsWrapper {
    private AnalyticsWrapper() {}

    public static void logScreen(String screen) { Journal.call(screen); }
    public static void logEvent(String category, String action) { Journal.call(category, action); }
}
