/*
 * Reads the tutorial file and builds a hidden overlay from it: at most one aim lesson, and a hint
 * for each listed button found on the remote. Reading and building are separate steps: the readers
 * check the JSON and return plain Hint values, and the builders turn these into objects with an
 * AimHint or ButtonTutorial component. Bad entries are logged and left out while the rest still
 * load. The panel is returned even when no hint could be built, so callers get an empty overlay,
 * not a null.
 */
#include "screens/TutorialBuilder.h"

#include "level/PlayerController.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "remote/AimHint.h"
#include "remote/ButtonTutorial.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "screens/TutorialPanel.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace {
const Color INK = MathUtil::Hex(0x2E2456);
const Vec2 POINTER_SIZE{170.0f, 170.0f};
const Vec2 LINE_SIZE{820.0f, 104.0f};
// Canvas units from the top: over the sky under the progress bar, clear of the monsters the line asks the
// player to aim at (lower, it lay across their faces). A level's further lines go below the first.
constexpr float LINE_DEPTH = 500.0f;
// Lines are 104 high, so this step leaves 18 between two of them.
constexpr float LINE_STEP = 122.0f;
constexpr float TEXT_SIZE = 56.0f;

// Serves both kinds of lesson; the aim lesson leaves button empty.
struct Hint {
    std::string button;
    int level = 0;
    std::string text;
};

nlohmann::json ReadFile() {
    const std::optional<std::string> text = Files::ReadText(ContentFolder::File(TutorialBuilder::FILE));
    if (!text) {
        Log::Info(std::string("Tutorial: ") + TutorialBuilder::FILE + " is missing; no hints");
        // A null value tells ReadHints that the missing file has already been reported.
        return nlohmann::json();
    }
    return JsonText::ParseOrDiscarded(*text);
}

// The aim lesson: {"aim": {"level": N, "text": "..."}}; none when absent or unsound.
std::optional<Hint> ReadAimHint(const nlohmann::json& json) {
    // The aim lesson is optional, so its absence is not logged, unlike an entry that is present
    // but malformed.
    if (!json.is_object() || !json.contains("aim")) return std::nullopt;
    const nlohmann::json& entry = json["aim"];
    // value() with a null default lets a missing key fail the same check as one of the wrong type,
    // without an exception.
    if (!entry.is_object() || !JsonText::WholeWithin(entry.value("level", nlohmann::json()), 1, INT32_MAX) ||
        !entry.value("text", nlohmann::json()).is_string()) {
        Log::Info(std::string("Tutorial: the \"aim\" lesson in ") + TutorialBuilder::FILE +
                  " lacks its level or text; no aim lesson");
        return std::nullopt;
    }
    Hint hint;
    // The same check with the same bounds passed above, so there is a value to take.
    hint.level = *JsonText::WholeWithin(entry["level"], 1, INT32_MAX);
    hint.text = entry["text"].get<std::string>();
    return hint;
}

std::vector<Hint> ReadHints(const nlohmann::json& json) {
    std::vector<Hint> hints;
    // Keeps a missing file from being logged a second time as one without a hints list.
    if (json.is_null()) return hints;
    if (!json.is_object() || !json.contains("hints") || !json["hints"].is_array()) {
        Log::Info(std::string("Tutorial: ") + TutorialBuilder::FILE + " has no \"hints\" list; no hints");
        return hints;
    }
    std::string problem;
    // Limits how many entries are read, however long the list is; the log tells when something was
    // off with its length.
    const size_t count = JsonText::Capped(json["hints"].size(), TutorialBuilder::MAX_HINTS, &problem);
    if (!problem.empty()) Log::Info(std::string("Tutorial: ") + TutorialBuilder::FILE + ": hints " + problem);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& entry = json["hints"][i];
        // Only button and level are required. A failed entry is skipped and the loop goes on to
        // the next.
        if (!entry.is_object() || !entry.value("button", nlohmann::json()).is_string() ||
            !JsonText::WholeWithin(entry.value("level", nlohmann::json()), INT32_MIN, INT32_MAX)) {
            Log::Info(std::string("Tutorial: a hint in ") + TutorialBuilder::FILE +
                      " lacks its button or level");
            continue;
        }
        Hint hint;
        hint.button = entry["button"].get<std::string>();
        hint.level = *JsonText::WholeWithin(entry["level"], INT32_MIN, INT32_MAX);
        // The text is optional: without it the hint keeps an empty line beside its pointer.
        if (entry.value("text", nlohmann::json()).is_string()) hint.text = entry["text"].get<std::string>();
        hints.push_back(std::move(hint));
    }
    return hints;
}

// Searches inactive children too, so a button that is switched off at build time is still found.
// With equal names the first one wins.
RemoteButton* FindButton(RemoteController* remote, const std::string& name) {
    std::vector<RemoteButton*> buttons;
    if (!remote) return nullptr;
    remote->Object().GetComponentsInChildren<RemoteButton>(buttons, true);
    for (RemoteButton* button : buttons)
        if (button->Object().name == name) return button;
    return nullptr;
}

GameObject* Widget(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

// A hint's line: white words on a dark pill, the place-th line of its level.
void BuildLine(Scene& scene, GameObject* root, const std::string& words, int place) {
    // Place 0 lies at -500, place 1 at -622 and place 2 at -744, measured from the top edge.
    const float y = -(LINE_DEPTH + LINE_STEP * static_cast<float>(place));
    GameObject* line = Widget(scene, "Line", root, Vec2(0.5f, 1.0f), Vec2(0.0f, y), LINE_SIZE);
    Image* pill = line->AddComponent<Image>();
    pill->SetSprite("panel");
    pill->SetColor(Color(INK.r, INK.g, INK.b, 0.82f));
    pill->SetRaycastTarget(true);
    GameObject* label = scene.CreateObject("Text", line);
    // Stretches over the pill, so the words stay centred on it if LINE_SIZE changes.
    label->AddComponent<RectTransform>()->Stretch();
    Text* text = label->AddComponent<Text>(words, TEXT_SIZE);
    text->SetColor(Color(1.0f));
    text->SetOutline(INK, TEXT_SIZE * 0.1f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
}

// The aim lesson: its line, and a hand in the middle of the view that drags across it. The hand takes no
// tap: a drag that starts on it turns the view, which is what it asks for.
void BuildAimHint(Scene& scene, GameObject& panel, RemoteController* remote, const Hint& hint) {
    GameObject* root = scene.CreateObject("HintAim", &panel);
    root->AddComponent<RectTransform>()->Stretch();
    // Used both to place the hand and in the setup, so that AimHint knows the hand's starting
    // point.
    const Vec2 fingerAt(0.0f, -120.0f);
    GameObject* finger = Widget(scene, "Finger", root, Vec2(0.5f), fingerAt, POINTER_SIZE);
    Image* hand = finger->AddComponent<Image>();
    hand->SetSprite("hand_pointer");
    hand->SetRaycastTarget(false);
    BuildLine(scene, root, hint.text, 0);
    AimHint::Setup setup;
    setup.remote = remote;
    setup.level = hint.level;
    setup.finger = finger->GetComponent<RectTransform>();
    setup.fingerAt = fingerAt;
    root->AddComponent<AimHint>()->Configure(setup);
    // Switched off only after Configure, so the component has its data before the hint is first
    // shown. BuildHint does the same.
    root->SetActive(false);
}

void BuildHint(Scene& scene, GameObject& panel, RemoteButton& button, const Hint& hint, int indexInLevel) {
    GameObject* root = scene.CreateObject("Hint" + button.Object().name, &panel);
    root->AddComponent<RectTransform>()->Stretch();
    // The zero position is provisional: the pointer goes to ButtonTutorial together with the
    // button it belongs to.
    GameObject* pointer = Widget(scene, "Pointer", root, Vec2(0.0f), Vec2(0.0f), POINTER_SIZE);
    Image* hand = pointer->AddComponent<Image>();
    hand->SetSprite("hand_pointer");
    // The hand and the hint's line are UI: a tap on them never presses the button seen behind.
    hand->SetRaycastTarget(true);
    BuildLine(scene, root, hint.text, indexInLevel);

    ButtonTutorial::Setup setup;
    setup.remoteButton = &button;
    setup.meshButtonRender = button.Object().GetComponent<MeshRenderer>();
    setup.levelHadTut = hint.level;
    setup.pointer = pointer->GetComponent<RectTransform>();
    root->AddComponent<ButtonTutorial>()->Configure(setup);
    root->SetActive(false);
}
} // namespace

TutorialPanel* TutorialBuilder::Build(Scene& scene, PlayerController* player) {
    // A missing player, or a remote of another type, becomes a null remote. The panel is still
    // built, but without button hints.
    return Build(scene, player ? dynamic_cast<RemoteController*>(player->Remote()) : nullptr);
}

TutorialPanel* TutorialBuilder::Build(Scene& scene, RemoteController* remote) {
    // Held until the function returns, so everything below is created within this scope.
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("TutorialPanel");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);
    auto* panel = root->AddComponent<TutorialPanel>();
    // Counts the hints built so far for each level. Hints for levels 3, 3 and 5 get places 0, 1
    // and 0, so only the second is moved down.
    std::map<int, int> perLevel;
    const nlohmann::json file = ReadFile();
    if (std::optional<Hint> aim = ReadAimHint(file)) BuildAimHint(scene, *root, remote, *aim);
    for (const Hint& hint : ReadHints(file)) {
        RemoteButton* button = FindButton(remote, hint.button);
        // Skipped before the counter is raised, so a hint without a button leaves no gap between
        // its level's lines.
        if (!button) {
            Log::Info("Tutorial: no button \"" + hint.button + "\" on the remote; its hint is left out");
            continue;
        }
        BuildHint(scene, *root, *button, hint, perLevel[hint.level]++);
    }
    return panel;
}
