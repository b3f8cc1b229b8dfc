package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: InMobi interstitials: they only report to the native side. Calls go to the journal; answers come from it. */
public final class InmobiInterstitialAdsWrapper {
    private InmobiInterstitialAdsWrapper() {}

    // Reported to the native side; Events fires them.
    private static native void onInterstitialShown();
    private static native void onInterstitialDismissed();
}
