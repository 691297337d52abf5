package android.app;

/**
 * Desktop stand-in for the device's activity class, so that Java code written for a device (the
 * player's field, the advertising SDK's constructor) keeps its signatures on a desktop VM.
 */
public class Activity {}
