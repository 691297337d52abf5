package com.pelnarads.pelnarplugin;

/** The ad events of one ad unit type, as an SDK reports them. */
public interface INotifier {
    void OnLoaded(int network, int price);

    void OnFailedToLoad(int network, int price, String messageError);

    void OnShowing(int network, int price);

    void OnClicked(int network, int price);

    void OnClosed(int network, int price);

    void OnRewarded(int network, int price, boolean isRewardedComplete, String key, String value);
}
