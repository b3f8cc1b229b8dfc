package com.zelvoworks.library;

import com.zelvoworks.host.Journal;

/** Stand-in: The Vmax banner. Calls go to the journal; answers come from it. */
public final class VmaxBannerWrapperNoAPI {
    private VmaxBannerWrapperNoAPI() {}

    public static void showBanner() { Journal.call(); }
    public static void hideBanner() { Journal.call(); }
    public static void changeBannerToTop() { Journal.call(); }
    public static void changeBannerToBottom() { Journal.call(); }
}
