package com.driftline.engine;

/**
 * The phone's vibrator, as native code asks for it (engine/java/JavaVibration.h). The activity
 * installs the motor it gets from the system; a desktop VM has none, and a request is only noted.
 */
public final class Vibration {
    /** What makes the device vibrate. */
    public interface Motor {
        void vibrate(long milliseconds);
    }

    /** Installed by the activity when it is created; none on a desktop VM. */
    public static Motor motor;
    /** The length of the last request, in milliseconds (0 before any). */
    public static long lastMilliseconds;

    private Vibration() {}

    public static void vibrate(long milliseconds) {
        lastMilliseconds = milliseconds;
        if (motor != null) motor.vibrate(milliseconds);
    }
}
