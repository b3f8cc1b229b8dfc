package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The Facebook login. Calls go to the journal; answers come from it. */
public final class FacebookWrapper {
    private FacebookWrapper() {}

    public static void login() { Journal.call(); }
}
