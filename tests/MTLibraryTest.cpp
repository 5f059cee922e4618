// The multi-touch panel reader: without the native library (the normal case
// here) it reports an error at creation; with a fake native data source it
// starts the panel with the fixed arguments, tracks contacts through their
// phases, writes its label, stops the panel when destroyed, and quits while
// X is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "input/MTLibrary.h"

using namespace Engine;
using namespace Kavro::Framework;
using InputTestSupport::InputFixture;

namespace {

// The native side, faked: five slots and the arguments it was started with.
struct FakePanel {
    // The members are static because NativeApi holds plain function pointers, which carry no
    // object. The state is therefore shared by the whole process and has to be reset between
    // tests.
    static inline MTSlot slots[5];
    static inline int startResult = 0;
    static inline int starts = 0, stops = 0;
    static inline std::string device, dir;
    static inline int resolutionX = 0, resolutionY = 0;

    // The resolutions are left as they are, since Start overwrites both on each call.
    static void Reset() {
        Clear();
        startResult = 0;
        starts = stops = 0;
        device.clear();
        dir.clear();
    }
    static void Clear() {
        for (MTSlot& s : slots) s = MTSlot{};
    }
    // The slot number stored is the array index, so Put(2, 8, 5, 6) fills slots[2] with x 5, y 6,
    // slot 2, track 8.
    static void Put(int index, int track, int x, int y) { slots[index] = MTSlot{x, y, index, track}; }
    // The texts are copied into strings, so they can be compared after the caller's buffers are
    // gone.
    static int Start(const char* d, const char* i, int32_t x, int32_t y) {
        ++starts;
        device = d;
        dir = i;
        resolutionX = x;
        resolutionY = y;
        return startResult;
    }
    // Hands out the live array, so a Put made after the reader was created shows up in its next
    // GetTouches.
    static const void* Data() { return slots; }
    static void Stop() { ++stops; }
};

const MTLibrary::NativeApi kFake{&FakePanel::Start, &FakePanel::Data, &FakePanel::Stop};

class MTLibraryTest : public InputFixture {
protected:
    // The fake has to be installed before a test calls Reader(), because creating the component
    // already starts the panel.
    void SetUp() override {
        InputFixture::SetUp();
        FakePanel::Reset();
        MTLibrary::UseNativeApi(&kFake);
    }
    // The hook is process-wide, so it is cleared here to keep later tests from inheriting the
    // fake.
    void TearDown() override {
        MTLibrary::UseNativeApi(nullptr);
        InputFixture::TearDown();
    }
    MTLibrary* Reader() { return GameObject::Create("MTLibrary")->AddComponent<MTLibrary>(); }
};

// Phase of a track id in the table, or "absent".
std::string PhaseOf(const std::map<int32_t, MTTouch>* touches, int track) {
    // A missing table gets its own answer, so a failed start can't pass for a contact that is
    // merely gone.
    if (!touches) return "no table";
    auto it = touches->find(track);
    return it == touches->end() ? "absent" : MyTouchPhaseName(it->second.fase);
}

}  // namespace

TEST_F(MTLibraryTest, WithoutTheNativeLibraryCreationReportsAnErrorAndThereAreNoTouches) {
    // Undoes the fake that SetUp installed.
    MTLibrary::UseNativeApi(nullptr);
    std::vector<std::string> errors;
    // The lambda holds a reference to errors, so the listener must be removed before that vector
    // goes out of scope.
    const int listener = Engine::Log::AddListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    const bool wasLogging = DLog::LogEnable();
    // The switch is global: it is turned on just for the creation, then put back to its earlier
    // value.
    DLog::SetLogEnable(true);
    MTLibrary* reader = Reader();
    DLog::SetLogEnable(wasLogging);
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(reader->getMTInitResponse(), enMTInitResponse::MT_RET_ERROR_EXCEPTION);
    EXPECT_EQ(reader->GetTouches(), nullptr);
    // ASSERT rather than EXPECT, because errors[0] below would be out of range on an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MTLibrary ERRORE, Exception durante l'inizializzazione !!!"), std::string::npos) << errors[0];
    Frame();  // a reader without the library runs its frames quietly
}

TEST_F(MTLibraryTest, CreationStartsThePanelWithTheFixedArgumentsAndKeepsItsAnswer) {
    struct Case {
        int result;
        enMTInitResponse expected;
        bool hasTable;
    };
    const Case cases[] = {
        {0, enMTInitResponse::MT_RET_OK, true},
        {-1, enMTInitResponse::MT_RET_ERROR_DEVICE_NOT_FOUND, false},
        {-3, enMTInitResponse::MT_RET_ERROR_DIR_NOT_FOUND, false},
    };
    for (const Case& c : cases) {
        FreshWorld();
        // Reset also sets startResult to 0, so it has to come before the case's own result is
        // stored. Zeroing starts lets every case expect exactly 1.
        FakePanel::Reset();
        FakePanel::startResult = c.result;
        MTLibrary* reader = Reader();
        EXPECT_EQ(FakePanel::starts, 1);
        EXPECT_EQ(FakePanel::device, "284d:0003");
        EXPECT_EQ(FakePanel::dir, "/dev/input");
        EXPECT_EQ(FakePanel::resolutionX, 1366);
        EXPECT_EQ(FakePanel::resolutionY, -768);
        EXPECT_EQ(reader->ptrSize, 16);
        EXPECT_EQ(reader->getMTInitResponse(), c.expected) << c.result;
        EXPECT_EQ(reader->GetTouches() != nullptr, c.hasTable) << c.result;
    }
}

// Each GetTouches call counts as one reading. No frame runs in the loop, so these calls alone move
// the phases on.
TEST_F(MTLibraryTest, ContactsGoFromBeganThroughMovedAndStationaryToEndedOnceThenAway) {
    MTLibrary* reader = Reader();
    struct Reading {
        bool present;
        int x;
        const char* expected;
    };
    std::vector<Reading> readings = {
        {true, 10, "enBegan"},
        {true, 10, "enStationary"},  // a new contact that stays still: from its second reading
        {true, 20, "enMoved"},
    };
    // The move is reading 2, so these nine are readings 3 to 11 and the tenth still one is reading
    // 12.
    for (int i = 0; i < 9; ++i) readings.push_back({true, 20, "enMoved"});  // still, fewer than 10 readings
    readings.push_back({true, 20, "enStationary"});                        // the tenth still reading
    readings.push_back({true, 20, "enStationary"});
    readings.push_back({false, 0, "enEnded"});
    readings.push_back({false, 0, "absent"});
    for (size_t i = 0; i < readings.size(); ++i) {
        FakePanel::Clear();
        FakePanel::Put(4, -1, 99, 99);  // a free slot (track -1)
        // Written directly because Put would store 3 as the slot number. Track 12 is valid here,
        // so only the slot of -1 marks the entry as free.
        FakePanel::slots[3] = MTSlot{5, 5, -1, 12};  // a free slot (slot -1)
        if (readings[i].present) FakePanel::Put(1, 7, readings[i].x, 30);
        const auto* touches = reader->GetTouches();
        EXPECT_EQ(PhaseOf(touches, 7), readings[i].expected) << "reading " << i;
        EXPECT_EQ(PhaseOf(touches, 12), "absent");
        EXPECT_EQ(PhaseOf(touches, -1), "absent");
    }
}

TEST_F(MTLibraryTest, TheLabelListsEveryContact) {
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<Text>();
    MTLibrary* reader = Reader();
    reader->labelText = WeakRef<Text>(text);
    FakePanel::Put(0, 3, 100, 200);
    // Slot 1 stays empty between the two contacts, and the label goes from slot 0 to slot 2
    // without a line for it.
    FakePanel::Put(2, 8, 5, 6);
    reader->GetTouches();
    EXPECT_EQ(text->GetText(), "MT Touch:\nSlot 0 ID=3 X=100 Y=200 Fase:enBegan\nSlot 2 ID=8 X=5 Y=6 Fase:enBegan\n");
    // With logenable off, the label keeps its old text even though the contacts are gone and the
    // table is read again.
    reader->logenable = false;
    FakePanel::Clear();
    reader->GetTouches();
    EXPECT_EQ(text->GetText(), "MT Touch:\nSlot 0 ID=3 X=100 Y=200 Fase:enBegan\nSlot 2 ID=8 X=5 Y=6 Fase:enBegan\n");
}

TEST_F(MTLibraryTest, DestroyingTheReaderStopsThePanel) {
    MTLibrary* reader = Reader();
    Frame();
    EXPECT_EQ(FakePanel::stops, 0);
    World::Get().Destroy(reader->GetGameObject());
    // The count is checked after one more frame, so the test also holds if destruction waits for
    // the frame to run.
    Frame();
    EXPECT_EQ(FakePanel::stops, 1);
}

TEST_F(MTLibraryTest, HoldingXQuitsTheApplication) {
    // A quit request outlasts a test, and with one already pending the EXPECT_FALSE below would
    // fail whatever the reader does.
    if (Application::QuitRequested()) GTEST_SKIP() << "a quit was already requested in this process";
    Reader();
    Frame();
    EXPECT_FALSE(Application::QuitRequested());
    Key(KeyCode::X, true);
    Frame();
    EXPECT_TRUE(Application::QuitRequested());
    // Releases the key and runs a frame, so that X is not left held when the test ends.
    Key(KeyCode::X, false);
    Frame();
}
