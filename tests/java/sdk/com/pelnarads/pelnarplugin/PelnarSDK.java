package com.pelnarads.pelnarplugin;

import android.app.Activity;
import com.driftline.tests.SdkRecord;

/** A recording SDK: every call becomes a line of SdkRecord; answers come from SdkRecord's fields. */
public final class PelnarSDK {
    private static volatile PelnarSDK last;
    private final IVantorSDK client;

    public PelnarSDK(Activity activity, IVantorSDK client, String accountId, String token, String packageName,
            int contentRating, boolean isTesting) {
        this.client = client;
        last = this;
        SdkRecord.add("PelnarSDK", "Activity " + activity + ", IVantorSDK " + SdkRecord.describe(client) + ", String "
                + accountId + ", String " + token + ", String " + packageName + ", int " + contentRating
                + ", boolean " + isTesting);
    }

    // Reports of the last SDK made, each from a thread of the SDK's own.
    public static void reportGaid() throws InterruptedException {
        SdkRecord.onThreads(java.util.List.of(() -> last.client.OnGetGaid()));
    }

    public static void reportBannerHeight(float height) throws InterruptedException {
        SdkRecord.onThreads(java.util.List.of(() -> last.client.OnBannerHeight(height)));
    }

    public static void reportInterstitialClosed() throws InterruptedException {
        SdkRecord.onThreads(java.util.List.of(() -> last.client.OnInterstitialClosed()));
    }

    public void ScenarioInit(boolean banner, boolean interstitial, boolean reward) {
        SdkRecord.add("ScenarioInit", "boolean " + banner + ", boolean " + interstitial + ", boolean " + reward);
    }

    public void SetNetworksParams(boolean admob, boolean facebook, boolean vantor, boolean crossPromotion,
            boolean exchange, boolean own) {
        SdkRecord.add("SetNetworksParams", "boolean " + admob + ", boolean " + facebook + ", boolean " + vantor
                + ", boolean " + crossPromotion + ", boolean " + exchange + ", boolean " + own);
    }

    public void AddNetworkAdmob(String appId, String bannerLow, String bannerMedium, String bannerHigh,
            String interstitialLow, String interstitialMedium, String interstitialHigh, String rewardLow,
            String rewardMedium, String rewardHigh) {
        SdkRecord.add("AddNetworkAdmob", strings(appId, bannerLow, bannerMedium, bannerHigh, interstitialLow,
                interstitialMedium, interstitialHigh, rewardLow, rewardMedium, rewardHigh));
    }

    public void AddNetworkFacebook(String appId, String bannerLow, String bannerMedium, String bannerHigh,
            String interstitialLow, String interstitialMedium, String interstitialHigh, String rewardLow,
            String rewardMedium, String rewardHigh) {
        SdkRecord.add("AddNetworkFacebook", strings(appId, bannerLow, bannerMedium, bannerHigh, interstitialLow,
                interstitialMedium, interstitialHigh, rewardLow, rewardMedium, rewardHigh));
    }

    public void AddNetworkVantorAds(String gameId) {
        SdkRecord.add("AddNetworkVantorAds", strings(gameId));
    }

    public void CreateBannerXml(boolean startAwake, int gravity, boolean background, String color) {
        SdkRecord.add("CreateBannerXml",
                "boolean " + startAwake + ", int " + gravity + ", boolean " + background + ", String " + color);
    }

    public void Start() {
        SdkRecord.add("Start", "");
    }

    public void ApplicationPause(boolean paused) {
        SdkRecord.add("ApplicationPause", "boolean " + paused);
    }

    public void BannerShow() {
        SdkRecord.add("BannerShow", "");
    }

    public void BannerHide() {
        SdkRecord.add("BannerHide", "");
    }

    public void BannerSetGravity(int gravity) {
        SdkRecord.add("BannerSetGravity", "int " + gravity);
    }

    public void BannerSetBackground(boolean show) {
        SdkRecord.add("BannerSetBackground", "boolean " + show);
    }

    public void BannerSetBackgroundColor(String color) {
        SdkRecord.add("BannerSetBackgroundColor", strings(color));
    }

    public float BannerGetHeight() {
        SdkRecord.add("BannerGetHeight", "");
        return SdkRecord.bannerHeight;
    }

    public void InterstitialSetPeriodShow(int period) {
        SdkRecord.add("InterstitialSetPeriodShow", "int " + period);
    }

    public boolean InterstitialShow() {
        SdkRecord.add("InterstitialShow", "");
        return SdkRecord.interstitialShown;
    }

    public int RewardGetTimeToShowing() {
        SdkRecord.add("RewardGetTimeToShowing", "");
        return SdkRecord.timeToShowing;
    }

    public void RewardShow(boolean ignore, String key, String value) {
        SdkRecord.add("RewardShow", "boolean " + ignore + ", " + strings(key, value));
    }

    public void AppQuit() {
        SdkRecord.add("AppQuit", "");
    }

    private static String strings(String... values) {
        StringBuilder text = new StringBuilder();
        for (String value : values) text.append(text.length() == 0 ? "" : ", ").append("String ").append(value);
        return text.toString();
    }
}
