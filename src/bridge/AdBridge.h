// The bridge functions of the ad networks: each calls one static Java method of one wrapper class
// and does nothing else. Nothing in the book calls them (ZelvoAds picks the network itself); they
// are the library's interface, exported under their plain names.
#pragma once

extern "C" {

void showBanner();
void hideBanner();
void changeBannerToTop();
void changeBannerToBottom();
void showInterstitial();
void showCrossPromotion();
void showInterstitialID();
void showInterstitialEN();
bool isInterstitialVideoAvailable();
void showInterstitialVideo();
bool isRewardVideoAvailable();
void showRewardVideo();
void showCloseAds();
void showCloseAdsMust();
bool isTriggeredAdsReady();
void showTriggeredAds();
void showBannerAdmob();
void hideBannerAdmob();
void showInterstitialAdmob();
}
