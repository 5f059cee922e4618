// The thirteen body models, loaded from their templates and drawn headless
// into a 1920x1080 target with a directional light, at the information
// scene's normal size and at a menu element's size. Each must draw a body
// in its own colours (Mars reddish, Neptune blue, ...), the ringed planets
// must show their rings, the Earth must face Africa the right way round, and
// the belt must be many separate rocks, the comet's tail specks must move.
// Writes a frame sheet of every render to
// <temp>/lumivarra-body-models/FrameSheet.png and the middle of each
// full-size render as <Body>.png beside it (not part of the sources).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageData.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "app/ObjectRotation.h"
#include "tests/FreshRuntime.h"
#include "tests/SceneRenderSupport.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 1920, kH = 1080;
// The scene background (navy); anything else on screen was drawn by the model.
constexpr int kBgR = 11, kBgG = 16, kBgB = 38;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// One render: the pixels and what the checks need of them.
struct Frame {
    std::vector<uint8_t> px;  // RGBA, top row first
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;  // y from the bottom
        return {double(px[i]), double(px[i + 1]), double(px[i + 2])};
    }
    static bool Drawn(const Rgb& c) {
        return std::abs(c.r - kBgR) + std::abs(c.g - kBgG) + std::abs(c.b - kBgB) > 24;
    }
};

// What was drawn: its pixel count, bounding box and mean colour.
struct Coverage {
    long count = 0;
    int minX = kW, maxX = -1, minY = kH, maxY = -1;
    Rgb mean;
    long Share(const std::function<bool(const Rgb&)>& pred, const Frame& f) const {
        long n = 0;
        for (int y = std::max(minY, 0); y <= maxY; ++y)
            for (int x = std::max(minX, 0); x <= maxX; ++x) {
                Rgb c = f.At(x, y);
                if (Frame::Drawn(c) && pred(c)) ++n;
            }
        return n;
    }
};

Coverage Measure(const Frame& f) {
    Coverage cov;
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb c = f.At(x, y);
            if (!Frame::Drawn(c)) continue;
            ++cov.count;
            r += c.r, g += c.g, b += c.b;
            cov.minX = std::min(cov.minX, x), cov.maxX = std::max(cov.maxX, x);
            cov.minY = std::min(cov.minY, y), cov.maxY = std::max(cov.maxY, y);
        }
    if (cov.count) cov.mean = {r / cov.count, g / cov.count, b / cov.count};
    return cov;
}

// Mean colour of the square of half-size r around (x, y).
Rgb MeanAround(const Frame& f, int x0, int y0, int r) {
    Rgb m;
    int n = 0;
    for (int y = y0 - r; y <= y0 + r; ++y)
        for (int x = x0 - r; x <= x0 + r; ++x, ++n) {
            Rgb c = f.At(x, y);
            m.r += c.r, m.g += c.g, m.b += c.b;
        }
    return {m.r / n, m.g / n, m.b / n};
}

// Separate blobs of drawn pixels (8-connected), on a quarter-size grid.
int CountBlobs(const Frame& f) {
    const int w = kW / 4, h = kH / 4;
    std::vector<uint8_t> on(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) on[static_cast<size_t>(y * w + x)] = Frame::Drawn(f.At(x * 4 + 2, y * 4 + 2));
    int blobs = 0;
    std::vector<int> stack;
    for (int i = 0; i < w * h; ++i) {
        if (!on[static_cast<size_t>(i)]) continue;
        ++blobs;
        stack.push_back(i);
        on[static_cast<size_t>(i)] = 0;
        while (!stack.empty()) {
            int j = stack.back();
            stack.pop_back();
            int x = j % w, y = j / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    int k = ny * w + nx;
                    if (on[static_cast<size_t>(k)]) on[static_cast<size_t>(k)] = 0, stack.push_back(k);
                }
        }
    }
    return blobs;
}

std::string ColourText(const Rgb& c) {
    return "(" + std::to_string(int(c.r)) + ", " + std::to_string(int(c.g)) + ", " + std::to_string(int(c.b)) + ")";
}

struct Model {
    const char* body;
    const char* path;      // the information scene's model
    const char* menuPath;  // the menu's copy (the same template for ordinary bodies)
    float scale;           // the information scene's normal layout scale
    Vec3 position;         // where the information scene puts it
    bool keepPosition;     // the belt stays where its template puts it
    // the body's own colour, judged on the mean of what was drawn
    std::function<bool(const Rgb&)> colour;
    const char* colourRule;
};

const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"Sun", "SpecialInfoPlanets/Sun", "MenuPlanets/Sun", 0.3f, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > 200 && c.r > c.b + 90 && c.g > c.b + 40; }, "bright orange-yellow"},
        {"Mercury", "PrefabPlanets/Mercury", "PrefabPlanets/Mercury", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r >= c.b && c.r - c.b < 45 && std::abs(c.r - c.g) < 30; }, "grey-brown"},
        {"Venus", "PrefabPlanets/Venus", "PrefabPlanets/Venus", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > c.g && c.g > c.b && c.r - c.b > 35; }, "cream-yellow"},
        {"Earth", "PrefabPlanets/Earth", "PrefabPlanets/Earth", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.b > c.r + 15; }, "blue overall"},
        {"Moon", "PrefabPlanets/Moon", "PrefabPlanets/Moon", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 20; }, "neutral grey"},
        {"Mars", "PrefabPlanets/Mars", "PrefabPlanets/Mars", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > c.g + 35 && c.r > c.b + 50; }, "reddish"},
        {"Jupiter", "PrefabPlanets/Jupiter", "PrefabPlanets/Jupiter", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > c.b + 25 && c.g > c.b; }, "beige-brown"},
        {"Saturn", "PrefabPlanets/Saturn", "PrefabPlanets/Saturn", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > c.b + 25 && c.g > c.b + 10; }, "pale gold"},
        {"Uranus", "PrefabPlanets/Uranus", "PrefabPlanets/Uranus", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.g > c.r + 20 && c.b > c.r + 20; }, "pale cyan"},
        {"Neptune", "PrefabPlanets/Neptune", "PrefabPlanets/Neptune", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 30; }, "deep blue"},
        {"Pluto", "PrefabPlanets/Pluto", "PrefabPlanets/Pluto", 3, {0, 0, -5}, false,
         [](const Rgb& c) { return c.r > c.b + 15 && c.r > 60; }, "tan"},
        {"Comet", "SpecialInfoPlanets/Comet", "MenuPlanets/Comet", 10, {0, 0, -50}, false,
         [](const Rgb& c) { return c.b >= c.r - 10 && c.b > 60; }, "blue-white glow"},
        {"Asteroids", "SpecialInfoPlanets/Asteroids", "MenuPlanets/Asteroids", 1.1f, {0, 0, 0}, true,
         [](const Rgb& c) { return std::abs(c.r - c.b) < 50 && c.r > 30; }, "rocky grey-brown"},
    };
    return models;
}

// A menu element shows a body about 1.35 units (135 design pixels) across.
constexpr float kMenuScale = 1.35f;

class BodyModelsTest : public TestSupport::SceneRenderFixture {
protected:
    static void SetUpTestSuite() {
        SceneRenderFixture::SetUpTestSuite();
        Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR);
    }
    static void TearDownTestSuite() {
        Resources::UnloadAll();
        SceneRenderFixture::TearDownTestSuite();
    }
    void SetUp() override {
        SceneRenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An orthographic camera far enough back for the comet's layout at z = -50.
        Camera* camera = MakeCamera("Main Camera", Color(kBgR / 255.0f, kBgG / 255.0f, kBgB / 255.0f, 1));
        camera->GetTransform()->SetPosition(Vec3(0, 0, -100));
        camera->farClipPlane = 200.0f;
        // Light from the upper left, in front of the bodies.
        GameObject* sun = World::Get().CreateObject("Light");
        sun->GetTransform()->SetEulerAngles(Vec3(20, 30, 0));
        sun->AddComponent<Light>()->intensity = 1.1f;
    }

    // A copy of the template placed as the scenes place it, or null.
    GameObject* Place(const std::string& path, float scale, const Vec3& position, bool keepPosition) {
        GameObject* tmpl = Resources::LoadTemplate(path);
        if (!tmpl) return nullptr;
        GameObject* copy = World::Get().Instantiate(tmpl);
        if (!keepPosition) {
            copy->GetTransform()->SetPosition(position);
            copy->GetTransform()->SetEulerAngles(Vec3(0));
        }
        copy->GetTransform()->SetLocalScale(Vec3(scale));
        return copy;
    }
    // Renders a frame and keeps a copy of its pixels.
    Frame Grab() {
        Render();
        Frame f;
        f.px = pixels_;
        return f;
    }
};

// One cell of the frame sheet: a 480x270 picture, either the whole frame
// shrunk four times or the middle of the frame at full size.
void PasteCell(std::vector<uint8_t>& sheet, int sheetW, int cellX, int cellY, const Frame& f, bool crop) {
    const int cw = 480, ch = 270;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            int sx = crop ? (kW - cw) / 2 + x : x * 4 + 2;
            int sy = crop ? (kH - ch) / 2 + y : y * 4 + 2;  // top row first
            size_t si = (static_cast<size_t>(sy) * kW + static_cast<size_t>(sx)) * 4;
            size_t di = (static_cast<size_t>(cellY + y) * sheetW + static_cast<size_t>(cellX + x)) * 4;
            std::copy(f.px.begin() + static_cast<std::ptrdiff_t>(si), f.px.begin() + static_cast<std::ptrdiff_t>(si + 4),
                      sheet.begin() + static_cast<std::ptrdiff_t>(di));
        }
}

// Where the pictures of this test go (not part of the sources).
fs::path OutDir() {
    fs::path out = fs::temp_directory_path() / "lumivarra-body-models";
    fs::create_directories(out);
    return out;
}

// The middle 960x540 of a frame at full size, to look at a body closely.
void SaveMiddle(const Frame& f, const std::string& path) {
    const int w = 960, h = 540;
    std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        std::copy(f.px.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y + (kH - h) / 2) * kW + (kW - w) / 2) * 4),
                  f.px.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y + (kH - h) / 2) * kW + (kW + w) / 2) * 4),
                  px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y * w) * 4));
    SavePNG(path, w, h, px.data());
}

TEST_F(BodyModelsTest, EveryBodyDrawsInItsOwnColoursAtBothSizes) {
    const auto& models = Models();
    const int sheetW = 1920, rows = static_cast<int>((models.size() + 1) / 2), sheetH = rows * 270;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW * sheetH) * 4, 255);  // opaque white where no cell is
    for (size_t i = 0; i < models.size(); ++i) {
        const Model& m = models[i];
        SCOPED_TRACE(m.body);
        for (int menu = 0; menu <= 1; ++menu) {
            SetUp();  // a fresh runtime, camera and light for each render
            // The menu shows every body at one scale; the special models
            // have compact copies built for it.
            float scale = menu ? kMenuScale : m.scale;
            GameObject* model = menu ? Place(m.menuPath, scale, {0, 0, -5}, false)
                                     : Place(m.path, scale, m.position, m.keepPosition);
            ASSERT_NE(model, nullptr) << (menu ? m.menuPath : m.path);
            EXPECT_EQ(model->GetName(), std::string(m.body) + "(Clone)");
            std::string body = m.body;
            if (body == "Comet") {
                // Let the tail's specks stream out, then check that they move.
                TestSupport::StepFrames(1.0 / 60.0, 120);
                Frame before = Grab();
                TestSupport::StepFrames(1.0 / 60.0, 20);
                Frame after = Grab();
                long changed = 0;
                for (size_t p = 0; p + 3 < after.px.size(); p += 4) {
                    int d = std::abs(after.px[p] - before.px[p]) + std::abs(after.px[p + 1] - before.px[p + 1]) +
                            std::abs(after.px[p + 2] - before.px[p + 2]);
                    if (d > 30) ++changed;
                }
                EXPECT_GT(changed, menu ? 20 : 60) << "the tail's specks do not move";
            }
            Frame f = Grab();
            Coverage cov = Measure(f);
            const char* size = menu ? "menu size" : "full size";
            // Drawn area: a full-size body is about 300 pixels across, a menu one about 135.
            long minPixels = menu ? 9000 : 40000;
            if (std::string(m.body) == "Asteroids") minPixels /= 4;  // rocks with space between them
            EXPECT_GE(cov.count, minPixels) << size << ": only " << cov.count << " pixels drawn";
            // The Sun is judged on its disc: the faint halo around it is most of what is drawn.
            Rgb judged = std::string(m.body) == "Sun" ? MeanAround(f, kW / 2, kH / 2, 30) : cov.mean;
            EXPECT_TRUE(m.colour(judged)) << size << ": mean colour " << ColourText(judged) << " is not " << m.colourRule;
            const int w = cov.maxX - cov.minX + 1, h = cov.maxY - cov.minY + 1;
            if (body == "Saturn") {
                // the rings reach about 2.3 planet radii
                EXPECT_GT(w, h * 1.6) << size << ": rings not visible (" << w << "x" << h << ")";
            }
            if (body == "Uranus") {
                // faint rings around the globe: the drawn area is wider than the globe
                EXPECT_GT(w, h * 1.05) << size << ": rings not visible (" << w << "x" << h << ")";
            }
            if (body == "Comet") {
                EXPECT_GT(w, h * 1.8) << size << ": no tail (" << w << "x" << h << ")";
            }
            if (body == "Asteroids") {
                EXPECT_GE(CountBlobs(f), menu ? 8 : 25) << size << ": not a field of rocks";
            }
            if (body == "Sun") {
                // the glow reaches past the disc: wider than the sphere alone
                float disc = scale * (menu ? 1.0f : 11.0f) * 100.0f;  // pixels across
                EXPECT_GT(w, disc * 1.4f) << size << ": no glow around the disc";
            }
            if (body == "Earth") {
                long ocean = cov.Share([](const Rgb& c) { return c.b > c.r + 40 && c.b > c.g; }, f);
                long green = cov.Share([](const Rgb& c) { return c.g > c.r + 10 && c.g > c.b + 10; }, f);
                long sand = cov.Share([](const Rgb& c) { return c.r > c.b + 40 && c.g > c.b + 20; }, f);
                EXPECT_GT(ocean, cov.count / 5) << size << ": oceans";
                EXPECT_GT(green, cov.count / 50) << size << ": green land";
                EXPECT_GT(sand, cov.count / 50) << size << ": deserts";
            }
            if (body == "Pluto") {
                long heart = cov.Share([](const Rgb& c) { return c.r > 200 && c.g > 190 && c.b > 170; }, f);
                EXPECT_GT(heart, cov.count / 40) << size << ": no bright heart";
            }
            if (body == "Neptune" || body == "Jupiter") {
                // the dark spot / the red spot faces the camera at rest
                long spot = body == "Neptune"
                                ? cov.Share([](const Rgb& c) { return c.b > 60 && c.b < 140 && c.r < 45; }, f)
                                : cov.Share([](const Rgb& c) { return c.r > c.g + 55 && c.r > c.b + 70; }, f);
                EXPECT_GT(spot, cov.count / 200) << size << ": the spot is not in view";
            }
            if (!menu) SaveMiddle(f, (OutDir() / (body + ".png")).string());
            PasteCell(sheet, sheetW, static_cast<int>(i % 2) * 960 + menu * 480, static_cast<int>(i / 2) * 270, f,
                      menu == 1);
        }
    }
    EXPECT_TRUE(SavePNG((OutDir() / "FrameSheet.png").string(), sheetW, sheetH, sheet.data()));
}

// The Earth faces Africa at rest with the Atlantic to its west (screen left)
// and the land of southern Africa to its east. The sample points are mirror
// images of each other about the middle of the view, so a map drawn
// back to front swaps ocean and land.
TEST_F(BodyModelsTest, TheEarthIsNotMirrored) {
    GameObject* earth = Place("PrefabPlanets/Earth", 3, {0, 0, -5}, false);
    ASSERT_NE(earth, nullptr);
    Frame f = Grab();
    // Screen pixel of a point at latitude/longitude on the visible side: the
    // middle of the view is 15 E on the equator, the radius 150 pixels.
    auto oceanShare = [&](double lat, double lon) {
        const double r = 150.0, d2r = 3.14159265358979 / 180.0;
        int cx = static_cast<int>(kW / 2 + r * std::cos(lat * d2r) * std::sin((lon - 15.0) * d2r));
        int cy = static_cast<int>(kH / 2 + r * std::sin(lat * d2r));
        int ocean = 0, all = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x, ++all) {
                Rgb c = f.At(x, y);
                if (c.b > c.r + 40) ++ocean;
            }
        return double(ocean) / all;
    };
    struct Sample {
        double lat, lon;
        bool ocean;
        const char* what;
    };
    const Sample samples[] = {
        {-22, 6, true, "the Atlantic off Namibia"}, {-22, 24, false, "the Kalahari"},
        {-10, 3, true, "the Atlantic off Angola"},  {-10, 27, false, "the Congo basin's south"},
    };
    for (const Sample& s : samples) {
        double share = oceanShare(s.lat, s.lon);
        if (s.ocean)
            EXPECT_GT(share, 0.8) << s.what;
        else
            EXPECT_LT(share, 0.2) << s.what;
    }
}


// Lit from the left, the Earth's right half is night: there the city lights
// add a warm glow, while the day half looks the same without them.
TEST_F(BodyModelsTest, TheEarthsNightSideShowsCityLights) {
    GameObject* light = GameObject::Find("Light");
    ASSERT_NE(light, nullptr);
    light->GetTransform()->SetEulerAngles(Vec3(0, 90, 0));  // travels towards +x
    GameObject* earth = Place("PrefabPlanets/Earth", 3, {0, 0, -5}, false);
    ASSERT_NE(earth, nullptr);
    auto* renderer = earth->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->GetMaterial()->HasTexture("_EmissionTex"));
    Frame lights = Grab();
    SaveMiddle(lights, (OutDir() / "EarthNight.png").string());
    renderer->GetMaterial()->SetFloat("_EmissionStrength", 0.0f);
    Frame dark = Grab();
    // Pixels the lights brighten (warm: more red than blue) in a band of each half.
    auto glowing = [&](int x0, int x1) {
        int n = 0;
        for (int y = kH / 2 - 120; y <= kH / 2 + 120; ++y)
            for (int x = x0; x <= x1; ++x) {
                Rgb a = lights.At(x, y), b = dark.At(x, y);
                if (a.r - b.r > 40 && (a.r - b.r) > (a.b - b.b) + 20) ++n;
            }
        return n;
    };
    int night = glowing(kW / 2 + 40, kW / 2 + 140), day = glowing(kW / 2 - 140, kW / 2 - 40);
    EXPECT_GT(night, 400) << "city lights on the night side";
    EXPECT_EQ(day, 0) << "no lights on the day side";
}


// Every model of the information scene carries its spin, and the spin turns
// the body about its own axis: the axis (and so a ring's plane) stays put
// while the surface turns. The menu's comet and belt carry none (the menu
// turns its elements itself); its Sun turns only its globe.
TEST_F(BodyModelsTest, InformationModelsSpinAboutTheirOwnAxis) {
    struct Case {
        const char* path;
        const char* spinner;  // the object with the spin, below the root
    };
    const Case cases[] = {
        {"PrefabPlanets/Mercury", ""}, {"PrefabPlanets/Venus", ""},   {"PrefabPlanets/Earth", ""},
        {"PrefabPlanets/Moon", ""},    {"PrefabPlanets/Mars", ""},    {"PrefabPlanets/Jupiter", ""},
        {"PrefabPlanets/Saturn", "Globe"}, {"PrefabPlanets/Uranus", "Globe"}, {"PrefabPlanets/Neptune", ""},
        {"PrefabPlanets/Pluto", ""},   {"SpecialInfoPlanets/Sun", "Globe"}, {"SpecialInfoPlanets/Comet", "Nucleus"},
        {"SpecialInfoPlanets/Asteroids", "Belt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        GameObject* model = Place(c.path, 1, {0, 0, -5}, true);
        ASSERT_NE(model, nullptr);
        auto* spin = model->GetComponentInChildren<Lumivarra::ObjectRotation>();
        ASSERT_NE(spin, nullptr) << "no spin";
        std::string where = *c.spinner ? std::string(c.spinner) : std::string();
        Transform* expected = where.empty() ? model->GetTransform() : model->GetTransform()->Find(where);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(spin->GetTransform(), expected) << "spin on the wrong object";
        EXPECT_GT(spin->planetSpeedRotation, 0.0f);
        const Vec3 axis = spin->GetTransform()->Up(), side = spin->GetTransform()->Right();
        TestSupport::StepFrames(1.0 / 60.0, 60);
        EXPECT_NEAR(glm::dot(spin->GetTransform()->Up(), axis), 1.0f, 1e-4f) << "the axis moved";
        EXPECT_LT(glm::dot(spin->GetTransform()->Right(), side), 0.9999f) << "the body did not turn";
    }
    for (const char* path : {"MenuPlanets/Comet", "MenuPlanets/Asteroids"}) {
        GameObject* tmpl = Resources::LoadTemplate(path);
        ASSERT_NE(tmpl, nullptr) << path;
        EXPECT_EQ(tmpl->GetComponentInChildren<Lumivarra::ObjectRotation>(true), nullptr) << path;
    }
    // The menu's Sun turns its globe only, so its halo keeps facing the camera.
    GameObject* menuSun = Resources::LoadTemplate("MenuPlanets/Sun");
    ASSERT_NE(menuSun, nullptr);
    auto* sunSpin = menuSun->GetComponentInChildren<Lumivarra::ObjectRotation>(true);
    ASSERT_NE(sunSpin, nullptr);
    EXPECT_EQ(sunSpin->GetGameObject()->GetName(), "Globe");
}

}  // namespace
