#pragma once
// Prefetching a scene's images: a worker reads the scene file (and the
// templates and materials it names), and every string in them that names an
// image resource not yet cached is decoded ahead by the ImageDecodePool. The
// scene's build then only uploads. Extra strings that happen to name images
// cost a decode on a worker; whatever the build does not take is freed when
// the build ends.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class Texture;

class ScenePrefetch {
public:
    // Starts the scan for the scene file `sceneFile` and the resource paths
    // `codePaths` its code loads (nothing without a renderer: nothing would
    // be uploaded). Main thread (reads the cache).
    static void Start(const std::string& sceneFile, const std::vector<std::string>& codePaths = {});
    // One frame's share of the uploads: images the workers have decoded go
    // to the GPU (with the mipmap levels the workers made) until `budget`
    // seconds have gone, at least one step per call (a small image, or a
    // band of about a megabyte of a big one), so the frames of a fade carry
    // the uploads instead of the frame that builds the scene. The frame step
    // calls it after drawing. Main thread.
    static void Step(double budgetSeconds);
    // The texture uploaded ahead for image file `file`, handed over once
    // (null when there is none); one still going up is finished first.
    // Main thread.
    static std::shared_ptr<Texture> TakeUploaded(const std::string& file);
    // Every string the scene's files name that may be a resource path, once
    // the scan started last is complete (false before, or with no scan).
    // Main thread.
    static bool Names(std::set<std::string>& out);
    // Frees what the last build did not take. Main thread.
    static void Finish();
};

}  // namespace Engine
