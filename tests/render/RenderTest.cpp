#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Sky.h"
#include "platform/audio/AudioSystem.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/render/ImageIo.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlInput.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
const Color RED = MathUtil::Hex(0xFF3355);
const Color BLUE = MathUtil::Hex(0x3388FF);

// A window on the offscreen driver, a camera at the origin looking along +z and a plain sky. Its own
// engine: the shared fixture brings a headless backend, and one engine runs one backend.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        BackendOptions options;
        options.vsync = false;
        _backend = Backend::Create(_engine, options);
        if (_backend->Headless()) GTEST_SKIP() << "no GL context on this machine";
        Sky::SetColors(MathUtil::Hex(0x80C0FF), MathUtil::Hex(0xFFE0C0));
        GameObject* eye = GetScene().CreateObject("Camera");
        _camera = eye->AddComponent<Camera>();
    }
    void TearDown() override {
        _backend.reset();
        Log::SetQuiet(false);
    }

    Scene& GetScene() { return _engine.GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _clock.Advance(1.0 / 60.0);
            _engine.RunFrame();
        }
    }

    GameObject* Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                    Vec3 position) {
        GameObject* o = GetScene().CreateObject("Shape");
        o->SetPosition(position);
        o->AddComponent<MeshRenderer>(mesh, material);
        return o;
    }

    // The picture's pixel under a world point.
    Color PixelAt(const std::vector<uint8_t>& rgba, int width, Vec3 world) const {
        Vec3 s = _camera->WorldToScreenPoint(world);
        int x = std::clamp(static_cast<int>(s.x), 0, width - 1);
        int y = std::clamp(Screen::Height() - 1 - static_cast<int>(s.y), 0, Screen::Height() - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Color(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    SteppedClock _clock;
    Engine _engine{_clock};
    TempDir _dir;
    std::unique_ptr<Backend> _backend;
    Camera* _camera = nullptr;
};

// The hue that stands out: the largest channel leads the others clearly.
int DominantChannel(const Color& c) {
    int best = c.g > c.r ? 1 : 0;
    if (c.b > c[best]) best = 2;
    for (int k = 0; k < 3; ++k)
        if (k != best && c[best] - c[k] < 0.2f) return -1;
    return best;
}
} // namespace

TEST_F(RenderTest, ScreenshotShowsEachObjectsColourWhereItStands) {
    Add(Mesh::Box(), Material::Create(RED), Vec3(1.5f, 0, 6));
    Add(Mesh::Sphere(), Material::Create(BLUE), Vec3(-1.5f, 0, 6));
    Frames(2);
    const std::string file = _dir.File("shot.png");
    ASSERT_TRUE(_backend->Screenshot(file));

    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ImageIo::ReadPng(file, w, h, rgba));
    ASSERT_EQ(w, Screen::Width());
    ASSERT_EQ(h, Screen::Height());
    EXPECT_EQ(DominantChannel(PixelAt(rgba, w, Vec3(1.5f, 0, 6))), 0);
    EXPECT_EQ(DominantChannel(PixelAt(rgba, w, Vec3(-1.5f, 0, 6))), 2);
    // Between and above them: sky, brighter overhead than at the horizon is blue.
    Color top = PixelAt(rgba, w, Vec3(0, 3.3f, 6));
    Color middle = PixelAt(rgba, w, Vec3(0, 0, 6));
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(middle.r, top.r);
}

// Under a flat opaque screen of the UI (the loading screen) the window's first frame draws no world; the
// world is drawn from the next frame on, and shows as soon as the screen lets any of it through.
TEST_F(RenderTest, TheFirstFrameUnderACoveringScreenDrawsNoWorld) {
    Add(Mesh::Box(), Material::Create(RED), Vec3(0, 0, 4));
    Canvas* canvas = GetScene().CreateObject("Canvas")->AddComponent<Canvas>();
    GameObject* veil = GetScene().CreateObject("Veil", &canvas->Object());
    veil->AddComponent<RectTransform>()->Stretch();
    Image* image = veil->AddComponent<Image>();
    const Color green = MathUtil::Hex(0x33CC66);
    image->SetColor(green);
    auto pixelAtTheBox = [&] {
        const std::string file = _dir.File("cover.png");
        EXPECT_TRUE(_backend->Screenshot(file));
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(ImageIo::ReadPng(file, w, h, rgba));
        return PixelAt(rgba, w, Vec3(0, 0, 4));
    };
    auto near = [](const Color& a, const Color& b) {
        return glm::all(glm::lessThan(glm::abs(a - b), Color(0.01f)));
    };

    Frames(1);
    EXPECT_EQ(RenderSystem::LastFrame().drawCalls, 0) << "neither sky nor box under the cover";
    EXPECT_TRUE(near(pixelAtTheBox(), green));
    Frames(1);
    EXPECT_EQ(RenderSystem::LastFrame().drawCalls, 2) << "sky and box, ready for when the cover goes";
    EXPECT_TRUE(near(pixelAtTheBox(), green));
    image->SetColor(Color(green.r, green.g, green.b, 0.5f));
    Frames(1);
    const Color through = pixelAtTheBox();
    EXPECT_GT(through.r, green.r + 0.2f) << "the box shows through a fading cover";
    veil->SetActive(false);
    Frames(1);
    EXPECT_EQ(DominantChannel(pixelAtTheBox()), 0);
}

TEST_F(RenderTest, SkyTurnsWithItsRotation) {
    Sky::SetColors(Color(0, 0, 1, 1), Color(1, 0, 0, 1));
    auto topOfPicture = [&] {
        Frames(1);
        const std::string file = _dir.File("sky.png");
        EXPECT_TRUE(_backend->Screenshot(file));
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(ImageIo::ReadPng(file, w, h, rgba));
        return PixelAt(rgba, w, Vec3(0, 3.3f, 6));
    };
    EXPECT_EQ(DominantChannel(topOfPicture()), 2);
    Sky::SetRotation(MathUtil::Euler(180, 0, 0)); // upside down: the bottom colour is overhead
    EXPECT_EQ(DominantChannel(topOfPicture()), 0);
    Sky::SetRotation(Quat(1, 0, 0, 0));
}

TEST_F(RenderTest, RenderersSharingMeshAndMaterialGoOutInOneCall) {
    auto box = Mesh::Box();
    auto red = Material::Create(RED);
    for (int i = 0; i < 3; ++i)
        Add(box, red, Vec3(i - 1.0f, 0, 5));
    GameObject* own = Add(box, red, Vec3(0, 1.5f, 5));
    Frames(1);
    EXPECT_EQ(RenderSystem::LastFrame().drawCalls, 2); // sky + the four boxes
    EXPECT_EQ(RenderSystem::LastFrame().instances, 4);

    // A renderer with its own material instance leaves the batch, the others stay together.
    own->GetComponent<MeshRenderer>()->MaterialInstance().color = BLUE;
    Frames(1);
    EXPECT_EQ(RenderSystem::LastFrame().drawCalls, 3);
}

// A unit's body: a white material shared by every body, each renderer tinted in its own colour and glow.
// The tinted ones stay in one call and look exactly like a renderer with a material of that colour.
TEST_F(RenderTest, TintedRenderersStayInOneCallAndLookLikeTheirOwnMaterial) {
    auto box = Mesh::Box();
    auto white = Material::Create(Color(1.0f));
    const Color glow(0.3f, 0.05f, 0.0f, 1.0f);
    GameObject* left = Add(box, white, Vec3(-1.5f, 0, 6));
    GameObject* right = Add(box, white, Vec3(1.5f, 0, 6));
    left->GetComponent<MeshRenderer>()->SetTint(RED, glow);
    right->GetComponent<MeshRenderer>()->SetTint(BLUE);
    auto own = Material::Create(RED);
    own->emission = glow;
    Add(box, own, Vec3(-1.5f, 1.5f, 6));
    Frames(1);
    EXPECT_EQ(RenderSystem::LastFrame().drawCalls, 3); // sky, the two tinted boxes, the one of its own
    const std::string file = _dir.File("tint.png");
    ASSERT_TRUE(_backend->Screenshot(file));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ImageIo::ReadPng(file, w, h, rgba));
    const Color tinted = PixelAt(rgba, w, Vec3(-1.5f, 0, 6));
    const Color reference = PixelAt(rgba, w, Vec3(-1.5f, 1.5f, 6));
    EXPECT_LT(glm::length(Vec3(tinted) - Vec3(reference)), 1.5f / 255.0f);
    EXPECT_EQ(DominantChannel(tinted), 0);
    EXPECT_EQ(DominantChannel(PixelAt(rgba, w, Vec3(1.5f, 0, 6))), 2);
}

TEST_F(RenderTest, SeeThroughSurfacesBlendFarToNear) {
    auto plane = Mesh::Box(Vec3(2, 2, 0.01f));
    auto glass = [](Color c) {
        auto m = Material::Create(c);
        m->unlit = true;
        m->transparent = true;
        return m;
    };
    // Created near first, so drawing in creation order would hide the far one behind the near one's depth.
    Add(plane, glass(Color(0, 0, 1, 0.5f)), Vec3(0, 0, 4));
    Add(plane, glass(Color(1, 0, 0, 0.5f)), Vec3(0, 0, 6));
    Frames(1);
    const std::string file = _dir.File("glass.png");
    ASSERT_TRUE(_backend->Screenshot(file));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ImageIo::ReadPng(file, w, h, rgba));
    Color c = PixelAt(rgba, w, Vec3(0, 0, 4));
    // Blue over red over sky: both show, the near blue the stronger.
    EXPECT_GT(c.b, c.r);
    EXPECT_GT(c.r, 0.2f);
}

TEST_F(RenderTest, MeshesOutsideTheViewAreNotDrawn) {
    auto box = Mesh::Box();
    auto red = Material::Create(RED);
    const Vec3 places[] = {Vec3(0, 0, 5), Vec3(0, 0, -5), Vec3(40, 0, 5), Vec3(0, 0, 900), Vec3(1.9f, 0, 5)};
    for (const Vec3& p : places)
        Add(box, red, p);
    Frames(1);
    // Ahead, and the one whose edge pokes into the right of the picture; not behind, aside or past far.
    EXPECT_EQ(RenderSystem::LastFrame().instances, 2);
}

TEST(HeadlessBackend, HasNoPictureButRunsTheScene) {
    SteppedClock clock;
    Engine engine(clock);
    BackendOptions options;
    options.headless = true;
    auto backend = Backend::Create(engine, options);
    EXPECT_TRUE(backend->Headless());
    EXPECT_TRUE(backend->Running());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    clock.Advance(1.0 / 60);
    engine.RunFrame();
    EXPECT_FALSE(backend->Screenshot("/nonexistent/never.png"));
}

// The game builds its scene while the window's libraries load, then opens the window: what was made
// before is drawn, heard and reached by the window's input.
TEST(LateWindowBackend, DrawsAndPlaysTheSceneBuiltBeforeTheWindowOpened) {
    Log::SetQuiet(true);
    SteppedClock clock;
    Engine engine(clock);
    BackendOptions options;
    options.vsync = false;
    options.openWindowLater = true;
    auto backend = Backend::Create(engine, options);
    EXPECT_FALSE(backend->Headless());
    AudioSystem* audio = engine.FindSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->HasDevice()) << "SDL's audio must wait for the window's loader";

    Scene& scene = engine.GetScene();
    scene.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* box = scene.CreateObject("Box");
    box->SetPosition(Vec3(0, 0, 5));
    box->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(RED));

    backend->OpenWindow();
    Log::SetQuiet(false);
    if (backend->Headless()) GTEST_SKIP() << "no GL context on this machine";
    EXPECT_TRUE(audio->HasDevice());
    EXPECT_NE(engine.FindSystem<SdlInput>(), nullptr);
    EXPECT_EQ(engine.FindSystem<HeadlessInput>(), nullptr);
    clock.Advance(1.0 / 60);
    engine.RunFrame();
    EXPECT_EQ(RenderSystem::LastFrame().instances, 1);
    TempDir dir;
    EXPECT_TRUE(backend->Screenshot(dir.File("late.png")));
    backend.reset();
}

// Without a video device the game goes on headless, as it did when the window opened first: the same two
// lines, the frames run, the bot's report is written.
TEST(LateWindowBackend, WithoutAVideoDeviceTheGameRunsHeadless) {
    TempDir dir;
    const std::string log = dir.File("run.log");
    const std::string command = std::string("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy ") +
                                ZW_ZAPWELL_BINARY + " --autoplay --frames 30 --data-dir " + dir.Path() +
                                " --report " + dir.File("report.json") + " > " + log + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string output = Files::ReadText(log).value_or("");
    EXPECT_NE(output.find("Window: no video device: "), std::string::npos) << output;
    const auto headless = output.find("Backend: no window, running headless");
    ASSERT_NE(headless, std::string::npos) << output;
    EXPECT_LT(output.find("Window: no video device: "), headless);
    EXPECT_TRUE(Files::ReadText(dir.File("report.json")).has_value());
}
