package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: AdMob triggered ads. Calls go to the journal; answers come from it. */
public final class AdMobTriggeredAdsWrapper {
    private AdMobTriggeredAdsWrapper() {}

    public static boolean isTriggeredAdsReady() { return Journal.callBoolean(false); }
    public static void showTriggeredAds() { Journal.call(); }
}
