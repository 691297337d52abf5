package com.pelnarads.pelnarplugin;

import com.driftline.tests.SdkRecord;

/** The recording SDK's lines for the notifier registry's calls. */
final class RegistryLog {
    private RegistryLog() {}

    static void gotInstance() {
        SdkRecord.add("getInstance", "");
    }

    static void added(String adUnitType, INotifier notifier) {
        SdkRecord.add("AddNotifier_" + adUnitType, "INotifier " + SdkRecord.describe(notifier));
    }
}
