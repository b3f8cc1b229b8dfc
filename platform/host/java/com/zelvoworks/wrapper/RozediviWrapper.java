package com.zelvoworks.wrapper;

import com.zelvoworks.host.Journal;

/** Stand-in: The host's device and service helper. Calls go to the journal; answers come from it. */
public final class RozediviWrapper {
    private RozediviWrapper() {}

    public static boolean hasInternetAccess() { return Journal.callBoolean(true); }
    public static String getUUID() { return Journal.callString("00000000-0000-4000-8000-000000000000"); }
    public static String getCountry() { return Journal.callString("ID"); }
    public static void showToast(String text, int duration) { Journal.call(text, duration); }
    public static void showMore() { Journal.call(); }
    public static void showMail() { Journal.call(); }
    public static void showRate() { Journal.call(); }
    public static boolean isAppInstalled(String packageName) { return Journal.callBoolean(false, packageName); }
    public static void openOtherApp(String packageName) { Journal.call(packageName); }
    public static String getStringFromURL(String url) { return Journal.callString("", url); }
    public static String getPackageName() { return Journal.callString("com.example.book"); }
    public static void showLoadingDialog(String title, String message) { Journal.call(title, message); }
    public static void hideLoadingDialog() { Journal.call(); }
    public static boolean isTablet() { return Journal.callBoolean(false); }
    public static int getVersionSDK() { return Journal.callInt(30); }
    public static float getAvailableMemory() { return Journal.callFloat(512.0f); }
    public static int getDeviceCapabilityCode() { return Journal.callInt(2); }
    public static void showDialogUpdate(boolean force) { Journal.call(force); }
    public static void copyFileToSD(String source, String fileName) { Journal.call(source, fileName); }
    public static void exit() { Journal.call(); }
    public static void shareImage(String path) { Journal.call(path); }
    public static void shareText(String text) { Journal.call(text); }
    public static void showRequestPermission() { Journal.call(); }
    public static void addNotificationExtra(String key, String value) { Journal.call(key, value); }
    public static int createNotification(String title, String message) { return Journal.callInt(1, title, message); }
    public static void updateNotification(int id, String title, String message) { Journal.call(id, title, message); }
    public static void clearNotification(int id) { Journal.call(id); }
    public static void clearAllNotification() { Journal.call(); }
    public static void scheduleNotification(String title, String message, int delay) { Journal.call(title, message, delay); }
    public static void cancelScheduledNotification() { Journal.call(); }
    public static String getAppDirectory() { return Journal.callString(""); }
    /** True when the code is one of the device languages set as its answer ("IN" unless set; several separated by commas). */
    public static boolean isEqualLanguageCode(String code) {
        String device = Journal.callString("IN", code);
        if (device == null || code == null) return false;
        for (String one : device.split(",")) if (one.trim().equals(code)) return true;
        return false;
    }
    public static float getSoundDuration(String fileName) { return Journal.callFloat(0.0f, fileName); }
}
