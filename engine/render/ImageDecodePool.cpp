#include "engine/render/ImageDecodePool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/ImageData.h"

namespace Engine {
namespace {

// Workers: one core is left to the main thread and one to the GPU driver's
// own threads, two at least, four at most: a short fade (the menu's lasts
// five frames) needs its images decoded within a few frames, and a phone's
// small cores are not all taken.
int WorkerCount() {
    static const int count = [] {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(cores - 2, 2, 4);
    }();
    return count;
}

enum class Stage { Queued, Decoding, Done, Failed };

struct Entry {
    Stage stage = Stage::Queued;
    bool mipmaps = false;  // build the mipmap levels after decoding
    std::string file;      // the image file (the entry's key may carry a size cap)
    int maxSide = 0;       // > 0: levels over this many pixels a side are dropped
    ImageData image;
};

struct Task {
    std::string file;             // a decode (the entry's key), or
    std::function<void()> job;    // a job
};

struct Pool {
    std::mutex mutex;
    std::condition_variable work;  // workers wait for tasks
    std::condition_variable done;  // Take and WaitIdle wait for results
    std::deque<Task> tasks;
    std::unordered_map<std::string, Entry> entries;
    // Files the main thread asked for since the last DropUnclaimed (it took
    // the pixels, or decoded them itself because no worker had them yet): a
    // scan that asks for them later is not given a second decode.
    std::unordered_set<std::string> claimed;
    std::vector<std::thread> workers;
    int busy = 0;
    bool stopping = false;
    std::atomic<unsigned> generation{0};

    void StartLocked() {
        if (!workers.empty() || stopping) return;
        for (int i = 0, n = WorkerCount(); i < n; ++i) workers.emplace_back([this] { Work(); });
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (stopping) return;
            Task task = std::move(tasks.front());
            tasks.pop_front();
            ++busy;
            if (task.job) {
                lock.unlock();
                task.job();
                lock.lock();
            } else {
                auto it = entries.find(task.file);
                if (it != entries.end() && it->second.stage == Stage::Queued) {
                    it->second.stage = Stage::Decoding;
                    const bool mipmaps = it->second.mipmaps;
                    const std::string file = it->second.file;
                    const int maxSide = it->second.maxSide;
                    const unsigned gen = generation.load();
                    lock.unlock();
                    ImageData image;
                    std::string error;
                    const bool ok = ImageData::ReadFile(file, image, error);
                    if (ok && mipmaps) image.BuildMipmaps();
                    if (ok) image.KeepLevelsWithin(maxSide);
                    lock.lock();
                    it = entries.find(task.file);
                    if (it != entries.end() && gen == generation.load()) {
                        it->second.stage = ok ? Stage::Done : Stage::Failed;
                        it->second.image = std::move(image);
                    } else if (it != entries.end()) {
                        entries.erase(it);  // dropped while decoding
                    }
                }
            }
            --busy;
            done.notify_all();
        }
    }
};

Pool& P() {
    static Pool* pool = new Pool();  // never destroyed: workers are joined by Shutdown
    return *pool;
}

}  // namespace

// Where the platform runs no worker threads (the browser build), nothing is
// queued: Take finds nothing and every image is decoded when it is loaded.
void ImageDecodePool::Request(const std::string& file, bool mipmaps, int maxSide) {
    if (!Platform::HasWorkerThreads()) return;
    const std::string key = ImageData::CappedKey(file, maxSide);
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.stopping || p.claimed.count(key)) return;
    auto known = p.entries.find(key);
    if (known != p.entries.end()) {
        if (mipmaps && known->second.stage == Stage::Queued) known->second.mipmaps = true;
        return;
    }
    Entry entry;
    entry.mipmaps = mipmaps;
    entry.file = file;
    entry.maxSide = maxSide > 0 ? maxSide : 0;
    p.entries.emplace(key, std::move(entry));
    p.tasks.push_back(Task{key, nullptr});
    p.StartLocked();
    p.work.notify_one();
}

void ImageDecodePool::Run(std::function<void()> job) {
    // The jobs only look for files to request, which would do nothing here.
    if (!Platform::HasWorkerThreads()) return;
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.stopping) return;
    p.tasks.push_back(Task{"", std::move(job)});
    p.StartLocked();
    p.work.notify_one();
}

bool ImageDecodePool::Take(const std::string& file, ImageData& out) {
    Pool& p = P();
    std::unique_lock<std::mutex> lock(p.mutex);
    p.claimed.insert(file);  // the caller has the pixels after this, one way or the other
    auto it = p.entries.find(file);
    if (it == p.entries.end() || it->second.stage == Stage::Queued) {
        // Not requested yet, or not started: cheaper to decode it here than
        // to wait behind the queue.
        if (it != p.entries.end()) p.entries.erase(it);
        return false;
    }
    p.done.wait(lock, [&] {
        auto e = p.entries.find(file);
        return e == p.entries.end() || e->second.stage == Stage::Done || e->second.stage == Stage::Failed;
    });
    it = p.entries.find(file);
    if (it == p.entries.end()) return false;
    const bool ok = it->second.stage == Stage::Done;
    if (ok) out = std::move(it->second.image);
    p.entries.erase(it);
    return ok;
}

bool ImageDecodePool::TakeAnyDone(std::string& file, ImageData& out) {
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    for (auto it = p.entries.begin(); it != p.entries.end(); ++it) {
        if (it->second.stage != Stage::Done) continue;
        file = it->first;
        out = std::move(it->second.image);
        p.claimed.insert(file);
        p.entries.erase(it);
        return true;
    }
    return false;
}

void ImageDecodePool::DropUnclaimed() {
    Pool& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    ++p.generation;
    p.claimed.clear();
    std::deque<Task> jobs;
    for (Task& t : p.tasks)
        if (t.job) jobs.push_back(std::move(t));
    p.tasks = std::move(jobs);
    for (auto it = p.entries.begin(); it != p.entries.end();) {
        if (it->second.stage == Stage::Decoding) ++it;  // erased by its worker when it ends
        else it = p.entries.erase(it);
    }
}

unsigned ImageDecodePool::Generation() { return P().generation.load(); }

void ImageDecodePool::WaitIdle() {
    Pool& p = P();
    std::unique_lock<std::mutex> lock(p.mutex);
    p.done.wait(lock, [&] { return p.workers.empty() || (p.tasks.empty() && p.busy == 0); });
}

void ImageDecodePool::Shutdown() {
    Pool& p = P();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.stopping = true;
        workers.swap(p.workers);
        p.tasks.clear();
        p.entries.clear();
        p.claimed.clear();
        ++p.generation;
    }
    p.work.notify_all();
    for (std::thread& t : workers) t.join();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.stopping = false;
    p.busy = 0;
}

}  // namespace Engine
