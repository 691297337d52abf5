package com.pelnarads.pelnarplugin;

import com.driftline.tests.SdkRecord;
import java.util.ArrayList;
import java.util.List;

/** The recording SDK's notifier registry; tests make it report through the notifiers it holds. */
public final class NotifierAdUnitType {
    private static final NotifierAdUnitType INSTANCE = new NotifierAdUnitType();

    private volatile INotifier banner;
    private volatile INotifier interstitial;
    private volatile INotifier reward;

    private NotifierAdUnitType() {}

    public static NotifierAdUnitType getInstance() {
        SdkRecord.add("getInstance", "");
        return INSTANCE;
    }

    public void AddNotifier_BANNER(INotifier notifier) {
        SdkRecord.add("AddNotifier_BANNER", "INotifier " + SdkRecord.describe(notifier));
        banner = notifier;
    }

    public void AddNotifier_INTERSTITIAL(INotifier notifier) {
        SdkRecord.add("AddNotifier_INTERSTITIAL", "INotifier " + SdkRecord.describe(notifier));
        interstitial = notifier;
    }

    public void AddNotifier_REWARD(INotifier notifier) {
        SdkRecord.add("AddNotifier_REWARD", "INotifier " + SdkRecord.describe(notifier));
        reward = notifier;
    }

    private static INotifier notifier(String type) {
        switch (type) {
            case "BANNER":
                return INSTANCE.banner;
            case "INTERSTITIAL":
                return INSTANCE.interstitial;
            default:
                return INSTANCE.reward;
        }
    }

    /** One event to the notifier of `type`, from a thread of the SDK's own. */
    public static void report(String type, String event, int network, int price, boolean complete, String key,
            String value) throws InterruptedException {
        final INotifier target = notifier(type);
        SdkRecord.onThreads(List.of(() -> {
            switch (event) {
                case "OnLoaded": target.OnLoaded(network, price); break;
                case "OnFailedToLoad": target.OnFailedToLoad(network, price, key); break;
                case "OnShowing": target.OnShowing(network, price); break;
                case "OnClicked": target.OnClicked(network, price); break;
                case "OnClosed": target.OnClosed(network, price); break;
                default: target.OnRewarded(network, price, complete, key, value); break;
            }
        }));
    }

    /** `threads` threads at once each report OnLoaded(thread, 0), ..., OnLoaded(thread, count - 1). */
    public static void flood(String type, int threads, int count) throws InterruptedException {
        final INotifier target = notifier(type);
        List<Runnable> tasks = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            tasks.add(() -> {
                for (int i = 0; i < count; ++i) target.OnLoaded(thread, i);
            });
        }
        SdkRecord.onThreads(tasks);
    }
}
