package com.pelnarads.pelnarplugin;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/** The simulated SDK's worker thread, which sends every report, and its console lines. */
final class Simulator {
    private static final ScheduledExecutorService WORKER = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "simulated-sdk");
        thread.setDaemon(true);
        return thread;
    });

    // Benchmarks measure the bridge, not the console.
    private static final boolean QUIET = Boolean.getBoolean("driftline.sdk.simulator.quiet");

    private Simulator() {}

    static void later(long millis, Runnable report) {
        WORKER.schedule(() -> {
            try {
                report.run();
            } catch (RuntimeException e) {
                log("report failed: " + e);
            }
        }, millis, TimeUnit.MILLISECONDS);
    }

    static void log(String line) {
        if (QUIET) return;
        System.out.println("[simulated SDK] " + line);
        System.out.flush();
    }
}
