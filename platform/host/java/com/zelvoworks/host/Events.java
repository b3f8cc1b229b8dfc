package com.zelvoworks.host;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

/**
 * Fires the ad networks' native callbacks as a host would: on the calling thread, or on a new
 * Java thread named "host-events". A result is the empty text, or what went wrong (a callback
 * that the VM could not link shows up here as an UnsatisfiedLinkError).
 */
public final class Events {
    public static final String THREAD_NAME = "host-events";

    private static final List<Thread> started = new ArrayList<>();
    private static final List<String> problems = new ArrayList<>();

    private Events() {}

    /** className with "/" or "." between its parts; event is the native method's name. */
    public static String fire(String className, String event) {
        try {
            Class<?> type = Class.forName(className.replace('/', '.'), true, Events.class.getClassLoader());
            Method method = type.getDeclaredMethod(event);
            method.setAccessible(true);
            method.invoke(null);
            return "";
        } catch (InvocationTargetException e) {
            return String.valueOf(e.getCause());
        } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
            return e.toString();
        }
    }

    public static synchronized void fireOnNewThread(String className, String event) {
        Thread thread = new Thread(() -> {
            String problem = fire(className, event);
            if (!problem.isEmpty()) {
                synchronized (Events.class) {
                    problems.add(className + "." + event + ": " + problem);
                }
            }
        }, THREAD_NAME);
        started.add(thread);
        thread.start();
    }

    /** Waits for every thread that fireOnNewThread started; the problems they met, one a line. */
    public static String awaitThreads() throws InterruptedException {
        List<Thread> threads;
        synchronized (Events.class) {
            threads = new ArrayList<>(started);
            started.clear();
        }
        for (Thread thread : threads) thread.join();
        synchronized (Events.class) {
            String all = String.join("\n", problems);
            problems.clear();
            return all;
        }
    }
}
