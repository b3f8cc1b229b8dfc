package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The AdMob rewarded video. Calls go to the journal; answers come from it. */
public final class AdMobRewardedVideoWrapper {
    private AdMobRewardedVideoWrapper() {}

    public static boolean isRewardedVideoLoaded() { return Journal.callBoolean(false); }
    public static void showRewardedVideo() { Journal.call(); }
}
