package com.pelnarads.pelnarplugin;

/** What the recording SDK reports to the game's client. */
public interface IVantorSDK {
    void OnGetGaid();

    void OnBannerHeight(float height);

    void OnInterstitialClosed();
}
