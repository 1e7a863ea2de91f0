/*
 * Builds a showcase of the UI widgets and runs it in an engine of its own. BuildUiSample puts a
 * canvas with a frame rate label, a central panel, a row of round buttons and a settings button
 * into the scene, using Widget and Label for the repeated parts. The play button and the number
 * field both write to the same text label, through callbacks that hold plain pointers to widgets
 * of that scene. RunUiSample picks the clock, creates the backend, builds the sample, then runs
 * frames until the window closes or the frame count is reached, and may save a picture at the end.
 */
#include "app/UiSample.h"

#include "platform/Backend.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/OverlayLabel.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Sky.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <string>

namespace {
// The dark ink shared by text outlines, shadows, typed digits and the radial cover.
const Color INK = MathUtil::Hex(0x2E2457);

// The position is an offset from the anchor, which is given as a fraction of the parent: anchor
// (0.5, 1.0) with y -110 lies 110 units below the middle of the parent's top edge.
GameObject* Widget(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

Text* Label(GameObject* o, std::string_view text, float size, const Color& color) {
    Text* t = o->AddComponent<Text>(text, size);
    t->SetColor(color);
    // Outline and shadow grow with the text so that large and small labels look alike: size 96
    // gets an outline of 11.52 and a shadow offset of 7.68.
    t->SetOutline(INK, size * 0.12f);
    t->SetShadow(Color(INK.r, INK.g, INK.b, 0.35f), Vec2(0, -size * 0.08f));
    // Text must not catch the pointer, or the caption would take taps meant for the button under
    // it.
    t->SetRaycastTarget(false);
    return t;
}

// Shows the frame rate the way the game's optional label does, top right.
class FrameRateLabel : public Component {
protected:
    void Update() override {
        _frames++;
        // Unscaled time, so slowing or pausing the game's time does not distort the rate.
        _elapsed += Time::UnscaledDeltaTime();
        if (_elapsed >= 1.0) {
            // The mean over at least one second, rounded by adding a half: 45 frames in 1.02
            // seconds give 44.1 and show as 44. Until the first second has passed the label reads
            // "FPS: -".
            _text = "FPS: " + std::to_string(static_cast<int>(_frames / _elapsed + 0.5));
            _frames = 0;
            _elapsed = 0.0;
        }
        OverlayLabel::Draw(_text, Vec2(static_cast<float>(Screen::Width()) - 250.0f, 10.0f), 50.0f);
    }

private:
    std::string _text = "FPS: -";
    int _frames = 0;
    double _elapsed = 0.0;
};
} // namespace

GameObject* BuildUiSample(Scene& scene) {
    GameObject* root = scene.CreateObject("UiSample");
    root->AddComponent<Canvas>();
    root->AddComponent<FrameRateLabel>();

    GameObject* panel = Widget(scene, "Panel", root, Vec2(0.5f), Vec2(0, 40), Vec2(920, 1240));
    panel->AddComponent<Image>()->SetSprite("panel");

    Label(Widget(scene, "Title", panel, Vec2(0.5f, 1.0f), Vec2(0, -110), Vec2(800, 130)), "Zapwell UI", 96,
          MathUtil::Hex(0xFFD23F));
    Text* label = Label(Widget(scene, "Label", panel, Vec2(0.5f, 1.0f), Vec2(0, -250), Vec2(800, 90)),
                        "Taps: 0", 64, Color(1.0f));

    GameObject* bar = Widget(scene, "Bar", panel, Vec2(0.5f, 1.0f), Vec2(0, -370), Vec2(760, 76));
    bar->AddComponent<Image>()->SetSprite("bar_track");
    GameObject* fillObject = scene.CreateObject("BarFill", bar);
    // Stretched over the track with a margin of 8, so the fill follows the bar's size without
    // numbers of its own.
    fillObject->AddComponent<RectTransform>()->Stretch(8.0f);
    Image* fill = fillObject->AddComponent<Image>();
    fill->SetSprite("bar_fill_green");
    // Starts at 0.35, so the sample shows a partly filled bar before any tap.
    fill->SetFilled(Image::FillMethod::Horizontal, 0.35f);
    fill->SetRaycastTarget(false);

    GameObject* input = Widget(scene, "Input", panel, Vec2(0.5f, 1.0f), Vec2(0, -530), Vec2(640, 130));
    input->AddComponent<Image>()->SetSprite("button_white");
    InputField* field = input->AddComponent<InputField>();
    field->SetDigitsOnly(true);
    // With digits only, the largest number that can be entered is 999999.
    field->SetCharacterLimit(6);
    GameObject* inputText = scene.CreateObject("InputText", input);
    inputText->AddComponent<RectTransform>()->Stretch(24.0f);
    Text* typed = inputText->AddComponent<Text>("", 60);
    typed->SetColor(INK);
    typed->SetRaycastTarget(false);
    GameObject* placeholder = scene.CreateObject("Placeholder", input);
    // The same margin as the typed text, so the hint sits exactly where the digits will appear.
    placeholder->AddComponent<RectTransform>()->Stretch(24.0f);
    Text* hint = placeholder->AddComponent<Text>("Level number", 54);
    hint->SetColor(MathUtil::Hex(0x9A94B8));
    hint->SetRaycastTarget(false);
    field->SetTextComponent(typed);
    field->SetPlaceholder(hint);
    field->SetOnSubmit([label, field](const std::string& text) {
        // An empty submission leaves the label as it was; the field is cleared in both cases,
        // ready for the next number.
        if (!text.empty()) label->SetText("Level " + text);
        field->SetText("");
    });

    GameObject* buttonObject = Widget(scene, "Button", panel, Vec2(0.5f, 0.0f), Vec2(0, 330), Vec2(560, 190));
    buttonObject->AddComponent<Image>()->SetSprite("button_green");
    Button* button = buttonObject->AddComponent<Button>();
    GameObject* icon = Widget(scene, "Icon", buttonObject, Vec2(0.0f, 0.5f), Vec2(110, 8), Vec2(110, 110));
    icon->AddComponent<Image>()->SetSprite("icon_play");
    // The icon lies over the button and would otherwise take its taps.
    icon->GetComponent<Image>()->SetRaycastTarget(false);
    Label(Widget(scene, "Caption", buttonObject, Vec2(0.5f), Vec2(50, 8), Vec2(360, 120)), "PLAY", 84,
          Color(1.0f));
    // The count is shared through a pointer because the listener outlives this function and may be
    // copied; all copies then count on the same number. It also survives a submitted level number
    // overwriting the label, so the next tap goes on from the true count.
    auto taps = std::make_shared<int>(0);
    button->AddListener([label, fill, taps] {
        ++*taps;
        label->SetText("Taps: " + std::to_string(*taps));
        // From 0.35 the seventh tap brings the bar to full or just past it, and the eighth empties
        // it. The test comes before the step, so the full bar stays visible for one tap.
        fill->SetFillAmount(fill->FillAmount() >= 1.0f ? 0.0f : fill->FillAmount() + 0.1f);
    });

    const char* skills[] = {"skill_black_hole", "skill_ice_freeze", "skill_lightning", "skill_gift_box"};
    for (int i = 0; i < 4; ++i) {
        GameObject* s =
            Widget(scene, "Skill", panel, Vec2(0.5f, 0.0f), Vec2(-300.0f + i * 200.0f, 130), Vec2(160, 160));
        s->AddComponent<Image>()->SetSprite(skills[i]);
    }
    // Same place and size as the fourth skill icon, so it covers that icon like a cooldown: a
    // translucent disc with 0.6 of the circle filled.
    GameObject* radial = Widget(scene, "Radial", panel, Vec2(0.5f, 0.0f), Vec2(300, 130), Vec2(160, 160));
    Image* cover = radial->AddComponent<Image>();
    cover->SetSprite("circle");
    cover->SetColor(Color(INK.r, INK.g, INK.b, 0.6f));
    cover->SetFilled(Image::FillMethod::Radial360, 0.6f);
    cover->SetRaycastTarget(false);

    const struct {
        const char* button;
        const char* icon;
    } row[] = {{"button_circle_blue", "icon_sound_on"},
               {"button_circle_orange", "icon_vibration_on"},
               {"button_circle_pink", "icon_shop"},
               {"button_circle_purple", "icon_survival"},
               {"button_circle_green", "icon_video"}};
    for (int i = 0; i < 5; ++i) {
        // Parented to the root and not to the panel, so the row keeps to the bottom of the canvas.
        // The five centres run from -380 to 380 in steps of 190. These buttons get no listener.
        GameObject* b = Widget(scene, "RowButton", root, Vec2(0.5f, 0.0f), Vec2(-380.0f + i * 190.0f, 150),
                               Vec2(150, 150));
        b->AddComponent<Image>()->SetSprite(row[i].button);
        b->AddComponent<Button>();
        Widget(scene, "RowIcon", b, Vec2(0.5f), Vec2(0, 6), Vec2(92, 92))
            ->AddComponent<Image>()
            ->SetSprite(row[i].icon);
    }

    GameObject* settings =
        Widget(scene, "Settings", root, Vec2(1.0f, 1.0f), Vec2(-110, -230), Vec2(150, 150));
    settings->AddComponent<Image>()->SetSprite("button_circle_blue");
    settings->AddComponent<Button>();
    Widget(scene, "Gear", settings, Vec2(0.5f), Vec2(0, 6), Vec2(96, 96))
        ->AddComponent<Image>()
        ->SetSprite("icon_settings");
    return root;
}

int RunUiSample(const AppOptions& options) {
    DataFolder::Init(options.dataDir);
    ContentFolder::Init(options.contentDir);
    // A fixed step whenever the run is counted in frames, so its pictures repeat exactly.
    const bool stepped = options.headless || options.frames >= 0;
    RealClock realClock;
    SteppedClock steppedClock;
    // The cast gives both branches the common base type, which the conditional needs. Both clocks
    // are declared before the engine and are therefore destroyed after it.
    Clock& clock = stepped ? static_cast<Clock&>(steppedClock) : realClock;
    Engine engine(clock);
    BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    auto backend = Backend::Create(engine, backendOptions);
    Sky::SetColors(MathUtil::Hex(0x8FD3FF), MathUtil::Hex(0xFFE3F1));
    BuildUiSample(engine.GetScene());
    for (int frame = 0; backend->Running() && (options.frames < 0 || frame < options.frames); ++frame) {
        // Advanced before the frame, so the first one already sees a step of 1/60 second; 120
        // frames make exactly two seconds of stepped time. In a real-time run the engine has the
        // other clock and this call has no effect on it.
        steppedClock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    // The picture is taken after the last frame. Only a failed save gives exit code 1; with no
    // path given the step is skipped.
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) return 1;
    return 0;
}
