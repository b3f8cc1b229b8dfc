package com.zelvoworks.host;

/** Small Java methods for the native side's tests of text, exceptions and nesting. */
public final class Probe {
    private Probe() {}

    public static String echo(String text) {
        return text;
    }

    /** The code points of the text as Java sees them, as hexadecimal numbers separated by spaces. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }

    /** "Qélum 😀" made in Java from its UTF-16 units. */
    public static String sample() {
        return "Q\u00e9lum \uD83D\uDE00";
    }

    /** How many live Java threads have this name (threads that native code attached among them). */
    public static String liveThreads(String name) {
        long count = Thread.getAllStackTraces().keySet().stream().filter(t -> t.getName().equals(name)).count();
        return Long.toString(count);
    }

    /** A text with a lone surrogate, which has no UTF-8 form. */
    public static String brokenSample() {
        return "a\uD800b";
    }
}
