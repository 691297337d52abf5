package com.driftline.engine;

import android.app.Activity;

/** The game's player class: Java libraries that need the activity the game runs in read it here. */
public final class Player {
    /** Set by the activity when it is created (on a desktop VM, by DesktopActivity.install). */
    public static Activity currentActivity;

    private Player() {}
}
