package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: Amazon interstitials: they only report to the native side. Calls go to the journal; answers come from it. */
public final class AmazonInterstitialAdsWrapper {
    private AmazonInterstitialAdsWrapper() {}

    // Reported to the native side; Events fires them.
    private static native void onAmazonInterstitialShown();
    private static native void onAmazonInterstitialDismissed();
}
