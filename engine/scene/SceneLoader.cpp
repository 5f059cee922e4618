/*
 * Turns parsed scene or template JSON into live object trees and reports what it cannot use
 * instead of stopping at the first problem. The public functions read and parse the text, and
 * Build hands the document to a FileBuilder made for that one file. The builder walks the entries
 * depth first, creating the object, then its components, then its children, while field codecs
 * call back into it for warnings, resources and references. References to objects of the same file
 * are queued and assigned in Resolve after the last object exists, so an entry may point at one
 * that comes later. Scene objects are built inside a World batch that ends after Resolve;
 * templates become asset objects without a batch.
 */
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"

namespace Engine {
namespace {

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Builds the objects of one file and resolves its references. Also the
// FieldContext the field codecs talk to while it reads components.
class FileBuilder final : public FieldContext {
public:
    // Both arguments are held by reference, so the label and the options must outlive the builder.
    // Build satisfies this by keeping its adjusted copy of the options in a local declared before
    // the builder.
    FileBuilder(const std::string& file, const SceneBuildOptions& options) : file_(file), options_(options) {}

    std::vector<GameObject*>& Roots() { return roots_; }

    void BuildScene(const Json& doc) {
        if (!doc.is_object()) {
            Report("", "a scene file must be a JSON object {\"objects\": [...]}");
            return;
        }
        // An unknown top-level key is only reported; the objects are still built.
        for (auto& [key, v] : doc.items())
            if (key != "objects") Report("", "unknown key '" + key + "'");
        auto it = doc.find("objects");
        if (it != doc.end()) {
            if (!it->is_array()) {
                Report("", "\"objects\" must be a list of objects");
            } else {
                // A top-level entry that cannot be built is left out of roots_, and the loop
                // carries on with the next one.
                for (const Json& obj : *it)
                    if (GameObject* go = BuildObject(obj, nullptr, "", nullptr)) roots_.push_back(go);
            }
        }
        // Must follow the loop: Lookup searches roots_ and ids_, which are complete only now. It
        // also runs when "objects" is absent, where it has nothing to do.
        Resolve();
    }

    void BuildTemplate(const Json& doc, const std::string& rootName) {
        if (!doc.is_object()) {
            Report("", "a template file must hold one object {...}");
            return;
        }
        if (doc.contains("objects")) {
            Report("", "a template file holds one object, not a scene's \"objects\" list");
            return;
        }
        // A null pointer means that no name is forced, so an empty rootName keeps the name written
        // in the file. A forced name wins over "name" in the entry, for a plain object and for a
        // template instance alike.
        const std::string* forced = rootName.empty() ? nullptr : &rootName;
        if (GameObject* go = BuildObject(doc, nullptr, "", forced)) roots_.push_back(go);
        Resolve();
    }

    // ----- FieldContext -----

    void Warn(const std::string& message) override { Report(objectPath_, detail_ + message); }

    // Accepts null or "" (no object), a string (an object of this file) or {"resource": path} (the
    // root of a template). False means the value has none of these forms, and ReadComponent then
    // reports what was expected. A missing template has already been warned about, so that case
    // returns true to avoid a second message.
    bool Reference(const Json& value, Assign assign) override {
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
            // Clearing a reference is queued like setting one, with an empty ref. Queued
            // assignments therefore run in the order they were read, and a null read after a name
            // for the same field still wins.
            pending_.push_back({"", objectPath_, detail_, std::move(assign)});
            return true;
        }
        if (value.is_string()) {
            pending_.push_back({value.get<std::string>(), objectPath_, detail_, std::move(assign)});
            return true;
        }
        if (value.is_object() && value.size() == 1 && value.contains("resource") && value["resource"].is_string()) {
            std::string path = value["resource"].get<std::string>();
            GameObject* root = Template(path);
            if (!root) {
                Warn("missing template '" + path + "'");
                return true;
            }
            // A template root is available already and does not depend on this file's objects, so
            // it is assigned at once rather than in Resolve. The returned string is empty on
            // success, otherwise it says why the object does not fit.
            std::string problem = assign(root);
            if (!problem.empty()) Warn("template '" + path + "' " + problem);
            return true;
        }
        return false;
    }

    std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) override {
        ResourceKind kind;
        if (!Resources::KindOf(type, kind)) {
            Warn("no loader for the resource type of '" + path + "'");
            return nullptr;
        }
        // Probe mode only checks the resource, so it returns null even when the check passes and
        // the field gets no resource. With an empty resourcesRoot the content roots are searched
        // in order; otherwise only the given folder is.
        if (options_.probeResources) {
            std::string problem;
            const bool ok = options_.resourcesRoot.empty() ? Resources::Probe(path, kind, problem)
                                                           : Resources::Probe(options_.resourcesRoot, path, kind, problem);
            if (!ok) Warn(problem);
            return nullptr;
        }
        // Tested before loading so that a missing file is reported with the object and field that
        // name it, apart from a file that exists but cannot be loaded. LoadAny would log its own
        // error line for both.
        if (!Resources::Exists(path, kind)) {
            Warn(std::string("missing ") + Resources::KindName(kind) + " '" + path + "'");
            return nullptr;
        }
        std::shared_ptr<void> r = Resources::LoadAny(type, path);
        if (!r) Warn(std::string(Resources::KindName(kind)) + " '" + path + "' could not be loaded");
        return r;
    }

private:
    // One reference waiting for Resolve. The path and detail are copies because objectPath_ and
    // detail_ will have moved on to other objects by the time a problem can be reported.
    struct Pending {
        std::string ref;  // "" = null
        std::string path;
        std::string detail;
        Assign assign;
    };

    // Single exit for findings. Logging and the onIssue callback are independent: either, both or
    // neither may be on, and building goes on in every case.
    void Report(const std::string& path, const std::string& message) {
        ContentFinding f{file_, path, message};
        if (options_.log) Log::Warning("Scene data " + f.ToString());
        if (options_.onIssue) options_.onIssue(f);
    }

    // A templates callback in the options replaces the resource cache completely: its null answer
    // counts as missing, with no fallback to LoadTemplate.
    GameObject* Template(const std::string& path) {
        if (options_.templates) return options_.templates(path);
        if (!Resources::Exists(path, ResourceKind::Template)) return nullptr;  // reported by the caller
        return Resources::LoadTemplate(path);
    }

    // The one place where objects are created, so a build yields either asset objects or scene
    // objects throughout, including the copies made from templates.
    GameObject* NewObject(const std::string& name, GameObject* parent) {
        Transform* p = parent ? parent->GetTransform() : nullptr;
        return options_.asAssets ? World::Get().CreateAssetObject(name, p) : World::Get().CreateObject(name, p);
    }

    // Makes the slash-separated path used in reports: "" and "Panel" give "Panel", then "Panel"
    // and "Icon" give "Panel/Icon".
    static std::string Join(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // ----- objects -----

    GameObject* BuildObject(const Json& j, GameObject* parent, const std::string& parentPath, const std::string* forcedName) {
        if (!j.is_object()) {
            Report(parentPath, "an object entry must be a JSON object, got " + JsonShort(j));
            return nullptr;
        }
        // Goes first because an entry with "template" follows other rules: its name may come from
        // the template, and "overrides" is allowed there.
        if (j.contains("template")) return BuildInstance(j, parent, parentPath, forcedName);
        std::string name = "GameObject";
        bool badName = false;
        // The name is settled before the object is created, since creation and the report path
        // both need it. A name that is not a string does not lose the object: it is built as
        // "GameObject", or under the forced name, and the mistake is reported once the path is
        // known.
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else badName = true;
        }
        if (forcedName) name = *forcedName;
        GameObject* go = NewObject(name, parent);
        std::string path = Join(parentPath, name);
        if (badName) Report(path, "\"name\" must be a string");
        for (auto& [key, v] : j.items())
            if (!IsOneOf(key, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}))
                Report(path, key == "overrides" ? "\"overrides\" only applies to template instances" : "unknown key '" + key + "'");
        RegisterId(j, go, path);
        ApplyProperties(j, go, path, false);
        if (auto it = j.find("components"); it != j.end()) AddComponents(*it, go, path);
        if (auto it = j.find("children"); it != j.end()) AddChildren(*it, go, path);
        // Comes after the components and children, so switching the object off applies to a
        // finished subtree.
        ApplyActive(j, go, path);
        return go;
    }

    // Builds an instance in a fixed order: copy the template, redirect references inside the copy,
    // then apply the entry's own properties, its overrides, added components, added children and
    // finally "active". Later steps win, so a position in an override of the root replaces the
    // entry's position, while the entry's "active" replaces one set by such an override.
    GameObject* BuildInstance(const Json& j, GameObject* parent, const std::string& parentPath, const std::string* forcedName) {
        const Json& t = j["template"];
        if (!t.is_string() || t.get_ref<const std::string&>().empty()) {
            Report(parentPath, "\"template\" must be a resource path, got " + JsonShort(t));
            return nullptr;
        }
        std::string templatePath = t.get<std::string>();
        GameObject* source = Template(templatePath);
        std::string name;
        if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
        else if (source) name = source->GetName();
        else name = templatePath.substr(templatePath.find_last_of('/') + 1);
        if (forcedName) name = *forcedName;
        std::string path = Join(parentPath, name);
        if (auto it = j.find("name"); it != j.end() && !it->is_string()) Report(path, "\"name\" must be a string");
        // Nothing has been created yet, so the whole entry is dropped, including any children it
        // lists.
        if (!source) {
            Report(path, "missing template '" + templatePath + "'");
            return nullptr;
        }
        std::vector<std::pair<const Object*, Object*>> map;
        GameObject* go = CopyTree(source, parent, path, map);
        go->SetName(name);
        std::unordered_map<const Object*, Object*> lookup(map.begin(), map.end());
        // Maps a pointer into the template to its copy. A pointer to anything else, such as
        // another template's root, comes back unchanged.
        ObjectRemap remap = [&lookup](Object* o) -> Object* {
            auto it = lookup.find(o);
            return it == lookup.end() ? o : it->second;
        };
        // Waits until the whole tree is copied, because a component may refer to an object copied
        // after it. It also has to come before the overrides: a {"resource": path} naming this
        // same template is assigned at once, and remapping later would turn it into a reference to
        // the copy.
        for (auto& [from, to] : map)
            if (auto* c = dynamic_cast<Component*>(to); c && c->GetType()) c->GetType()->RemapReferences(*c, remap);

        for (auto& [key, v] : j.items())
            if (!IsOneOf(key, {"template", "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "overrides",
                               "components", "children"}))
                Report(path, "unknown key '" + key + "'");
        RegisterId(j, go, path);
        ApplyProperties(j, go, path, false);
        if (auto it = j.find("overrides"); it != j.end()) {
            if (!it->is_object()) {
                Report(path, "\"overrides\" must be {\"Child/Path\": {\"TypeName\": {field: value}}}");
            } else {
                // Override paths are looked up below the new instance before the entry's own
                // children are added, so they reach objects that came from the template. "" and
                // "." mean the instance root. An override that renames a child changes the path by
                // which entries handled after it find that child.
                for (auto& [childPath, entry] : it->items()) {
                    GameObject* target = go;
                    if (!childPath.empty() && childPath != ".") {
                        Transform* found = go->GetTransform()->Find(childPath);
                        target = found ? found->GetGameObject() : nullptr;
                    }
                    if (!target) {
                        Report(path, "override: template '" + templatePath + "' has no object '" + childPath + "'");
                        continue;
                    }
                    ApplyOverride(entry, target, target == go ? path : Join(path, childPath));
                }
            }
        }
        if (auto it = j.find("components"); it != j.end()) AddComponents(*it, go, path);
        if (auto it = j.find("children"); it != j.end()) AddChildren(*it, go, path);
        ApplyActive(j, go, path);
        return go;
    }

    // Copies a template's subtree as new objects of this build; the map
    // records original -> copy for reference remapping.
    GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& path,
                         std::vector<std::pair<const Object*, Object*>>& map) {
        GameObject* go = NewObject(src->GetName(), parent);
        go->SetTag(src->GetTag());
        go->SetLayer(src->GetLayer());
        const Transform* st = src->GetTransform();
        Transform* t = go->GetTransform();
        t->SetLocalPosition(st->GetLocalPosition());
        t->SetLocalRotation(st->GetLocalRotation());
        t->SetLocalScale(st->GetLocalScale());
        // The object and its Transform are recorded as separate pairs, since a field may refer to
        // either one.
        map.emplace_back(src, go);
        map.emplace_back(st, t);
        for (auto& c : src->Components()) {
            // The Transform is skipped because the new object has its own, whose values were set
            // above. Destroyed components and, below, destroyed children are not carried into the
            // copy.
            if (c.get() == st || c->IsDestroyed()) continue;
            const ComponentType* type = c->GetType();
            std::unique_ptr<Component> copy = type ? type->Clone(*c) : nullptr;
            if (!copy) {
                Report(path, "a component of the template cannot be copied and was left out");
                continue;
            }
            // The pair is recorded before the move, while copy still holds the pointer. The
            // component keeps its address when its ownership passes to the object.
            map.emplace_back(c.get(), copy.get());
            go->AttachComponent(std::move(copy), type);
        }
        for (Transform* child : st->Children()) {
            const GameObject* cg = child->GetGameObject();
            if (!cg->IsDestroyed()) CopyTree(cg, go, Join(path, cg->GetName()), map);
        }
        // Done after the children are attached. Only an inactive source needs the call, which
        // relies on new objects starting out active.
        if (!src->IsActiveSelf()) go->SetActive(false);
        return go;
    }

    // Applies one entry of "overrides" to an object copied from the template. The component fields
    // are read first, then the object's own properties, then "active".
    void ApplyOverride(const Json& entry, GameObject* target, const std::string& path) {
        if (!entry.is_object()) {
            Report(path, "an override must be {\"TypeName\": {field: value}}, got " + JsonShort(entry));
            return;
        }
        for (auto& [key, value] : entry.items()) {
            // These keys belong to the object rather than to a component; ApplyProperties and
            // ApplyActive handle them after the loop.
            if (IsOneOf(key, {"name", "tag", "layer", "active", "position", "rotation", "scale"})) continue;
            const RegisteredType* type = ComponentRegistry::Find(key);
            if (!type) {
                Report(path, "override: unknown component type '" + key + "'");
                continue;
            }
            Component* component = nullptr;
            // Takes the first live component of exactly this registered type. When the object has
            // two of them, an override reaches only the first.
            for (auto& c : target->Components())
                if (!c->IsDestroyed() && c->GetType() == type) {
                    component = c.get();
                    break;
                }
            if (!component) {
                Report(path, "override: the object has no " + key);
                continue;
            }
            if (!value.is_object()) {
                Report(path, "override of " + key + " must be {field: value}, got " + JsonShort(value));
                continue;
            }
            ReadComponent(*component, *type, value, path);
        }
        // Here "name" is allowed, so a template's child can be renamed. Reports go on using the
        // path from before the rename, which is the one written in the file.
        ApplyProperties(entry, target, path, true);
        ApplyActive(entry, target, path);
    }

    // Ids belong to one build. Only entries of this file are registered, and CopyTree adds none,
    // so ids written inside a template file cannot be used from a scene that instantiates it. For
    // a duplicate the first object keeps the id and the later one is still built.
    void RegisterId(const Json& j, GameObject* go, const std::string& path) {
        auto it = j.find("id");
        if (it == j.end()) return;
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Report(path, "\"id\" must be a non-empty string");
            return;
        }
        const std::string& id = it->get_ref<const std::string&>();
        if (auto prev = ids_.find(id); prev != ids_.end()) {
            Report(path, "duplicate id '" + id + "' (already used by '" + SceneLoader::PathOf(prev->second) + "')");
            return;
        }
        ids_[id] = go;
    }

    // name (override entries only), tag, layer, position, rotation, scale.
    void ApplyProperties(const Json& j, GameObject* go, const std::string& path, bool allowName) {
        // The Vec3 and Quat codecs get this builder as their context and may call Warn, so the
        // object path must be current and no field prefix may be left over.
        objectPath_ = path;
        detail_.clear();
        if (allowName) {
            if (auto it = j.find("name"); it != j.end()) {
                if (it->is_string()) go->SetName(it->get<std::string>());
                else Report(path, "\"name\" must be a string");
            }
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string()) go->SetTag(it->get<std::string>());
            else Report(path, "\"tag\" must be a string");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (it->is_string()) {
                int layer = Layers::NameToLayer(it->get<std::string>());
                if (layer < 0) Report(path, "unknown layer '" + it->get<std::string>() + "'");
                else go->SetLayer(layer);
            } else if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < Layers::kCount) {
                go->SetLayer(it->get<int>());
            } else {
                Report(path, "\"layer\" must be a layer name or a number from 0 to 31, got " + JsonShort(*it));
            }
        }
        Transform* t = go->GetTransform();
        // A key that is absent, or a value the codec refuses, leaves the current value in place.
        // For an instance that is the value copied from the template.
        if (auto it = j.find("position"); it != j.end()) {
            Vec3 p;
            if (FieldCodec<Vec3>::Read(*it, p, *this)) t->SetLocalPosition(p);
            else Report(path, "\"position\": expected [x, y, z], got " + JsonShort(*it));
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            Quat q;
            if (FieldCodec<Quat>::Read(*it, q, *this)) t->SetLocalRotation(q);
            else Report(path, "\"rotation\": expected Euler degrees [x, y, z], got " + JsonShort(*it));
        }
        if (auto it = j.find("scale"); it != j.end()) {
            Vec3 s;
            if (FieldCodec<Vec3>::Read(*it, s, *this)) t->SetLocalScale(s);
            else Report(path, "\"scale\": expected [x, y, z], got " + JsonShort(*it));
        }
    }

    void ApplyActive(const Json& j, GameObject* go, const std::string& path) {
        auto it = j.find("active");
        if (it == j.end()) return;
        if (!it->is_boolean()) {
            Report(path, "\"active\" must be true or false");
            return;
        }
        go->SetActive(it->get<bool>());
    }

    void AddChildren(const Json& list, GameObject* go, const std::string& path) {
        if (!list.is_array()) {
            Report(path, "\"children\" must be a list of objects");
            return;
        }
        // The result can be ignored: a built child is already linked to its parent by NewObject,
        // and one that failed has been reported.
        for (const Json& child : list) BuildObject(child, go, path, nullptr);
    }

    void AddComponents(const Json& list, GameObject* go, const std::string& path) {
        if (!list.is_array()) {
            Report(path, "\"components\" must be a list");
            return;
        }
        // A bad entry costs only that component; the rest of the list is still added.
        for (const Json& jc : list) {
            if (!jc.is_object() || !jc.contains("type") || !jc["type"].is_string()) {
                Report(path, "a component needs a \"type\" name, got " + JsonShort(jc));
                continue;
            }
            const std::string& typeName = jc["type"].get_ref<const std::string&>();
            const RegisteredType* type = ComponentRegistry::Find(typeName);
            if (!type) {
                Report(path, "unknown component type '" + typeName + "'");
                continue;
            }
            std::unique_ptr<Component> c = type->Create();
            if (!c) {
                Report(path, "component type '" + typeName + "' cannot be created from scene data");
                continue;
            }
            // Fields are read before the component is attached, so the object receives it already
            // filled in. The exception is references to objects of this file, which stay queued
            // until Resolve.
            ReadComponent(*c, *type, jc, path);
            go->AttachComponent(std::move(c), type);
        }
    }

    // "enabled" and the fields of one component ("type" is skipped).
    void ReadComponent(Component& c, const RegisteredType& type, const Json& fields, const std::string& path) {
        // Warn and Reference take their location from objectPath_ and detail_, so both are set
        // before a codec runs. Component lists and overrides share this function, so the same
        // field rules hold for both.
        objectPath_ = path;
        for (auto& [key, value] : fields.items()) {
            if (key == "type") continue;
            detail_ = "[" + type.Name() + "] ";
            if (key == "enabled") {
                if (value.is_boolean()) c.SetEnabled(value.get<bool>());
                else Warn("\"enabled\" must be true or false");
                continue;
            }
            const FieldInfo* f = type.FindField(key);
            if (!f) {
                Warn("unknown field '" + key + "'");
                continue;
            }
            // Gives messages a prefix such as "[Type] field 'x': ". Reference copies it into the
            // queue, so a dangling reference found much later still names its field.
            detail_ = "[" + type.Name() + "] field '" + key + "': ";
            // False means the value has the wrong form. A codec that has already warned about a
            // finer problem returns true, as Reference does for a missing template, so one mistake
            // gives one message.
            if (!f->read(c, value, *this)) Warn("expected " + f->expected + ", got " + JsonShort(value));
        }
        detail_.clear();
    }

    // ----- references -----

    GameObject* Lookup(const std::string& ref) const {
        // The ref must not be empty; Resolve handles that case itself. "#door" looks up the id
        // "door". "Canvas/Panel/Icon" looks for a root named "Canvas" and then for "Panel/Icon"
        // below it.
        if (ref[0] == '#') {
            auto it = ids_.find(ref.substr(1));
            return it == ids_.end() ? nullptr : it->second;
        }
        size_t slash = ref.find('/');
        std::string head = ref.substr(0, slash);
        // Roots may share a name. They are tried in file order, and one that lacks the rest of the
        // path does not end the search, so the first full match wins. Names are compared as they
        // are now, after any renaming.
        for (GameObject* root : roots_) {
            if (root->IsDestroyed() || root->GetName() != head) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->GetTransform()->Find(ref.substr(slash + 1))) return t->GetGameObject();
        }
        return nullptr;
    }

    // Runs the queued assignments in the order they were read. An empty ref assigns null. A
    // dangling one is reported and its assign is not called, so the field keeps the value it had.
    // A target that assign refuses is reported with the reason it returns.
    void Resolve() {
        for (Pending& p : pending_) {
            GameObject* target = nullptr;
            if (!p.ref.empty()) {
                target = Lookup(p.ref);
                if (!target) {
                    Report(p.path, p.detail + "dangling reference '" + p.ref + "'");
                    continue;
                }
            }
            std::string problem = p.assign(target);
            if (!problem.empty()) Report(p.path, p.detail + (p.ref.empty() ? problem : "'" + p.ref + "' " + problem));
        }
        pending_.clear();
    }

    const std::string& file_;
    const SceneBuildOptions& options_;
    std::string objectPath_;  // the object warnings point at
    std::string detail_;      // "[Type] field 'x': " while a field is read
    std::vector<GameObject*> roots_;
    // Keyed without the leading '#' that references use.
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<Pending> pending_;
};

}  // namespace

bool SceneLoader::ReadText(const std::string& file, std::string& text) { return FileSystem::ReadAll(file, text); }

bool SceneLoader::Parse(const std::string& text, Json& out, std::string& error) {
    try {
        // Comments in the JSON are accepted. The third argument keeps exceptions on, and the catch
        // below turns them into an error text.
        out = Json::parse(text, nullptr, true, /*ignore_comments*/ true);
        return true;
    } catch (const Json::exception& e) {
        // The library's bracketed tag is cut so that the message starts at "parse error at line
        // ...". Text without that tag is kept whole.
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        if (size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) what = what.substr(close + 2);
        error = "invalid JSON: " + what;
        // Leaves a null document on failure, so the caller does not keep a value from an earlier
        // parse.
        out = Json();
        return false;
    }
}

std::string SceneLoader::PathOf(const GameObject* object) { return ObjectPathOf(object); }

// Replaces the contents of roots with the top-level objects built, which may be fewer than the
// document lists. Problems in the content go to the log or the onIssue callback set in the
// options, not to a return value.
void SceneLoader::Build(const Json& document, const std::string& fileLabel, bool isTemplate, const SceneBuildOptions& options,
                        std::vector<GameObject*>& roots) {
    SceneBuildOptions effective = options;
    if (isTemplate) effective.asAssets = true;  // templates are always asset objects
    FileBuilder builder(fileLabel, effective);
    // Scene objects wake together once everything is built and resolved.
    bool batch = !effective.asAssets;
    if (batch) World::Get().BeginBatch();
    if (isTemplate) builder.BuildTemplate(document, effective.rootName);
    else builder.BuildScene(document);
    // Ends the batch only after the build call has resolved the references, so no scene object
    // wakes while its references are still queued.
    if (batch) World::Get().EndBatch();
    roots = builder.Roots();
}

// False only when the text is not valid JSON, in which case roots is left untouched. Bad entries
// inside valid JSON are reported and the call still returns true. Pass null for roots when the
// list is not needed.
bool SceneLoader::LoadSceneText(const std::string& text, const std::string& fileLabel, std::vector<GameObject*>* roots) {
    Json doc;
    std::string error;
    if (!Parse(text, doc, error)) {
        Log::Error("Scene file '" + fileLabel + "': " + error);
        return false;
    }
    std::vector<GameObject*> built;
    Build(doc, fileLabel, false, SceneBuildOptions{}, built);
    if (roots) *roots = std::move(built);
    return true;
}

bool SceneLoader::LoadSceneFile(const std::string& file, std::vector<GameObject*>* roots) {
    std::string text;
    if (!ReadText(file, text)) {
        Log::Error("Scene file '" + file + "' cannot be read");
        return false;
    }
    return LoadSceneText(text, file, roots);
}

// Null when the file cannot be read, is not valid JSON or yields no root object. Smaller problems
// are reported and the template is still returned, without the parts that failed. An empty
// rootName keeps the name from the file.
GameObject* SceneLoader::LoadTemplateFile(const std::string& file, const std::string& rootName) {
    std::string text, error;
    if (!ReadText(file, text)) {
        Log::Error("Template file '" + file + "' cannot be read");
        return nullptr;
    }
    Json doc;
    if (!Parse(text, doc, error)) {
        Log::Error("Template file '" + file + "': " + error);
        return nullptr;
    }
    SceneBuildOptions options;
    options.asAssets = true;
    options.rootName = rootName;
    std::vector<GameObject*> roots;
    Build(doc, file, true, options, roots);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Engine
