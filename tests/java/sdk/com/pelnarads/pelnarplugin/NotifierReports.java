package com.pelnarads.pelnarplugin;

import com.driftline.tests.SdkRecord;
import java.util.ArrayList;
import java.util.List;

/** Reports from the recording SDK's notifiers, as the SDK would send them from threads of its own. */
public final class NotifierReports {
    private NotifierReports() {}

    private static INotifier notifier(String type) {
        switch (type) {
            case "BANNER":
                return NotifierAdUnitType.INSTANCE.banner();
            case "INTERSTITIAL":
                return NotifierAdUnitType.INSTANCE.interstitial();
            default:
                return NotifierAdUnitType.INSTANCE.reward();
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
