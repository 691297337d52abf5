package com.pelnarads.pelnarplugin;

/** The simulated SDK's console line for each notifier registered. */
final class RegistryLog {
    private RegistryLog() {}

    static void gotInstance() {}

    static void added(String adUnitType, INotifier notifier) {
        Simulator.log("<- AddNotifier_" + adUnitType);
    }
}
