/*
 * Compares a real rendering with the layout's own numbers. The game binary draws the sample to a
 * PNG in a separate process, then the test builds the same sample in its own scene at the same
 * size and counts coloured pixels inside the rectangles the layout reports. Both sides must use
 * 540 x 960, or the rectangles would not match the picture.
 */
#include "UiTest.h"

#include "app/UiSample.h"
#include "platform/Files.h"

#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // A pixel at a screen point (origin bottom left, as the layout reports it).
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(height - 1 - y) * width + x) * 4]; }
};

bool IsInk(const uint8_t* p) { return p[0] < 110 && p[1] < 100 && p[2] < 150; }
// Green must lead both other channels by more than 40, so (80, 200, 90) passes while a pale (200,
// 230, 200) does not.
bool IsGreen(const uint8_t* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }
bool IsYellow(const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }

class UiSampleScreenshotTest : public UiTest {
protected:
    // Renders the sample in the real binary on the offscreen driver; false when there is no GL here.
    bool Shoot(Picture& picture) {
        const std::string png = DataDir().File("sample.png");
        const std::string log = DataDir().File("run.log");
        const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + ZW_ZAPWELL_BINARY +
                                    " --ui-sample --frames 3 --width 540 --height 960 --data-dir " +
                                    DataDir().Path() + " --screenshot " + png + " > " + log + " 2>&1";
        const int rc = std::system(command.c_str());
        const std::string output = Files::ReadText(log).value_or("");
        // Checked before the exit code, so a machine without GL leads to a skip and not to a
        // failure.
        if (output.find("running headless") != std::string::npos) return false;
        EXPECT_EQ(rc, 0) << output;
        int channels = 0;
        // The final 4 forces four channels whatever the file holds, which the pixel arithmetic
        // depends on.
        stbi_uc* data = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4);
        EXPECT_NE(data, nullptr) << output;
        if (!data) return false;
        picture.rgba.assign(data, data + size_t(picture.width) * picture.height * 4);
        stbi_image_free(data);
        return true;
    }

    // How many pixels of the rectangle pass the test, and their bounds.
    template <class F> int Count(const Picture& pic, const UiRect& r, F test, UiRect* bounds = nullptr) {
        int n = 0;
        Vec2 lo(1e9f), hi(-1e9f);
        for (int y = int(r.min.y); y < int(r.Max().y); ++y)
            for (int x = int(r.min.x); x < int(r.Max().x); ++x) {
                // The range test comes first, because At does no bounds check of its own.
                if (x < 0 || y < 0 || x >= pic.width || y >= pic.height || !test(pic.At(x, y))) continue;
                ++n;
                lo = glm::min(lo, Vec2(x, y));
                hi = glm::max(hi, Vec2(x, y));
            }
        // The size is the distance between the outermost hits: columns 10 to 19 give 9. With no
        // hits it is negative.
        if (bounds) *bounds = {lo, hi - lo};
        return n;
    }
    UiRect RectOf(GameObject* root, const char* name) {
        GameObject* o = root->FindDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    }
};
} // namespace

TEST_F(UiSampleScreenshotTest, TheLabelAndTheButtonShowWhereTheLayoutPutsThem) {
    Picture pic;
    if (!Shoot(pic)) GTEST_SKIP() << "no OpenGL ES on this machine";
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    // Has to precede the build, so the layout is worked out for the picture's size.
    Screen::SetSize(540, 960);
    GameObject* root = BuildUiSample(GetScene());
    const UiRect button = RectOf(root, "Button");
    const UiRect label = RectOf(root, "Label");
    const UiRect title = RectOf(root, "Title");

    // The button's face is green inside its rectangle and nowhere just above it.
    const UiRect face{button.min + button.size * Vec2(0.82f, 0.35f), button.size * Vec2(0.1f, 0.3f)};
    // The sample patch lies right of the middle. On a 200 x 100 button it would cover x 164 to 184
    // and y 35 to 65, so more than 540 of its 600 pixels must be green.
    EXPECT_GT(Count(pic, face, IsGreen), face.size.x * face.size.y * 0.9f);
    // The strip starts 12 units above the button, leaving a gap for its edge.
    EXPECT_EQ(Count(pic, {button.min + Vec2(0, button.size.y + 12), Vec2(button.size.x, 10)}, IsGreen), 0);

    // The label's outlined text sits centred in its rectangle.
    UiRect ink;
    // Searches 20 units beyond the label above and below, so text that has slipped vertically is
    // still measured.
    const UiRect search{label.min - Vec2(0, 20), label.size + Vec2(0, 40)};
    EXPECT_GT(Count(pic, search, IsInk, &ink), 150);
    EXPECT_NEAR(ink.Center().x, label.Center().x, 8.0f);
    EXPECT_NEAR(ink.Center().y, label.Center().y, 12.0f);
    EXPECT_GT(ink.size.x, label.size.x * 0.2f);
    EXPECT_LT(ink.size.x, label.size.x);

    EXPECT_GT(Count(pic, title, IsYellow), 300) << "the title's yellow letters";
    // Away from the panel, the sky shows.
    const uint8_t* sky = pic.At(8, 600);
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_FALSE(IsInk(sky));
}
