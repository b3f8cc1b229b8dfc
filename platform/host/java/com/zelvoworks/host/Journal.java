package com.zelvoworks.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The stand-ins' journal and their answers. Every stand-in method writes one entry,
 * "CLASS.METHOD SIGNATURE ARGUMENTS" (texts in double quotes), taken from its own frame, and
 * answers with the value set for "CLASS.METHOD" or its own default. The native side reads the
 * entries and sets the answers; a test can also make a method throw, or hold it on one thread.
 */
public final class Journal {
    private static final StackWalker WALKER = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);
    private static final Object NULL_ANSWER = new Object();

    private static final List<String> entries = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, String> holds = new HashMap<>();
    private static final Set<String> held = new HashSet<>();

    private Journal() {}

    // ---- read and set from the native side

    public static synchronized String[] entries() {
        return entries.toArray(new String[0]);
    }

    public static synchronized void clear() {
        entries.clear();
    }

    /** The answer of "CLASS.METHOD": "true"/"false", a number or a text, read as the method's result kind. */
    public static synchronized void answer(String key, String value) {
        answers.put(key, value);
    }

    /** A text method answers null. */
    public static synchronized void answerNull(String key) {
        answers.put(key, NULL_ANSWER);
    }

    /** The method throws a RuntimeException with this message after it has written its entry. */
    public static synchronized void failWith(String key, String message) {
        failures.put(key, message);
    }

    /** The method, called on the thread of this name, waits for release(key) before it takes effect. */
    public static synchronized void hold(String key, String threadName) {
        holds.put(key, threadName);
    }

    /** Whether a call of the method is waiting on its hold, waiting up to the given time. */
    public static synchronized boolean awaitHeld(String key, long millis) throws InterruptedException {
        long end = System.currentTimeMillis() + millis;
        while (!held.contains(key)) {
            long left = end - System.currentTimeMillis();
            if (left <= 0) return false;
            Journal.class.wait(left);
        }
        return true;
    }

    public static synchronized void release(String key) {
        holds.remove(key);
        Journal.class.notifyAll();
    }

    // ---- used by the stand-ins

    public static void call(Object... args) {
        enter(args);
    }

    public static boolean callBoolean(boolean fallback, Object... args) {
        Object value = enter(args);
        return value == null ? fallback : Boolean.parseBoolean(value.toString());
    }

    public static int callInt(int fallback, Object... args) {
        Object value = enter(args);
        return value == null ? fallback : Integer.parseInt(value.toString());
    }

    public static float callFloat(float fallback, Object... args) {
        Object value = enter(args);
        return value == null ? fallback : Float.parseFloat(value.toString());
    }

    public static String callString(String fallback, Object... args) {
        Object value = enter(args);
        if (value == NULL_ANSWER) return null;
        return value == null ? fallback : value.toString();
    }

    private static Object enter(Object[] args) {
        StackWalker.StackFrame caller = WALKER.walk(frames ->
                frames.filter(f -> f.getDeclaringClass() != Journal.class).findFirst().orElseThrow());
        String key = caller.getDeclaringClass().getName().replace('.', '/') + "." + caller.getMethodName();
        StringBuilder entry = new StringBuilder(key).append(' ').append(caller.getMethodType().toMethodDescriptorString());
        for (Object arg : args) entry.append(' ').append(describe(arg));

        synchronized (Journal.class) {
            String holdThread = holds.get(key);
            if (holdThread != null && holdThread.equals(Thread.currentThread().getName())) {
                held.add(key);
                Journal.class.notifyAll();
                while (holds.containsKey(key)) {
                    try {
                        Journal.class.wait();
                    } catch (InterruptedException e) {
                        Thread.currentThread().interrupt();
                        break;
                    }
                }
                held.remove(key);
            }
            // A held call takes effect, and is written, only when it is released.
            entries.add(entry.toString());
            String failure = failures.get(key);
            if (failure != null) throw new RuntimeException(failure);
            return answers.get(key);
        }
    }

    private static String describe(Object arg) {
        if (arg instanceof String) return "\"" + arg + "\"";
        return String.valueOf(arg);
    }
}
