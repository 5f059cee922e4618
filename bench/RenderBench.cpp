// Render benchmarks: the CPU cost of particle simulation and of handing
// particles, lines and meshes to the renderer, and one frame of a scene of
// bodies (textured lit spheres, rings, orbit lines, a comet tail).
//   build-rel/lumivarra_bench --benchmark_filter='Particle|Line|Mesh|Bodies'
// Submission is timed around the calls that build the batch or issue the
// mesh draws; the driver's rasterising of the flushed batch is outside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace Bench {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A busy system holding about n particles: a rate that replaces what dies,
// random start values, gravity, drag and both over-lifetime modules.
ParticleSystem* MakeBusySystem(int n, ParticleSpace space) {
    GameObject* go = World::Get().CreateObject("Effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->maxParticles = n;
    ps->startLifetime = MinMaxFloat(1.5f, 2.5f);
    ps->rateOverTime = static_cast<float>(n) / 2.0f;
    ps->startSpeed = MinMaxFloat(0.5f, 2.0f);
    ps->startSize = MinMaxFloat(0.05f, 0.2f);
    ps->startColor = MinMaxColor(Color(1, 0.8f, 0.4f, 1), Color(1, 1, 1, 0.6f));
    ps->gravity = Vec3(0, -0.5f, 0);
    ps->drag = 0.2f;
    ps->simulationSpace = space;
    ps->shape = ParticleShape::Sphere;
    ps->colorOverLifetime.SetKeys({{0, Color(1, 1, 1, 0)}, {0.2f, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}});
    ps->sizeOverLifetime = FloatCurve::TwoKey(1.0f, 0.2f);
    ps->blend = BlendMode::Additive;
    go->SetActive(true);
    ps->Emit(n);  // start full
    return ps;
}

void BM_ParticleSimulate(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    EmptyScene("bench-particles");
    Random::Seed(1);
    ParticleSystem* ps = MakeBusySystem(static_cast<int>(state.range(0)), ParticleSpace::World);
    for (int i = 0; i < 60; ++i) ps->Simulate(kDt);
    const double c0 = ThreadCpuSeconds();
    for (auto _ : state) {
        ps->Simulate(kDt);
        benchmark::DoNotOptimize(ps->Particles().data());
    }
    const double each = state.iterations() ? (ThreadCpuSeconds() - c0) / static_cast<double>(state.iterations()) : 0.0;
    RecordInfo("Particle simulation, one frame of " + std::to_string(ps->ParticleCount()) + " particles", Ms(each));
    state.counters["particles"] = ps->ParticleCount();
    state.SetItemsProcessed(state.iterations() * ps->ParticleCount());
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Runs `submit` between BeginFrame and EndFrame on a small offscreen target
// and times only the submission; returns the mean seconds of one.
template <class F>
double TimeSubmission(benchmark::State& state, F submit) {
    auto target = RenderTarget::Create(64, 64);
    if (!target) {
        state.SkipWithError("no render target");
        return 0.0;
    }
    target->Bind();
    // One untimed round first: uploads and the driver's first-use work.
    Renderer::BeginFrame(64, 64, Color::Black());
    Renderer::SetCamera(Mat4(1.0f), Mat4(1.0f));
    submit();
    Renderer::EndFrame();
    double total = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        Renderer::BeginFrame(64, 64, Color::Black());
        Renderer::SetCamera(Mat4(1.0f), Mat4(1.0f));
        auto t0 = std::chrono::steady_clock::now();
        submit();
        auto t1 = std::chrono::steady_clock::now();
        Renderer::EndFrame();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++rounds;
    }
    target->Unbind();
    return rounds ? total / rounds : 0.0;
}

void BM_ParticleSubmit(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    EmptyScene("bench-particles");
    Random::Seed(1);
    const auto space = state.range(1) ? ParticleSpace::Local : ParticleSpace::World;
    ParticleSystem* ps = MakeBusySystem(static_cast<int>(state.range(0)), space);
    for (int i = 0; i < 60; ++i) ps->Simulate(kDt);
    const double each = TimeSubmission(state, [&] { ps->DrawBlended(); });
    RecordInfo("Particle submission (billboards into the batch), " + std::to_string(ps->ParticleCount()) +
                   (state.range(1) ? " local" : " world") + " particles",
               Ms(each));
    state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_ParticleSubmit)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->ArgNames({"n", "local"})
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Orbit lines of 97 points each (96 segments and the closing point).
void BM_LineSubmit(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    EmptyScene("bench-lines");
    std::vector<LineRenderer*> lines;
    for (int l = 0; l < state.range(0); ++l) {
        auto* line = World::Get().CreateObject("Orbit")->AddComponent<LineRenderer>();
        std::vector<Vec3> points;
        for (int i = 0; i <= 96; ++i) {
            const float t = static_cast<float>(i) / 96.0f * 2.0f * Mathf::Pi;
            const float r = 1.0f + 0.6f * static_cast<float>(l);
            points.emplace_back(r * std::cos(t), 0.5f * r * std::sin(t), 0.0f);
        }
        line->SetPositions(points);
        line->colorGradient = Gradient::TwoKey(Color(1, 1, 1, 0.2f), Color(1, 1, 1, 0.8f));
        lines.push_back(line);
    }
    const double each = TimeSubmission(state, [&] {
        for (LineRenderer* line : lines) line->DrawBlended();
    });
    RecordInfo("Line submission, " + std::to_string(lines.size()) + " orbit lines of 97 points", Ms(each));
}
BENCHMARK(BM_LineSubmit)->Arg(13)->ArgName("lines")->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Textured lit spheres, each a mesh draw call with its own material.
void BM_MeshSubmit(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    EmptyScene("bench-meshes");
    const uint8_t px[16] = {200, 120, 60, 255, 220, 180, 120, 255, 90, 60, 40, 255, 240, 230, 200, 255};
    auto texture = Texture::FromRGBA(2, 2, px, "bench");
    std::vector<MeshRenderer*> meshes;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = World::Get().CreateObject("Body");
        go->GetTransform()->SetPosition(Vec3(-8.0f + 0.4f * static_cast<float>(i), 0.0f, 0.0f));
        go->GetTransform()->SetLocalScale(Vec3(0.3f));
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->shader = ShaderKind::Lit;
        mesh->texture = texture;
        meshes.push_back(mesh);
    }
    const LightState light;
    const double each = TimeSubmission(state, [&] {
        for (MeshRenderer* mesh : meshes) mesh->Draw(light);
    });
    RecordInfo("Mesh submission, " + std::to_string(meshes.size()) + " lit textured spheres (software GL included)",
               Ms(each));
}
BENCHMARK(BM_MeshSubmit)->Arg(13)->Arg(60)->ArgName("meshes")->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A scene of bodies: 13 textured lit spheres with night textures spinning,
// two rings, 13 orbit lines and a comet tail of a few hundred particles.
// Per iteration one whole app frame (updates, particle simulation, the render
// pass into the offscreen window); the spin is a direct transform change
// standing in for the spinners. The main thread's CPU per frame includes the
// software GL driver's vertex work here (a GPU does that on a phone).
void BM_BodiesFrame(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    EmptyScene("bench-bodies");
    GameObject* camera = World::Get().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition(Vec3(0, 0, -10));
    camera->AddComponent<Camera>();
    World::Get().CreateObject("Sun light")->AddComponent<Light>();
    const uint8_t px[16] = {200, 120, 60, 255, 220, 180, 120, 255, 90, 60, 40, 255, 240, 230, 200, 255};
    auto texture = Texture::FromRGBA(2, 2, px, "bench");
    std::vector<Transform*> bodies;
    for (int i = 0; i < 13; ++i) {
        GameObject* go = World::Get().CreateObject("Body");
        go->GetTransform()->SetPosition(Vec3(-8.4f + 1.4f * static_cast<float>(i), -3.0f, 0.0f));
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->shader = ShaderKind::Lit;
        mesh->texture = texture;
        mesh->GetMaterial()->SetTexture("_EmissionTex", texture);
        bodies.push_back(go->GetTransform());
        if (i == 6 || i == 7) {
            GameObject* ringGo = World::Get().CreateObject("Rings", go->GetTransform());
            ringGo->GetTransform()->SetLocalEulerAngles(Vec3(-20, 0, 0));
            auto* ring = ringGo->AddComponent<MeshRenderer>();
            ring->mesh = MeshShape::Ring;
            ring->innerRadius = 0.6f;
            ring->outerRadius = 1.0f;
            ring->transparent = true;
            ring->texture = texture;
        }
        auto* line = World::Get().CreateObject("Orbit")->AddComponent<LineRenderer>();
        std::vector<Vec3> points;
        for (int k = 0; k < 96; ++k) {
            const float t = static_cast<float>(k) / 96.0f * 2.0f * Mathf::Pi;
            const float r = 0.8f + 0.6f * static_cast<float>(i);
            points.emplace_back(r * std::cos(t), 0.4f * r * std::sin(t), 1.0f);
        }
        line->SetPositions(points);
        line->loop = true;
    }
    GameObject* comet = World::Get().CreateObject("Comet");
    comet->GetTransform()->SetPosition(Vec3(5, 2, 0));
    comet->SetActive(false);
    auto* tail = comet->AddComponent<ParticleSystem>();
    tail->rateOverTime = 200.0f;
    tail->startLifetime = MinMaxFloat(1.0f, 2.0f);
    tail->simulationSpace = ParticleSpace::World;
    tail->blend = BlendMode::Additive;
    tail->colorOverLifetime = Gradient::TwoKey(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    comet->SetActive(true);
    for (int i = 0; i < 120; ++i) AppFrame(false);
    float angle = 0.0f;
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        angle += 1.0f;
        for (Transform* t : bodies) t->SetLocalEulerAngles(Vec3(0, angle, 0));
        const double c0 = ThreadCpuSeconds();
        AppFrame(false);
        cpu += ThreadCpuSeconds() - c0;
        ++frames;
    }
    const double perFrame = frames ? cpu / frames : 0;
    state.counters["main_cpu_us"] = perFrame * 1e6;
    state.counters["particles"] = tail->ParticleCount();
    state.counters["drawCalls"] = Renderer::Stats().drawCalls;
    RecordInfo("Main-thread CPU per frame, 13 lit bodies, 2 rings, 13 orbit lines, a comet tail (software GL included)",
               Ms(perFrame));
}
BENCHMARK(BM_BodiesFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Bench
