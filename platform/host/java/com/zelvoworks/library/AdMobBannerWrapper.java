package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The AdMob banner. Calls go to the journal; answers come from it. */
public final class AdMobBannerWrapper {
    private AdMobBannerWrapper() {}

    public static void showBanner() { Journal.call(); }
    public static void hideBanner() { Journal.call(); }
    public static void changeBannerToTop() { Journal.call(); }
    public static void changeBannerToBottom() { Journal.call(); }
    public static void setBackdropVisibility(boolean visible) { Journal.call(visible); }
    public static boolean isBannerReady() { return Journal.callBoolean(true); }

    // Reported to the native side; Events fires them.
    private static native void onBannerLoaded();
    private static native void onBannerNotLoaded();
}
