// Every scene at every screen shape the app meets, from a 4:3 tablet to a
// 21:9 phone and a 3:1 desktop window, in Italian and English: the real
// binary, headless, started at the first shape and resized through the
// others, as a window being resized or a device being rotated would. At each
// shape the screenshot is taken and the layout is read from the trace:
//
// - every touch target (2D hit shapes, pressable interface graphics) lies
//   whole on the screen;
// - the background covers the screen: with the cameras clearing to magenta,
//   no magenta shows along the edges;
// - the anchors of the table below sit where they belong against each other
//   (a caption centred under its button, a label inside its button, a button
//   clear of a card), with the same offsets, in design pixels, at every shape
//   as on a 16:9 screen: world objects and interface agree;
// - a caption's or label's rectangle shows its lettering in the screenshot.
//
// Every scene file that is not a test scene joins by itself (touch targets
// and background); a scene adds its anchors with one line in kLayouts.
//
// LUMIVARRA_KEEP_SHOTS=1 keeps the screenshots (the test prints where).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;
using namespace AppRunSupport;

namespace {

struct Shape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    // Screen pixels per design pixel (the whole 1920 x 1080 design area fits).
    double Scale() const { return std::min(width / 1920.0, height / 1080.0); }
};
// 4:3, 16:10, 16:9, 19.5:9, 20:9, 21:9 and a 3:1 window. The first is where
// each run starts; 16:9 is the reference of the offsets.
const Shape kShapes[] = {{1440, 1080}, {1920, 1200}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080}, {3240, 1080}};
const Shape kReference{1920, 1080};

enum class Relation {
    Below,   // `a` is centred under `b`, clear of it and close to it (a caption)
    Inside,  // `a` lies inside `b` (a label on its button)
    Apart,   // `a` and `b` do not overlap
};

struct Anchor {
    const char* a;
    Relation relation;
    const char* b;
};

struct Layout {
    const char* scene;
    double settle;  // seconds until the scene is at rest
    std::vector<Anchor> anchors;
    // A strip wider than the screen that the user drags (its touch target
    // must cover the screen; the targets on it need only lie within the
    // screen's height, the others scroll into view).
    const char* strip = nullptr;
};

// Scenes with anchors. Any other product scene is checked with the defaults.
const double kDefaultSettle = 3.0;
const std::vector<Layout> kLayouts = {
    {"Splash", 1.5, {}},
    {"Main_Scene",
     8.0,
     {{"CaptionMasse", Relation::Below, "Masse"},
      {"CaptionEsplora", Relation::Below, "Esplora"},
      {"CaptionDimensioni", Relation::Below, "Dimensioni"},
      {"ButtonInfo", Relation::Apart, "Titolo"},
      {"ButtonAudio", Relation::Apart, "Titolo"}}},
    {"Info_Quarvelini_PrimoAvvio",
     kDefaultSettle,
     {{"Caption", Relation::Inside, "ButtonStart"},
      {"CardChild", Relation::Apart, "CardParents"},
      {"ButtonStart", Relation::Apart, "CardChild"},
      {"ButtonStart", Relation::Apart, "CardParents"}}},
    {"Info_Quarvelini",
     kDefaultSettle,
     {{"ButtonBack", Relation::Apart, "CardChild"},
      {"ButtonBack", Relation::Apart, "Title"},
      {"CardChild", Relation::Apart, "CardParents"}}},
    {"Menu_Scene", 1.0, {{"ButtonBack", Relation::Apart, "ButtonPlanets"}, {"ButtonBack", Relation::Apart, "Hint"},
                         {"Hint", Relation::Apart, "ButtonPlanets"}}, "Strip"},
    {"Planets_Scene", 1.0, {{"ButtonBack", Relation::Apart, "Title"}, {"Slider", Relation::Apart, "Value"},
                            {"Factor", Relation::Apart, "Value"}}, "SolarSystem"},
    {"Dimension_Scene",
     kDefaultSettle,
     {{"Title", Relation::Apart, "ButtonBack"},
      {"Title", Relation::Apart, "PickerList"},
      {"Hint", Relation::Apart, "PickerList"},
      {"Caption", Relation::Apart, "PickerList"},
      {"LeftName", Relation::Apart, "CancelLeft"},
      {"LeftName", Relation::Apart, "Caption"},
      {"RightName", Relation::Apart, "Caption"},
      {"RightName", Relation::Apart, "CancelRight"},
      {"RightName", Relation::Apart, "PickerList"}}},
};

// The product scenes: every scene file of the content (the tests' own scenes live in tests/data/content).
std::vector<std::string> ProductScenes() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "scenes")) {
        if (e.path().extension() != ".scene") continue;
        out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Layout LayoutOf(const std::string& scene) {
    for (const Layout& l : kLayouts)
        if (scene == l.scene) return l;
    return Layout{nullptr, kDefaultSettle, {}};
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Cx() const { return (x0 + x1) / 2; }
    double Cy() const { return (y0 + y1) / 2; }
};
Box BoxOf(const Json& j) {
    auto num = [&](const char* k) { return std::stod(j.value(k, "0")); };
    return {num("x0"), num("y0"), num("x1"), num("y1")};
}
std::string Text(const Box& b) {
    std::ostringstream s;
    s << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
    return s.str();
}

// Near-white pixels inside a box of the picture.
long WhitePixels(const Engine::ImageData& im, const Box& b) {
    long n = 0;
    for (int y = std::max(0, static_cast<int>(b.y0)); y < std::min(im.height, static_cast<int>(b.y1)); ++y)
        for (int x = std::max(0, static_cast<int>(b.x0)); x < std::min(im.width, static_cast<int>(b.x1)); ++x)
            if (Near(Pixel(im, x, y), {255, 255, 255}, 40)) ++n;
    return n;
}

// The colour the cameras clear to in these runs: whatever the background
// leaves uncovered shows it.
const Rgb kUncovered{255, 0, 255};
const char* const kUncoveredName = "magenta";

// Pixels of the uncovered colour in a strip.
long UncoveredPixels(const Engine::ImageData& im, int x0, int y0, int x1, int y1) {
    long hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(Pixel(im, x, y), kUncovered, 24)) ++hits;
    return hits;
}

struct ShapeCase {
    std::string scene;
    std::string lang;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.scene << " " << c.lang; }

class ScreenShapesTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("lumivarra-shapes-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (std::getenv("LUMIVARRA_KEEP_SHOTS")) {
            std::printf("screenshots kept in %s\n", (dir / "shots").c_str());
            return;
        }
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_P(ScreenShapesTest, TouchTargetsOnScreenBackgroundCoversAndAnchorsAgreeAtEveryShape) {
    const ShapeCase& c = GetParam();
    const Layout layout = LayoutOf(c.scene);

    // One run: settle at the first shape, then visit every shape.
    std::ostringstream script;
    script << "set-pref primo_avvio 1\nwait " << layout.settle << "\nclear-colour " << kUncoveredName << "\n";
    for (const Shape& s : kShapes) {
        script << "resize " << s.width << " " << s.height << "\nframes 2\ntouch-targets\n";
        for (const Anchor& a : layout.anchors) script << "bounds " << a.a << "\nbounds " << a.b << "\n";
        script << "screenshot " << s.Name() << "\n";
    }
    script << "quit\n";
    std::ofstream(dir / "script.txt") << script.str();
    const AppRun r = RunApp("--headless --fixed-dt 0.02 --seed 1 --scene " + c.scene + " --lang " + c.lang + " --size " +
                                kShapes[0].Name() + " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                                " --screenshot-dir " + (dir / "shots").string(),
                            dir / "trace.jsonl");
    ASSERT_EQ(r.status, 0) << r.Dump();
    ASSERT_EQ(r.Scenes().front(), c.scene);

    // The trace lines of each shape: between its screenshot and the previous one.
    const size_t shapes = std::size(kShapes);
    std::vector<std::vector<Json>> perShape(shapes);
    size_t current = 0;
    for (const Json& j : r.trace) {
        const std::string type = j.value("type", "");
        if (type == "screenshot") ++current;
        else if (type == "bounds" && current < shapes) perShape[current].push_back(j);
    }
    ASSERT_EQ(current, shapes) << r.Dump();

    // The named boxes of each shape (bounds lines), and the offsets between
    // the two anchors of a pair on the reference screen, in design pixels.
    std::vector<std::map<std::string, Box>> boxes(shapes);
    for (size_t i = 0; i < shapes; ++i)
        for (const Json& j : perShape[i])
            if (j.value("kind", "") != "touch") boxes[i][j.value("name", "")] = BoxOf(j);
    auto offset = [&](size_t i, const Anchor& a) {
        const Box& p = boxes[i][a.a];
        const Box& q = boxes[i][a.b];
        const double k = kShapes[i].Scale();
        return std::pair<double, double>{(p.Cx() - q.Cx()) / k, (p.Cy() - q.Cy()) / k};
    };
    size_t reference = 0;
    while (kShapes[reference].width != kReference.width || kShapes[reference].height != kReference.height) ++reference;

    for (size_t i = 0; i < shapes; ++i) {
        const Shape& s = kShapes[i];
        const double k = s.Scale();
        const std::string at = c.scene + " " + c.lang + " " + s.Name();
        int targets = 0;
        for (const Json& j : perShape[i]) {
            if (j.value("kind", "") != "touch") continue;
            ++targets;
            const Box b = BoxOf(j);
            const std::string name = j.value("name", "");
            const std::string what = at + ": touch target " + name + " " + Text(b);
            if (layout.strip && name == layout.strip) {
                EXPECT_LE(b.x0, 1) << what << " covers the screen";
                EXPECT_LE(b.y0, 1) << what;
                EXPECT_GE(b.x1, s.width - 1) << what;
                EXPECT_GE(b.y1, s.height - 1) << what;
                continue;
            }
            if (!layout.strip) {
                EXPECT_GE(b.x0, -1) << what;
                EXPECT_LE(b.x1, s.width + 1) << what;
            }
            EXPECT_GE(b.y0, -1) << what;
            EXPECT_LE(b.y1, s.height + 1) << what;
        }
        if (c.scene != "Splash") {
            EXPECT_GT(targets, 0) << at << ": something to touch";
        }

        Engine::ImageData im;
        ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / (s.Name() + ".png")).string(), im)) << at;
        ASSERT_EQ(im.width, s.width) << at;
        ASSERT_EQ(im.height, s.height) << at;
        const int w = im.width, h = im.height, strip = 4;
        EXPECT_EQ(UncoveredPixels(im, 0, 0, strip, h), 0) << at << ": a band at the left";
        EXPECT_EQ(UncoveredPixels(im, w - strip, 0, w, h), 0) << at << ": a band at the right";
        EXPECT_EQ(UncoveredPixels(im, 0, 0, w, strip), 0) << at << ": a band at the top";
        EXPECT_EQ(UncoveredPixels(im, 0, h - strip, w, h), 0) << at << ": a band at the bottom";
        EXPECT_LT(UncoveredPixels(im, 0, 0, w, h), w * h / 1000) << at << ": uncovered patches";

        for (const Anchor& a : layout.anchors) {
            const std::string pair = std::string(a.a) + " / " + a.b;
            ASSERT_TRUE(boxes[i].count(a.a) && boxes[i].count(a.b)) << at << ": " << pair;
            const Box& p = boxes[i][a.a];
            const Box& q = boxes[i][a.b];
            const std::string where = at + ": " + pair + " " + Text(p) + " " + Text(q);
            switch (a.relation) {
                case Relation::Below:
                    EXPECT_NEAR(p.Cx(), q.Cx(), 4 * k) << where << ": centred under it";
                    EXPECT_GE(p.y0, q.y1 - 2 * k) << where << ": clear of it";
                    EXPECT_LT(p.y0 - q.y1, 160 * k) << where << ": close to it";
                    EXPECT_GT(WhitePixels(im, p), static_cast<long>(300 * k * k)) << where << ": its lettering";
                    break;
                case Relation::Inside:
                    EXPECT_GE(p.x0, q.x0 - 2 * k) << where;
                    EXPECT_GE(p.y0, q.y0 - 2 * k) << where;
                    EXPECT_LE(p.x1, q.x1 + 2 * k) << where;
                    EXPECT_LE(p.y1, q.y1 + 2 * k) << where;
                    EXPECT_GT(WhitePixels(im, p), static_cast<long>(300 * k * k)) << where << ": its lettering";
                    break;
                case Relation::Apart: {
                    // Framed pictures have a transparent rim of up to 16 design pixels.
                    const double rim = 16 * k;
                    EXPECT_TRUE(p.x1 <= q.x0 + rim || q.x1 <= p.x0 + rim || p.y1 <= q.y0 + rim || q.y1 <= p.y0 + rim)
                        << where << ": they overlap";
                    break;
                }
            }
            if (a.relation == Relation::Apart) continue;
            // The same offset, in design pixels, as on the reference screen.
            const auto here = offset(i, a), there = offset(reference, a);
            EXPECT_NEAR(here.first, there.first, 3.0) << where << ": across, against " << kReference.Name();
            EXPECT_NEAR(here.second, there.second, 3.0) << where << ": down, against " << kReference.Name();
        }
    }
}

// Every scene in both languages. LUMIVARRA_SHAPES_ONE_LANGUAGE=1 (the
// sanitizer pass, where each case costs several times more) keeps one
// language per scene, alternating: every scene still runs at every shape,
// and the plain pass checks both languages' layouts.
INSTANTIATE_TEST_SUITE_P(EverySceneBothLanguages, ScreenShapesTest, ::testing::ValuesIn([] {
                             const char* one = std::getenv("LUMIVARRA_SHAPES_ONE_LANGUAGE");
                             const bool oneLanguage = one && std::string(one) == "1";
                             std::vector<ShapeCase> cases;
                             size_t index = 0;
                             for (const std::string& scene : ProductScenes()) {
                                 for (const char* lang : {"it", "en"})
                                     if (!oneLanguage || (index % 2 == 0) == (std::string(lang) == "it"))
                                         cases.push_back({scene, lang});
                                 ++index;
                             }
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.scene + "_" + info.param.lang; });
