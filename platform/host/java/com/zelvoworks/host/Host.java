package com.zelvoworks.host;

/**
 * The host's start: loads the native library from Java, as the phone's activity does, so that the
 * VM runs its load entry and links the ad callbacks against that same copy of the library.
 */
public final class Host {
    private Host() {}

    public static void loadLibrary(String path) {
        System.load(path);
    }
}
