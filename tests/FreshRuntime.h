#pragma once
// Test support: a fresh runtime for every test. Every static service
// registers its own reset with Engine::RuntimeResets (the world and its
// objects, the managers, input, the interface event system...), so a new
// service is reset by every test at once, and frames are stepped through the
// application's own frame step.
#include <gtest/gtest.h>

#include "engine/core/RuntimeResets.h"
#include "engine/runtime/Application.h"

namespace TestSupport {

// Brings every static service back to its state at program start.
inline void ResetRuntime() { Engine::RuntimeResets::ResetAll(); }

// `count` application frames of `dt` seconds each.
inline void StepFrames(double dt, int count = 1) {
    for (int i = 0; i < count; ++i) Engine::Application::StepFrame(dt);
}

// A test starting and ending on a fresh runtime.
class FreshRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRuntime(); }
    void TearDown() override { ResetRuntime(); }
};

}  // namespace TestSupport
