#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace hh::testing {

// EXPECT_TRUE(Logged(log, Log::Level::Error, "whole message")): the message must have been
// written whole, at that level; on failure every line logged so far is listed.
inline ::testing::AssertionResult Logged(const Log& log, Log::Level level,
                                         const std::string& message) {
    if (log.has_line(level, message)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "no such log line: \"" << message << "\"";
    if (log.lines().empty()) return failure << "; nothing was logged";
    failure << "; the log holds:";
    for (const auto& line : log.lines()) failure << "\n  " << line;
    return failure;
}

}  // namespace hh::testing
