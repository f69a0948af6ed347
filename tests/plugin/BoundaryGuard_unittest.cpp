// The policy at the DLL boundary: what a guarded operation answers after
// an exception, and when its recovery runs.
#include "plugin/BoundaryGuard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Its address serves as a non-null pointer result, so the test can tell a passed-through pointer
// from the nullptr a failure answers.
int object = 0;

TEST(BoundaryGuard, AnOperationThatEndsNormallyAnswersItsOwnResult)
{
    std::vector<std::string> steps;
    // The body ends normally, so its true comes back and the recovery lambda never runs; steps
    // stays empty until the body below pushes.
    EXPECT_TRUE(Guarded([] { return true; }, [&] { steps.push_back("recovery"); }));
    EXPECT_EQ(&object, Guarded([] { return &object; }));
    Guarded([&] { steps.push_back("body"); });
    EXPECT_EQ(std::vector<std::string>({"body"}), steps) << "no recovery without a failure";
}

TEST(BoundaryGuard, AfterAnExceptionTheResultTypeDecidesTheAnswer)
{
    EXPECT_FALSE(Guarded([]() -> bool { throw std::runtime_error("host failure"); }));
    // A pointer result answers nullptr, as bool answers false, whatever the exception type.
    EXPECT_EQ(nullptr, Guarded([]() -> int* { throw std::bad_alloc(); }));
    // Even a thrown int, which is no std::exception, does not leave Guarded.
    EXPECT_NO_THROW(Guarded([] { throw 42; }));
}

TEST(BoundaryGuard, RecoveryRunsAfterTheFailureAndMayThrowItself)
{
    std::vector<std::string> steps;
    const bool answer = Guarded(
        [&]() -> bool {
            steps.push_back("body");
            throw std::runtime_error("host failure");
        },
        [&] {
            steps.push_back("recovery");
            // This second exception is swallowed too: answer stays false and both steps are
            // recorded.
            throw std::runtime_error("the host fails again");
        });
    EXPECT_FALSE(answer);
    EXPECT_EQ(std::vector<std::string>({"body", "recovery"}), steps);
}

} // namespace
