package com.driftline.tests;

/** An interface the bridge's tests implement by a native proxy. */
public interface Listener {
    void OnEvent(int number, float ratio, boolean flag, String text, long big);

    void OnObject(Object value);

    int Answer();
}
