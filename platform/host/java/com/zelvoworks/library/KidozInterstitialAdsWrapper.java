package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: Kidoz interstitials. Calls go to the journal; answers come from it. */
public final class KidozInterstitialAdsWrapper {
    private KidozInterstitialAdsWrapper() {}

    public static boolean isInterstitialReady() { return Journal.callBoolean(true); }
    public static void showInterstitialAds(boolean withVideo) { Journal.call(withVideo); }

    // Reported to the native side; Events fires them.
    private static native void onInterstitialShown();
    private static native void onInterstitialDismissed();
}
