#pragma once
// PathCreator: holds a Bézier path (scene data) for followers such as
// MovePlanet. Scene data writes the path as
//   "path": {"points": [[x, y], ...], "isClosed": false, "autoSetControlPoints": false}
// with 3n + 1 points for an open path of n segments, 3n for a closed one; a
// component without an authored path gets a one-segment path around its
// object's position. The colours and sizes are for the path editor only.
#include "app/CurvePath.h"
#include "engine/core/Math.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Path holder (see the header comment).
class PathCreator : public Kavro::Framework::KavroBehaviour {
public:
    CurvePath path;
    // Editor display only.
    Engine::Color anchorCol = Engine::Color(1, 0, 0);
    Engine::Color controlCol = Engine::Color(1, 1, 1);
    Engine::Color segmentCol = Engine::Color(0, 1, 0);
    Engine::Color selectedSegmentCol = Engine::Color(1, 1, 0);
    float anchorDiameter = 0.1f;
    float controlDiameter = 0.075f;
    bool displayControlPoints = true;

    void Awake() override;
    // path = a new one-segment path centred at the object's (x, y).
    void CreatePath();
};

}  // namespace Lumivarra
