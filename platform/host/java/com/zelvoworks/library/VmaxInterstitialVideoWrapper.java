package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The Vmax interstitial video. Calls go to the journal; answers come from it. */
public final class VmaxInterstitialVideoWrapper {
    private VmaxInterstitialVideoWrapper() {}

    public static boolean isInterstitialVideoAvailable() { return Journal.callBoolean(false); }
    public static void showInterstitialVideo() { Journal.call(); }
}
