#pragma once
// Scene-data field codecs for the render value types, so components may hold
// them as fields:
//   MinMaxFloat    3 (a constant) or [1, 2] (random between the two)
//   MinMaxColor    "#FFCC00" or [1, 0.8, 0, 1] (a constant), or a list of two
//                  colours ["#FFCC00", "#FF6600"] (random between the two)
//   Gradient       [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]
//   FloatCurve     [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
//   ParticleBurst  {"time": 0, "count": 30, "cycles": 1, "interval": 0.1}
//                  (all keys optional; defaults 0, 10, 1, 0.1)
// Include this header in the .cpp that registers such a field.
#include "engine/render/Keyframes.h"
#include "engine/render/MinMax.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

struct ParticleBurst;

ENGINE_DECLARE_FIELD_CODEC(MinMaxFloat);
ENGINE_DECLARE_FIELD_CODEC(MinMaxColor);
ENGINE_DECLARE_FIELD_CODEC(Gradient);
ENGINE_DECLARE_FIELD_CODEC(FloatCurve);
ENGINE_DECLARE_FIELD_CODEC(ParticleBurst);

}  // namespace Engine
