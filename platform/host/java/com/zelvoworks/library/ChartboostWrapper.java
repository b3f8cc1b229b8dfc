package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: Chartboost: the cross-promotion interstitial and two language interstitials. Calls go to the journal; answers come from it. */
public final class ChartboostWrapper {
    private ChartboostWrapper() {}

    public static void showCrossInterstitial() { Journal.call(); }
    public static void showInterstitialID() { Journal.call(); }
    public static void showInterstitialEN() { Journal.call(); }

    // Reported to the native side; Events fires them.
    private static native void onInterstitialShown();
    private static native void onInterstitialDismissed();
}
