// The PlayableDirector playing a timeline on a fixed frame clock: activation,
// audio (mixer voice and bound AudioSource), animation and signal tracks,
// wrap modes, Stop, and scene-data bindings. Fixture:
// tests/data/anim/resources/Timelines/Show.timeline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Runs a PlayableDirector through one fixture timeline and checks what it does to a small set of
// objects at known times. Build makes the director and its targets, World steps move time on, and
// the results are read from three places: the objects themselves, the calls recorded by
// TimelineCueLog, and the audio lines gathered from the trace. The world, mixer, resources and log
// are shared by the whole process, so the fixture resets them around each test. The last test
// loads its objects from scene text instead of Build, to cover bindings.
fs::path AnimFixture() { return fs::path(__FILE__).parent_path() / "data" / "anim"; }

// Counts the calls signal tracks and clip events make.
class TimelineCueLog : public Component {
public:
    void Cue(int value) { cues.push_back(value); }
    void Arrived() { ++arrivals; }
    std::vector<int> cues;
    int arrivals = 0;
};
// Registration by name lets the scene text below create this component from its "type" string, and
// gives the methods the names Cue and Arrived for reflected calls.
ENGINE_COMPONENT(TimelineCueLog) { t.Method("Cue", &TimelineCueLog::Cue).Method("Arrived", &TimelineCueLog::Arrived); }

// A quarter is exact in binary, so k * kDt lands exactly on clip edges such as 1.0, 1.5 and 3.0,
// and the tests can compare with < and >= there without a tolerance. A step like 0.1 would not
// allow that.
constexpr float kDt = 0.25f;  // the first evaluation after Play covers time 0; each later frame adds kDt

class TimelineTest : public ::testing::Test {
protected:
    // Resets the shared state first and adds the listeners last, so that a test records its own
    // messages. Anything logged at a level other than Info goes into problems, which TearDown
    // requires to be empty.
    void SetUp() override {
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        AudioMixer::Get().SetMuted(false);
        Resources::SetContentRoot(AnimFixture().string());
        Log::SetPrintLevel(LogLevel::Error);
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) problems.push_back(text);
        });
        // Each trace line has to be valid JSON, because parse throws otherwise.
        traceId_ = Trace::AddListener([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    }
    // The runtime is reset while the listeners are still attached, so a warning logged during the
    // reset also fails the test. Both listeners capture this fixture and must be removed before it
    // is destroyed. The front() in the failure message is evaluated only when the check fails, so
    // an empty list is never read.
    void TearDown() override {
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        AudioMixer::Get().SetMuted(false);
        Resources::SetContentRoot("");
        Trace::RemoveListener(traceId_);
        Log::RemoveListener(logId_);
        Log::SetPrintLevel(LogLevel::Info);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    // Director (director, cue log) with children Sparkles (inactive), Speaker
    // (an AudioSource), Mover (cue log); a listener elsewhere. The director
    // plays on awake once its object is activated.
    void Build(DirectorWrapMode wrap = DirectorWrapMode::None) {
        World::Get().CreateObject("Ears")->AddComponent<AudioListener>();
        root = World::Get().CreateObject("Director");
        // Kept inactive until everything is set, since activation starts playback: the timeline
        // and wrap mode must be in place by then.
        root->SetActive(false);
        Transform* r = root->GetTransform();
        // No bindings are set here, so the tracks have to find these children by their names;
        // renaming one cuts it off from its track.
        sparkles = World::Get().CreateObject("Sparkles", r);
        sparkles->SetActive(false);
        speaker = World::Get().CreateObject("Speaker", r)->AddComponent<AudioSource>();
        // Otherwise the source could start by itself, and the audio tests could not tell that from
        // the timeline starting it.
        speaker->playOnAwake = false;
        mover = World::Get().CreateObject("Mover", r);
        moverLog = mover->AddComponent<TimelineCueLog>();
        rootLog = root->AddComponent<TimelineCueLog>();
        director = root->AddComponent<PlayableDirector>();
        director->timeline = TimelineAsset::Load("Timelines/Show");
        ASSERT_NE(director->timeline, nullptr);
        director->wrapMode = wrap;
        root->SetActive(true);  // plays on awake
        ASSERT_TRUE(director->IsPlaying());
    }
    // Returns copies in the order they were logged. The trace is not cleared within a test, so the
    // sizes are totals since SetUp.
    std::vector<nlohmann::json> AudioLines(const std::string& action) const {
        std::vector<nlohmann::json> out;
        for (const auto& j : trace)
            if (j["type"] == "audio" && j["action"] == action) out.push_back(j);
        return out;
    }

    // Created through the World and never deleted here; another call of Build overwrites them all.
    GameObject* root = nullptr;
    GameObject* sparkles = nullptr;
    GameObject* mover = nullptr;
    AudioSource* speaker = nullptr;
    TimelineCueLog* moverLog = nullptr;
    TimelineCueLog* rootLog = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<nlohmann::json> trace;
    std::vector<std::string> problems;
    int logId_ = 0, traceId_ = 0;
};

TEST_F(TimelineTest, TimelineFileDescribesEveryTrack) {
    auto timeline = TimelineAsset::Load("Timelines/Show");
    ASSERT_NE(timeline, nullptr);
    EXPECT_DOUBLE_EQ(timeline->Duration(), 3.0);
    ASSERT_EQ(timeline->Tracks().size(), 5u);
    const auto& t = timeline->Tracks();
    EXPECT_EQ(t[0].type, TimelineTrackType::Activation);
    EXPECT_EQ(t[0].postPlayback, ActivationPostPlayback::Inactive);
    EXPECT_EQ(t[1].type, TimelineTrackType::Audio);
    EXPECT_FALSE(t[1].hasTarget);
    ASSERT_NE(t[1].clips[0].audio, nullptr);
    EXPECT_NEAR(t[1].clips[0].duration, 0.5, 1e-6);
    EXPECT_EQ(t[3].type, TimelineTrackType::Animation);
    EXPECT_DOUBLE_EQ(t[3].clips[0].End(), 1.5);
    EXPECT_EQ(t[4].type, TimelineTrackType::Signal);
    EXPECT_EQ(t[4].signals[0].argument.i, 7);
}

TEST_F(TimelineTest, ActivationTrackShowsTheObjectOnlyInsideItsClip) {
    Build();
    // Fourteen steps cover t = 0 to 3.25, one frame past the end at 3.0. The clip's start counts
    // as inside and its end as outside: active at 1.0 and 1.75, inactive at 2.0.
    for (int k = 0; k <= 13; ++k) {
        World::Get().Step(kDt);
        const double t = kDt * k;  // timeline time this frame
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_EQ(sparkles->IsActiveSelf(), t >= 1.0 && t < 2.0);
        EXPECT_EQ(director->IsPlaying(), t < 3.0);
    }
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.0) << "the end stops and rewinds";
}

TEST_F(TimelineTest, AnimationTrackMovesItsTargetFromTheClipStart) {
    Build();
    for (int k = 0; k <= 8; ++k) {
        World::Get().Step(kDt);
        const float t = kDt * static_cast<float>(k);
        SCOPED_TRACE("t = " + std::to_string(t));
        // The clip runs from 0.5 to 1.5 and moves x by 2: at t = 1.0 x is 1, and from 1.5 on it
        // stays at 2.
        EXPECT_NEAR(mover->GetTransform()->GetLocalPosition().x, 2.0f * std::clamp(t - 0.5f, 0.0f, 1.0f), 1e-5f);
        // The event at the clip's end fires in the frame that reaches 1.5 exactly, and the later
        // frames must not repeat it.
        EXPECT_EQ(moverLog->arrivals, t >= 1.5f ? 1 : 0);
    }
}

TEST_F(TimelineTest, AudioTrackStartsEachSoundOnceAtItsTime) {
    Build();
    World::Get().Step(kDt);  // t = 0
    World::Get().Step(kDt);  // t = 0.25
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
    World::Get().Step(kDt);  // t = 0.5: the mixer-voice sound starts
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 1);
    ASSERT_EQ(AudioLines("play").size(), 1u);
    // A sound without a target is traced under the director's object, while the bound one below is
    // traced under the speaker.
    EXPECT_EQ(AudioLines("play")[0]["source"], "Director/Whoosh");
    EXPECT_EQ(AudioLines("play")[0]["clip"], "Blip");
    // 64 stereo frames make 128 interleaved floats, so indexes 0 and 127 are the first left and
    // the last right sample.
    std::vector<float> out(2 * 64, 0.0f);
    AudioMixer::Get().Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[127], 0.25f);

    for (int i = 0; i < 4; ++i) World::Get().Step(kDt);  // t = 1.5: the bound source plays
    EXPECT_TRUE(speaker->IsPlaying());
    ASSERT_NE(speaker->GetClip(), nullptr);
    EXPECT_EQ(speaker->GetClip()->Name(), "Blip");
    ASSERT_EQ(AudioLines("play").size(), 2u);
    EXPECT_EQ(AudioLines("play")[1]["source"], "Speaker/AudioSource");

    for (int i = 0; i < 8; ++i) World::Get().Step(kDt);  // to the end and beyond
    EXPECT_EQ(AudioLines("play").size(), 2u) << "each sound starts once per pass";
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0) << "the end stops what the timeline started";
}

TEST_F(TimelineTest, OneBigFrameFiresSignalsAndEventsOnce) {
    Build();
    // The first step only evaluates time 0, whatever its length. Without it the 5-second step
    // would be that first evaluation and would skip nothing.
    World::Get().Step(0.016f);  // t = 0
    World::Get().Step(5.0f);    // the whole timeline in one frame
    EXPECT_EQ(rootLog->cues, std::vector<int>({7}));
    EXPECT_EQ(moverLog->arrivals, 1);
    EXPECT_FLOAT_EQ(mover->GetTransform()->GetLocalPosition().x, 2.0f);
    EXPECT_EQ(AudioLines("play").size(), 2u);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_FALSE(sparkles->IsActiveSelf());
    // Five more seconds would show a signal or event that fires again after the end.
    for (int i = 0; i < 5; ++i) World::Get().Step(1.0f);
    EXPECT_EQ(rootLog->cues.size(), 1u);
    EXPECT_EQ(moverLog->arrivals, 1);
}

TEST_F(TimelineTest, StopEndsPlaybackAndSilencesWhatItStarted) {
    Build();
    for (int i = 0; i < 8; ++i) World::Get().Step(kDt);  // t = 1.75
    EXPECT_TRUE(sparkles->IsActiveSelf());
    EXPECT_TRUE(speaker->IsPlaying());
    // Nothing calls Mix in this test, so the voice begun at 0.5 still counts beside the speaker's.
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 2);
    director->Stop();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.0);
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
    EXPECT_FALSE(sparkles->IsActiveSelf()) << "postPlayback inactive";
    const size_t plays = AudioLines("play").size();
    // Three more seconds would carry an unstopped timeline from 1.75 past its end, so the empty
    // cue list shows that Stop also cancels the signal still ahead.
    for (int i = 0; i < 12; ++i) World::Get().Step(kDt);
    EXPECT_EQ(AudioLines("play").size(), plays);
    EXPECT_TRUE(rootLog->cues.empty());

    director->Play();  // from the start again
    World::Get().Step(kDt);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.0);
}

TEST_F(TimelineTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        DirectorWrapMode wrap;
        const char* name;
        bool playing;
        size_t cues;
        double time;
    };
    const Case cases[] = {
        {DirectorWrapMode::None, "None", false, 1, 0.0},
        {DirectorWrapMode::Hold, "Hold", true, 1, 3.0},
        {DirectorWrapMode::Loop, "Loop", true, 2, 0.75},  // passes end at 3 and 6; 6.75 s played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build adds a new set of objects on each pass, so the previous director has to go first.
        TestSupport::ResetRuntime();
        Build(c.wrap);
        // Twenty-eight steps reach 6.75 s. Loop has then passed the signal twice and stands at
        // 6.75 - 6 = 0.75, Hold waits at 3.0, and None has rewound to 0.
        for (int k = 0; k <= 27; ++k) World::Get().Step(kDt);
        EXPECT_EQ(director->IsPlaying(), c.playing);
        EXPECT_EQ(rootLog->cues.size(), c.cues);
        EXPECT_NEAR(director->GetTime(), c.time, 1e-9);
    }
}

TEST_F(TimelineTest, SceneDataBindsATrackToAnotherObject) {
    const std::string scene = R"({ "objects": [
        { "name": "Ears", "components": [ { "type": "AudioListener" } ] },
        { "name": "Stage",
          "components": [
            { "type": "TimelineCueLog" },
            { "type": "PlayableDirector", "timeline": "Timelines/Show",
              "bindings": [ { "track": "Mover", "object": "Stage/Elsewhere" } ] } ],
          "children": [
            { "name": "Sparkles", "active": false },
            { "name": "Speaker", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
            { "name": "Mover" },
            { "name": "Elsewhere", "components": [ { "type": "TimelineCueLog" } ] } ] } ] })";
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::LoadSceneText(scene, "timeline.scene", &roots));
    ASSERT_EQ(roots.size(), 2u);
    auto* d = roots[1]->GetComponent<PlayableDirector>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->bindings.size(), 1u);
    // Checked before any step, so loading the scene must itself have started playback.
    EXPECT_TRUE(d->IsPlaying()) << "playOnAwake is on by default";
    for (int k = 0; k <= 6; ++k) World::Get().Step(kDt);  // t = 1.5
    Transform* stage = roots[1]->GetTransform();
    EXPECT_FLOAT_EQ(stage->Find("Elsewhere")->GetLocalPosition().x, 2.0f);
    // The child that shares the track's name stays put: the binding replaces the lookup by name
    // and does not add a second target.
    EXPECT_FLOAT_EQ(stage->Find("Mover")->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(stage->Find("Elsewhere")->GetGameObject()->GetComponent<TimelineCueLog>()->arrivals, 1);
}

}  // namespace
