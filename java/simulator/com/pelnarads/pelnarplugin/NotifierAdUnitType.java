package com.pelnarads.pelnarplugin;

/** The simulated SDK's notifier registry: one notifier per ad unit type, the latest one wins. */
public final class NotifierAdUnitType {
    private static final NotifierAdUnitType INSTANCE = new NotifierAdUnitType();

    private volatile INotifier banner;
    private volatile INotifier interstitial;
    private volatile INotifier reward;

    private NotifierAdUnitType() {}

    public static NotifierAdUnitType getInstance() {
        return INSTANCE;
    }

    public void AddNotifier_BANNER(INotifier notifier) {
        banner = notifier;
        Simulator.log("<- AddNotifier_BANNER");
    }

    public void AddNotifier_INTERSTITIAL(INotifier notifier) {
        interstitial = notifier;
        Simulator.log("<- AddNotifier_INTERSTITIAL");
    }

    public void AddNotifier_REWARD(INotifier notifier) {
        reward = notifier;
        Simulator.log("<- AddNotifier_REWARD");
    }

    INotifier banner() {
        return banner;
    }

    INotifier interstitial() {
        return interstitial;
    }

    INotifier reward() {
        return reward;
    }
}
