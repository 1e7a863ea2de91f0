// The lessons' lines sit over the sky, under the progress bar: never over the monsters the player is told
// to aim at and tap (level 1's "Tap POWER" line lay across its target's face).
#include "PlayedGame.h"

#include "platform/Camera.h"
#include "screens/TutorialPanel.h"

#include <sstream>

namespace {
class HintPlacementTest : public PlayedGame {
protected:
    static void ShownLines(GameObject* o, std::vector<UiRect>& out) {
        if (!o->ActiveInHierarchy()) return;
        if (o->name == "Line") out.push_back(o->GetComponent<RectTransform>()->ScreenRect());
        for (GameObject* child : o->Children()) ShownLines(child, out);
    }
    // The faces a line covers now: each monster's body from its feet to a metre up, as the camera sees it.
    std::string Covered(int& linesSeen) const {
        std::vector<UiRect> lines;
        ShownLines(&W().tutorialPanel->Object(), lines);
        linesSeen += static_cast<int>(lines.size());
        std::vector<GameObject*> units;
        app->GetEngine().GetScene().FindAllWithTag("Enemy", units);
        std::ostringstream out;
        for (const UiRect& line : lines)
            for (GameObject* unit : units)
                for (float up : {0.3f, 0.6f, 0.9f}) {
                    const Vec3 at = Camera::Main()->WorldToScreenPoint(unit->Position() + Vec3(0, up, 0));
                    if (at.z > 0.0f && line.Contains(Vec2(at))) out << unit->name << " at " << up << " m; ";
                }
        return out.str();
    }
};
} // namespace

TEST_F(HintPlacementTest, NoLessonLineCoversAMonsterOfItsLevel) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Start({false, false, level});
        Tap(W().startPanel->GetWidgets().startButton);
        int linesSeen = 0;
        std::string covered;
        for (int frame = 0; frame < 60 * 12 && covered.empty(); frame += 10) {
            Frames(10);
            covered = Covered(linesSeen);
        }
        EXPECT_GT(linesSeen, 0) << "the level's lesson showed";
        EXPECT_EQ(covered, "");
    }
}
