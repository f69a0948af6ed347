// The dry-pass target: positions 0 to 7 reach the host unchanged, 8 to 37
// never do.
#include "gts7/EmptyImportTarget.h"

#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;

// The calls are made in a fixed order and the log is compared entry for entry, so the expected
// list must follow that same order.
TEST(EmptyImportTarget, ForwardsGeneralOperationsWithArgumentsAndResults)
{
    FakeHost host;
    // With counting off, AddRef and Release stay out of the log, so only the forwarded operations
    // appear in the expected list below.
    host.options.logCounting = false;
    CEmptyImportTarget empty(&host.target);

    Plugin::IConverterProvider* provider = empty.GetConverterProvider();
    // The provider is compared by pointer: the wrapper answers the host's own object.
    EXPECT_EQ(static_cast<Plugin::IConverterProvider*>(host.Provider()), provider);
    empty.BeginFile(L"C:\\jobs\\a.txt");
    empty.SetCurrentLine(-1);
    empty.ReportError(L"Не удается открыть файл");
    empty.SetProgress(37.5f);
    // 100/3 rounds to the float 33.333332, and the log shows exactly that, so the value reached
    // the host as the float it was given.
    empty.SetProgress(100.0f / 3.0f);

    // Each host answer is set before the call, and IsCancelled is tried with both true and false,
    // so a fixed result in the wrapper would fail here.
    host.options.cancelledAnswer = true;
    EXPECT_TRUE(empty.IsCancelled());
    host.options.cancelledAnswer = false;
    EXPECT_FALSE(empty.IsCancelled());
    host.options.warningAnswer = false;
    EXPECT_FALSE(empty.ReportWarning(L"w"));
    host.options.optionAnswer = -7;
    EXPECT_EQ(-7, empty.GetOption(L"opt", 3));

    EXPECT_EQ(Strings({"GetConverterProvider()", "BeginFile(\"C:\\\\jobs\\\\a.txt\")",
                       "SetCurrentLine(-1)", "ReportError(\"Не удается открыть файл\")",
                       "SetProgress(37.5)", "SetProgress(33.333332)", "IsCancelled()",
                       "IsCancelled()", "ReportWarning(\"w\")", "GetOption(\"opt\", 3)"}),
              host.log.All());
    // The test owns the reference the provider came with; without this Release, Unbalanced would
    // report it.
    provider->Release();
    EXPECT_EQ("", host.Unbalanced());
}

TEST(EmptyImportTarget, SingleFloatOfSetProgressArrivesBitForBit)
{
    // Through the slot as a caller sees it: the float must not be widened
    // or narrowed on the way.
    FakeHost host;
    CEmptyImportTarget empty(&host.target);
    Plugin::IImportTarget* asTarget = &empty;
    // A repeating fraction and a tiny exponent print differently if the float is widened or
    // narrowed on the way.
    const float values[] = {0.0f, 37.5f, 66.666664f, 100.0f, 1e-30f};
    for (float value : values)
        asTarget->SetProgress(value);
    EXPECT_EQ(Strings({"SetProgress(0)", "SetProgress(37.5)", "SetProgress(66.666664)",
                       "SetProgress(100)", "SetProgress(1e-30)"}),
              host.log.All());
}

TEST(EmptyImportTarget, AbsorbsEverySurveyDataOperation)
{
    FakeHost host;
    CEmptyImportTarget empty(&host.target);
    Plugin::IImportTarget& t = empty;
    // The lambdas follow slot order from 8 to 37, reserved slots included; the size check guards
    // against a dropped entry.
    const std::vector<std::function<void()>> positions8to37 = {
        [&] { t.DeclareResectionPoint(L"R1"); }, [&] { t.SetCoordinateX(1); },
        [&] { t.SetCoordinateY(2); },            [&] { t.SetCoordinateZ(3); },
        [&] { t.MarkStationBP(); },              [&] { t.Reserved13(); },
        [&] { t.Reserved14(); },                 [&] { t.Reserved15(); },
        [&] { t.SetPointCode(L"CP"); },          [&] { t.BeginStation(L"A1"); },
        [&] { t.SetBacksightPoint(L"B1"); },     [&] { t.SetBacksightAngle(4); },
        [&] { t.SetDate(L"19981023"); },         [&] { t.SetInstrumentHeight(1.5); },
        [&] { t.Reserved22(); },                 [&] { t.Reserved23(); },
        [&] { t.BeginTarget(L"T1"); },           [&] { t.SetPressure(1013); },
        [&] { t.SetTemperature(20); },           [&] { t.Reserved27(); },
        [&] { t.SetVerticalAngle(90); },         [&] { t.SetHorizontalAngle(12); },
        [&] { t.SetTargetHeight(1.6); },         [&] { t.SetSlopeDistance(100); },
        [&] { t.Reserved32(); },                 [&] { t.Reserved33(); },
        [&] { t.Reserved34(); },                 [&] { t.SetHorizontalDistance(99); },
        [&] { t.SetHeightDifference(-1); },      [&] { t.Reserved37(); },
    };
    ASSERT_EQ(30u, positions8to37.size());
    for (const auto& call : positions8to37)
        call();
    // Counting is logged by default here, so an empty log means no call reached the host at all,
    // not even an AddRef.
    EXPECT_EQ(Strings(), host.log.All());
}

} // namespace
