// The DMS normaliser: what text the host's angle converter receives, and
// the references it takes.
#include "gts7/AngleDmsConverter.h"

#include "tests/sdk/RefCountedContract.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

// A normaliser around a fresh host converter of kind 1, held the way the
// parser holds it.
class Normaliser {
public:
    explicit Normaliser(FakeHost& host)
        : provider(host.target.GetConverterProvider()),
          hostConverter(provider->GetAngleConverter(1)),
          normaliser(Plugin::MakeCounted<CAngleDMSConverter>(hostConverter))
    {
        hostConverter->Release();
        provider->Release();
    }

    CAngleDMSConverter* operator->() { return normaliser.Get(); }

private:
    Plugin::IConverterProvider* provider;
    Plugin::IAngleConverter* hostConverter;
    Plugin::CRefPtr<CAngleDMSConverter> normaliser;
};

struct DmsCase {
    std::wstring field;
    const char* handedOn; // null: the host converter is not called
};

std::ostream& operator<<(std::ostream& out, const DmsCase& row)
{
    return out << '"' << Utf8(row.field) << '"';
}

class DmsTextTest : public ::testing::TestWithParam<DmsCase> {};

TEST_P(DmsTextTest, TextTheHostConverterReceives)
{
    FakeHost host;
    Normaliser normaliser(host);
    host.log.Clear();
    double value = 7.0;
    const bool accepted = normaliser->Convert(GetParam().field.c_str(), &value);
    if (GetParam().handedOn) {
        EXPECT_EQ(std::vector<std::string>({std::string("angle1.Convert(\"") + GetParam().handedOn + "\")"}),
                  host.log.All());
    } else {
        EXPECT_EQ(std::vector<std::string>(), host.log.All());
        EXPECT_FALSE(accepted);
        EXPECT_EQ(7.0, value) << "a text not handed on leaves the value alone";
    }
}

const DmsCase dmsCases[] = {
    {L"123.4530", "123.45.30"},
    {L"123.45305", "123.45.30.5"},
    {L"123.453055", "123.45.30.55"},
    {L"123.453", "123.45.3"},
    {L"123.45", "123.45"},
    {L"90.", "90."},
    {L"0.0000", "0.00.00"},
    {L".4530", ".45.30"},
    {L"-12.3000", "-12.30.00"},
    {L"+12.3000", "12.30.00"},
    {L"--5.1020", "-5.10.20"},
    {L"-+5.1020", "-5.10.20"},
    {L"+-5.1020", "5.10.20"},
    {L"12-3.4530", "12-3.45.30"},
    {L"1234530", "123.45.30"},
    {L"12345301", "123.45.301"},
    {L"-0904530", "-090.45.30"},
    {L"123456", nullptr},
    {L"-123456", nullptr},
    {L"", nullptr},
    {L"-", nullptr},
    // A later '.' is counted among the characters after the first.
    {L"1.2.3", "1.2..3"},
    {L"12.3.4567", "12.3..45.67"},
    {L"+-+1234567", "123.45.67"},
    {L"abcdefg", "abc.de.fg"},
    // Longer than any real field: rewritten the same way past the stack
    // buffer the normaliser uses for ordinary angles.
    {L"123.453000000000000000000000000000000000000000000000000000000000000000", "123.45.30.00000000000000000000000000000000000000000000000000000000000000"},
    {L"-1234530999999999999999999999999999999999999999999999999999999999999", "-123.45.30999999999999999999999999999999999999999999999999999999999999"},
};

INSTANTIATE_TEST_SUITE_P(Fields, DmsTextTest, ::testing::ValuesIn(dmsCases));

// The rewriting on its own answers what the converter was handed, through
// one string used for every row.
TEST(AngleDmsConverter, RewritingAloneAnswersWhatTheHostReceives)
{
    std::wstring grouped;
    for (const DmsCase& row : dmsCases) {
        FakeHost host;
        Normaliser normaliser(host);
        host.log.Clear();
        double value = 0.0;
        normaliser->Convert(row.field.c_str(), &value);
        const bool handedOn = !host.log.All().empty();
        ASSERT_EQ(handedOn, GroupDegreesMinutesSeconds(row.field, grouped)) << Utf8(row.field);
        if (handedOn)
            EXPECT_EQ(host.log.All()[0], "angle1.Convert(" + Quoted(grouped.c_str()) + ")");
        else
            EXPECT_TRUE(grouped.empty()) << Utf8(row.field);
    }
}

// The parser hands the converter a C string: a NUL inside a text ends it.
TEST(AngleDmsConverter, RewritingStopsAtANul)
{
    std::wstring grouped;
    EXPECT_TRUE(GroupDegreesMinutesSeconds(std::wstring(L"123.4530\0" L"99", 11), grouped));
    EXPECT_EQ(Utf8(L"123.45.30"), Utf8(grouped));
    EXPECT_FALSE(GroupDegreesMinutesSeconds(std::wstring(L"12\0" L"34567", 8), grouped));
}

TEST(AngleDmsConverter, AnswerAndValueAreTheHostConverters)
{
    FakeHost host;
    host.options.rejectAlso.insert(L"10.00.00");
    Normaliser normaliser(host);
    double value = 0.0;
    EXPECT_TRUE(normaliser->Convert(L"123.4530", &value));
    EXPECT_DOUBLE_EQ(123.453, value);
    value = 5.0;
    EXPECT_FALSE(normaliser->Convert(L"10.0000", &value));
    EXPECT_EQ(5.0, value);
}

TEST(AngleDmsConverter, HoldsTheHostConverterOnceAndGivesItBack)
{
    FakeHost host;
    host.options.logConversions = false;
    Plugin::IConverterProvider* provider = host.target.GetConverterProvider();
    Plugin::IAngleConverter* hostConverter = provider->GetAngleConverter(1);
    provider->Release();
    host.log.Clear();

    CAngleDMSConverter* normaliser = new CAngleDMSConverter(hostConverter);
    hostConverter->Release();
    normaliser->AddRef();
    normaliser->AddRef();
    EXPECT_FALSE(normaliser->Release());
    EXPECT_TRUE(normaliser->Release()) << "the last Release destroys it";
    EXPECT_EQ(std::vector<std::string>({"angle1.AddRef()", "angle1.Release()", "angle1.Release()"}),
              host.log.All());
    EXPECT_EQ("", host.Unbalanced());
}

// No text is no angle, as an empty one is.
TEST(AngleDmsConverter, NullTextIsRejectedWithoutAskingTheHost)
{
    FakeHost host;
    Normaliser normaliser(host);
    host.log.Clear();
    double value = 3.0;
    EXPECT_FALSE(normaliser->Convert(nullptr, &value));
    EXPECT_EQ(3.0, value);
    EXPECT_TRUE(host.log.StartingWith("angle1.Convert").empty());
}

TEST(AngleDmsConverter, WithoutAHostConverterEveryTextIsRejected)
{
    CAngleDMSConverter* normaliser = new CAngleDMSConverter(nullptr);
    normaliser->AddRef();
    double value = 3.0;
    EXPECT_FALSE(normaliser->Convert(L"123.4530", &value));
    EXPECT_FALSE(normaliser->Convert(L"1234530", &value));
    EXPECT_EQ(3.0, value);
    EXPECT_TRUE(normaliser->Release());
}

// The normaliser keeps the counting contract of every counted class; here
// without a host converter, whose references the tests above follow.
struct NormaliserCounting {
    typedef CAngleDMSConverter Counted;
    typedef Plugin::IAngleConverter Interface;
    static const int Count = Plugin::PlainCount;
    static Counted* Make(int* destroyed) { return new ObservedCounting<Counted>(destroyed, nullptr); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(AngleDmsConverter, RefCountedContract, NormaliserCounting);

} // namespace
