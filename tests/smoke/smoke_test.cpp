/*
 * Checks that tests run and that a thread starts and joins.
 */
#include <gtest/gtest.h>
#include <thread>
TEST(Smoke, Runs) { std::thread t([]{}); t.join(); SUCCEED(); }
TEST(Smoke, Second) { EXPECT_EQ(1 + 1, 2); }
