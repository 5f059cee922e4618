#pragma once
// Prefetching a scene's images: a worker reads the scene file (and the
// templates and materials it names), and every string in them that names an
// image resource not yet cached is decoded ahead by the ImageDecodePool. The
// scene's build then only uploads. Extra strings that happen to name images
// cost a decode on a worker; whatever the build does not take is freed when
// the build ends.
#include <string>

namespace Engine {

class ScenePrefetch {
public:
    // Starts the scan for the scene file `sceneFile` (nothing without a
    // renderer: nothing would be uploaded). Main thread (reads the cache).
    static void Start(const std::string& sceneFile);
    // Frees what the last build did not take. Main thread.
    static void Finish();
};

}  // namespace Engine
