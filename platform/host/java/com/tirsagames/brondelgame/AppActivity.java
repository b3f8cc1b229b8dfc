package com.tirsagames.brondelgame;

import com.zelvoworks.host.Journal;

/** Stand-in: Another application's activity, reached by a share call. Calls go to the journal; answers come from it. */
public final class AppActivity {
    private AppActivity() {}

    public static void share() { Journal.call(); }
}
