package com.pelnarads.pelnarplugin;

/** What an SDK reports to the game's client. */
public interface IVantorSDK {
    void OnGetGaid();

    void OnBannerHeight(float height);

    void OnInterstitialClosed();
}
