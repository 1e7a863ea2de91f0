// The shop over three skins of which only the one in use is unlocked, with the real remote in the hand:
// the cards, the rewarded unlock, the selection and the window's scale.
#include "ScreensFixture.h"

#include "platform/Camera.h"
#include "platform/InputInjector.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "remote/RemoteBuilder.h"
#include "remote/RemoteController.h"
#include "remote/RemoteSkins.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "screens/StartSurvivalPanel.h"

namespace {
// Adds a remote under a camera to the screens fixture, so that a test can compare what the shop
// shows with what the remote wears. Taps go through the injected pointer, not Click(), so a
// covered or disabled button behaves as it would for a player.
class ShopTest : public ScreensFixture {
protected:
    ShopTest() {
        // Drops the skin the base fixture added. Ids run from 1 in list order, so the skin with a
        // given id sits at index id - 1, which the tests rely on. Changes to user or shop that
        // should shape the opening state belong before StartWithRemote.
        shop.ListOfSkin.clear();
        shop.ListOfSkin.push_back({"skin_preview_classic", "remote_classic", 1, true});
        shop.ListOfSkin.push_back({"skin_preview_bubblegum", "remote_bubblegum", 2, false});
        shop.ListOfSkin.push_back({"skin_preview_mint", "remote_mint", 3, false});
        user.SetCurrentSkinId(1);
    }

    // The game's start with the remote in a hand, as the player initialises it before the screens.
    void StartWithRemote() {
        // Builds the screens first, then the camera that the remote is attached to. Only after the
        // final wait can a tap reach the shop.
        StartGame();
        GameObject* camera = GetScene().CreateObject("Main Camera");
        camera->AddComponent<Camera>();
        remote = RemoteBuilder::Build(*camera);
        remote->Init();
        Frames(1);
        Advance(4.0); // the loading screen lies over everything for its first 3.5 s
    }

    // The widgets hold the panel by a base type, hence the cast. Valid only after StartGame has
    // set ui.
    ShopPanel& Shop() const { return *dynamic_cast<ShopPanel*>(Panels().shopPanel); }
    const SkinButton& Card(int id) const {
        for (const SkinButton& b : Shop().ListOfSkinButton())
            if (b.id == id) return b;
        // A missing id is recorded as a failure, and the first card is returned so that the caller
        // still has a valid reference. This needs at least one card in the list.
        ADD_FAILURE() << "no card for skin " << id;
        return Shop().ListOfSkinButton().front();
    }
    // The selection outline is moved by giving it a new parent, so its parent is the card that is
    // marked as chosen.
    GameObject* OutlineParent() const { return Shop().GetWidgets().selectOutlineTrans->Object().Parent(); }
    // A finger on the button, where the screen shows it.
    void Press(Button* button) {
        // Takes the place from the button's current rectangle, so the window should have finished
        // scaling before a card is pressed.
        const Vec2 at = RectOf(button)->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Frames(3);
    }
    void OpenShop() {
        UIController::ShowShopPanel();
        // Lets the window's opening scale reach 1; at 0.15 s it is still partway.
        Advance(0.6);
    }
    // The texture the remote's shell wears.
    const Texture* Worn() const {
        // Null when the remote has no shell. Callers compare the pointer, so equal means the very
        // same texture object.
        GameObject* shell = remote->Object().FindDeep("Shell");
        return shell ? shell->GetComponent<MeshRenderer>()->SharedMaterial()->mainTexture.get() : nullptr;
    }

    RemoteController* remote = nullptr;
};
} // namespace

TEST_F(ShopTest, EverySkinHasACardNamedByItsIdAndOnlyLockedOnesCarryAnUnlockButton) {
    StartWithRemote();
    ASSERT_EQ(Shop().ListOfSkinButton().size(), 3u);
    GameObject& container = Shop().GetWidgets().skinSelectTrans->Object();
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        // The select button is the card object itself, and the unlock button is that object's
        // first child. Reordering the children of a card would break the lookup below.
        GameObject* copy = container.FindChild("Skin Button " + std::to_string(id));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(&Card(id).selectButton->Object(), copy);
        EXPECT_EQ(&Card(id).unlockButton->Object(), copy->Child(0));
        // Skin 1 alone is unlocked, so it alone can be selected and the other two show the unlock
        // button.
        EXPECT_EQ(Card(id).unlockButton->Object().ActiveSelf(), id != 1);
        EXPECT_EQ(Card(id).selectButton->Interactable(), id == 1);
        const Image* preview = copy->FindChild("Preview")->GetComponent<Image>();
        ASSERT_NE(preview->GetSprite(), nullptr);
        EXPECT_EQ(preview->GetSprite()->name, shop.ListOfSkin[id - 1].imagePreview);
    }
    EXPECT_EQ(OutlineParent(), &Card(1).selectButton->Object());
    // Drawn apart at once: no two cards on one spot.
    EXPECT_NE(RectOf(Card(1).selectButton)->ScreenCenter(), RectOf(Card(2).selectButton)->ScreenCenter());
}

TEST_F(ShopTest, ACompletedVideoUnlocksWithoutSelectingAndADeclinedOneChangesNothing) {
    struct Case {
        const char* name;
        bool completed;
    };
    // The declined case must come first: a completed video leaves skin 2 unlocked in the shared
    // list and hides the button that the loop presses.
    for (const Case& c : {Case{"declined", false}, Case{"completed", true}}) {
        SCOPED_TRACE(c.name);
        if (!ui) StartWithRemote();
        OpenShop();
        // Taken before the video, so that the check after it proves the unlock alone did not
        // reskin the remote.
        const Texture* before = Worn();
        Press(Card(2).unlockButton);
        if (c.completed)
            AcceptReward();
        else
            DeclineReward();
        EXPECT_EQ(shop.ListOfSkin[1].isUnlock, c.completed);
        EXPECT_EQ(Card(2).unlockButton->Object().ActiveSelf(), !c.completed);
        EXPECT_EQ(Card(2).selectButton->Interactable(), c.completed);
        // Unlocking is separate from choosing: the current skin, the outline and the worn texture
        // all stay with skin 1 in both cases.
        EXPECT_EQ(GameController::CurrentSkinId(), 1);
        EXPECT_EQ(OutlineParent(), &Card(1).selectButton->Object());
        EXPECT_EQ(Worn(), before);
        EXPECT_FALSE(shop.ListOfSkin[2].isUnlock);
    }
}

TEST_F(ShopTest, SelectingAnUnlockedSkinMovesTheOutlineAndReskinsTheRemoteAtOnce) {
    // Set before the start, so the card for skin 2 is already selectable when the shop opens and
    // no video is needed.
    shop.ListOfSkin[1].isUnlock = true;
    StartWithRemote();
    OpenShop();
    // The starting texture is checked first, so the later match with the bubblegum texture shows a
    // real change.
    EXPECT_EQ(Worn(), RemoteSkins::TextureFor("remote_classic").get());
    Press(Card(2).selectButton);
    EXPECT_EQ(OutlineParent(), &Card(2).selectButton->Object());
    EXPECT_EQ(GameController::CurrentSkinId(), 2);
    EXPECT_EQ(Worn(), RemoteSkins::TextureFor("remote_bubblegum").get());
    // A locked skin cannot be chosen.
    Press(Card(3).selectButton);
    // The press on the locked card leaves both the id and the outline on skin 2, the last valid
    // choice.
    EXPECT_EQ(GameController::CurrentSkinId(), 2);
    EXPECT_EQ(OutlineParent(), &Card(2).selectButton->Object());
}

TEST_F(ShopTest, ASavedSkinNotInTheListFallsBackToTheFirstWithOneLogLine) {
    // The list holds ids 1 to 3, so 42 matches no card.
    user.SetCurrentSkinId(42);
    StartWithRemote();
    // Exactly one line: the fallback must be reported, but not once for each place that looks the
    // skin up.
    EXPECT_EQ(LogLinesWith("Shop: the saved skin 42"), 1);
    EXPECT_EQ(OutlineParent(), &Card(1).selectButton->Object());
    EXPECT_EQ(Worn(), RemoteSkins::TextureFor("remote_classic").get());
    // The saved choice stays for a skin list that holds it (see ShorterSkinListTest).
    EXPECT_EQ(GameController::CurrentSkinId(), 42);
    OpenShop();
    EXPECT_TRUE(Open(Shop()));
}

TEST_F(ShopTest, TheCurrentSkinIsSelectableEvenWhenItsSavedFlagSaysLocked) {
    // Skin 3 is locked in the list, so its card can be selectable here only because it is the skin
    // in use. Otherwise a player could not choose the skin already worn.
    user.SetCurrentSkinId(3);
    StartWithRemote();
    EXPECT_TRUE(Card(3).selectButton->Interactable());
    EXPECT_FALSE(Card(3).unlockButton->Object().ActiveSelf());
    EXPECT_EQ(OutlineParent(), &Card(3).selectButton->Object());
}

TEST_F(ShopTest, ClosingMidScaleLeavesTheWindowThereUntilTheNextShowStartsFromZero) {
    StartWithRemote();
    GameObject& window = Shop().GetWidgets().panelRectTrans->Object();
    UIController::ShowShopPanel();
    // Checked before any frame runs: showing the shop sets the scale to zero at once, so the
    // full-size window does not flash up first.
    EXPECT_FLOAT_EQ(window.LocalScale().x, 0.0f);
    Advance(0.15);
    // Kept to compare with after closing. The bounds below make sure that the animation really was
    // cut partway.
    const float mid = window.LocalScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    UIController::CloseShopPanel();
    Advance(1.0);
    // A whole second later the scale has not moved, so closing stops the animation instead of
    // letting it finish on a hidden window.
    EXPECT_FLOAT_EQ(window.LocalScale().x, mid);
    UIController::ShowShopPanel();
    EXPECT_FLOAT_EQ(window.LocalScale().x, 0.0f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(window.LocalScale().x, 1.0f);
}

TEST_F(ShopTest, TheSurvivalStartPanelOpensTheShopAndTheSettingsOverItselfAndTheirCloseButtonsTakeTheTap) {
    StartWithRemote();
    // The survival screen is opened by hand in place of the normal start panel, and then given
    // time to settle before the first press.
    UIController::CloseStartPanel();
    UIController::ShowStartSurvivalPanel();
    Advance(1.2);
    auto* survival = dynamic_cast<StartSurvivalPanel*>(Panels().startSurvivalPanel);
    ASSERT_NE(survival, nullptr);
    Press(survival->GetWidgets().shopButton);
    ASSERT_TRUE(Open(Shop()));
    Advance(0.6);
    // The shop's window covers the survival screen's start button: a tap there stays in the shop.
    Press(survival->GetWidgets().startButton);
    EXPECT_TRUE(Open(*survival)) << "the tap started a survival run under the shop";
    EXPECT_TRUE(Open(Shop()));
    // Drawn above the survival screen, the shop's own close button is what the finger meets.
    Press(Shop().GetWidgets().closeButton);
    EXPECT_FALSE(Open(Shop()));
    EXPECT_TRUE(Open(*survival));

    // The same round for the settings, opened from the survival screen once the shop is closed:
    // open, let the window settle, then close with its own button.
    Press(survival->GetWidgets().settingButton);
    ASSERT_TRUE(Open(*Panels().settingPanel));
    Advance(0.6);
    Press(dynamic_cast<SettingPanel*>(Panels().settingPanel)->GetWidgets().closeButton);
    EXPECT_FALSE(Open(*Panels().settingPanel));
}
