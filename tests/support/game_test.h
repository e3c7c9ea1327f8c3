#pragma once

#include "support/harness.h"

#include <gtest/gtest.h>

/// The fixture of most tests. Each starts from a fresh `Harness`, and fails on a logged error that
/// it has not taken with `takeErrors`.
class GameTest : public testing::Test, public Harness {
protected:
    void TearDown() override {
        reset();
        EXPECT_EQ(takeErrors(), std::vector<std::string>());
    }
};
