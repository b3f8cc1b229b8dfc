package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: Vmax interstitials. Calls go to the journal; answers come from it. */
public final class VmaxInterstitialWrapper {
    private VmaxInterstitialWrapper() {}

    public static boolean isInterstitialReady() { return Journal.callBoolean(true); }
    public static void showInterstitial() { Journal.call(); }
    public static void showInterstitialMust() { Journal.call(); }

    // Reported to the native side; Events fires them.
    private static native void onInterstitialShown();
    private static native void onInterstitialDismissed();
}
