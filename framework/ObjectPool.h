#pragma once
// ObjectPool: inactive copies of template objects, per template name, so
// that scenes take and return copies instead of creating and destroying
// them. A plain object: whoever needs a pool creates and keeps one.
//
// Copies are scene objects owned by the engine; the pool holds weak handles,
// so a copy destroyed by a scene change simply drops out of its stack.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Kavro::Framework {

// Per-template stacks of inactive copies.
class ObjectPool {
public:
    // Registers `prefab` under its name with an empty stack, then warms it up
    // with `initialInstance` copies. A name already registered keeps its
    // first template.
    void AddStack(Engine::GameObject* prefab, int initialInstance);
    // Creates `count` copies named like the template, each pushed and
    // deactivated.
    void WarmUp(const std::string& name, int count);
    // Pops a copy (or makes a new one when the stack is empty), activates it
    // and returns it; null for an unknown name. The pool no longer holds it.
    Engine::GameObject* Get(const std::string& name);
    // Deactivates `obj` and pushes it, unless the stack already holds it.
    void Release(const std::string& name, Engine::GameObject* obj);
    // Copies currently inside the pool (not those handed out).
    int GetTotalObjectsInPool() const;
    // "POOL OBJECT STATUS:/n", the stack and object counts, one line per
    // name in registration order, then "/n" ("/n" is literally slash, n).
    std::string GetReport() const;

private:
    struct Stack {
        std::string name;
        Engine::WeakRef<Engine::GameObject> prefab;
        std::vector<Engine::WeakRef<Engine::GameObject>> items;  // last returned on top
    };
    Stack* FindStack(const std::string& name);
    const Stack* FindStack(const std::string& name) const;
    static Engine::GameObject* MakeCopy(const Stack& stack);
    static int LiveCount(const Stack& stack);

    std::vector<Stack> stacks_;  // registration order
};

}  // namespace Kavro::Framework
