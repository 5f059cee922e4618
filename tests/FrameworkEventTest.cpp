// The event bus and the event catalogue: dispatch while listeners come and
// go, dead listeners, broadcast, nested posts, the trace line of every post,
// the "post" automation verb, the event thrower, and the catalogue itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventListBase.h"
#include "framework/EventManager.h"
#include "framework/EventThrower.h"
#include "framework/Singleton.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;

namespace {

// Shared by all probes, so it shows the order of deliveries across listeners and across events.
// Being global, it outlives a test: SetUp empties it, and a test that checks several posts one by
// one clears it in between.
std::vector<std::string> g_calls;

// A listener component that records "label" for every delivery and can run
// an action inside its OnEvent.
class Probe : public KavroBehaviour, public EventManager::IListener {
public:
    std::string label;
    // Optional hook, run at the end of each delivery with the probe itself and the delivered
    // event. Tests use it to change the subscriptions or post again while the bus is still walking
    // its list. Setting it to null makes the hook act on one delivery only.
    std::function<void(Probe*, const EventBase*)> action;
    std::vector<std::string> tags;
    // Payloads kept as text, so a bool arrives as "true" and an absent param as an empty string.
    // Entry i belongs to the same delivery as entry i of tags.
    std::vector<std::string> params;
    // The label is recorded before the action runs. If the action posts again, the nested
    // deliveries therefore land behind this one in g_calls, which is what lets a test read the
    // nesting from the order.
    void OnEvent(const EventBase* ev, const std::string& tag, Component*, const EventParam& param) override {
        g_calls.push_back(label);
        tags.push_back(tag);
        params.push_back(param.ToText());
        if (action) action(this, ev);
    }
};

class FrameworkEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the bus is created, because it clears away an existing bus
        // along with the rest of the runtime.
        TestSupport::ResetRuntime();
        g_calls.clear();
        // Raised for the length of the test. TearDown sets the level to Info rather than to
        // whatever was in force before.
        Log::SetPrintLevel(LogLevel::Error);
        bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Info);
    }
    // Gives each probe a GameObject of its own, so a test can destroy one listener without
    // touching the others. The game object owns the probe, and the returned pointer is only good
    // while that object lives.
    Probe* MakeProbe(const std::string& label) {
        auto* p = GameObject::Create(label)->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // Made anew by SetUp for each test. A test that resets the runtime halfway must not use this
    // pointer afterwards.
    EventManager* bus = nullptr;
    const EventBase* tap = &EventBase::evTap;
};

using Calls = std::vector<std::string>;

}  // namespace

// ----- dispatch -----

TEST_F(FrameworkEventTest, PostingAnEventWithoutSubscribersDeliversNothing) {
    bus->PostNotification(&EventBase::evStartQuiz);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(bus->CountListeners(&EventBase::evStartQuiz), 0);
}

TEST_F(FrameworkEventTest, SubscribersAreCalledInSubscriptionOrderWithTagAndParam) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    // Subscribed in the reverse of creation order, so the expected "b", "a" can only come from the
    // order of the AddListener calls.
    bus->AddListener(tap, b);
    bus->AddListener(tap, a);
    bus->PostNotification(tap, "myTag", nullptr, std::string("Main_Scene"));
    EXPECT_EQ(g_calls, (Calls{"b", "a"}));
    EXPECT_EQ(a->tags, (Calls{"myTag"}));
    EXPECT_EQ(a->params, (Calls{"Main_Scene"}));
}

TEST_F(FrameworkEventTest, ListenerThatUnsubscribesItselfMakesTheNextOneMissThisDispatch) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    a->action = [this](Probe* self, const EventBase*) {
        // The bus walks the live list by position. With a, b, c listed, a runs at index 0 and
        // removes itself, b slides into index 0 and c into index 1; the walk moves on to index 1
        // and calls c, so b is passed over.
        bus->RemoveListener(self);
        self->action = nullptr;
    };
    for (Probe* p : {a, b, c}) bus->AddListener(tap, p);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "c"}));
    g_calls.clear();
    // The list is now b, c and nobody changes it during the walk, so b is reached again: the miss
    // lasts for one dispatch only.
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"b", "c"}));
}

TEST_F(FrameworkEventTest, ListenerRemovedAfterTheCurrentOneIsNotCalled) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    // Removes an entry the walk has not reached. The list shrinks from three to two while a runs
    // at index 0, so the end of the walk must follow the current length and not the length at the
    // start.
    a->action = [this, c](Probe*, const EventBase*) { bus->RemoveListener(tap, c); };
    for (Probe* p : {a, b, c}) bus->AddListener(tap, p);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "b"}));
}

TEST_F(FrameworkEventTest, ListenerSubscribedDuringDispatchIsCalledInTheSameDispatch) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* late = MakeProbe("late");
    a->action = [this, late](Probe* self, const EventBase*) {
        // Appends at index 2 while the walk is at index 0, so the walk still comes to it after b.
        // The hook is then cleared, or a later post would subscribe the same probe a second time.
        bus->AddListener(tap, late);
        self->action = nullptr;
    };
    bus->AddListener(tap, a);
    bus->AddListener(tap, b);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "b", "late"}));
}

TEST_F(FrameworkEventTest, DoubleSubscriptionIsDeliveredTwiceAndNeedsTwoRemovals) {
    Probe* a = MakeProbe("a");
    bus->AddListener(tap, a);
    bus->AddListener(tap, a);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "a"}));
    g_calls.clear();
    // The list may hold the same listener more than once, and one call takes out a single entry
    // per event. Two entries become one here, and the second call below removes the last.
    bus->RemoveListener(a);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a"}));
    g_calls.clear();
    bus->RemoveListener(a);
    bus->PostNotification(tap);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameworkEventTest, RemoveListenerDropsTheFirstOccurrenceFromEveryEvent) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    bus->AddListener(tap, a);
    bus->AddListener(&EventBase::evStartQuiz, a);
    bus->AddListener(&EventBase::evStartQuiz, b);
    // Without an event argument the removal goes through the lists of all events: tap goes from
    // one entry to none, evStartQuiz from two entries to one, leaving b.
    bus->RemoveListener(a);
    EXPECT_EQ(bus->CountListeners(tap), 0);
    EXPECT_EQ(bus->CountListeners(&EventBase::evStartQuiz), 1);
    bus->PostNotification(&EventBase::evStartQuiz);
    EXPECT_EQ(g_calls, (Calls{"b"}));
}

TEST_F(FrameworkEventTest, DestroyedListenerIsSkippedAndStaysListed) {
    Probe* a = MakeProbe("a");
    Probe* dead = MakeProbe("dead");
    Probe* c = MakeProbe("c");
    for (Probe* p : {a, dead, c}) bus->AddListener(tap, p);
    Destroy(dead->GetGameObject());  // marked now, released at the end of the frame
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "c"}));
    World::Get().Step(1.0 / 60.0);  // memory released: the entry must still never be touched
    g_calls.clear();
    bus->PostNotification(tap);
    bus->BroadcastNotification(tap);
    // The first pair comes from the post, which walks forwards, the second from the broadcast,
    // which walks backwards. Both pass over the dead entry in the middle.
    EXPECT_EQ(g_calls, (Calls{"a", "c", "c", "a"}));
    EXPECT_EQ(bus->CountListeners(tap), 3);
    // The one-event removal ignores a destroyed listener.
    Probe* doomed = MakeProbe("doomed");
    bus->AddListener(tap, doomed);
    Destroy(doomed->GetGameObject());
    bus->RemoveListener(tap, doomed);
    // Three entries were left from above, the dead one included, and doomed made four. Removing it
    // after Destroy changes nothing, so a listener must be unsubscribed before it is destroyed if
    // its entry is to go.
    EXPECT_EQ(bus->CountListeners(tap), 4);
}

TEST_F(FrameworkEventTest, BroadcastCallsEachListenerOnceWalkingEachListBackwards) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    bus->AddListener(tap, a);
    bus->AddListener(tap, b);
    bus->AddListener(&EventBase::evStartQuiz, a);
    bus->AddListener(&EventBase::evStartQuiz, c);
    bus->AddListener(&EventBase::evEndQuiz, a);
    // The event posted has no subscribers of its own; a broadcast reaches the listeners of the
    // other events. The tap list a, b gives b then a, the evStartQuiz list a, c gives c and skips
    // a as already called, and the evEndQuiz list adds nobody new.
    bus->BroadcastNotification(&EventBase::evHWSignal, "GPIO4", nullptr, true);
    EXPECT_EQ(g_calls, (Calls{"b", "a", "c"}));
    EXPECT_EQ(a->params, (Calls{"true"}));
    EXPECT_EQ(c->tags, (Calls{"GPIO4"}));
}

TEST_F(FrameworkEventTest, NestedPostsAreDeliveredDepthFirst) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    Probe* inner = MakeProbe("inner");
    // The inner post runs to its end before the outer one continues: a posts evStartQuiz, inner
    // then posts evEndQuiz, b receives that, and only after both calls return does the tap walk go
    // on to c.
    a->action = [this](Probe*, const EventBase* ev) {
        if (ev->Equals(&EventBase::evTap)) bus->PostNotification(&EventBase::evStartQuiz);
    };
    inner->action = [this](Probe*, const EventBase*) { bus->PostNotification(&EventBase::evEndQuiz); };
    bus->AddListener(tap, a);
    bus->AddListener(tap, c);
    bus->AddListener(&EventBase::evStartQuiz, inner);
    bus->AddListener(&EventBase::evEndQuiz, b);
    bus->PostNotification(tap);
    EXPECT_EQ(g_calls, (Calls{"a", "inner", "b", "c"}));
}

TEST_F(FrameworkEventTest, RemoveListenersDropsTheListEvenDuringItsDispatch) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    a->action = [this](Probe* self, const EventBase*) {
        // Unlike the removal of a single listener, which shifts the entries being walked, dropping
        // the whole list does not cut the running dispatch short: b is still called, and only
        // later posts find nothing.
        bus->RemoveListeners(tap);
        self->action = nullptr;
    };
    bus->AddListener(tap, a);
    bus->AddListener(tap, b);
    bus->PostNotification(tap);  // the walk goes on over the list it started with
    EXPECT_EQ(g_calls, (Calls{"a", "b"}));
    EXPECT_EQ(bus->CountListeners(tap), 0);
    g_calls.clear();
    bus->PostNotification(tap);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameworkEventTest, CallsWithoutAnEventAreRejected) {
    Probe* a = MakeProbe("a");
    // If this null subscription were stored, the broadcast below would reach a. The empty g_calls
    // therefore covers the rejected subscription as well as the rejected posts.
    bus->AddListener(nullptr, a);
    bus->PostNotification(nullptr);
    bus->BroadcastNotification(nullptr);
    bus->RemoveListener(nullptr, a);
    bus->RemoveListeners(nullptr);
    EXPECT_TRUE(g_calls.empty());
}

// ----- the trace -----

TEST_F(FrameworkEventTest, EveryPostIsWrittenToTheTraceWithItsParamAsText) {
    std::vector<nlohmann::json> lines;
    // The callback holds a reference to the local vector, so it must be unregistered before the
    // function returns. That is done ahead of the first ASSERT, which would leave the function
    // early on failure.
    int id = Trace::AddListener([&lines](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
    struct Case {
        EventParam param;
        const char* text;
    };
    // The literal "OuterSpace" is worth its own case: C++ prefers converting a char pointer to
    // bool over building a std::string, so it must not come out as "true". A float keeps a decimal
    // part, 2.0f giving "2.0", while the int 3 gives "3".
    const Case cases[] = {{{}, ""}, {std::string("Main_Scene"), "Main_Scene"}, {"OuterSpace", "OuterSpace"}, {3, "3"},
                          {2.0f, "2.0"},  {0.25f, "0.25"}, {true, "true"}, {false, "false"}};
    // Nobody is subscribed to tap here, yet each post must still leave its line in the trace.
    for (const Case& c : cases) bus->PostNotification(tap, "tag", nullptr, c.param);
    Trace::RemoveListener(id);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["type"], "event");
        EXPECT_EQ(lines[i]["name"], "evTap");
        EXPECT_EQ(lines[i]["tag"], "tag");
        EXPECT_EQ(lines[i]["param"], cases[i].text);
    }
}

TEST_F(FrameworkEventTest, ObjectParamIsTracedByName) {
    GameObject* go = GameObject::Create("Payload");
    // The cast makes Object* the stored type. Get returns a pointer to the value when the asked
    // type matches the stored one and null otherwise, with no conversion between types.
    EventParam p(static_cast<Object*>(go));
    EXPECT_EQ(p.ToText(), "Payload");
    EXPECT_EQ(*p.Get<Object*>(), go);
    EXPECT_EQ(p.Get<std::string>(), nullptr);
}

// ----- the automation verb -----

TEST_F(FrameworkEventTest, ScriptVerbPostPostsTheNamedEvent) {
    Probe* a = MakeProbe("a");
    bus->AddListener(&EventBase::evPlanetUranusPressed, a);
    ScriptRunner runner;
    std::string error;
    // The verb looks up the event's stored name, which is spelled differently from the C++ member
    // used in the subscription above.
    ASSERT_TRUE(runner.LoadText("post evPlanetUrunausPressed\n", error)) << error;
    runner.Tick();
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(runner.Status(), 0);
    EXPECT_EQ(g_calls, (Calls{"a"}));
    EXPECT_EQ(a->tags, (Calls{""}));
    EXPECT_EQ(a->params, (Calls{""}));
}

TEST_F(FrameworkEventTest, ScriptVerbPostFailsOnAnUnknownNameOrWithoutABus) {
    {
        ScriptRunner runner;
        std::string error;
        // Loading succeeds even though the name matches no event because of its case. The name is
        // only checked when the line runs, so the error shows in the status and message after
        // Tick.
        ASSERT_TRUE(runner.LoadText("post evtap\n", error)) << error;
        runner.Tick();
        EXPECT_EQ(runner.Status(), 1);
        EXPECT_NE(runner.Message().find("unknown event evtap"), std::string::npos) << runner.Message();
    }
    // Takes away the bus made by SetUp. The next script uses a valid name, so the missing bus is
    // the only thing left that can fail.
    TestSupport::ResetRuntime();
    {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.LoadText("post evTap\n", error)) << error;
        runner.Tick();
        EXPECT_EQ(runner.Status(), 1);
        EXPECT_NE(runner.Message().find("no event bus"), std::string::npos) << runner.Message();
    }
}

// ----- the event thrower -----

TEST_F(FrameworkEventTest, EventThrowerResolvesItsNameAtTheFirstFrameAndPostsIt) {
    Probe* a = MakeProbe("a");
    bus->AddListener(&EventBase::evSurfaceMarsRover, a);
    auto* thrower = GameObject::Create("Thrower")->AddComponent<EventThrower>();
    thrower->Event = "evSurfaceMarsRover";
    thrower->EventTagName = "ignored";
    thrower->Throw();  // not resolved before the first frame
    EXPECT_TRUE(g_calls.empty());
    World::Get().Step(1.0 / 60.0);
    EXPECT_EQ(thrower->eventBase, &EventBase::evSurfaceMarsRover);
    thrower->Throw();
    EXPECT_EQ(g_calls, (Calls{"a"}));
    EXPECT_EQ(a->tags, (Calls{""}));  // no tag, by design
}

TEST_F(FrameworkEventTest, EventThrowerWithAnUnknownNamePostsNothing) {
    Probe* a = MakeProbe("a");
    // Subscribes the probe to the whole catalogue, so a post of any listed event by mistake would
    // be recorded. The name below differs from a real one only in the case of one letter.
    for (const EventBase* ev : EventBase::GetAll()) bus->AddListener(ev, a);
    auto* thrower = GameObject::Create("Thrower")->AddComponent<EventThrower>();
    thrower->Event = "evSurfaceMarsrover";
    World::Get().Step(1.0 / 60.0);
    EXPECT_EQ(thrower->eventBase, nullptr);
    thrower->Throw();
    EXPECT_TRUE(g_calls.empty());
}

// These lookups go by string, so renaming the class, a field or the method, or dropping its
// registration, fails here although the code still compiles.
TEST_F(FrameworkEventTest, SceneDataKnowsTheThrowerFieldsAndMethod) {
    const RegisteredType* type = ComponentRegistry::Find("EventThrower");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("Event"), nullptr);
    EXPECT_NE(type->FindField("EventTagName"), nullptr);
    EXPECT_NE(type->FindMethod("Throw"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("KavroBehaviour"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("EventManager"), nullptr);
}

// ----- the catalogue -----

TEST(FrameworkEventCatalogue, HoldsTheNinetyFiveEventsInTheirListedOrder) {
    // The order is by position and not by id: 150 stands before 120, and 604 is absent. Other
    // tests index into the same order, for example 3 for evTap and 94 for the last event.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "evNone"}, {1, "evBackToPrevious"}, {2, "evCameraStopped"}, {3, "evTap"}, {11, "evActivateKidsControl"}, {12, "evKidsControlEndedOk"}, {13, "evKidsControlClosed"}, {14, "evShowPanel"}, {15, "evHidePanel"}, {20, "evEndAnimation"}, {50, "evHWSignal"}, {60, "evSaveJsonPressed"}, {61, "evLoadJsonPressed"}, {70, "evMusicEnded"}, {71, "evChangeWithDouble"}, {100, "evStartIntro"}, {101, "evButtonExplorePressed"}, {102, "evButtonMassReleased"}, {103, "evButtonDimensionReleased"}, {104, "evButtonDisappear"}, {105, "evButtonAppear"}, {106, "evFadeInCompleted"}, {107, "evFadeOutCompleted"}, {108, "evButtonInfoPressed"}, {109, "evButtonAudioPressed"}, {110, "evDirectIntro"}, {150, "evPlanetButtonPressed"}, {120, "evPlanetSunPressed"}, {121, "evPlanetMercuryPressed"}, {122, "evPlanetVenusPressed"}, {123, "evPlanetEarthPressed"}, {124, "evPlanetMoonPressed"}, {125, "evPlanetMarsPressed"}, {126, "evAsteroidsPressed"}, {127, "evPlanetJupiterPressed"}, {128, "evPlanetSaturnPressed"}, {129, "evPlanetUrunausPressed"}, {130, "evPlanetNeptunePressed"}, {131, "evPlanetPlutoPressed"}, {132, "evCometPressed"}, {133, "evQuiz_1_Pressed"}, {134, "evQuiz_2_Pressed"}, {135, "evQuiz_3_Pressed"}, {136, "evQuiz_Finale_Pressed"}, {140, "evCancelLeftPosPressed"}, {141, "evCancelRightPosPressed"}, {142, "evActivateCancelLeft"}, {143, "evActivateCancelRight"}, {600, "evButtonCheckReleased"}, {601, "evButtonAnswerReleased"}, {602, "evVerifyAnswer"}, {603, "evSendData"}, {605, "evStartQuiz"}, {606, "evButtonQuizCompleteReleased"}, {607, "evShowQuizScore"}, {608, "evStartFadeOutText"}, {609, "evTextFadeOutEnded"}, {610, "evInitQuizUIOk"}, {611, "evEndQuiz"}, {612, "evForLock"}, {700, "evSurfacePressed"}, {701, "evButtonInternoPressed"}, {702, "evPanelInfoLeft"}, {703, "evPanelInfoBottom"}, {704, "evInfoUIAppear"}, {705, "evInfoUIDisappear"}, {706, "evAppearInnerInfo"}, {707, "evDisapperInnerInfo"}, {708, "evSetPlanetInfo"}, {709, "evInfoBottomPressed"}, {710, "evStartInfoTransition"}, {711, "evEndInfoTransition"}, {712, "evDisableWithLeftIn"}, {713, "evEnableWithLeftOut"}, {714, "evDisableWithInnerIn"}, {715, "evEnableWithInnerOut"}, {716, "evEndInfoPlanetInit"}, {800, "evSliderPressed"}, {801, "evZoomModified"}, {802, "evResetSelection"}, {803, "evGoToInfoPlanet"}, {900, "evSurfaceMercuryCrater"}, {901, "evSurfaceEarthRain"}, {902, "evSurfaceJupiterVortex"}, {903, "evSurfaceMarsRover"}, {904, "evSurfacePlutoNewHorizon"}, {905, "evSurfaceUranusFreezing"}, {906, "evSurfaceSaturnRing"}, {907, "evSurfaceMoonLEM"}, {908, "evSurfaceNeptuneWind"}, {909, "evSurfaceCometRosetta"}, {910, "evSurfaceSunCME"}, {911, "evSurfaceAsteroidsMoving"}, {912, "evSurfaceVenusThunder"}, {913, "evMercuryEndRock"}};
    auto all = EventBase::GetAll();
    // ASSERT rather than EXPECT, since the loop below indexes both lists with the same counter.
    ASSERT_EQ(all.size(), 95u);
    ASSERT_EQ(expected.size(), 95u);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->Id, expected[i].first) << i;
        EXPECT_EQ(all[i]->Name, expected[i].second) << i;
    }
    // Equal addresses mean that GetAll gives access to the catalogue's own array and not to a copy
    // of it.
    EXPECT_EQ(&EventBase::ListaEventi[0], &all[0]);
}

TEST(FrameworkEventCatalogue, IdsAreUniqueAndMembersAreTheListedEvents) {
    auto all = EventBase::GetAll();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i]->Id, all[j]->Id) << all[i]->Name;
    EXPECT_EQ(all[3], &EventBase::evTap);
    EXPECT_EQ(all[94], &EventBase::evMercuryEndRock);
    EXPECT_EQ(EventBase::evDisapperInnerInfo.Name, "evDisapperInnerInfo");
    EXPECT_EQ(EventBase::evDisapperInnerInfo.Id, 707);
}

TEST(FrameworkEventCatalogue, UranusMemberCarriesTheNameUrunaus) {
    EXPECT_EQ(EventBase::evPlanetUranusPressed.Name, "evPlanetUrunausPressed");
    EXPECT_EQ(EventBase::evPlanetUranusPressed.Id, 129);
    // Only the stored Name works as a key. Scripts and throwers must use that spelling, and the
    // spelling of the member finds nothing.
    EXPECT_EQ(EventBase::FromName("evPlanetUrunausPressed"), &EventBase::evPlanetUranusPressed);
    EXPECT_EQ(EventBase::FromName("evPlanetUranusPressed"), nullptr);
    EXPECT_EQ(EventBase::evPlanetUranusPressed.ToString(), "evPlanetUrunausPressed");
}

TEST(FrameworkEventCatalogue, LookupsByNameAreCaseSensitiveAndByIdSkipTheGap) {
    EXPECT_EQ(EventBase::FromName("evTap"), &EventBase::evTap);
    EXPECT_EQ(EventBase::FromName("evTap")->Id, 3);
    EXPECT_EQ(EventBase::FromName("evtap"), nullptr);
    EXPECT_EQ(EventBase::FromName("EvTap"), nullptr);
    EXPECT_EQ(EventBase::FromName(""), nullptr);
    EXPECT_EQ(EventBase::FromName("evTap "), nullptr);
    // 604 falls in the gap between 603 and 605. An id without an event gives null, not a neighbour
    // and not evNone.
    EXPECT_EQ(EventBase::FromId(604), nullptr);
    EXPECT_EQ(EventBase::FromId(150), &EventBase::evPlanetButtonPressed);
    EXPECT_EQ(EventBase::FromId(0), &EventBase::evNone);
}

TEST(FrameworkEventCatalogue, EqualityIsByIdAndNeverWithNone) {
    EXPECT_TRUE(EventBase::evTap.Equals(&EventBase::evTap));
    EXPECT_TRUE(EventBase::evTap.Equals(EventBase::FromId(3)));
    EXPECT_FALSE(EventBase::evTap.Equals(&EventBase::evNone));
    // A null pointer is not taken as another way of writing evNone.
    EXPECT_FALSE(EventBase::evNone.Equals(nullptr));
    EXPECT_TRUE(EventBase::evTap == *EventBase::FromName("evTap"));
    EXPECT_FALSE(EventBase::evTap == EventBase::evCameraStopped);
}

TEST(FrameworkEventCatalogue, EventListNamesEveryEventInCatalogueOrder) {
    EventListBase list;
    ASSERT_EQ(list.NamesList.size(), 95u);
    EXPECT_EQ(std::vector<std::string>(list.NamesList.begin(), list.NamesList.begin() + 4),
              (std::vector<std::string>{"evNone", "evBackToPrevious", "evCameraStopped", "evTap"}));
    // 36 is the position in the catalogue, not the id, which is 129 for this event.
    EXPECT_EQ(list.NamesList[36], "evPlanetUrunausPressed");
    EXPECT_EQ(list.NamesList.back(), "evMercuryEndRock");
}
