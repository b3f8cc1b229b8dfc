package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The library's sharing helper. Calls go to the journal; answers come from it. */
public final class RozediviWrapper {
    private RozediviWrapper() {}

    public static void shareText(String text) { Journal.call(text); }
}
