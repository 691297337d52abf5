package com.pelnarads.pelnarplugin;

/**
 * The stand-in SDKs' notifier registry: one notifier per ad unit type, the latest one wins. Each
 * stand-in's RegistryLog says what it makes of a look-up and of a registration.
 */
public final class NotifierAdUnitType {
    static final NotifierAdUnitType INSTANCE = new NotifierAdUnitType();

    private volatile INotifier banner;
    private volatile INotifier interstitial;
    private volatile INotifier reward;

    private NotifierAdUnitType() {}

    public static NotifierAdUnitType getInstance() {
        RegistryLog.gotInstance();
        return INSTANCE;
    }

    public void AddNotifier_BANNER(INotifier notifier) {
        RegistryLog.added("BANNER", notifier);
        banner = notifier;
    }

    public void AddNotifier_INTERSTITIAL(INotifier notifier) {
        RegistryLog.added("INTERSTITIAL", notifier);
        interstitial = notifier;
    }

    public void AddNotifier_REWARD(INotifier notifier) {
        RegistryLog.added("REWARD", notifier);
        reward = notifier;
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
