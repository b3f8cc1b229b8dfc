package com.zelvoworks.morbitanu;

import com.zelvoworks.host.Journal;

/** Stand-in: Another application's activity, reached by two notification calls. Calls go to the journal; answers come from it. */
public final class AppActivity {
    private AppActivity() {}

    public static void clearAllNotification() { Journal.call(); }
    public static void updateNotification(int id, String title, String message) { Journal.call(id, title, message); }
}
