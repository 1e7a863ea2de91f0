/*
 * Checks when the coroutines of a component resume and what ends them. StartRoutine runs a body at
 * once up to its first wait; after that it goes on only as Frames or Advance move the clock. The
 * routines report through references to the test's own variables or through a shared trace, so
 * those variables must live for as long as a routine can resume.
 */
#include "platform/Engine.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {
// Ticks and routines write into the same list, so it shows their order relative to each other.
std::vector<std::string> g_trace;

class Recorder : public Component {
public:
    void Update() override { g_trace.push_back("update"); }
    void LateUpdate() override { g_trace.push_back("late"); }
};

// The tests start resumedAt at -1, so a negative value means the routine is still waiting.
Routine WaitThenMark(float seconds, double& resumedAt) {
    co_await Wait(seconds);
    resumedAt = Time::Now();
}

Routine EndOfFrameMark() {
    for (int i = 0; i < 2; ++i) {
        co_await EndOfFrame();
        g_trace.push_back("end");
    }
}

// Counts once inside StartRoutine and once in each frame after it, so three frames give 4.
Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

Routine Child(std::vector<int>& steps) {
    steps.push_back(2);
    co_await Wait(0.1f);
    steps.push_back(3);
}

// Awaiting Child runs it straight away inside this routine, with no frame in between, and step 4
// waits until Child has ended.
Routine Parent(std::vector<int>& steps) {
    steps.push_back(1);
    co_await Child(steps);
    steps.push_back(4);
}
} // namespace

class RoutineTest : public EngineTest {
protected:
    Recorder* MakeRecorder() { return GetScene().CreateObject("r")->AddComponent<Recorder>(); }
};

TEST_F(RoutineTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    Recorder* r = MakeRecorder();
    Frames(1);
    const double start = Time::Now();
    double resumedAt = -1;
    r->StartRoutine(WaitThenMark(0.5f, resumedAt));
    // 0.49 seconds fall just short of the wait and the next 0.02 carry the clock past it, so the
    // resume time must lie within one frame after 0.5.
    Advance(0.49);
    EXPECT_LT(resumedAt, 0);
    Advance(0.02);
    ASSERT_GT(resumedAt, 0);
    EXPECT_GE(resumedAt - start, 0.5 - 1e-6);
    EXPECT_LT(resumedAt - start, 0.5 + FRAME);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFrameTicks) {
    Recorder* r = MakeRecorder();
    Frames(1);
    // Drops the ticks of the warm-up frame, so the trace starts with the routine.
    g_trace.clear();
    r->StartRoutine(EndOfFrameMark());
    Frames(2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"update", "late", "end", "update", "late", "end"}));
}

TEST_F(RoutineTest, DestroyOrDeactivateStopsTheOwnersRoutines) {
    Recorder* a = MakeRecorder();
    Recorder* b = MakeRecorder();
    int countA = 0, countB = 0;
    a->StartRoutine(Counter(countA));
    b->StartRoutine(Counter(countB));
    Frames(3);
    EXPECT_EQ(countA, 4);
    // Destroying waits for the end of the frame, so the count of a still goes from 4 to 5.
    // Switching b off stops its routine at once, and its count stays at 4.
    GetScene().Destroy(&a->Object());
    b->Object().SetActive(false);
    Frames(3);
    EXPECT_EQ(countA, 5); // it ran once more in the frame it was destroyed in
    EXPECT_EQ(countB, 4);
    b->Object().SetActive(true);
    Frames(2);
    EXPECT_EQ(countB, 4) << "a reactivated object does not restart its routines";
}

TEST_F(RoutineTest, StopByHandleAndFromInsideItsOwnBody) {
    Recorder* r = MakeRecorder();
    int count = 0;
    RoutineHandle h = r->StartRoutine(Counter(count));
    Frames(2);
    r->StopRoutine(h);
    Frames(2);
    // One run at the start and two frames make 3; the two frames after the stop add nothing.
    EXPECT_EQ(count, 3);

    int selfRuns = 0;
    // The values come in as parameters because a coroutine keeps those in its own frame, while
    // captures stay in the lambda object and are lost with it.
    auto selfStopping = [](Recorder* owner, int& runs) -> Routine {
        for (;;) {
            // Stops the routine while it is running: this pass still goes on to its co_await, and
            // no third one follows.
            if (++runs == 2) owner->StopAllRoutines();
            co_await NextFrame();
        }
    };
    r->StartRoutine(selfStopping(r, selfRuns));
    Frames(5);
    EXPECT_EQ(selfRuns, 2);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndAsAStep) {
    Recorder* r = MakeRecorder();
    std::vector<int> steps;
    r->StartRoutine(Parent(steps));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Advance(0.2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, WaitUntilAndDelayedCalls) {
    Recorder* r = MakeRecorder();
    bool flag = false, done = false;
    auto waiter = [](bool& f, bool& d) -> Routine {
        co_await WaitUntil([&f] { return f; });
        d = true;
    };
    r->StartRoutine(waiter(flag, done));
    Frames(3);
    EXPECT_FALSE(done);
    // The condition is looked at again each frame, so one frame after the change is enough.
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    int calls = 0;
    r->Invoke([&] { ++calls; }, 0.7f);
    // 0.68 seconds are short of the 0.7 delay and 0.73 are past it; the extra second afterwards
    // shows that the call does not repeat.
    Advance(0.68);
    EXPECT_EQ(calls, 0);
    Advance(0.05);
    EXPECT_EQ(calls, 1);
    Advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
    Recorder* r = MakeRecorder();
    double scaled = -1, real = -1;
    r->StartRoutine(WaitThenMark(0.2f, scaled));
    auto realWait = [](double& at) -> Routine {
        co_await WaitRealtime(0.2f);
        at = Time::UnscaledNow();
    };
    r->StartRoutine(realWait(real));
    // Both waits have begun but no frame has run yet, so the scaled wait gains nothing during the
    // whole frozen second and still needs its full 0.2 afterwards.
    Time::SetTimeScale(0.0f);
    Advance(1.0);
    EXPECT_LT(scaled, 0);
    EXPECT_GT(real, 0);
    Time::SetTimeScale(1.0f);
    Advance(0.25);
    EXPECT_GT(scaled, 0);
}
