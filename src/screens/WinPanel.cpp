/*
 * Runs the win screen and the progress toward the next skill. _queueSkillNotUnlock holds indices
 * into GameFlow's skill list, and its front is the skill in progress, to which the entry animation
 * adds PERCENT_PER_WIN. Below 100 percent the next button appears; at 100 the player either
 * unlocks the skill, which takes it out of the queue, or gives it up for now, which sends it to
 * the back. Init must run before the first show or close, as both use the transforms it stores.
 */
#include "screens/WinPanel.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/NumberCounter.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace {
constexpr float TITLE_TIME = 0.3f;
constexpr float SKILL_POP_TIME = 0.55f;
constexpr float FILL_TIME = 0.5f;
constexpr float NEXT_TIME = 0.7f;
constexpr float CHOICE_TIME = 0.5f;

void ShowInterstitial() {
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
}

void GoToNextLevel() {
    GameFlow::PlayNextLevel();
    // The win panel closes before the start panel opens, so two main panels are not up together.
    UIController::CloseWinPanel();
    UIController::ShowStartPanel();
}
} // namespace

void WinPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void WinPanel::StoreDefaultData() {
    _nextTrans = _w.nextButton->Object().GetComponent<RectTransform>();
    _unlockTrans = _w.unlockButton->Object().GetComponent<RectTransform>();
    _loseItTrans = _w.loseItButton->Object().GetComponent<RectTransform>();
    // These resting places are where the later slides end. They must be read before the first
    // animation, because the slides move these same widgets away from them.
    _nextAnPos = _nextTrans->AnchoredPosition();
    _unlockAnPos = _unlockTrans->AnchoredPosition();
    _loseItAnPos = _loseItTrans->AnchoredPosition();
    _winTitleAnPos = _w.winTitleRectTrans->AnchoredPosition();
    _percentNumCounter = _w.percentText->Object().GetComponent<NumberCounter>();
    // With nothing left to unlock the queue stays empty, and ShowAnimation then hides the skill
    // block and goes straight to the next button.
    if (GameFlow::SkillNotUnlockCount() > 0) AddNotUnlockSkillToQueue();
}

void WinPanel::AddEventToButton() {
    _w.nextButton->AddListener([] {
        // The change of screens comes before the ad request, so moving on does not depend on an ad
        // being there.
        GoToNextLevel();
        ShowInterstitial();
    });
    _w.unlockButton->AddListener([this] {
        if (!IronSourceAdsManager::Instance) return;
        // The skill is unlocked only once the ad reports a reward. Otherwise nothing changes here,
        // and the player can still choose either button.
        IronSourceAdsManager::Instance->ShowReward([this](bool rewarded) {
            if (rewarded) UnlockCurrentSkill();
        });
    });
    _w.loseItButton->AddListener([this] {
        LoseTheCurrentSkill();
        ShowInterstitial();
    });
}

Skill* WinPanel::SkillAt(int index) const {
    std::vector<Skill>& skills = GameFlow::ListOfSkill();
    // The index -1, which UpdateSkillProcess sets for an empty queue, gives null here. The pointer
    // leads into the vector itself, so it must not be kept across a change of the list's size.
    return index >= 0 && index < static_cast<int>(skills.size()) ? &skills[index] : nullptr;
}

const Skill* WinPanel::CurrentSkill() const {
    return SkillAt(_currentSkillProcess);
}

std::deque<int> WinPanel::QueuedSkillIds() const {
    std::deque<int> ids;
    for (int index : _queueSkillNotUnlock)
        ids.push_back(SkillAt(index)->idSkill);
    return ids;
}

void WinPanel::AddNotUnlockSkillToQueue() {
    const int n = static_cast<int>(GameFlow::ListOfSkill().size());
    // In 64 bits, so a hand-edited id of -2147483648 does not overflow; one outside the list starts the
    // line at its first skill.
    int64_t start = int64_t(GameFlow::CurrentSkillProgressId()) - 1;
    if (start < 0 || start >= n) start = 0;
    // Walks once round the list from the saved skill and skips those already unlocked. With 4
    // skills and saved id 3, start is 2 and the order is 2, 3, 0, 1; if index 3 is unlocked, the
    // queue becomes 2, 0, 1.
    for (int k = 0; k < n; ++k) {
        int index = static_cast<int>((start + k) % n);
        if (!SkillAt(index)->isUnlock) _queueSkillNotUnlock.push_back(index);
    }
    UpdateSkillProcess();
}

void WinPanel::UpdateSkillProcess() {
    if (_queueSkillNotUnlock.empty()) {
        // Index -1 makes SkillAt return null below, which tells UpdateProgress to hide the skill's
        // text and pictures.
        _currentSkillProcess = -1;
        GameFlow::UpdateSkillProcess(0);
    } else {
        _currentSkillProcess = _queueSkillNotUnlock.front();
        GameFlow::UpdateSkillProcess(SkillAt(_currentSkillProcess)->idSkill);
    }
    UpdateProgress(SkillAt(_currentSkillProcess));
}

std::string WinPanel::SkillName(const Skill& skill) {
    // An image called "skill_fire_ball" would give "FIRE BALL"; without the prefix the whole name
    // is used. The cast to unsigned char is needed because toupper is undefined for negative char
    // values.
    std::string name = skill.image.rfind("skill_", 0) == 0 ? skill.image.substr(6) : skill.image;
    for (char& c : name)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void WinPanel::UpdateProgress(Skill* skill) {
    if (_w.skillNameText) _w.skillNameText->SetText(skill ? SkillName(*skill) : "");
    if (!skill) {
        _w.percentText->Object().SetActive(false);
        _w.skill_Image->Object().SetActive(false);
        _w.skillFill_Image->Object().SetActive(false);
        return;
    }
    // Progress is 0 to 100 whatever a file said (1e30 or NaN would overflow the counters below).
    _currentPercent = skill->percent >= 0.0f ? std::min(skill->percent, 100.0f) : 0.0f;
    // Only the label is rounded: 33.5 reads as 34%, while the fill below uses the exact value.
    _w.percentText->SetText(std::to_string(static_cast<int>(std::lround(_currentPercent))) + "%");
    for (Image* image : {_w.skill_Image, _w.skillFill_Image}) {
        // The sprite must be set first, since the native size is taken from it.
        image->SetSprite(skill->image);
        image->SetNativeSize();
    }
    _w.skillFill_Image->SetFillAmount(MathUtil::Clamp01(_currentPercent / 100.0f));
}

void WinPanel::ShowPanel() {
    // Shown again while open (a second win report): the running entry must not add its progress too.
    HideAnimation();
    UIPanel::ShowPanel();
    ShowAnimation();
}

void WinPanel::ClosePanel() {
    HideAnimation();
    UIPanel::ClosePanel();
}

void WinPanel::ShowAnimation() {
    AudioController::PlaySound(SoundClips::Win, 1.0f, 1.0f);
    // All three buttons stay hidden until the outcome is known; ShowNextButton or
    // UnlockAndLoseButton then brings back the ones that fit.
    _w.nextButton->Object().SetActive(false);
    _w.unlockButton->Object().SetActive(false);
    _w.loseItButton->Object().SetActive(false);
    PanelTween::SlideX(_w.winTitleRectTrans, Vec2(-PanelTween::ScreenWidth(), _winTitleAnPos.y),
                       _winTitleAnPos.x, TITLE_TIME, Ease::OutQuint)
        .OnComplete([this] {
            if (!_w.confettiVFX) return;
            _w.confettiVFX->Object().SetActive(true);
            AudioController::PlaySound(SoundClips::Confetti, 1.0f, 1.0f);
            _w.confettiVFX->Play(true);
        });
    GameObject& block = _w.skillPanelRectTrans->Object();
    if (_queueSkillNotUnlock.empty()) {
        block.SetActive(false);
        ShowNextButton();
        return;
    }
    block.SetActive(true);
    block.SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    // The win's progress is added when this pop completes, so killing the tween in HideAnimation
    // also keeps an interrupted entry from adding it.
    Tweens::To([&block] { return block.LocalScale().x; },
               [&block](float s) { block.SetLocalScale(Vec3(s, s, 1.0f)); }, 1.0f, SKILL_POP_TIME,
               _w.skillPanelRectTrans)
        .SetEase(Ease::OutBounce)
        .OnStart([this] { _w.skillFill_Image->SetFillAmount(MathUtil::Clamp01(_currentPercent / 100.0f)); })
        .OnComplete([this] { ShowSkillArchivePercent(); });
}

TweenRef WinPanel::TweenFill(float end, float duration) {
    Image* fill = _w.skillFill_Image;
    return Tweens::To([fill] { return fill->FillAmount(); }, [fill](float a) { fill->SetFillAmount(a); }, end,
                      duration, fill);
}

void WinPanel::ShowSkillArchivePercent() {
    // The clamp drops what goes past the end: at 90 percent, a step of 25 would give 100, not 115,
    // and the surplus does not pass to the next skill.
    const float p = std::clamp(_currentPercent + PERCENT_PER_WIN, 0.0f, 100.0f);
    _percentNumCounter->UpdateText(static_cast<int>(_currentPercent), static_cast<int>(std::lround(p)),
                                   PERCENT_STRING_FORMAT);
    // Stored at once, not when the counter and fill have finished, because the unlock check below
    // needs the final value while they are still running.
    _currentPercent = p;
    TweenFill(MathUtil::Clamp01(p / 100.0f), FILL_TIME).SetEase(Ease::Linear);
    if (CurrentSkill()) CheckUnlockNewSkill();
}

void WinPanel::CheckUnlockNewSkill() {
    Skill* skill = SkillAt(_currentSkillProcess);
    // Written back to GameFlow's list, from which UpdateProgress reads the percent when this skill
    // is shown again.
    skill->percent = _currentPercent;
    // The exact comparison works because the clamp in ShowSkillArchivePercent returns 100 itself
    // once the sum reaches or passes it.
    if (skill->percent == 100.0f)
        UnlockAndLoseButton();
    else
        ShowNextButton();
}

void WinPanel::ShowNextButton() {
    _w.nextButton->Object().SetActive(true);
    PanelTween::SlideY(_nextTrans, Vec2(0, -200), _nextAnPos.y, NEXT_TIME, Ease::OutQuart)
        .SetDelay(ANIMATION_DELAY_TIME);
}

void WinPanel::UnlockAndLoseButton() {
    const float w = PanelTween::ScreenWidth();
    _w.unlockButton->Object().SetActive(true);
    _w.loseItButton->Object().SetActive(true);
    PanelTween::SlideX(_unlockTrans, Vec2(w, _unlockAnPos.y), _unlockAnPos.x, CHOICE_TIME, Ease::OutBack)
        .SetDelay(ANIMATION_DELAY_TIME);
    PanelTween::SlideX(_loseItTrans, Vec2(-w, _loseItAnPos.y), _loseItAnPos.x, CHOICE_TIME, Ease::OutBack)
        .SetDelay(ANIMATION_DELAY_TIME);
}

void WinPanel::HideAnimation() {
    if (_w.confettiVFX) {
        _w.confettiVFX->Stop(true);
        _w.confettiVFX->Object().SetActive(false);
    }
    // A tween added to another widget of this panel needs its own line here; left running, its
    // completion could still show buttons or play sounds after the panel has closed.
    Tweens::Kill(_nextTrans);
    Tweens::Kill(_unlockTrans);
    Tweens::Kill(_loseItTrans);
    Tweens::Kill(_w.winTitleRectTrans);
    Tweens::Kill(_w.skillPanelRectTrans);
    Tweens::Kill(_w.skillFill_Image);
}

void WinPanel::UnlockCurrentSkill() {
    if (_queueSkillNotUnlock.empty()) return;
    Skill* skill = SkillAt(_queueSkillNotUnlock.front());
    // Popped before UpdateSkillProcess, which takes the new front as the skill in progress.
    _queueSkillNotUnlock.pop_front();
    skill->isUnlock = true;
    GameFlow::UnlockNewSkill(skill->idSkill);
    UpdateSkillProcess();
    GoToNextLevel();
}

void WinPanel::LoseTheCurrentSkill() {
    if (_queueSkillNotUnlock.empty()) return;
    int lost = _queueSkillNotUnlock.front();
    _queueSkillNotUnlock.pop_front();
    // With the queue 2, 0, 1 the current skill becomes 0 and the queue ends as 0, 1, 2. If the
    // given-up skill was the only one, the queue is empty at this point and it stays current. It
    // keeps its 100 percent, so a win with it at the front offers the choice again.
    if (!_queueSkillNotUnlock.empty()) _currentSkillProcess = _queueSkillNotUnlock.front();
    _queueSkillNotUnlock.push_back(lost);
    GameFlow::UpdateSkillProcess(SkillAt(_currentSkillProcess)->idSkill);
    UpdateProgress(SkillAt(_currentSkillProcess));
    GoToNextLevel();
}
