#include "ScreensFixture.h"

TEST_F(ScreensFixture, AfterStartOnlyTheStartPanelIsOpenAndTheLoadingScreenGoesAtThreeAndAHalfSeconds) {
    StartGame();
    EXPECT_TRUE(Open(Start()));
    EXPECT_FALSE(Open(Play()));
    EXPECT_FALSE(Open(Win()));
    EXPECT_FALSE(Open(Lose()));
    EXPECT_FALSE(Panels().transitionRectTrans->Object().ActiveSelf());

    Image* load = Panels().loadScreen;
    Advance(2.4);
    EXPECT_TRUE(load->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(load->Alpha(), 1.0f);
    Advance(0.9);
    EXPECT_TRUE(load->Object().ActiveSelf());
    EXPECT_LT(load->Alpha(), 0.5f);
    Advance(0.3);
    EXPECT_FALSE(load->Object().ActiveSelf());
}

TEST_F(ScreensFixture, WinOpensItsPanelAfterEightTenthsWhileALossSwitchesAtOnce) {
    StartGame();
    GameController::StartGameEvent();
    EXPECT_FALSE(Open(Start()));
    EXPECT_TRUE(Open(Play()));

    GameController::WinGameEvent();
    Advance(0.75);
    EXPECT_TRUE(Open(Play()));
    EXPECT_FALSE(Open(Win()));
    Advance(0.1);
    EXPECT_FALSE(Open(Play()));
    EXPECT_TRUE(Open(Win()));

    UIController::CloseWinPanel();
    UIController::ShowGamePlayPanel();
    GameController::LoseGameEvent();
    EXPECT_FALSE(Open(Play()));
    EXPECT_TRUE(Open(Lose()));
}

TEST_F(ScreensFixture, TransitionCallbackRunsOnceWhileCoveredAndTheCoverHidesAtOnePointSeven) {
    StartGame();
    RectTransform* cover = Panels().transitionRectTrans;
    const Vec2 home = cover->AnchoredPosition();
    int calls = 0;
    Vec2 atCall{0.0f};
    UIController::TransitionImage([&] {
        ++calls;
        atCall = cover->AnchoredPosition();
    });
    EXPECT_TRUE(cover->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(cover->AnchoredPosition().y, home.y + 2000.0f);
    Advance(0.45);
    EXPECT_EQ(calls, 0);
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(atCall.y, home.y);
    Advance(1.1);
    EXPECT_TRUE(cover->Object().ActiveSelf());
    Advance(0.1);
    EXPECT_FALSE(cover->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(cover->AnchoredPosition().y, home.y - 2000.0f);
    EXPECT_EQ(calls, 1);

    UIController::TransitionImage({});
    Advance(1.8);
    EXPECT_FALSE(cover->Object().ActiveSelf());
}
