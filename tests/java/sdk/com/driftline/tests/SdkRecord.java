package com.driftline.tests;

import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;

/**
 * What reached the recording SDK: one line per call, "Method(type value, ...)", with the name of
 * the thread it came on. Tests also set its answers and make one method throw.
 */
public final class SdkRecord {
    private static final List<String> CALLS = new ArrayList<>();
    private static final List<String> THREADS = new ArrayList<>();
    private static String failingMethod;
    private static String failure;

    public static volatile float bannerHeight;
    public static volatile boolean interstitialShown;
    public static volatile int timeToShowing;

    private SdkRecord() {}

    /** Records a call; throws when a test asked this method to fail. */
    public static synchronized void add(String method, String arguments) {
        CALLS.add(method + "(" + arguments + ")");
        THREADS.add(Thread.currentThread().getName());
        if (method.equals(failingMethod)) {
            failingMethod = null;
            throw new IllegalStateException(failure);
        }
    }

    public static synchronized String takeCalls() {
        String calls = String.join("\n", CALLS);
        CALLS.clear();
        return calls;
    }

    public static synchronized String takeThreads() {
        String threads = String.join("\n", THREADS);
        THREADS.clear();
        return threads;
    }

    public static synchronized void failOn(String method, String message) {
        failingMethod = method;
        failure = message;
    }

    public static synchronized void reset() {
        CALLS.clear();
        THREADS.clear();
        failingMethod = null;
        bannerHeight = 150f;
        interstitialShown = true;
        timeToShowing = 7;
    }

    public static void answer(float height, boolean shown, int time) {
        bannerHeight = height;
        interstitialShown = shown;
        timeToShowing = time;
    }

    public static String currentThreadName() {
        return Thread.currentThread().getName();
    }

    /** An object argument: a proxy shows as "proxy", anything else by its text. */
    public static String describe(Object value) {
        if (value == null) return "null";
        return Proxy.isProxyClass(value.getClass()) ? "proxy" : value.toString();
    }

    /** Runs each task on a thread of its own, all at once, and waits for all of them. */
    public static void onThreads(List<Runnable> tasks) throws InterruptedException {
        List<Thread> threads = new ArrayList<>();
        for (int i = 0; i < tasks.size(); ++i) threads.add(new Thread(tasks.get(i), "sdk-" + i));
        for (Thread thread : threads) thread.start();
        for (Thread thread : threads) thread.join();
    }
}
