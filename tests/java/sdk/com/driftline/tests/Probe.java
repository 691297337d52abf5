package com.driftline.tests;

import java.util.List;

/** Members of every kind the bridge reaches, for its tests. */
public final class Probe {
    public static int number = 42;
    public static boolean flag = true;
    public static float ratio = 0.5f;
    public static long big = 1L << 40;
    public static String text = "gr\u00fc\u00dfe \uD83C\uDFAF";
    public static String nothing = null;

    private final String name;

    public Probe(String name, int count) {
        this.name = name + "#" + count;
    }

    public String name() {
        return name;
    }

    public static String echo(String text) {
        return text;
    }

    public static int length(String text) {
        return text.length();
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static long twice(long value) {
        return 2 * value;
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static float half(float value) {
        return value / 2;
    }

    public static Probe make(String name) {
        return new Probe(name, 1);
    }

    public static Probe none() {
        return null;
    }

    public static void fail(String message) {
        throw new IllegalArgumentException(message);
    }

    /** Live threads of that name. */
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet())
            if (thread.getName().equals(name)) ++count;
        return count;
    }

    public static String currentThreadName() {
        return Thread.currentThread().getName();
    }

    /** What the proxy's Object methods answer: "equals-self equals-other hashCode==identity toString". */
    public static String objectMethods(Object proxy) {
        return proxy.equals(proxy) + " " + proxy.equals(new Object()) + " "
                + (proxy.hashCode() == System.identityHashCode(proxy)) + " " + proxy;
    }

    // Calls of a listener, each from a thread of its own.
    public static void sendEvent(Listener listener, int number, float ratio, boolean flag, String text, long big)
            throws InterruptedException {
        SdkRecord.onThreads(List.of(() -> listener.OnEvent(number, ratio, flag, text, big)));
    }

    public static void sendObject(Listener listener) throws InterruptedException {
        SdkRecord.onThreads(List.of(() -> listener.OnObject(List.of(1, 2))));
    }

    private static volatile Listener kept;

    /** Java keeps the listener, as an SDK keeps a proxy. */
    public static void keep(Listener listener) {
        kept = listener;
    }

    public static void sendToKept(int number) throws InterruptedException {
        sendEvent(kept, number, 0f, false, "", 0L);
    }

    public static String askAnswer(Listener listener) {
        try {
            return "answered " + listener.Answer();
        } catch (UnsupportedOperationException e) {
            return e.getMessage();
        }
    }
}
