// Fuzz target: a state-machine asset file as the surface scenes read one —
// loaded by path as a state, an action, a decision and an event name (its
// references may name itself, shipped assets or nothing), then checked as the
// content validator checks every asset file. The input sits in a content
// folder whose other resources are the shipped ones.
#include <filesystem>
#include <string>

#include "activities/statemachine/StateAssetStore.h"
#include "engine/scene/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
// <scratch>/content/resources: a link to each shipped resource folder, and
// the folder "Fuzz" for the input. Returns the resources folder (with '/').
const std::string& Resources() {
    static const std::string root = [] {
        const fs::path content = fs::path(FuzzSupport::Init()) / "content";
        const fs::path shipped = fs::path(LUMIVARRA_CONTENT_DIR) / "resources";
        fs::create_directories(content / "resources" / "Fuzz");
        for (const fs::directory_entry& e : fs::directory_iterator(shipped))
            if (e.is_directory() && e.path().filename() != "Fuzz")
                fs::create_directory_symlink(e.path(), content / "resources" / e.path().filename());
        Engine::Resources::SetContentRoot(content.string());
        return (content / "resources").string() + "/";
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& resources = Resources();
    // Each input under a name of its own: the store keeps what it read for
    // the run (nothing the app does empties it), so a reused name would only
    // give the first input back.
    static unsigned long runs = 0;
    const std::string name = "Fuzz/A" + std::to_string(++runs);
    const std::string file = FuzzSupport::WriteScratch("content/resources/" + name + ".asset", data, size);
    StatePattern::StateAssetStore::Check(resources, name + ".asset");
    StatePattern::StateAssetStore::LoadState(name);
    StatePattern::StateAssetStore::LoadAction(name);
    StatePattern::StateAssetStore::LoadDecision(name);
    StatePattern::StateAssetStore::LoadEventName(name);
    fs::remove(file);
    return 0;
}
