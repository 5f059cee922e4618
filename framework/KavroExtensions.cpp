/*
 * Changes one coordinate of a transform by reading the whole position, replacing one component and
 * writing it back, and turns compiler type names into readable ones. The public setters only
 * choose the axis index, 0 to 2, for the SetWorld and SetLocal templates, which ignore a null or
 * destroyed transform.
 */
#include "framework/KavroExtensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kavro::Framework {
namespace {

template <int Axis>
void SetWorld(Engine::Transform* t, float v) {
    if (!t || t->IsDestroyed()) return;
    Engine::Vec3 p = t->GetPosition();
    p[Axis] = v;
    t->SetPosition(p);
}

template <int Axis>
void SetLocal(Engine::Transform* t, float v) {
    if (!t || t->IsDestroyed()) return;
    Engine::Vec3 p = t->GetLocalPosition();
    p[Axis] = v;
    t->SetLocalPosition(p);
}

}  // namespace

void KavroExtensions::SetX(Engine::Transform* transform, float x) { SetWorld<0>(transform, x); }
void KavroExtensions::SetY(Engine::Transform* transform, float y) { SetWorld<1>(transform, y); }
void KavroExtensions::SetZ(Engine::Transform* transform, float z) { SetWorld<2>(transform, z); }
void KavroExtensions::SetLocalX(Engine::Transform* transform, float x) { SetLocal<0>(transform, x); }
void KavroExtensions::SetLocalY(Engine::Transform* transform, float y) { SetLocal<1>(transform, y); }
void KavroExtensions::SetLocalZ(Engine::Transform* transform, float z) { SetLocal<2>(transform, z); }

std::string KavroExtensions::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with free, not
    // delete. If it fails, the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Kavro::Framework
