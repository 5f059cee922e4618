// The mass comparison in process on "Mass_Scene", on a fixed frame clock:
// the tip for a mass ratio (table), the counters' formats and reading in
// Italian and English (table), and the scene after drops on its plates: the
// dropped body's growth, the balance's tip and the particles' lifetimes, the
// counters rolling to the mass in Earth masses under the localized name, the
// release sound, the cancel buttons shown, hidden and heard; one plate only,
// a replaced body, a cleared plate, Saturn's size, equal bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/ActivateCancel.h"
#include "activities/ControllerMass.h"
#include "activities/TouchButtonDimension.h"
#include "app/BalanceBeam.h"
#include "app/Constants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "tests/FrameworkTestScenes.h"
#include "ui/LocalizationManager.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;

namespace {

constexpr double kDt = 1.0 / 50.0;

TEST(MassRules, TheTipFollowsTheMassRatio) {
    const struct {
        const char* name;
        float ratio;
        float leftOffset;  // the right body moves the other way
        float lifetimes[4];  // left circle, right circle, left, right
    } rows[] = {
        {"equal bodies stay level", 1.0f, 0.0f, {1.3f, 1.3f, 3.0f, 3.0f}},
        {"Earth against Venus sinks a little", 59.72f / 48.69f, -0.02147f, {1.29463f, 1.30537f, 2.98926f, 3.01074f}},
        {"Venus against Earth rises as much", 48.69f / 59.72f, 0.02147f, {1.30537f, 1.29463f, 3.01074f, 2.98926f}},
        {"Earth against the Moon tips fully", 59.72f / 0.73f, -1.9f, {0.8f, 1.8f, 2.0f, 4.0f}},
        {"Pluto against the Sun tips fully the other way", 0.13f / 19890000.0f, 1.9f, {1.8f, 0.8f, 4.0f, 2.0f}},
        {"exactly 20 is fully tipped", 20.0f, -1.9f, {0.8f, 1.8f, 2.0f, 4.0f}},
        {"exactly 1/20 is fully tipped", 0.05f, 1.9f, {1.8f, 0.8f, 4.0f, 2.0f}},
        {"just under 20 is not", 19.99f, -(18.99f / 10.55f), {1.3f - 0.25f * 1.8f, 1.3f + 0.25f * 1.8f, 2.1f, 3.9f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ControllerMass::Tip tip = ControllerMass::TipFor(row.ratio);
        EXPECT_NEAR(tip.leftOffset, row.leftOffset, 1e-4f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(tip.lifetimes[i], row.lifetimes[i], 2e-3f) << "lifetime " << i;
    }
}

TEST(MassRules, CountersWriteAndReadTheLanguagesNumbers) {
    const struct {
        float value;
        const char* it;
        const char* en;
    } rows[] = {
        {0.0f, "0,000", "0.000"},         {0.0121f, "0,012", "0.012"},   {0.9994f, "0,999", "0.999"},
        {1.0f, "1,00", "1.00"},           {9.994f, "9,99", "9.99"},     {10.0f, "10,00", "10.00"},
        {95.1942f, "95,19", "95.19"},     {317.93f, "317,9", "317.9"},  {999.94f, "999,9", "999.9"},
        {1024.0f, "001024", "001024"},    {333054.25f, "333054", "333054"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ControllerMass::FormatMass(row.value, ','), row.it) << row.value;
        EXPECT_EQ(ControllerMass::FormatMass(row.value, '.'), row.en) << row.value;
        // What a counter shows reads back as (about) its value.
        const float within = std::max(0.06f, row.value * 1e-5f);
        EXPECT_NEAR(ControllerMass::ParseMass(row.it, ','), row.value, within) << row.it;
        EXPECT_NEAR(ControllerMass::ParseMass(row.en, '.'), row.value, within) << row.en;
    }
    for (const char* unreadable : {"", "x", "1.00", "1,0,0", "12a", "nan", "inf"})
        EXPECT_EQ(ControllerMass::ParseMass(unreadable, ','), 0.0f) << '"' << unreadable << '"';
}

class MassSceneTest : public FrameworkTest::FrameworkSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        LocalizationManager::SetDeviceLanguageProvider([lang = std::string(GetParam())] { return lang; });
        ASSERT_TRUE(Scenes::LoadSceneImmediately("Mass_Scene"));
        Step();
        mass = World::Get().FindObjectOfType<ControllerMass>();
        ASSERT_NE(mass, nullptr);
        Step();
    }
    void TearDown() override {
        LocalizationManager::SetDeviceLanguageProvider({});
        FrameworkSceneFixture::TearDown();
    }
    static void Step(int n = 1) { TestSupport::StepFrames(kDt, n); }
    static void Seconds(double s) { Step(static_cast<int>(std::lround(s / kDt))); }
    bool Italian() const { return std::string(GetParam()) == "it"; }

    // A drop of a body's template on a plate, as the picker's drag ends it.
    void Drop(int code, bool left) {
        GameObject* t = Resources::LoadTemplate(std::string("ComparePlanets/") + ControllerScrollPanel::TemplateNames[code]);
        ASSERT_NE(t, nullptr);
        PointerEventData e;
        GameObject* area = (left ? mass->LeftCollider : mass->RightCollider).Get();
        e.position = area->GetComponent<RectTransform>()->GetScreenRect().Center();
        mass->EndDrag(t, e);
    }
    GameObject* Body(bool left) { return (left ? mass->planetLeftObject : mass->planetRightObject).Get(); }
    float Height(bool left) {
        GameObject* box = (left ? mass->LeftBox : mass->RightBox).Get();
        return Body(left)->GetTransform()->GetPosition().y - box->GetTransform()->GetPosition().y;
    }
    std::string Number(bool left) { return (left ? mass->LeftPercentageText : mass->RightPercentageText).Get()->GetText(); }
    std::string Name(bool left) { return (left ? mass->LeftNameText : mass->RightNameText).Get()->GetText(); }
    std::string Formatted(float v) { return ControllerMass::FormatMass(v, Italian() ? ',' : '.'); }
    float Lifetime(const WeakRef<ParticleSystem>& ps) { return ps.Get()->startLifetime.min; }
    ActivateCancel* Cancel(bool left) {
        return GameObject::Find(left ? "CancelLeft" : "CancelRight")->GetComponent<ActivateCancel>();
    }

    // Audio trace lines starting a source's clip.
    int Plays(const std::string& source) const {
        int n = 0;
        for (const std::string& line : audioLines)
            n += line.find("\"source\":\"" + source + "\"") != std::string::npos &&
                 line.find("\"action\":\"play\"") != std::string::npos;
        return n;
    }

    ControllerMass* mass = nullptr;
};

TEST_P(MassSceneTest, EarthAgainstJupiterTipsFullyAndBothCountersRoll) {
    ASSERT_FALSE(Cancel(true)->sRender.Get()->IsEnabled()) << "the cancel symbols start hidden";
    ASSERT_FALSE(Cancel(true)->touch.Get()->IsEnabled());
    Drop(Constants::CODE_EARTH, true);
    Seconds(0.3);
    EXPECT_EQ(Plays("SceneController/Release"), 0) << "the release sound waits 0.35 s";
    Seconds(0.1);
    EXPECT_EQ(Plays("SceneController/Release"), 1);
    EXPECT_TRUE(Cancel(true)->activated);
    EXPECT_TRUE(Cancel(true)->sRender.Get()->IsEnabled() && Cancel(true)->touch.Get()->IsEnabled());
    EXPECT_FALSE(Cancel(false)->activated) << "only its own plate's";
    Seconds(0.1);
    EXPECT_GT(Body(true)->GetTransform()->GetLocalScale().x, 0.3f) << "growing";
    EXPECT_NEAR(Height(true), 0.0f, 1e-4f) << "one plate only: nothing moves up or down";
    Seconds(0.7);
    EXPECT_NEAR(Body(true)->GetTransform()->GetLocalScale().x, ControllerMass::PLANET_SIZE, 1e-4f);
    EXPECT_EQ(Name(true), Italian() ? "TERRA\nx" : "EARTH\nx");
    EXPECT_EQ(Number(true), Formatted(1.0f));
    EXPECT_EQ(Plays("SceneController/Release"), 1) << "the release sound, once";

    Drop(Constants::CODE_JUPITER, false);
    Seconds(0.5);
    // Halfway through the roll from 0.
    const float half = ControllerMass::ParseMass(Number(false), Italian() ? ',' : '.');
    EXPECT_NEAR(half, 317.93f * 0.5f, 317.93f * 0.06f);
    Seconds(0.7);
    EXPECT_NEAR(Height(true), 1.9f, 1e-3f) << "the Earth rises all the way";
    EXPECT_NEAR(Height(false), -1.9f, 1e-3f) << "Jupiter sinks all the way";
    EXPECT_EQ(Name(false), Italian() ? "GIOVE\nx" : "JUPITER\nx");
    EXPECT_EQ(Number(false), Italian() ? "317,9" : "317.9");
    EXPECT_FLOAT_EQ(Lifetime(mass->LeftCircleParticleSystem), 1.8f);
    EXPECT_FLOAT_EQ(Lifetime(mass->RightCircleParticleSystem), 0.8f);
    EXPECT_FLOAT_EQ(Lifetime(mass->LeftParticleSystem), 4.0f);
    EXPECT_FLOAT_EQ(Lifetime(mass->RightParticleSystem), 2.0f);
    // The beam follows: right end down.
    EXPECT_LT(World::Get().FindObjectOfType<BalanceBeam>()->angle, -20.0f);
}

TEST_P(MassSceneTest, SunAgainstPlutoAndEqualBodies) {
    Drop(Constants::CODE_SUN, true);
    Drop(Constants::CODE_PLUTO, false);
    Seconds(1.2);
    EXPECT_NEAR(Height(true), -1.9f, 1e-3f);
    EXPECT_NEAR(Height(false), 1.9f, 1e-3f);
    EXPECT_EQ(Number(true), "333054");
    EXPECT_EQ(Number(false), Italian() ? "0,002" : "0.002");
    EXPECT_EQ(Name(true), Italian() ? "SOLE\nx" : "SUN\nx");

    // Equal bodies (not reachable with the icons: a placed body's icon is
    // greyed): the balance levels, the counters agree.
    Drop(Constants::CODE_EARTH, true);
    Drop(Constants::CODE_EARTH, false);
    Seconds(1.2);
    EXPECT_NEAR(Height(true), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(false), 0.0f, 1e-4f);
    EXPECT_EQ(Number(true), Formatted(1.0f));
    EXPECT_EQ(Number(false), Formatted(1.0f));
    EXPECT_FLOAT_EQ(Lifetime(mass->LeftParticleSystem), 3.0f);
    EXPECT_FLOAT_EQ(Lifetime(mass->RightCircleParticleSystem), 1.3f);
    EXPECT_NEAR(World::Get().FindObjectOfType<BalanceBeam>()->angle, 0.0f, 1e-3f);
}

TEST_P(MassSceneTest, EarthAgainstVenusSinksALittleAndSaturnStaysSmaller) {
    Drop(Constants::CODE_EARTH, true);
    Drop(Constants::CODE_VENUS, false);
    Seconds(1.2);
    EXPECT_NEAR(Height(true), -0.02147f, 1e-4f);
    EXPECT_NEAR(Height(false), 0.02147f, 1e-4f);

    // Saturn replaces Venus: it ends at 0.9, and a body dropped on the other
    // plate while Saturn is there at 1.1.
    Drop(Constants::CODE_SATURN, false);
    Seconds(1.2);
    EXPECT_NEAR(Body(false)->GetTransform()->GetLocalScale().x, ControllerMass::SATURN_SIZE, 1e-4f);
    Drop(Constants::CODE_MARS, true);
    Seconds(1.2);
    EXPECT_NEAR(Body(true)->GetTransform()->GetLocalScale().x, ControllerMass::PLANET_SIZE, 1e-4f);
    Drop(Constants::CODE_SATURN, true);  // on the left too (no icon rule here)
    Seconds(1.2);
    EXPECT_NEAR(Body(true)->GetTransform()->GetLocalScale().x, ControllerMass::SATURN_SIZE, 1e-4f);
}

TEST_P(MassSceneTest, AReplacedBodysCounterRollsFromTheOldValueAndAClearedPlateChangesNothingElse) {
    Drop(Constants::CODE_JUPITER, true);
    Drop(Constants::CODE_MOON, false);
    Seconds(1.2);
    ASSERT_EQ(Number(true), Italian() ? "317,9" : "317.9");
    Drop(Constants::CODE_EARTH, true);
    Seconds(0.5);
    // From 317.9 down to 1: about 160 halfway (from 0 it would be about 0.5).
    const float half = ControllerMass::ParseMass(Number(true), Italian() ? ',' : '.');
    EXPECT_GT(half, 130.0f);
    EXPECT_LT(half, 190.0f);
    Seconds(0.7);
    EXPECT_EQ(Number(true), Formatted(1.0f));

    const float rightHeight = Height(false);
    const std::string rightNumber = Number(false), leftNumber = Number(true), leftName = Name(true);
    const float lifetime = Lifetime(mass->LeftParticleSystem);
    EventManager::Instance()->PostNotification(&EventBase::evCancelLeftPosPressed);
    Seconds(1.2);
    EXPECT_EQ(Body(true), nullptr);
    EXPECT_FALSE(Cancel(true)->activated);
    EXPECT_FALSE(Cancel(true)->sRender.Get()->IsEnabled() || Cancel(true)->touch.Get()->IsEnabled());
    EXPECT_EQ(Plays("CancelLeft/Delete"), 1) << "the clearing sound";
    EXPECT_TRUE(Cancel(false)->activated) << "the other plate's cancel stays";
    EXPECT_NEAR(Height(false), rightHeight, 1e-5f) << "the other body stays where it was";
    EXPECT_EQ(Number(false), rightNumber);
    EXPECT_EQ(Number(true), leftNumber);
    EXPECT_EQ(Name(true), leftName);
    EXPECT_FLOAT_EQ(Lifetime(mass->LeftParticleSystem), lifetime);

    // The empty pan mirrors the full one: the beam keeps its tilt.
    BalanceBeam* beam = World::Get().FindObjectOfType<BalanceBeam>();
    EXPECT_NEAR(beam->leftOffset, -beam->rightOffset, 1e-5f);
    EXPECT_GT(std::fabs(beam->angle), 20.0f);

    // A second cancel of the empty plate: nothing is heard or changed.
    EventManager::Instance()->PostNotification(&EventBase::evCancelLeftPosPressed);
    EXPECT_FALSE(Cancel(true)->activated);
    EXPECT_EQ(mass->leftCode, -1);
    EXPECT_EQ(Plays("CancelLeft/Delete"), 1);

    // Both pans empty: the balance levels.
    EventManager::Instance()->PostNotification(&EventBase::evCancelRightPosPressed);
    Seconds(2.0);
    EXPECT_NEAR(beam->angle, 0.0f, 1e-4f);
}

// Every body of the list, dropped in turn on alternate pans (each drop
// replacing the body there): its name line and the counter's last value are
// what content/facts.md tells parents a child reads.
TEST_P(MassSceneTest, EveryBodysCounterEndsOnItsMassInEarthMasses) {
    const struct {
        int code;
        const char* it;
        const char* en;
        const char* number;  // with a point; Italian writes a comma
    } rows[] = {
        {Constants::CODE_SUN, "SOLE", "SUN", "333054"},       {Constants::CODE_MERCURY, "MERCURIO", "MERCURY", "0.056"},
        {Constants::CODE_VENUS, "VENERE", "VENUS", "0.815"},  {Constants::CODE_EARTH, "TERRA", "EARTH", "1.00"},
        {Constants::CODE_MOON, "LUNA", "MOON", "0.012"},      {Constants::CODE_MARS, "MARTE", "MARS", "0.107"},
        {Constants::CODE_JUPITER, "GIOVE", "JUPITER", "317.9"}, {Constants::CODE_SATURN, "SATURNO", "SATURN", "95.19"},
        {Constants::CODE_URANUS, "URANO", "URANUS", "14.53"}, {Constants::CODE_NEPTUNE, "NETTUNO", "NEPTUNE", "17.15"},
        {Constants::CODE_PLUTO, "PLUTONE", "PLUTO", "0.002"},
    };
    bool left = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.en);
        Drop(row.code, left);
        Seconds(1.1);
        std::string number = row.number;
        if (Italian()) std::replace(number.begin(), number.end(), '.', ',');
        EXPECT_EQ(Name(left), std::string(Italian() ? row.it : row.en) + "\nx");
        EXPECT_EQ(Number(left), number);
        left = !left;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MassSceneTest, ::testing::Values("it", "en"));

}  // namespace
