#pragma once
// The game's one entry point for ads. It decides whether an interstitial may show now (enough time
// since the last one, the player past level 2), asks for the banner at start, asks for a resume
// interstitial when the app regains focus, and sends the attribution events of the first ten levels.
// The ad network adapter sits on the same object; the test overlay can stand in for it.
#include "platform/Component.h"

#include <functional>
#include <string>

class IronSourceManager;
class ShowAdTest;

class IronSourceAdsManager : public Component {
public:
    // The one gateway everybody uses: the first one created; it survives scene changes.
    static IronSourceAdsManager* Instance;

    // UTC date and time of the last interstitial close or of the launch, whichever is later.
    static constexpr const char* TIME_OF_AD_INTER = "Ads_Inter_Time";
    // 1 once the game has been launched.
    static constexpr const char* FIRST_TIME_USER_PLAYED = "First_Time_Play";
    static constexpr float DEFAULT_TIME_BETWEEN_INTERSTITIALS = 25.0f;

    bool isAdEnabled = false;

    // An interstitial if the policy allows one; the callback (if any) runs at once either way.
    void ShowInterstitial(std::function<void()> callback = {});
    // A rewarded video; the callback gets true when the reward is earned, false when none could show.
    void ShowReward(std::function<void(bool)> callback);
    void ShowBanner();
    // The app regained focus: an interstitial when remote configuration allows it and this is not the first
    // run.
    void ShowInterstitialResume();
    // Restarts the interval clock: writes the UTC date and time now.
    void StoreSecondOfAdsInterTime();
    // A won level: the attribution event of levels 1 to 10.
    void LogAFEvent(int level);
    void UserPlayedOneTime() { _hadPlayOneTime = true; }
    bool HadPlayOneTime() const { return _hadPlayOneTime; }

    // Sends interstitial, rewarded and banner requests to the test overlay instead of the ad network
    // (the --ad-test-overlay flag); applies to the gateway now and to gateways created later.
    static void SetShowAdTest(bool isShowAdTest);
    // Scene wiring: the overlay to use while the switch is on (one is built on first use otherwise).
    void SetAdTestOverlay(ShowAdTest* overlay) { _showAdTest = overlay; }
    bool IsShowAdTest() const { return _isShowAdTest; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void GetAdInterDataInFirebase();
    void GetAdResumeDataInFireBase();
    void CheckUserPlayedFirstTime();
    bool IsTimeHadPassEnough(const std::string& passedInPreviousTimeAsString, float timeBtw) const;
    void RestartTheWaitIfTheClockWentBack();
    IronSourceManager* Adapter() const;
    ShowAdTest* Overlay();

    float _timeBtwShowAdInter = DEFAULT_TIME_BETWEEN_INTERSTITIALS;
    bool _hasAdsResume = false;
    bool _hadPlayOneTime = false;
    bool _isShowAdTest = false;
    ShowAdTest* _showAdTest = nullptr;
};
