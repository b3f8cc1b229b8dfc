package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The InMobi banner: it only reports to the native side. Calls go to the journal; answers come from it. */
public final class InmobiBannerAdsWrapper {
    private InmobiBannerAdsWrapper() {}

    // Reported to the native side; Events fires them.
    private static native void onBannerLoaded();
    private static native void onBannerNotLoaded();
}
