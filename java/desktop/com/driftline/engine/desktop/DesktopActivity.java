package com.driftline.engine.desktop;

import android.app.Activity;
import com.driftline.engine.Player;

/** The activity of a desktop VM: there is no window of Java's own, only an object to hand over. */
public final class DesktopActivity extends Activity {
    private DesktopActivity() {}

    /** Makes a desktop activity the player's current one. */
    public static void install() {
        Player.currentActivity = new DesktopActivity();
    }

    @Override
    public String toString() {
        return "DesktopActivity";
    }
}
