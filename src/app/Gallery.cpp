/*
 * Lays out a still grid of units, one row per state and one column per variant, and runs frames
 * over it. BuildStage sets up sky, light, camera, wall and shelves. BuildUnits then spawns a unit
 * for each cell, and ShowRow brings it into its row's look before switching it off. Stage and
 * units share the ROWS and COLUMNS tables and the cell sizes, so each unit lands on its shelf.
 * RunGallery sets the data folders first, then makes the engine, the backend and the scene, in
 * that order.
 */
#include "app/Gallery.h"

#include "level/UnitSpawn.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Sky.h"
#include "platform/WorldText.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "world/LevelBuilder.h"

#include <string>

namespace {
struct Column {
    UnitVariant variant;
    const char* look;
    float lift; // flyers hover above their shelf
};

const Column COLUMNS[] = {{UnitVariant::Ground, "blob", 0.0f},
                          {UnitVariant::Fly, "flyer", 0.62f},
                          {UnitVariant::Speaker, "speaker", 0.0f},
                          {UnitVariant::Summoner, "summoner", 0.0f}};

struct Row {
    const char* label;
    // Handed to UnitSpawn::state as it stands, so the numbers must match the units' own state
    // numbering.
    int state;
    // The last row repeats state 0; only this flag sets it apart from the Enemy row.
    bool asleep;
};

const Row ROWS[] = {{"Enemy", 0, false}, {"Ally", 1, false},    {"Angry", 2, false},
                    {"Stun", 3, false},  {"Neutral", 4, false}, {"Asleep / muted", 0, true}};

constexpr float CELL_WIDTH = 1.7f;
constexpr float CELL_HEIGHT = 2.05f;
constexpr int ROW_COUNT = sizeof(ROWS) / sizeof(ROWS[0]);
constexpr int COLUMN_COUNT = sizeof(COLUMNS) / sizeof(COLUMNS[0]);

void BuildStage(Scene& scene) {
    Sky::SetColors(MathUtil::Hex(0x9ADCFF), MathUtil::Hex(0xFFE6F2));
    Sky::SetFog(0.0f, 0.0f);
    Light::SetAmbient(MathUtil::Hex(0xE4EEFF), MathUtil::Hex(0xFFE9D6));
    GameObject* sun = scene.CreateObject("Sun");
    sun->SetEulerAngles(Vec3(35.0f, 160.0f, 0.0f));
    sun->AddComponent<Light>();
    const float height = ROW_COUNT * CELL_HEIGHT;
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // Six rows of 2.05 make a height of 12.3, which puts the camera at 5.6. The distance is fixed,
    // so more rows or columns need it set anew.
    camera->SetPosition(Vec3(0.0f, height * 0.5f - 0.55f, 11.9f));
    camera->SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    camera->AddComponent<Camera>()->fieldOfView = 58.0f;
    // One unit box serves the wall and the shelves; each object's scale gives it its size.
    auto shelfMesh = Mesh::RoundedBox(Vec3(1.0f), 0.08f, 3);
    auto back = Material::Create(MathUtil::Hex(0xFFF4FA), "gallery wall");
    GameObject* wall = scene.CreateObject("Wall");
    wall->SetPosition(Vec3(0.0f, height * 0.5f - 0.2f, -1.2f));
    wall->SetLocalScale(Vec3(CELL_WIDTH * COLUMN_COUNT + 1.0f, height + 1.0f, 0.2f));
    wall->AddComponent<MeshRenderer>(shelfMesh, back);
    // Indexed by row, so a new entry in ROWS needs a colour here too.
    const unsigned shelfColours[] = {0xC9B8FF, 0xB8ECFF, 0xFFC2BA, 0xFFF0A8, 0xC2F5D2, 0xD5DBF7};
    for (int r = 0; r < ROW_COUNT; ++r) {
        GameObject* shelf = scene.CreateObject("Shelf");
        // Row 0 is the top one, at 5 * 2.05 = 10.25. The shelf is 0.16 thick and sunk by half of
        // that, so its upper face lies at the height where the units stand.
        shelf->SetPosition(Vec3(0.0f, (ROW_COUNT - 1 - r) * CELL_HEIGHT - 0.08f, 0.0f));
        shelf->SetLocalScale(Vec3(CELL_WIDTH * COLUMN_COUNT + 0.6f, 0.16f, 1.6f));
        shelf->AddComponent<MeshRenderer>(shelfMesh,
                                          Material::Create(MathUtil::Hex(shelfColours[r]), "gallery shelf"));
        GameObject* label = scene.CreateObject("Label", shelf);
        label->SetLocalPosition(Vec3(0.0f, 0.0f, 0.55f));
        auto* text = label->AddComponent<WorldText>();
        text->SetText(ROWS[r].label);
        text->SetColor(Color(1.0f));
        text->SetSize(56.0f, 11.6f);
        text->SetLocalOffset(Vec3(0.0f, -0.28f, 0.0f));
    }
}

// Puts a unit into the look of its row: the state's look, or asleep (a speaker, which never sleeps,
// silenced instead).
void ShowRow(Enemy& enemy, const Row& row) {
    // Kinematic, so gravity and contacts do not move the unit from its place.
    if (auto* body = enemy.Object().GetComponent<Rigidbody>()) body->SetKinematic(true);
    enemy.FirstTimeAppear();
    enemy.StateEnter();
    if (row.asleep) {
        if (dynamic_cast<SpeakerEnemy*>(&enemy))
            enemy.OnOffSound();
        else
            enemy.SleepOrAwake();
    }
    // On show, not at work: no walking off the shelf (the colour blends and the animation go on).
    enemy.SetEnabled(false);
}

void BuildUnits(Scene& scene) {
    GameObject* root = scene.CreateObject("Units");
    for (int r = 0; r < ROW_COUNT; ++r)
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            UnitSpawn spawn;
            spawn.variant = COLUMNS[c].variant;
            spawn.look = COLUMNS[c].look;
            spawn.state = ROWS[r].state;
            float x = (c - (COLUMN_COUNT - 1) * 0.5f) * CELL_WIDTH;
            // The camera is turned by 180 degrees, so x is mirrored to match: column 0 has x =
            // -1.5 * 1.7 = -2.55 and stands at +2.55.
            spawn.position = Vec3(-x, (ROW_COUNT - 1 - r) * CELL_HEIGHT + COLUMNS[c].lift, 0.0f);
            spawn.yaw = 0.0f;
            GameObject* unit = LevelBuilder::SpawnUnit(spawn, root);
            if (auto* enemy = unit->GetComponent<Enemy>())
                ShowRow(*enemy, ROWS[r]);
            else
                Log::Info(std::string("Gallery: no unit for the look ") + COLUMNS[c].look);
        }
}
} // namespace

int RunGallery(const AppOptions& options) {
    DataFolder::Init(options.dataDir);
    ContentFolder::Init(options.contentDir);
    // A frame count or a headless run takes fixed steps, so 120 frames are two seconds of game
    // time on a machine of any speed.
    const bool stepped = options.headless || options.frames >= 0;
    RealClock realClock;
    SteppedClock steppedClock;
    // Both clocks are declared before the engine, which makes them outlive it.
    Clock& clock = stepped ? static_cast<Clock&>(steppedClock) : realClock;
    Engine engine(clock);
    BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    auto backend = Backend::Create(engine, backendOptions);
    BuildStage(engine.GetScene());
    BuildUnits(engine.GetScene());
    // A negative count runs until the backend stops; 0 skips the loop and goes straight to the
    // screenshot.
    for (int frame = 0; backend->Running() && (options.frames < 0 || frame < options.frames); ++frame) {
        // With the real clock chosen, the engine does not read this one and the step has no effect
        // on it.
        steppedClock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) return 1;
    Log::Info("Gallery: " + std::to_string(Time::FrameCount()) + " frames");
    return 0;
}
