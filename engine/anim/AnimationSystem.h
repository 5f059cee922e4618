#pragma once
// AnimationSystem: evaluates every active Animator, then every PlayableDirector,
// once per frame in the World's animation phase (after updates and routine
// steps, before LateUpdate), so timelines override animators on shared
// properties. Components add themselves when enabled and leave when
// disabled; the system installs itself into the World with the first one
// (again after World::Reset).
namespace Engine {

class Animator;
class PlayableDirector;

// Order: animators, then directors, each in the order they were enabled.
// Components enabled during a step are evaluated from the next frame on.
class AnimationSystem {
public:
    static void Add(Animator* animator);
    static void Remove(Animator* animator);
    static void Add(PlayableDirector* director);
    static void Remove(PlayableDirector* director);
    // One evaluation of everything by `deltaSeconds` (the installed system
    // passes Time::DeltaTime()).
    static void Step(float deltaSeconds);
};

}  // namespace Engine
