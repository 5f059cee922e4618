#pragma once
// Image files decoded ahead of need by a small pool of worker threads. The
// main thread asks for files it will load soon (a scene about to be built);
// when it then loads one, it takes the decoded pixels instead of decoding
// them itself, and uploads them. Workers never log and never touch GL.
#include <functional>
#include <string>

namespace Engine {

struct ImageData;

class ImageDecodePool {
public:
    // Queues a file for decoding; a file already queued, decoding or decoded,
    // or one taken (Take) since the last DropUnclaimed, is left alone. With
    // `mipmaps` (it will be a mipmapped texture) the worker builds its
    // mipmap levels too (ImageData::mipmaps), also for a file still queued.
    // With `maxSide` > 0 the levels over that many pixels a side are dropped
    // (ImageData::KeepLevelsWithin): a request of its own, under the key
    // ImageData::CappedKey(file, maxSide), which Take and TakeAnyDone use.
    // Any thread.
    static void Request(const std::string& file, bool mipmaps = false, int maxSide = 0);
    // Runs `job` on a worker (scanning a scene for the files to request).
    // Any thread.
    static void Run(std::function<void()> job);
    // The decoded pixels of a requested file, waiting for a decode in
    // progress. False when the file was never requested or not yet started,
    // was dropped or could not be decoded (the caller decodes it itself and
    // logs why). Either way the file is not decoded again for a request
    // before the next DropUnclaimed. Main thread.
    static bool Take(const std::string& file, ImageData& out);
    // The pixels of any one requested file whose decode is over, without
    // waiting: false when none is. The file then counts as taken (Take
    // finds nothing for it). Main thread.
    static bool TakeAnyDone(std::string& file, ImageData& out);
    // Frees every decoded image nobody took and forgets the queue; decodes in
    // progress are thrown away when they end. Scans in progress stop
    // requesting. Main thread.
    static void DropUnclaimed();
    // A number that changes with every DropUnclaimed: jobs compare it to give up.
    static unsigned Generation();
    // Waits until nothing is queued, decoding or scanning (benchmarks, tests).
    static void WaitIdle();
    // Stops the workers (they are started again on the next request).
    static void Shutdown();
};

}  // namespace Engine
