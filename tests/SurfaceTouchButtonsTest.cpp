// The surface scenes' two touch buttons: the one-shot button posts its event
// at the first tap that hits it and never again in the visit; the on/off
// switch posts its "on" and "off" events in turn; taps that miss post nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/surface/ControllerAnimCanvasButton.h"
#include "activities/surface/ControllerAnimSurfaceButtonOnOff.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "framework/EventBase.h"
#include "tests/InputTestSupport.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;

namespace {

// Records the names of the events it hears.
class Heard : public Component, public EventManager::IListener {
public:
    std::vector<std::string> names;
    void OnEvent(const EventBase* e, const std::string&, Component*, const EventParam&) override {
        names.push_back(e->ToString());
    }
};

class SurfaceTouchButtonsTest : public InputTestSupport::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        bus = AddEventManager();
        AddCamera();
        heard = GameObject::Create("Ear")->AddComponent<Heard>();
        for (const EventBase* e : {&EventBase::evSurfaceSunCME, &EventBase::evSurfaceMoonLEM, &EventBase::evSurfaceMarsRover})
            bus->AddListener(e, heard);
    }
    template <class T>
    T* Button(Vec2 at) {
        GameObject* go = GameObject::Create("Button");
        go->GetTransform()->SetPosition(Vec3(at, 0));
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        return go->AddComponent<T>();
    }
    void TapAt(Vec2 world) {
        DownAt(0, world);
        Frame();
        UpAt(0, world);
        Frame();
    }
    EventManager* bus = nullptr;
    Heard* heard = nullptr;
};

TEST_F(SurfaceTouchButtonsTest, TheOneShotButtonPostsAtItsFirstHitOnly) {
    auto* b = Button<ControllerAnimCanvasButton>({0, 0});
    b->EventPressed = "evSurfaceSunCME";
    Frame();
    TapAt({5, 3});  // a miss
    EXPECT_TRUE(heard->names.empty());
    TapAt({0.5f, 0.5f});
    TapAt({0.2f, -0.4f});
    EXPECT_EQ(heard->names, (std::vector<std::string>{"evSurfaceSunCME"}));
    EXPECT_TRUE(b->pressed);
}

TEST_F(SurfaceTouchButtonsTest, TheSwitchPostsOnAndOffInTurn) {
    auto* b = Button<ControllerAnimSurfaceButtonOnOff>({-3, 1});
    b->EventPressedOn = "evSurfaceMoonLEM";
    b->EventPressedOff = "evSurfaceMarsRover";
    Frame();
    for (int i = 0; i < 3; ++i) TapAt({-3, 1});
    TapAt({3, 1});  // a miss changes nothing
    EXPECT_EQ(heard->names, (std::vector<std::string>{"evSurfaceMoonLEM", "evSurfaceMarsRover", "evSurfaceMoonLEM"}));
    EXPECT_TRUE(b->isOn);
}

}  // namespace
