#pragma once
// Constants: the application's single table of fixed values, read directly
// as static members and never written: the celestial bodies (codes, names,
// radii, masses, orbital speeds), the screen aspect ratios that layout code
// interpolates between, the design resolution, scene names, persistent
// object names, resource paths, preference keys of game progress and the
// product identity.
//
// Units: SCALE_ values are radii in thousands of km, WEIGHT_ values masses
// in units of 10^23 kg, SPEED_ values 1000 / orbital period in days (single
// precision), aspect ratios width / height, the design size pixels.
#include <array>

#include "framework/KavroConstants.h"

namespace Lumivarra {

// The application's fixed values (see the header comment).
struct Constants {
    // ----- bodies: codes (index into the three arrays below) -----
    static constexpr int CODE_EMPTY = -1;  // no body selected; never an array index
    static constexpr int CODE_SUN = 0;
    static constexpr int CODE_MERCURY = 1;
    static constexpr int CODE_VENUS = 2;
    static constexpr int CODE_EARTH = 3;
    static constexpr int CODE_MOON = 4;
    static constexpr int CODE_MARS = 5;
    static constexpr int CODE_JUPITER = 6;
    static constexpr int CODE_SATURN = 7;
    static constexpr int CODE_URANUS = 8;
    static constexpr int CODE_NEPTUNE = 9;
    static constexpr int CODE_PLUTO = 10;
    static constexpr int NUMBER_OF_BODIES = 11;  // codes 0 to 10

    // English names: the body identifiers used across scenes (preference
    // keys, localization key stems, resource paths, surface scene suffixes).
    static constexpr const char* SUN = "Sun";
    static constexpr const char* MERCURY = "Mercury";
    static constexpr const char* VENUS = "Venus";
    static constexpr const char* EARTH = "Earth";
    static constexpr const char* MOON = "Moon";
    static constexpr const char* MARS = "Mars";
    static constexpr const char* JUPITER = "Jupiter";
    static constexpr const char* SATURN = "Saturn";
    static constexpr const char* URANUS = "Uranus";
    static constexpr const char* NEPTUNE = "Neptune";
    static constexpr const char* PLUTO = "Pluto";
    static constexpr const char* COMET = "Comet";
    static constexpr const char* ASTEROIDS = "Asteroids";

    // Italian display names.
    static constexpr const char* SUN_NAME_IT = "SOLE";
    static constexpr const char* MERCURY_NAME_IT = "MERCURIO";
    static constexpr const char* VENUS_NAME_IT = "VENERE";
    static constexpr const char* EARTH_NAME_IT = "TERRA";
    static constexpr const char* MOON_NAME_IT = "LUNA";
    static constexpr const char* MARS_NAME_IT = "MARTE";
    static constexpr const char* JUPITER_NAME_IT = "GIOVE";
    static constexpr const char* SATURN_NAME_IT = "SATURNO";
    static constexpr const char* URANUS_NAME_IT = "URANO";
    static constexpr const char* NEPTUNE_NAME_IT = "NETTUNO";
    static constexpr const char* PLUTO_NAME_IT = "PLUTONE";

    // Radii, thousands of km.
    static constexpr float SCALE_SUN = 695.508f;
    static constexpr float SCALE_MERCURY = 2.439f;
    static constexpr float SCALE_VENUS = 6.051f;
    static constexpr float SCALE_EARTH = 6.378f;
    static constexpr float SCALE_MOON = 1.737f;
    static constexpr float SCALE_MARS = 3.397f;
    static constexpr float SCALE_JUPITER = 71.492f;
    static constexpr float SCALE_SATURN = 60.267f;
    static constexpr float SCALE_URANUS = 25.557f;
    static constexpr float SCALE_NEPTUNE = 24.766f;
    static constexpr float SCALE_PLUTO = 1.188f;

    // Masses, units of 10^23 kg.
    static constexpr float WEIGHT_SUN = 19890000.0f;
    static constexpr float WEIGHT_MERCURY = 3.33f;
    static constexpr float WEIGHT_VENUS = 48.69f;
    static constexpr float WEIGHT_EARTH = 59.72f;
    static constexpr float WEIGHT_MOON = 0.73f;
    static constexpr float WEIGHT_MARS = 6.4f;
    static constexpr float WEIGHT_JUPITER = 18987.0f;
    static constexpr float WEIGHT_SATURN = 5685.0f;
    static constexpr float WEIGHT_URANUS = 868.0f;
    static constexpr float WEIGHT_NEPTUNE = 1024.0f;
    static constexpr float WEIGHT_PLUTO = 0.13f;

    // Display spin speeds of the body models.
    static constexpr float FAKE_SPEED_SUN = 5.0f;
    static constexpr float FAKE_SPEED_MERCURY = 5.0f;
    static constexpr float FAKE_SPEED_VENUS = 4.0f;
    static constexpr float FAKE_SPEED_EARTH = 6.0f;
    static constexpr float FAKE_SPEED_MOON = 6.0f;
    static constexpr float FAKE_SPEED_MARS = 6.0f;
    static constexpr float FAKE_SPEED_JUPITER = 8.0f;
    static constexpr float FAKE_SPEED_SATURN = 8.0f;
    static constexpr float FAKE_SPEED_URANUS = 7.0f;
    static constexpr float FAKE_SPEED_NEPTUNE = 7.0f;
    static constexpr float FAKE_SPEED_PLUTO = 7.0f;

    // Orbital speeds: 1000 / period in days, in single precision; the Sun
    // and the Moon do not orbit the Sun. The comet's is Halley's 75 years.
    static constexpr float SPEED_SUN = 0.0f;
    static constexpr float SPEED_MERCURY = 1000.0f / 88.0f;
    static constexpr float SPEED_VENUS = 1000.0f / 225.0f;
    static constexpr float SPEED_EARTH = 1000.0f / 365.0f;
    static constexpr float SPEED_MOON = 0.0f;
    static constexpr float SPEED_MARS = 1000.0f / 687.0f;
    static constexpr float SPEED_JUPITER = 1000.0f / 4380.0f;
    static constexpr float SPEED_SATURN = 1000.0f / 10950.0f;
    static constexpr float SPEED_URANUS = 1000.0f / 30660.0f;
    static constexpr float SPEED_NEPTUNE = 1000.0f / 60225.0f;
    static constexpr float SPEED_PLUTO = 1000.0f / 90520.0f;
    static constexpr float SPEED_HALLEY = 1000.0f / 27375.0f;

    // Display names, radii and masses of codes 0 to 10, in code order.
    static constexpr std::array<const char*, NUMBER_OF_BODIES> NAME_ARRAY_IT = {
        SUN_NAME_IT, MERCURY_NAME_IT, VENUS_NAME_IT,   EARTH_NAME_IT,   MOON_NAME_IT,  MARS_NAME_IT,
        JUPITER_NAME_IT, SATURN_NAME_IT, URANUS_NAME_IT, NEPTUNE_NAME_IT, PLUTO_NAME_IT};
    static constexpr std::array<float, NUMBER_OF_BODIES> SCALE_ARRAY = {
        SCALE_SUN, SCALE_MERCURY, SCALE_VENUS,  SCALE_EARTH,   SCALE_MOON, SCALE_MARS,
        SCALE_JUPITER, SCALE_SATURN, SCALE_URANUS, SCALE_NEPTUNE, SCALE_PLUTO};
    static constexpr std::array<float, NUMBER_OF_BODIES> WEIGHT_ARRAY = {
        WEIGHT_SUN, WEIGHT_MERCURY, WEIGHT_VENUS,  WEIGHT_EARTH,   WEIGHT_MOON, WEIGHT_MARS,
        WEIGHT_JUPITER, WEIGHT_SATURN, WEIGHT_URANUS, WEIGHT_NEPTUNE, WEIGHT_PLUTO};
    // English names of codes 0 to 10, in code order.
    static constexpr std::array<const char*, NUMBER_OF_BODIES> NAME_ARRAY = {
        SUN, MERCURY, VENUS, EARTH, MOON, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO};

    // ----- screen aspect ratios (width / height) -----
    static constexpr float SIZE_4_3 = 4.0f / 3.0f;  // 1.3333334
    static constexpr float SIZE_16_10 = 1.5f;       // 1.5, not 1.6
    static constexpr float SIZE_16_9 = 1.775f;      // 1.775, not 1.7777778

    // ----- design resolution (pixels), quiz size, default music volume -----
    static constexpr int DESIGN_WIDTH = 1920;
    static constexpr int DESIGN_HEIGHT = 1080;
    static constexpr int NUMBER_OF_QUESTIONS = 5;     // questions per quiz
    static constexpr float VolumeMainTheme = 0.18f;   // linear gain of the default main theme

    // ----- scene names -----
    static constexpr const char* SPLASH_SCENE = "Splash";  // the first scene of the build
    static constexpr const char* MAIN_SCENE = "Main_Scene";
    static constexpr const char* MENU_SCENE = "Menu_Scene";
    static constexpr const char* PLANET_SCENE = "Planets_Scene";
    static constexpr const char* INFO_PLANET_SCENE = "InfoPlanet_Scene";
    static constexpr const char* SURFACE_SCENE = "Surface_Scene";  // "Surface_Scene_" + body name
    static constexpr const char* MASS_SCENE = "Mass_Scene";
    static constexpr const char* DIMENSION_SCENE = "Dimension_Scene";
    static constexpr const char* QUIZ_SCENE = "Quiz_Scene";
    static constexpr const char* INFO_SCENE = "Info_Quarvelini";
    static constexpr const char* INFO_SCENE_FIRST_START = "Info_Quarvelini_PrimoAvvio";

    // ----- persistent object names and resource paths -----
    static constexpr const char* FADE_MANAGER_NAME = "SingletonCanvas";
    static constexpr const char* QUIZ_MANAGER_NAME = "QuizManager";
    static constexpr const char* INFO_MANAGER_NAME = "InfoManager";
    static constexpr const char* QUIZ_FINAL_NAME = "Quiz_Finale";
    static constexpr const char* JSON_PATH = "Quiz/Quiz.json";
    static constexpr const char* INNER_PATH = "InnerZone/Inner";          // + body name
    static constexpr const char* SYMBOL_PATH = "/simbol";                 // body name +
    static constexpr const char* PLANETS_PATH = "PrefabPlanets/";          // + body name
    static constexpr const char* PLANETS_PATH_SPECIAL = "SpecialInfoPlanets/";  // + body name
    static constexpr const char* MAIN_THEME_DEFAULT = "OuterSpace";

    // ----- preference keys of game progress (integers) -----
    static constexpr const char* FIRST_START = "primo_avvio";
    static constexpr const char* QUIZ_1_OK = "Quiz_1_Ok";
    static constexpr const char* QUIZ_2_OK = "Quiz_2_Ok";
    static constexpr const char* QUIZ_3_OK = "Quiz_3_Ok";
    static constexpr const char* QUIZ_FINALE_OK = "Quiz_Finale_Ok";
    static constexpr const char* PLANETARIO_SBLOCCATO = "planetario_unlk";

    // ----- identity -----
    static constexpr const char* Product_Name = "Lumivarra";
    static constexpr const char* Bundle_version = "1.0";
    static constexpr const char* Bundle_Identifier = "com.quarvelini.lumivarra";
    static constexpr bool DEBUG_INTERNAL = Kavro::Framework::KavroConstants::DEBUG_INTERNAL;

    // The English name of a body code, or "" for CODE_EMPTY and unknown codes.
    static const char* NameOfCode(int code);
    // The code of an English body name, or CODE_EMPTY (also for "Comet" and
    // "Asteroids", which have no code).
    static int CodeOfName(const char* name);
};

}  // namespace Lumivarra
