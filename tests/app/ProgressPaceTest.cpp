// The status panel's pace: at most one paint a frame, and the last text never left unpainted.
#include "app/ProgressPace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = app::ProgressPace::Clock;

struct PaceCase {
    const char* name;
    std::vector<int> times;    // when each text is set, in ms from the start
    std::vector<bool> painted; // whether each is painted at once
    bool flushed;              // whether the end paints the last one
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ProgressPaceTest, PaintsAtMostOnceAFrameAndNeverLeavesTheLastUnpainted)
{
    const PaceCase& c = GetParam();
    app::ProgressPace pace(16ms);
    pace.start();
    Clock::time_point zero = Clock::now();
    std::vector<bool> painted;
    for (int t : c.times)
        painted.push_back(pace.due(zero + std::chrono::milliseconds(t)));
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(pace.flush(), c.flushed);
    EXPECT_FALSE(pace.flush()); // flushed once is painted
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressPaceTest,
    ::testing::Values(
        PaceCase{"OneRemoval", {0}, {true}, false},
        PaceCase{"SlowRemovalsEachPainted", {0, 20, 40}, {true, true, true}, false},
        PaceCase{"BurstPaintsTheFirstAndLeavesTheLastToTheEnd", {0, 1, 2, 3}, {true, false, false, false}, true},
        PaceCase{"AFrameLaterTheNextIsPainted", {0, 5, 16, 17}, {true, false, true, false}, true},
        PaceCase{"APaintedLastNeedsNoFlush", {0, 5, 30}, {true, false, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressPace, ANewRunPaintsItsFirstTextAtOnce)
{
    app::ProgressPace pace(16ms);
    Clock::time_point now = Clock::now();
    pace.start();
    EXPECT_TRUE(pace.due(now));
    EXPECT_FALSE(pace.due(now + 1ms));
    pace.start();
    EXPECT_TRUE(pace.due(now + 2ms));
    EXPECT_FALSE(pace.flush());
}

} // namespace
