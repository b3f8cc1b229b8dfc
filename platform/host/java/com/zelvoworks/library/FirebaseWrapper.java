package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: Firebase analytics. Calls go to the journal; answers come from it. */
public final class FirebaseWrapper {
    private FirebaseWrapper() {}

    public static void logScreen(String screen) { Journal.call(screen); }
    public static void logEvent(String category, String action) { Journal.call(category, action); }
}
