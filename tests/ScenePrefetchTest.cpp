// Images decoded ahead on worker threads: the decode pool on its own, a
// scene's images (its templates' included) prefetched before its load and
// freed when the load does not take them, which uploads get mipmaps, and
// the replaced scene's art freed before the next scene is built.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A content folder: scene "Pre" names sprite "Img/A" and template "Tpl/T",
// whose object names "Img/B"; "Img/C" exists but nothing names it; "Img/Mip"
// asks for mipmaps in its sidecar.
class ScenePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("lumivarra-prefetch-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "resources" / "Img");
        fs::create_directories(root_ / "resources" / "Tpl");
        WriteImage("A", 4, 2, 10);
        WriteImage("B", 3, 3, 20);
        WriteImage("C", 2, 2, 30);
        WriteImage("Mip", 8, 8, 40);
        WriteImage("Big", 1024, 1024, 50);  // 4 MiB of pixels: goes up in bands
        std::ofstream(root_ / "resources" / "Img" / "Mip.sprite.json") << R"({"mipmaps": true})";
        std::ofstream(root_ / "resources" / "Tpl" / "T.prefab")
            << R"({"name": "t", "components": [{"type": "SpriteRenderer", "sprite": "Img/B"}]})";
        std::ofstream(root_ / "scenes" / "Pre.scene") << R"({"objects": [
            {"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "Img/A"}]},
            {"template": "Tpl/T"}]})";
        std::ofstream(root_ / "scenes" / "Empty.scene") << R"({"objects": []})";
        std::ofstream(root_ / "resources" / "Tpl" / "Night.mat") << R"({"shader": "Lit", "textures": {"_EmissionTex": "Img/B"}})";
        std::ofstream(root_ / "scenes" / "Meshes.scene") << R"({"objects": [
            {"name": "m", "components": [{"type": "MeshRenderer", "mesh": "Quad", "texture": "Img/Mip"}]},
            {"name": "n", "components": [{"type": "MeshRenderer", "mesh": "Quad", "material": "Tpl/Night"}]},
            {"name": "s", "components": [{"type": "SpriteRenderer", "sprite": "Img/A"}]}]})";
        std::ofstream(root_ / "scenes" / "Big.scene") << R"({"objects": [
            {"name": "g", "components": [{"type": "MeshRenderer", "mesh": "Quad", "texture": "Img/Big"}]}]})";
        std::ofstream(root_ / "scenes" / "SpriteB.scene") << R"({"objects": [
            {"name": "b", "components": [{"type": "SpriteRenderer", "sprite": "Img/B"}]}]})";

        PlatformConfig config;
        config.headless = true;
        config.width = 64;
        config.height = 64;
        config.dataFolderOverride = (root_ / "data").string();
        if (!Platform::Init(config) || !Renderer::Init()) {
            Platform::Shutdown();
            GTEST_SKIP() << "no headless GL ES 3 context";
        }
        World::Get().Reset();
        Resources::SetContentRoot(root_.string());
    }
    void TearDown() override {
        World::Get().Reset();
        Resources::SetContentRoot("");
        Renderer::Shutdown();
        Platform::Shutdown();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void WriteImage(const std::string& name, int w, int h, uint8_t value) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, value);
        ASSERT_TRUE(SavePNG(File(name), w, h, px.data()));
    }
    std::string File(const std::string& name) const { return (root_ / "resources" / "Img" / (name + ".png")).string(); }

    fs::path root_;
};

TEST_F(ScenePrefetchTest, ThePoolDecodesRequestedFilesOnceAndForgetsWhatIsDropped) {
    ImageDecodePool::Request(File("A"));
    ImageDecodePool::Request(File("A"));
    ImageDecodePool::Request((root_ / "missing.png").string());
    ImageDecodePool::WaitIdle();
    ImageData ahead, direct;
    ASSERT_TRUE(ImageDecodePool::Take(File("A"), ahead));
    ASSERT_TRUE(ImageData::LoadFile(File("A"), direct));
    EXPECT_EQ(ahead.width, 4);
    EXPECT_EQ(ahead.height, 2);
    EXPECT_TRUE(ahead.rgba == std::vector<uint8_t>(direct.rgba.begin(), direct.rgba.end()));
    EXPECT_FALSE(ImageDecodePool::Take(File("A"), ahead)) << "taken once";
    EXPECT_FALSE(ImageDecodePool::Take((root_ / "missing.png").string(), ahead)) << "the caller decodes and logs";
    EXPECT_FALSE(ImageDecodePool::Take(File("B"), ahead)) << "never requested";

    ImageDecodePool::Request(File("C"));
    ImageDecodePool::WaitIdle();
    ImageDecodePool::DropUnclaimed();
    EXPECT_FALSE(ImageDecodePool::Take(File("C"), ahead));
}

// A scene's Ogg sounds are decoded ahead on a worker with its images; its
// load takes them (the same samples as a decode of its own), and what no
// load took goes when the load ends. A file that does not decode, or a WAV,
// is left to the load, which reads it and says what is wrong.
TEST_F(ScenePrefetchTest, ASceneSoundsAreDecodedAheadAndTakenByItsLoad) {
    const fs::path data = fs::path(__FILE__).parent_path() / "data";
    fs::create_directories(root_ / "resources" / "Snd");
    fs::copy_file(data / "tone.ogg", root_ / "resources" / "Snd" / "Tone.ogg");
    fs::copy_file(data / "corrupt_96.ogg", root_ / "resources" / "Snd" / "Corrupt.ogg");
    fs::copy_file(data / "scenes" / "basic" / "resources" / "Sounds" / "Click.wav", root_ / "resources" / "Snd" / "Click.wav");
    std::ofstream(root_ / "scenes" / "Sounds.scene") << R"({"objects": [
        {"name": "t", "components": [{"type": "AudioSource", "clip": "Snd/Tone"}]},
        {"name": "c", "components": [{"type": "AudioSource", "clip": "Snd/Corrupt"}]},
        {"name": "w", "components": [{"type": "AudioSource", "clip": "Snd/Click"}]}]})";
    auto file = [this](const char* name) { return (root_ / "resources" / "Snd" / name).string(); };
    struct Case {
        const char* file;
        bool ahead;
    };
    Scenes::Prefetch("Sounds");
    ImageDecodePool::WaitIdle();
    for (const Case& c : {Case{"Tone.ogg", true}, Case{"Corrupt.ogg", false}, Case{"Click.wav", false}})
        EXPECT_EQ(AudioResources::IsHeldAhead(file(c.file)), c.ahead) << c.file;

    ASSERT_TRUE(Scenes::LoadSceneImmediately("Sounds"));
    EXPECT_FALSE(AudioResources::IsHeldAhead(file("Tone.ogg"))) << "taken by the load";
    std::shared_ptr<AudioClip> tone = Resources::Load<AudioClip>("Snd/Tone");
    std::shared_ptr<AudioClip> direct = AudioClip::LoadFile(file("Tone.ogg"));
    ASSERT_TRUE(tone && direct);
    ASSERT_EQ(tone->Frames(), direct->Frames());
    EXPECT_TRUE(std::equal(tone->Data(), tone->Data() + 2 * tone->Frames(), direct->Data()));
    EXPECT_NE(Resources::Load<AudioClip>("Snd/Click"), nullptr) << "read by the load";

    // Cached clips are not decoded again; what a load does not take is dropped.
    Scenes::Prefetch("Sounds");
    ImageDecodePool::WaitIdle();
    EXPECT_FALSE(AudioResources::IsHeldAhead(file("Tone.ogg"))) << "cached already";
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));
    Resources::UnloadAll();
    Scenes::Prefetch("Sounds");
    ImageDecodePool::WaitIdle();
    EXPECT_TRUE(AudioResources::IsHeldAhead(file("Tone.ogg")));
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));
    EXPECT_FALSE(AudioResources::IsHeldAhead(file("Tone.ogg"))) << "dropped when the load ended";
}

// A load that needed an image before a scan asked for it decoded it itself,
// or took it: the scan's late request must not decode it a second time,
// until the next load starts over.
TEST_F(ScenePrefetchTest, AnImageTheLoadAlreadyHasIsNotDecodedAgainForALateRequest) {
    ImageData image;
    EXPECT_FALSE(ImageDecodePool::Take(File("B"), image));  // not requested: the caller decodes it
    ImageDecodePool::Request(File("A"));
    ImageDecodePool::WaitIdle();
    ASSERT_TRUE(ImageDecodePool::Take(File("A"), image));
    for (const char* name : {"A", "B"}) {
        ImageDecodePool::Request(File(name));
        ImageDecodePool::WaitIdle();
        EXPECT_FALSE(ImageDecodePool::Take(File(name), image)) << name << " decoded again for a late request";
    }

    ImageDecodePool::DropUnclaimed();  // the next load
    ImageDecodePool::Request(File("B"));
    ImageDecodePool::WaitIdle();
    EXPECT_TRUE(ImageDecodePool::Take(File("B"), image));
    EXPECT_EQ(image.width, 3);
}

TEST_F(ScenePrefetchTest, ASceneIsPrefetchedWithItsTemplatesAndTheRestIsFreedByItsLoad) {
    Scenes::Prefetch("Pre");
    ImageDecodePool::WaitIdle();
    ImageData image;
    EXPECT_TRUE(ImageDecodePool::Take(File("B"), image)) << "named by the scene's template";
    EXPECT_EQ(image.width, 3);
    EXPECT_FALSE(ImageDecodePool::Take(File("C"), image)) << "named by nothing";

    ASSERT_TRUE(Scenes::LoadSceneImmediately("Pre"));
    ImageDecodePool::WaitIdle();
    auto* a = World::Get().FindObjectOfType<SpriteRenderer>();
    ASSERT_NE(a, nullptr);
    std::shared_ptr<Sprite> spriteA = Resources::Load<Sprite>("Img/A");
    ASSERT_NE(spriteA, nullptr);
    ASSERT_NE(spriteA->texture, nullptr);
    EXPECT_EQ(spriteA->texture->Width(), 4);
    EXPECT_FALSE(ImageDecodePool::Take(File("A"), image)) << "the load took it";

    // Cached images are not decoded again for the next prefetch; the load of
    // another scene frees what the prefetch left.
    Scenes::Prefetch("Pre");
    ImageDecodePool::WaitIdle();
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));
    ImageDecodePool::WaitIdle();
    EXPECT_FALSE(ImageDecodePool::Take(File("A"), image));
    EXPECT_FALSE(ImageDecodePool::Take(File("B"), image));
}

TEST_F(ScenePrefetchTest, SpritesHaveNoMipmapsUnlessAskedAndTexturesAlways) {
    std::shared_ptr<Sprite> plain = Resources::Load<Sprite>("Img/A");
    std::shared_ptr<Sprite> mip = Resources::Load<Sprite>("Img/Mip");
    ASSERT_TRUE(plain && plain->texture && mip && mip->texture);
    EXPECT_FALSE(plain->texture->HasMipmaps());
    EXPECT_TRUE(mip->texture->HasMipmaps());
    std::shared_ptr<Texture> asTexture = Resources::Load<Texture>("Img/A");
    EXPECT_EQ(asTexture, plain->texture) << "one upload for both";
    EXPECT_TRUE(asTexture->HasMipmaps()) << "built when a texture of the path is asked for";
    std::shared_ptr<Texture> texture = Resources::Load<Texture>("Img/C");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->HasMipmaps());
}

// Images a scene names as textures (a "texture" field, a material's
// "textures") come out of the workers with their mipmap levels; sprites without.
TEST_F(ScenePrefetchTest, ImagesNamedAsTexturesAreReadAheadWithTheirMipmapLevels) {
    Scenes::Prefetch("Meshes");
    ImageDecodePool::WaitIdle();
    struct Case {
        const char* name;
        size_t levels;
    };
    for (const Case& c : {Case{"Mip", 3}, Case{"B", 1}, Case{"A", 0}}) {
        ImageData image;
        ASSERT_TRUE(ImageDecodePool::Take(File(c.name), image)) << c.name;
        EXPECT_EQ(image.mipmaps.size(), c.levels) << c.name;
    }
    ImageDecodePool::DropUnclaimed();

    // The build takes the levels made ahead: every texture is complete.
    Scenes::Prefetch("Meshes");
    ImageDecodePool::WaitIdle();
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Meshes"));
    std::shared_ptr<Texture> mip = Resources::Load<Texture>("Img/Mip");
    ASSERT_NE(mip, nullptr);
    EXPECT_TRUE(mip->HasMipmaps());
}

// The frames before a load upload what the workers decoded, a share per
// frame; the build takes those textures as they are wanted.
TEST_F(ScenePrefetchTest, ImagesDecodedAheadAreUploadedBetweenFramesAndTakenByTheBuild) {
    Scenes::Prefetch("Meshes");
    ImageDecodePool::WaitIdle();
    ScenePrefetch::Step(0);  // at least one per call
    ScenePrefetch::Step(10);
    std::string file;
    ImageData image;
    EXPECT_FALSE(ImageDecodePool::TakeAnyDone(file, image)) << "all uploaded: " << file;
    EXPECT_EQ(ScenePrefetch::TakeUploaded(File("C")), nullptr) << "named by nothing";

    ASSERT_TRUE(Scenes::LoadSceneImmediately("Meshes"));
    std::shared_ptr<Texture> mip = Resources::Load<Texture>("Img/Mip");
    std::shared_ptr<Sprite> a = Resources::Load<Sprite>("Img/A");
    ASSERT_TRUE(mip && a && a->texture);
    EXPECT_TRUE(mip->HasMipmaps());
    EXPECT_EQ(mip->Width(), 8);
    EXPECT_FALSE(a->texture->HasMipmaps());
    EXPECT_EQ(a->texture->Width(), 4);
    EXPECT_EQ(ScenePrefetch::TakeUploaded(File("A")), nullptr) << "handed over once";

    // Uploaded as a material's texture, then wanted by another scene as a
    // sprite: drawn from its base level, as a sprite's texture is.
    Resources::UnloadAll();
    Scenes::Prefetch("Meshes");
    ImageDecodePool::WaitIdle();
    ScenePrefetch::Step(10);
    ASSERT_TRUE(Scenes::LoadSceneImmediately("SpriteB"));
    std::shared_ptr<Sprite> b = Resources::Load<Sprite>("Img/B");
    ASSERT_TRUE(b && b->texture);
    EXPECT_FALSE(b->texture->HasMipmaps());
    EXPECT_EQ(b->texture->Width(), 3);
}

// A big image is still going up when the build wants it: the rest of its
// bands go at once and the build takes it, with every level.
TEST_F(ScenePrefetchTest, ABigImageStillGoingUpIsFinishedWhenTheBuildWantsIt) {
    Scenes::Prefetch("Big");
    ImageDecodePool::WaitIdle();
    ScenePrefetch::Step(0);  // it is taken for its upload; no band yet
    std::string file;
    ImageData image;
    EXPECT_FALSE(ImageDecodePool::TakeAnyDone(file, image)) << "taken for its upload";
    std::shared_ptr<Texture> big = ScenePrefetch::TakeUploaded(File("Big"));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Width(), 1024);
    EXPECT_TRUE(big->HasMipmaps());
    EXPECT_EQ(big->LevelCount(), 11);
    EXPECT_FALSE(big->IsOpaque()) << "every alpha is 50";
    EXPECT_EQ(ScenePrefetch::TakeUploaded(File("Big")), nullptr) << "handed over once";
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));
}

// What a scene's code loads by itself (paths chosen at run time) is read
// ahead with the scene's files, and a load at a frame's start keeps what was
// read ahead until that frame ends: the new objects' Start, which runs in
// that frame, takes it too. What nothing took goes with the frame.
TEST_F(ScenePrefetchTest, WhatASceneCodeLoadsIsReadAheadAndKeptUntilItsLoadFrameEnds) {
    const int id = Scenes::AddPrefetchPaths([](const std::string& scene) {
        return scene == "Empty" ? std::vector<std::string>{"Tpl/T", "Img/C", "no/such/thing"} : std::vector<std::string>{};
    });
    Scenes::Prefetch("SpriteB");  // names Img/B in its own file only
    ImageDecodePool::WaitIdle();
    ImageData image;
    EXPECT_TRUE(ImageDecodePool::Take(File("B"), image));
    EXPECT_FALSE(ImageDecodePool::Take(File("C"), image)) << "asked for another scene only";
    ImageDecodePool::DropUnclaimed();

    bool heldAtBuild = false, namedAtBuild = false;
    const int listener = Scenes::AddLoadedListener([&](const std::string&) {
        // After the build, before the new objects' Start.
        ImageData held;
        heldAtBuild = ImageDecodePool::Take(File("B"), held) && held.width == 3;
        std::set<std::string> names;
        namedAtBuild = ScenePrefetch::Names(names) && names.count("Tpl/T") && names.count("Img/C");
    });
    ASSERT_TRUE(Scenes::LoadScene("Empty"));
    ImageDecodePool::WaitIdle();
    TestSupport::StepFrames(0.02);
    Scenes::RemoveLoadedListener(listener);
    Scenes::RemovePrefetchPaths(id);
    ASSERT_EQ(Scenes::GetActiveSceneName(), "Empty");
    EXPECT_TRUE(heldAtBuild) << "the template the code loads names Img/B: decoded ahead and still there";
    EXPECT_TRUE(namedAtBuild) << "the code's paths count as named by the scene";
    EXPECT_FALSE(ImageDecodePool::Take(File("C"), image)) << "not taken in its load frame: freed when it ended";

    // Removed: the next reading ahead of the scene asks nothing more.
    Scenes::Prefetch("Empty");
    ImageDecodePool::WaitIdle();
    EXPECT_FALSE(ImageDecodePool::Take(File("B"), image));
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Pre"));
}

// A scene loaded at the start of a frame (LoadScene, its files read ahead)
// frees the replaced scene's art before it builds, so the two scenes' art is
// never held together; what the new scene names stays cached for it, and a
// template the old scene's data loaded goes unless the new scene names it.
TEST_F(ScenePrefetchTest, ALoadFreesTheReplacedScenesArtAndTemplatesBeforeItBuilds) {
    for (const char* name : {"Both", "OnlyOne", "OnlyTwo", "InGone", "InKept"}) WriteImage(name, 4, 4, 200);
    auto sprite = [](const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer", "sprite": "Img/)" + name + R"("}]})";
    };
    std::ofstream(root_ / "resources" / "Tpl" / "Gone.prefab") << sprite("InGone");
    std::ofstream(root_ / "resources" / "Tpl" / "Kept.prefab") << sprite("InKept");
    std::ofstream(root_ / "scenes" / "One.scene") << R"({"objects": [)" + sprite("Both") + "," + sprite("OnlyOne") +
                                                        R"(, {"template": "Tpl/Gone"}, {"template": "Tpl/Kept"}]})";
    std::ofstream(root_ / "scenes" / "Two.scene") << R"({"objects": [)" + sprite("Both") + "," + sprite("OnlyTwo") +
                                                        R"(, {"template": "Tpl/Kept"}]})";
    const auto cached = [] { return Resources::CachedPaths(std::type_index(typeid(Sprite))); };
    using Paths = std::set<std::string>;

    ASSERT_TRUE(Scenes::LoadScene("One"));
    ImageDecodePool::WaitIdle();
    TestSupport::StepFrames(0.02);
    ASSERT_EQ(Scenes::GetActiveSceneName(), "One");
    EXPECT_EQ(cached(), (Paths{"Img/Both", "Img/InGone", "Img/InKept", "Img/OnlyOne"}));
    EXPECT_EQ(Resources::TemplatePaths(), (Paths{"Tpl/Gone", "Tpl/Kept"}));
    const std::shared_ptr<Sprite> both = Resources::Load<Sprite>("Img/Both");

    // What is cached while the new scene's objects wake (before the frame ends).
    Paths cachedAtBuild, templatesAtBuild;
    const int listener = Scenes::AddLoadedListener([&](const std::string&) {
        cachedAtBuild = cached();
        templatesAtBuild = Resources::TemplatePaths();
    });
    ASSERT_TRUE(Scenes::LoadScene("Two"));
    ImageDecodePool::WaitIdle();  // the reading ahead is complete, as under a fade
    TestSupport::StepFrames(0.02);
    Scenes::RemoveLoadedListener(listener);
    ASSERT_EQ(Scenes::GetActiveSceneName(), "Two");
    EXPECT_EQ(cachedAtBuild, (Paths{"Img/Both", "Img/InKept", "Img/OnlyTwo"}));
    EXPECT_EQ(templatesAtBuild, (Paths{"Tpl/Kept"}));
    EXPECT_EQ(Resources::Load<Sprite>("Img/Both"), both) << "what both scenes show is not loaded again";
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

// A material that caps its textures' size gets the first mipmap level that
// fits, shared with every material of the same path and cap, apart from the
// full-size texture; a scene read ahead has it decoded at that size, and not
// again while it is alive.
TEST_F(ScenePrefetchTest, AMaterialThatCapsItsTexturesSizeGetsTheFirstLevelThatFits) {
    WriteImage("Map", 64, 32, 60);
    const fs::path tpl = root_ / "resources" / "Tpl";
    std::ofstream(tpl / "Small.mat") << R"({"shader": "Lit", "texture": "Img/Map", "textures": {"_EmissionTex": "Img/B"},
                                           "maxTextureSize": 16})";
    std::ofstream(tpl / "SmallDark.mat") << R"({"shader": "Lit", "texture": "Img/Map", "color": [0.2, 0.2, 0.2, 1], "maxTextureSize": 16})";
    std::ofstream(tpl / "Full.mat") << R"({"shader": "Lit", "texture": "Img/Map"})";
    std::ofstream(tpl / "BadCap.mat") << R"({"shader": "Lit", "texture": "Img/Map", "maxTextureSize": "small"})";
    std::ofstream(root_ / "scenes" / "Capped.scene") << R"({"objects": [
        {"name": "m", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Tpl/Small"}]}]})";
    const std::string mapKey = ImageData::CappedKey(File("Map"), 16);

    // Read ahead at the capped size only, and uploaded ahead at that size.
    Scenes::Prefetch("Capped");
    ImageDecodePool::WaitIdle();
    ImageData image;
    ASSERT_TRUE(ImageDecodePool::Take(mapKey, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.mipmaps.size(), 4u) << "8x4 4x2 2x1 1x1";
    EXPECT_FALSE(ImageDecodePool::Take(File("Map"), image)) << "the full size is not decoded";
    EXPECT_TRUE(ImageDecodePool::Take(File("B"), image)) << "3x3 fits the cap: read ahead as the path's own texture";
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));  // a fresh start for the next reading ahead
    Scenes::Prefetch("Capped");
    ImageDecodePool::WaitIdle();
    ScenePrefetch::Step(10);
    std::shared_ptr<Texture> ahead = ScenePrefetch::TakeUploaded(mapKey);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->Width(), 16);
    EXPECT_EQ(ahead->LevelCount(), 5);
    ahead.reset();
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));

    // Loaded by the build without it.
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Capped"));
    std::shared_ptr<Material> small = Resources::Load<Material>("Tpl/Small");
    ASSERT_TRUE(small && small->mainTexture);
    EXPECT_EQ(small->mainTexture->Width(), 16);
    EXPECT_EQ(small->mainTexture->Height(), 8);
    EXPECT_EQ(small->mainTexture->LevelCount(), 5);
    EXPECT_TRUE(small->mainTexture->HasMipmaps());
    EXPECT_EQ(small->GetTexture("_EmissionTex"), Resources::Load<Texture>("Img/B").get()) << "3x3 fits: the path's own texture";

    std::shared_ptr<Material> dark = Resources::Load<Material>("Tpl/SmallDark");
    std::shared_ptr<Material> full = Resources::Load<Material>("Tpl/Full");
    ASSERT_TRUE(dark && full && full->mainTexture);
    EXPECT_EQ(dark->mainTexture, small->mainTexture) << "one texture for one path and cap";
    EXPECT_EQ(full->mainTexture->Width(), 64);
    EXPECT_EQ(full->mainTexture, Resources::Load<Texture>("Img/Map")) << "the full size is the cached texture";

    // Alive: a scan does not decode it again.
    Scenes::Prefetch("Capped");
    ImageDecodePool::WaitIdle();
    EXPECT_FALSE(ImageDecodePool::Take(mapKey, image)) << "decoded again while a material holds it";
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Empty"));
    EXPECT_EQ(RenderResources::CappedTextureKeys(), std::set<std::string>{ImageData::CappedKey("Img/Map", 16)});
    small.reset();
    dark.reset();
    TestSupport::StepFrames(0.02);  // the frame's end frees what no scene holds
    Resources::UnloadUnused();
    EXPECT_TRUE(RenderResources::CappedTextureKeys().empty()) << "freed with the materials that held it";

    // A cap that is no number of pixels is said, and the texture comes whole.
    std::string problem;
    EXPECT_FALSE(Resources::Probe("Tpl/BadCap", ResourceKind::Material, problem));
    EXPECT_NE(problem.find("maxTextureSize"), std::string::npos) << problem;
    EXPECT_TRUE(Resources::Probe("Tpl/Small", ResourceKind::Material, problem)) << problem;
    std::shared_ptr<Material> bad = Resources::Load<Material>("Tpl/BadCap");
    ASSERT_TRUE(bad && bad->mainTexture);
    EXPECT_EQ(bad->mainTexture->Width(), 64);
}
}  // namespace
