// Before the first test: the test scenes and resources are searched after the
// product content, as tests/TestContent.h describes.
#include "tests/TestContent.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"

namespace {

class TestContentEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Engine::Resources::SetExtraContentRoots(TestContent::Roots()); }
};

[[maybe_unused]] ::testing::Environment* const g_testContent = ::testing::AddGlobalTestEnvironment(new TestContentEnvironment);

}  // namespace
