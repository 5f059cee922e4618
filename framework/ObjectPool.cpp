/*
 * Keeps one stack of deactivated copies per template name and hands them out again in place of new
 * instances. AddStack creates a stack, WarmUp fills it, Get takes from its top and Release puts a
 * copy back. AddStack must come first for a name, because the other calls find the stack by name
 * and only log an error when it is unknown. The stacks hold weak handles, so emptied ones are
 * passed over when counting and when taking.
 */
#include "framework/ObjectPool.h"

#include "engine/core/World.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

ObjectPool::Stack* ObjectPool::FindStack(const std::string& name) {
    for (Stack& s : stacks_)
        if (s.name == name) return &s;
    return nullptr;
}

const ObjectPool::Stack* ObjectPool::FindStack(const std::string& name) const {
    for (const Stack& s : stacks_)
        if (s.name == name) return &s;
    return nullptr;
}

Engine::GameObject* ObjectPool::MakeCopy(const Stack& stack) {
    Engine::GameObject* prefab = stack.prefab.Get();
    if (!prefab) {
        DLog::error("ObjectPool: il modello \"" + stack.name + "\" non esiste piu'");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::World::Get().Instantiate(prefab);
    if (copy) copy->SetName(stack.name);
    return copy;
}

int ObjectPool::LiveCount(const Stack& stack) {
    int n = 0;
    // Handles of destroyed copies stay in the vector until Get pops them, so its size may be too
    // high: three handles with one destroyed count as 2.
    for (const auto& item : stack.items) n += item ? 1 : 0;
    return n;
}

void ObjectPool::AddStack(Engine::GameObject* prefab, int initialInstance) {
    if (Engine::IsDead(prefab)) {
        DLog::error("ObjectPool: AddStack senza modello");
        return;
    }
    const std::string& name = prefab->GetName();
    if (FindStack(name)) {
        DLog::error("ObjectPool: la pila \"" + name + "\" esiste gia'");
        return;
    }
    // The stack has to be in the list before WarmUp runs, since WarmUp looks it up by name.
    stacks_.push_back(Stack{name, prefab, {}});
    WarmUp(name, initialInstance);
}

void ObjectPool::WarmUp(const std::string& name, int count) {
    Stack* stack = FindStack(name);
    if (!stack) {
        DLog::error("ObjectPool: pila sconosciuta \"" + name + "\"");
        return;
    }
    // A zero or negative count creates nothing, and the first failed copy ends the loop.
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = MakeCopy(*stack);
        if (!copy) return;
        stack->items.emplace_back(copy);
        copy->SetActive(false);
    }
}

Engine::GameObject* ObjectPool::Get(const std::string& name) {
    Stack* stack = FindStack(name);
    if (!stack) {
        DLog::error("ObjectPool: pila sconosciuta \"" + name + "\"");
        return nullptr;
    }
    Engine::GameObject* obj = nullptr;
    // With a live copy A below a destroyed copy B, the first pass pops B and gets null, the second
    // pops and returns A.
    while (!obj && !stack->items.empty()) {
        obj = stack->items.back().Get();  // skips copies destroyed meanwhile
        stack->items.pop_back();
    }
    if (!obj) obj = MakeCopy(*stack);
    if (obj) obj->SetActive(true);
    return obj;
}

void ObjectPool::Release(const std::string& name, Engine::GameObject* obj) {
    Stack* stack = FindStack(name);
    if (!stack) {
        DLog::error("ObjectPool: pila sconosciuta \"" + name + "\"");
        return;
    }
    if (Engine::IsDead(obj)) return;
    obj->SetActive(false);
    // Holding the same object twice would let two Get calls hand it to two users.
    for (const auto& item : stack->items)
        if (item.Get() == obj) return;
    stack->items.emplace_back(obj);
}

int ObjectPool::GetTotalObjectsInPool() const {
    int total = 0;
    for (const Stack& s : stacks_) total += LiveCount(s);
    return total;
}

std::string ObjectPool::GetReport() const {
    std::string out = "POOL OBJECT STATUS:/n";
    out += " Number of stack in pool          =" + std::to_string(stacks_.size()) + "/n";
    out += " Number of total objects in pool  =" + std::to_string(GetTotalObjectsInPool()) + "/n";
    for (const Stack& s : stacks_) out += "Stack " + s.name + " count=" + std::to_string(LiveCount(s)) + "/n";
    out += "/n";
    return out;
}

}  // namespace Kavro::Framework
