package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: AdMob interstitials; "showInterstitialAds" comes with and without its boolean. Calls go to the journal; answers come from it. */
public final class AdMobInterstitialAdsWrapper {
    private AdMobInterstitialAdsWrapper() {}

    public static boolean isInterstitialReady() { return Journal.callBoolean(true); }
    public static void showInterstitialAds(boolean withVideo) { Journal.call(withVideo); }
    public static void showInterstitialAds() { Journal.call(); }

    // Reported to the native side; Events fires them.
    private static native void onInterstitialShown();
    private static native void onInterstitialDismissed();
}
