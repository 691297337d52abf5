package com.pelnarads.pelnarplugin;

import android.app.Activity;

/**
 * A simulated advertising SDK for desktop runs: it answers every request as a device's SDK would
 * and sends its reports from a thread of its own, with short delays. Nothing is shown; each
 * request and report is one console line.
 */
public final class PelnarSDK {
    private static final int NETWORK = 3; // AdMob
    private static final int PRICE = 2; // high
    private static final float BANNER_HEIGHT = 150f;
    private static final long REPORT_DELAY = 200;
    private static final long LOAD_DELAY = 500;

    private final IVantorSDK client;
    private volatile boolean interstitialLoaded;
    private volatile boolean rewardLoaded;
    private volatile boolean bannerShown;

    public PelnarSDK(Activity activity, IVantorSDK client, String accountId, String token, String packageName,
            int contentRating, boolean isTesting) {
        this.client = client;
        Simulator.log("<- new PelnarSDK(" + activity + ", account " + accountId + ", package " + packageName
                + ", rating " + contentRating + ", testing " + isTesting + ")");
        Simulator.later(REPORT_DELAY, () -> {
            Simulator.log("-> OnGetGaid");
            client.OnGetGaid();
        });
    }

    public void ScenarioInit(boolean banner, boolean interstitial, boolean reward) {
        Simulator.log("<- ScenarioInit(" + banner + ", " + interstitial + ", " + reward + ")");
    }

    public void SetNetworksParams(boolean admob, boolean facebook, boolean vantor, boolean crossPromotion,
            boolean exchange, boolean own) {
        Simulator.log("<- SetNetworksParams(" + admob + ", " + facebook + ", " + vantor + ", " + crossPromotion
                + ", " + exchange + ", " + own + ")");
    }

    public void AddNetworkAdmob(String appId, String bannerLow, String bannerMedium, String bannerHigh,
            String interstitialLow, String interstitialMedium, String interstitialHigh, String rewardLow,
            String rewardMedium, String rewardHigh) {
        Simulator.log("<- AddNetworkAdmob(" + appId + ", ...)");
    }

    public void AddNetworkFacebook(String appId, String bannerLow, String bannerMedium, String bannerHigh,
            String interstitialLow, String interstitialMedium, String interstitialHigh, String rewardLow,
            String rewardMedium, String rewardHigh) {
        Simulator.log("<- AddNetworkFacebook(" + appId + ", ...)");
    }

    public void AddNetworkVantorAds(String gameId) {
        Simulator.log("<- AddNetworkVantorAds(" + gameId + ")");
    }

    public void CreateBannerXml(boolean startAwake, int gravity, boolean background, String color) {
        Simulator.log("<- CreateBannerXml(" + startAwake + ", " + gravity + ", " + background + ", " + color + ")");
        bannerShown = startAwake;
    }

    public void Start() {
        Simulator.log("<- Start");
        Simulator.later(LOAD_DELAY, this::loadAll);
    }

    public void ApplicationPause(boolean paused) {
        Simulator.log("<- ApplicationPause(" + paused + ")");
    }

    public void BannerShow() {
        Simulator.log("<- BannerShow");
        bannerShown = true;
        reportBannerHeight();
    }

    public void BannerHide() {
        Simulator.log("<- BannerHide");
        bannerShown = false;
    }

    public void BannerSetGravity(int gravity) {
        Simulator.log("<- BannerSetGravity(" + gravity + ")");
    }

    public void BannerSetBackground(boolean show) {
        Simulator.log("<- BannerSetBackground(" + show + ")");
    }

    public void BannerSetBackgroundColor(String color) {
        Simulator.log("<- BannerSetBackgroundColor(" + color + ")");
    }

    public float BannerGetHeight() {
        Simulator.log("<- BannerGetHeight = " + BANNER_HEIGHT);
        return BANNER_HEIGHT;
    }

    public void InterstitialSetPeriodShow(int period) {
        Simulator.log("<- InterstitialSetPeriodShow(" + period + ")");
    }

    public boolean InterstitialShow() {
        final boolean shown = interstitialLoaded;
        Simulator.log("<- InterstitialShow = " + shown);
        if (!shown) return false;
        interstitialLoaded = false;
        final INotifier notifier = NotifierAdUnitType.getInstance().interstitial();
        Simulator.later(REPORT_DELAY, () -> {
            report(notifier, "interstitial", "OnShowing");
            if (notifier != null) notifier.OnShowing(NETWORK, PRICE);
        });
        Simulator.later(2 * REPORT_DELAY, () -> {
            report(notifier, "interstitial", "OnClosed");
            if (notifier != null) notifier.OnClosed(NETWORK, PRICE);
            Simulator.log("-> OnInterstitialClosed");
            client.OnInterstitialClosed();
        });
        Simulator.later(2 * REPORT_DELAY + LOAD_DELAY, this::loadInterstitial);
        return true;
    }

    public int RewardGetTimeToShowing() {
        final int seconds = rewardLoaded ? 0 : 1;
        Simulator.log("<- RewardGetTimeToShowing = " + seconds);
        return seconds;
    }

    public void RewardShow(boolean ignore, String key, String value) {
        Simulator.log("<- RewardShow(" + ignore + ", " + key + ", " + value + ")");
        final INotifier notifier = NotifierAdUnitType.getInstance().reward();
        if (!rewardLoaded || notifier == null) {
            Simulator.later(REPORT_DELAY, () -> {
                report(notifier, "reward", "OnFailedToLoad");
                if (notifier != null) notifier.OnFailedToLoad(NETWORK, PRICE, "no rewarded video loaded yet");
            });
            return;
        }
        rewardLoaded = false;
        Simulator.later(REPORT_DELAY, () -> {
            report(notifier, "reward", "OnShowing");
            notifier.OnShowing(NETWORK, PRICE);
        });
        Simulator.later(2 * REPORT_DELAY, () -> {
            report(notifier, "reward", "OnRewarded(true, " + key + ", " + value + ")");
            notifier.OnRewarded(NETWORK, PRICE, true, key, value);
        });
        Simulator.later(3 * REPORT_DELAY, () -> {
            report(notifier, "reward", "OnClosed");
            notifier.OnClosed(NETWORK, PRICE);
        });
        Simulator.later(3 * REPORT_DELAY + LOAD_DELAY, this::loadReward);
    }

    public void AppQuit() {
        Simulator.log("<- AppQuit");
    }

    private void loadAll() {
        final INotifier banner = NotifierAdUnitType.getInstance().banner();
        report(banner, "banner", "OnLoaded");
        if (banner != null) banner.OnLoaded(NETWORK, PRICE);
        if (bannerShown) reportBannerHeight();
        loadInterstitial();
        loadReward();
    }

    private void loadInterstitial() {
        interstitialLoaded = true;
        final INotifier notifier = NotifierAdUnitType.getInstance().interstitial();
        report(notifier, "interstitial", "OnLoaded");
        if (notifier != null) notifier.OnLoaded(NETWORK, PRICE);
    }

    private void loadReward() {
        rewardLoaded = true;
        final INotifier notifier = NotifierAdUnitType.getInstance().reward();
        report(notifier, "reward", "OnLoaded");
        if (notifier != null) notifier.OnLoaded(NETWORK, PRICE);
    }

    private void reportBannerHeight() {
        Simulator.later(REPORT_DELAY, () -> {
            Simulator.log("-> OnBannerHeight(" + BANNER_HEIGHT + ")");
            client.OnBannerHeight(BANNER_HEIGHT);
        });
    }

    private static void report(INotifier notifier, String type, String event) {
        Simulator.log("-> " + type + " notifier " + event + (notifier == null ? " (no notifier registered)" : ""));
    }
}
