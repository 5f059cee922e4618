// The body picker in process on "Mass_Scene" (its controller replaced by a
// plain picker that counts its hooks), driven by touches through the
// event system on a fixed frame clock: a vertical drag scrolls the list, a
// sideways drag pulls an icon and a drop on a plate places the body's copy
// (icon greyed, plate announced), a drop elsewhere places nothing, a second
// drop replaces, a cancel empties and gives the icon back; the tables of
// codes and spin speeds; a template of another name is refused; and the
// edge cases of the decision and the plates as one table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/ControllerScrollPanel.h"
#include "app/ItemDragHandler.h"
#include "app/ObjectRotation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "tests/FrameworkTestScenes.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;
using Raw = Input::RawTouch;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kW = 1920, kH = 1080;

// The picker with its hooks counted.
class HookCountingPanel : public ControllerScrollPanel {
public:
    int received = 0, began = 0, dragged = 0, ended = 0;

protected:
    void OnPostEventReceived(const EventBase*) override { ++received; }
    void OnPostBeginDrag(const std::shared_ptr<Sprite>&) override { ++began; }
    void OnPostDrag(const PointerEventData&) override { ++dragged; }
    void OnPostEndDrag(GameObject*, const PointerEventData&) override { ++ended; }
};

class PickerTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Screen::SetSize(kW, kH);
        ASSERT_TRUE(Scenes::LoadSceneImmediately("Mass_Scene"));
        Step();
        // The scene's controller hands over to one that counts its hooks.
        ControllerScrollPanel* scene = World::Get().FindObjectOfType<ControllerScrollPanel>();
        ASSERT_NE(scene, nullptr);
        panel = World::Get().CreateObject("HookPanel")->AddComponent<HookCountingPanel>();
        for (auto field : {&ControllerScrollPanel::LeftCollider, &ControllerScrollPanel::RightCollider,
                           &ControllerScrollPanel::LeftBox, &ControllerScrollPanel::RightBox,
                           &ControllerScrollPanel::PlanetToMove})
            panel->*field = scene->*field;
        for (int code = 0; code < 11; ++code) icon(code) = WeakRef<Image>(scene->IconOf(code));
        scene->SetEnabled(false);
        for (ItemDragHandler* h : World::Get().FindObjectsOfType<ItemDragHandler>())
            h->Controller = WeakRef<ControllerScrollPanel>(panel);
        scroll = World::Get().FindObjectOfType<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        Step();
        listener = std::make_unique<Recorder>();
        for (const EventBase* ev : {&EventBase::evActivateCancelLeft, &EventBase::evActivateCancelRight})
            EventManager::Instance()->AddListener(ev, listener.get());
    }
    void TearDown() override {
        if (auto* bus = EventManager::Instance()) bus->RemoveListener(listener.get());
        FrameworkSceneFixture::TearDown();
    }

    WeakRef<Image>& icon(int code) {
        WeakRef<Image>* icons[] = {&panel->Sun2D,     &panel->Mercury2D, &panel->Venus2D,  &panel->Earth2D,
                                   &panel->Moon2D,    &panel->Mars2D,    &panel->Jupiter2D, &panel->Saturn2D,
                                   &panel->Uranus2D,  &panel->Neptune2D, &panel->Pluto2D};
        return *icons[code];
    }

    // A listener for the plate announcements (a plain object, not a component).
    struct Recorder : EventManager::IListener {
        std::vector<std::string> names;
        void OnEvent(const EventBase* e, const std::string&, Component*, const EventParam&) override {
            names.push_back(e->ToString());
        }
    };

    static void Step(int n = 1) { TestSupport::StepFrames(kDt, n); }
    // Feeds a touch (screen pixels, y up) and steps a frame.
    static void Touch(Raw kind, Vec2 p) {
        Input::FeedTouch(kind, 0, p.x, static_cast<float>(kH) - p.y);
        Step();
    }
    // Down at `from`, moves in `frames` even steps to `to`; `during` runs
    // before the lift; then up at `to`.
    static void Drag(Vec2 from, Vec2 to, int frames, const std::function<void()>& during = {}) {
        Touch(Raw::Down, from);
        for (int i = 1; i <= frames; ++i) Touch(Raw::Move, from + (to - from) * (static_cast<float>(i) / frames));
        if (during) during();
        Touch(Raw::Up, to);
    }
    static Vec2 Centre(GameObject* go) { return go->GetComponent<RectTransform>()->GetScreenRect().Center(); }
    Vec2 IconAt(int code) { return Centre(icon(code).Get()->GetGameObject()); }
    Vec2 Plate(bool left) { return Centre((left ? panel->LeftCollider : panel->RightCollider).Get()); }
    // Pulls a body's icon sideways onto a plate (the list is on the right,
    // so the finger moves left first, then on to the plate).
    void DropOn(int code, bool left) {
        ShowIcon(code);
        Drag(IconAt(code), Plate(left), 20);
    }
    // Scrolls the list (as a wheel would) until the icon is inside its window.
    void ShowIcon(int code) {
        RectTransform* view = scroll->viewport.Get();
        for (int i = 0; i < 40; ++i) {
            const Rect shown = view->GetScreenRect();
            const Vec2 at = IconAt(code);
            if (at.y > shown.y + 100 && at.y < shown.YMax() - 100) break;
            scroll->content.Get()->SetAnchoredPosition(scroll->content.Get()->GetAnchoredPosition() +
                                                       Vec2(0, at.y < shown.y + 100 ? 60.0f : -60.0f));
            scroll->content.Get()->ApplyLayout();
        }
        Step();
    }
    bool Greyed(int code) { return icon(code).Get()->GetColor() == panel->disableColor; }
    bool PullShown() { return panel->PlanetToMove.Get()->GetComponent<Mask>()->GetShowMaskGraphic(); }
    float ListY() { return scroll->content.Get()->GetAnchoredPosition().y; }

    HookCountingPanel* panel = nullptr;
    ScrollRect* scroll = nullptr;
    std::unique_ptr<Recorder> listener;
};

TEST_F(PickerTest, AVerticalDragScrollsTheListAndPullsNothing) {
    const float before = ListY();
    Drag(IconAt(1), IconAt(1) + Vec2(0, 300), 15, [&] { EXPECT_FALSE(PullShown()); });
    EXPECT_GT(ListY(), before + 200.0f) << "the list followed the finger up";
    EXPECT_EQ(panel->leftCode, -1);
    EXPECT_EQ(panel->rightCode, -1);
    EXPECT_EQ(panel->began, 0);
    EXPECT_FALSE(Greyed(1));
}

TEST_F(PickerTest, ASidewaysDragCarriesTheIconAndADropOnEachPlatePlacesTheBody) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left plate" : "right plate");
        const int code = left ? 3 : 6;  // Earth, Jupiter
        const Vec2 to = Plate(left);
        ShowIcon(code);
        Drag(IconAt(code), to, 20, [&] {
            EXPECT_TRUE(PullShown()) << "the icon is under the finger";
            const Vec3 at = panel->PlanetToMove.Get()->GetTransform()->GetPosition();
            EXPECT_NEAR(at.x, to.x, 0.5f);
            EXPECT_NEAR(at.y, to.y, 0.5f);
        });
        EXPECT_FALSE(PullShown()) << "hidden at the drop";
        EXPECT_EQ(left ? panel->leftCode : panel->rightCode, code);
        GameObject* copy = (left ? panel->planetLeftObject : panel->planetRightObject).Get();
        ASSERT_NE(copy, nullptr);
        GameObject* box = (left ? panel->LeftBox : panel->RightBox).Get();
        EXPECT_EQ(copy->GetTransform()->GetParent(), box->GetTransform());
        EXPECT_NEAR(glm::length(copy->GetTransform()->GetPosition() - box->GetTransform()->GetPosition()), 0.0f, 1e-4f);
        EXPECT_EQ(copy->GetTransform()->GetLocalScale(), Vec3(ControllerScrollPanel::START_PLANET_SIZE));
        EXPECT_FLOAT_EQ(copy->GetComponentInChildren<ObjectRotation>()->planetSpeedRotation, code == 3 ? 6.0f : 8.0f);
        EXPECT_TRUE(Greyed(code));
        EXPECT_EQ(listener->names.back(), left ? "evActivateCancelLeft" : "evActivateCancelRight");
        EXPECT_EQ(panel->isLeftUpdating, left);
    }
    EXPECT_EQ(panel->ended, 2);
}

TEST_F(PickerTest, ADropOutsideThePlatesPlacesNothingAndTheIconStaysAvailable) {
    Drag(IconAt(5), Vec2(960, 1040), 20);  // top middle: no plate there
    EXPECT_EQ(panel->leftCode, -1);
    EXPECT_EQ(panel->rightCode, -1);
    EXPECT_FALSE(Greyed(5));
    EXPECT_FALSE(PullShown());
    EXPECT_EQ(panel->ended, 0);
    EXPECT_TRUE(listener->names.empty());
}

TEST_F(PickerTest, AGreyedIconOnlyScrollsTheList) {
    DropOn(3, true);
    ASSERT_TRUE(Greyed(3));
    const float before = ListY();
    Drag(IconAt(3), Plate(false), 20, [&] { EXPECT_FALSE(PullShown()); });
    EXPECT_EQ(panel->rightCode, -1) << "the same body is not placed twice from a greyed icon";
    EXPECT_NE(ListY(), before) << "the drag went to the list";
}

TEST_F(PickerTest, ACancelEmptiesItsPlateAndGivesTheIconBack) {
    DropOn(9, false);  // Neptune, below the list's window at first
    GameObject* copy = panel->planetRightObject.Get();
    ASSERT_NE(copy, nullptr);
    EventManager::Instance()->PostNotification(&EventBase::evCancelRightPosPressed);
    Step();
    EXPECT_EQ(panel->rightCode, -1);
    EXPECT_FALSE(Greyed(9));
    EXPECT_EQ(panel->planetRightObject.Get(), nullptr);
    EXPECT_EQ(FrameworkTest::FrameworkSceneFixture::CountNamed("Neptune(Clone)"), 0);
    EXPECT_EQ(panel->received, 1);
    EXPECT_FALSE(panel->isLeftUpdating);
}

TEST_F(PickerTest, CodesAndSpinSpeedsFollowTheTemplateNames) {
    const struct {
        const char* name;
        int code;
        float speed;
    } table[] = {{"SunWithoutEffects", 0, 5}, {"Mercury", 1, 5}, {"VenusWithout", 2, 4}, {"Earth", 3, 6},
                 {"Moon", 4, 6},  {"Mars", 5, 6},  {"Jupiter", 6, 8}, {"Saturn", 7, 8}, {"Uranus", 8, 7},
                 {"Neptune", 9, 7}, {"Pluto", 10, 7}, {"Sun", -1, 1},  {"Venus", -1, 1}, {"Comet", -1, 1},
                 {"", -1, 1}};
    for (const auto& row : table) {
        EXPECT_EQ(ControllerScrollPanel::setPlanetCode(row.name), row.code) << row.name;
        EXPECT_FLOAT_EQ(ControllerScrollPanel::getSpeedRotation(row.name), row.speed) << row.name;
    }
    // Every picker template exists under its name and spins at the table's speed as authored.
    for (const char* name : ControllerScrollPanel::TemplateNames) {
        GameObject* t = Resources::LoadTemplate(std::string("ComparePlanets/") + name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->GetName(), name);
        ASSERT_NE(t->GetComponentInChildren<ObjectRotation>(true), nullptr) << name;
        EXPECT_FLOAT_EQ(t->GetComponentInChildren<ObjectRotation>(true)->planetSpeedRotation,
                        ControllerScrollPanel::getSpeedRotation(name))
            << name;
    }
}

TEST_F(PickerTest, ATemplateOfAnotherNameIsRefusedAndItsIconReturnsToTheList) {
    GameObject* stranger = World::Get().CreateObject("Phobos");
    stranger->AddComponent<ObjectRotation>();
    ItemDragHandler* mars = icon(5).Get()->GetGameObject()->GetComponent<ItemDragHandler>();
    mars->Object3D = WeakRef<GameObject>(stranger);
    DropOn(5, true);
    EXPECT_EQ(panel->leftCode, -1);
    EXPECT_EQ(panel->planetLeftObject.Get(), nullptr);
    EXPECT_FALSE(Greyed(5));
    EXPECT_EQ(panel->ended, 0);
    EXPECT_TRUE(listener->names.empty()) << "no plate is announced";
    bool logged = false;
    for (const std::string& w : warnings) logged = logged || w.find("'Phobos'") != std::string::npos;
    EXPECT_TRUE(logged) << "the refused name is logged";
}

// The edge cases of the decision and of the plates, one row each: what runs
// before, the gesture (from an icon by an offset, or a cancel), and what must
// hold after it.
TEST_F(PickerTest, EdgeCasesOfTheDecisionAndThePlates) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, bool>> before;  // drops (code, left) first
        int iconCode;           // -1: no gesture, post `cancel`
        float degrees, length;  // the drag after its begin, from the +x axis
        const EventBase* cancel;
        bool scrolled, pulled;
        int leftCode, rightCode;
        std::vector<int> greyed, available;
        int hooksReceived;
    };
    // The list is on the right: a pull goes left (180 - angle).
    const Row rows[] = {
        {"a drag 60 degrees from the horizontal scrolls", {}, 1, 180 - 60, 120, nullptr, true, false, -1, -1, {}, {1}, 0},
        {"a drag 50 degrees from the horizontal pulls", {}, 1, 180 - 50, 120, nullptr, false, true, -1, -1, {}, {1}, 0},
        {"a 9-pixel drag decides nothing", {}, 1, 180, 9, nullptr, false, false, -1, -1, {}, {1}, 0},
        {"Saturn replaces Mars on the left", {{5, true}, {7, true}}, -1, 0, 0, nullptr, false, false, 7, -1, {7}, {5}, 0},
        {"cancel on an empty plate changes nothing", {{4, true}}, -1, 0, 0, &EventBase::evCancelRightPosPressed, false,
         false, 4, -1, {4}, {}, 0},
        {"cancel on a full plate empties it", {{4, true}}, -1, 0, 0, &EventBase::evCancelLeftPosPressed, false, false,
         -1, -1, {}, {4}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        for (auto [code, left] : row.before) DropOn(code, left);
        const float listBefore = ListY();
        bool pulled = false;
        if (row.iconCode >= 0) {
            // Down, 12 px straight up to begin the drag (the threshold), then
            // the measured stroke from where the drag began.
            const Vec2 start = IconAt(row.iconCode);
            const Vec2 begin = start + Vec2(0, 12);
            const float a = row.degrees * 3.14159265f / 180.0f;
            const Vec2 end = begin + row.length * Vec2(std::cos(a), std::sin(a));
            Touch(Raw::Down, start);
            Touch(Raw::Move, begin);
            for (int i = 1; i <= 6; ++i) {
                Touch(Raw::Move, begin + (end - begin) * (i / 6.0f));
                pulled = pulled || PullShown();
            }
            Touch(Raw::Up, end);
        } else if (row.cancel) {
            listener->names.clear();
            EventManager::Instance()->PostNotification(row.cancel);
            Step();
        }
        EXPECT_EQ(ListY() != listBefore, row.scrolled);
        EXPECT_EQ(pulled, row.pulled);
        EXPECT_EQ(panel->leftCode, row.leftCode);
        EXPECT_EQ(panel->rightCode, row.rightCode);
        for (int code : row.greyed) EXPECT_TRUE(Greyed(code)) << "code " << code;
        for (int code : row.available) EXPECT_FALSE(Greyed(code)) << "code " << code;
        EXPECT_EQ(panel->received, row.hooksReceived);
        if (std::string(row.name).rfind("Saturn", 0) == 0) {
            GameObject* saturn = panel->planetLeftObject.Get();
            ASSERT_NE(saturn, nullptr);
            EXPECT_EQ(FrameworkTest::FrameworkSceneFixture::CountNamed("Mars(Clone)"), 0) << "Mars's copy is gone";
            const Quat q = saturn->GetTransform()->GetLocalRotation();
            const Quat want = glm::normalize(Quat(0.0f, 10.0f, 5.0f, 20.0f));
            EXPECT_NEAR(std::fabs(glm::dot(q, want)), 1.0f, 1e-5f) << "a half turn about (10, 5, 20)";
            EXPECT_EQ(saturn->GetTransform()->GetLocalScale(), Vec3(0.1f));
            EXPECT_EQ(listener->names.back(), "evActivateCancelLeft");
        }
    }
}

}  // namespace
