// CRefPtr: adopt without AddRef, share with one, store before release;
// MakeCounted: a new object with the one reference its holder owns.
#include "sdk/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Tracked : public Plugin::IRefCounted {
public:
    Tracked(const std::string& name, std::vector<std::string>& log) : name(name), log(log) {}
    void PLUGIN_CALL AddRef() override
    {
        ++count;
        log.push_back(name + ".AddRef");
    }
    bool PLUGIN_CALL Release() override
    {
        --count;
        log.push_back(name + ".Release");
        if (onRelease)
            onRelease();
        return count == 0;
    }

    int count = 1; // as a factory hands it out
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onRelease;
};

TEST(RefPtr, AdoptTakesNoReferenceAndReleasesOnce)
{
    std::vector<std::string> log;
    Tracked object("a", log);
    {
        Plugin::CRefPtr<Tracked> holder = Plugin::CRefPtr<Tracked>::Adopt(&object);
        EXPECT_EQ(&object, holder.Get());
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(std::vector<std::string>({"a.Release"}), log);
    EXPECT_EQ(0, object.count);
}

TEST(RefPtr, ShareAddsOneReference)
{
    std::vector<std::string> log;
    Tracked object("a", log);
    {
        Plugin::CRefPtr<Tracked> holder = Plugin::CRefPtr<Tracked>::Share(&object);
        EXPECT_EQ(2, object.count);
    }
    EXPECT_EQ(1, object.count);
    EXPECT_EQ(std::vector<std::string>({"a.AddRef", "a.Release"}), log);
}

TEST(RefPtr, AssigningAnAdoptedObjectStoresItBeforeReleasingTheOld)
{
    std::vector<std::string> log;
    Tracked first("first", log);
    Tracked second("second", log);
    Plugin::CRefPtr<Tracked> holder = Plugin::CRefPtr<Tracked>::Adopt(&first);
    Tracked* seenDuringRelease = nullptr;
    first.onRelease = [&] { seenDuringRelease = holder.Get(); };

    holder = Plugin::CRefPtr<Tracked>::Adopt(&second);

    EXPECT_EQ(&second, seenDuringRelease);
    EXPECT_EQ(0, first.count);
    EXPECT_EQ(1, second.count);
    holder = Plugin::CRefPtr<Tracked>();
    EXPECT_EQ(0, second.count);
    EXPECT_EQ(std::vector<std::string>({"first.Release", "second.Release"}), log);
}

TEST(RefPtr, MoveTransfersWithoutCounting)
{
    std::vector<std::string> log;
    Tracked object("a", log);
    Plugin::CRefPtr<Tracked> first = Plugin::CRefPtr<Tracked>::Adopt(&object);
    Plugin::CRefPtr<Tracked> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(&object, second.Get());
    EXPECT_TRUE(log.empty());
    second = Plugin::CRefPtr<Tracked>();
    EXPECT_EQ(std::vector<std::string>({"a.Release"}), log);
}

// Moving a holder onto itself keeps its reference: releasing the old
// object first would leave the holder with an object it no longer owns.
TEST(RefPtr, MoveOntoItselfKeepsTheReference)
{
    std::vector<std::string> log;
    Tracked object("a", log);
    Plugin::CRefPtr<Tracked> holder = Plugin::CRefPtr<Tracked>::Adopt(&object);
    Plugin::CRefPtr<Tracked>& same = holder;
    holder = std::move(same);
    EXPECT_EQ(&object, holder.Get());
    EXPECT_EQ(1, object.count);
    EXPECT_TRUE(log.empty());
}

// A holder of the object's own class hands it to a holder of its interface
// without counting, as the parser keeps its normaliser.
TEST(RefPtr, MoveToAHolderOfTheInterface)
{
    std::vector<std::string> log;
    Tracked object("a", log);
    Plugin::CRefPtr<Plugin::IRefCounted> holder;
    holder = Plugin::CRefPtr<Tracked>::Adopt(&object);
    EXPECT_EQ(static_cast<Plugin::IRefCounted*>(&object), holder.Get());
    EXPECT_TRUE(log.empty());
    holder = Plugin::CRefPtr<Plugin::IRefCounted>();
    EXPECT_EQ(std::vector<std::string>({"a.Release"}), log);
}

// A host's Release may throw. Replacing the object passes the exception
// on, with the new object already held.
TEST(RefPtr, ReleaseThatThrowsOnReplacementReachesTheCaller)
{
    std::vector<std::string> log;
    Tracked first("first", log);
    Tracked second("second", log);
    first.onRelease = [] { throw std::runtime_error("host failure"); };
    {
        Plugin::CRefPtr<Tracked> holder = Plugin::CRefPtr<Tracked>::Adopt(&first);
        EXPECT_THROW(holder = Plugin::CRefPtr<Tracked>::Adopt(&second), std::runtime_error);
        EXPECT_EQ(&second, holder.Get());
    }
    EXPECT_EQ(0, first.count);
    EXPECT_EQ(0, second.count);
    EXPECT_EQ(std::vector<std::string>({"first.Release", "second.Release"}), log);
}

// A destructor cannot pass an exception on: a holder that is destroyed
// drops it, and the holders destroyed after it still give back theirs.
TEST(RefPtr, ReleaseThatThrowsInTheDestructorIsDropped)
{
    std::vector<std::string> log;
    Tracked first("first", log);
    Tracked second("second", log);
    second.onRelease = [] { throw std::runtime_error("host failure"); };
    EXPECT_NO_THROW({
        Plugin::CRefPtr<Tracked> declaredFirst = Plugin::CRefPtr<Tracked>::Adopt(&first);
        Plugin::CRefPtr<Tracked> declaredSecond = Plugin::CRefPtr<Tracked>::Adopt(&second);
    });
    EXPECT_EQ(0, first.count);
    EXPECT_EQ(0, second.count);
    EXPECT_EQ(std::vector<std::string>({"second.Release", "first.Release"}), log);
}

class Made : public Plugin::CRefCountedImpl<Plugin::IRefCounted, Plugin::PlainCount> {
public:
    Made(int first, const std::string& second, int* destroyed) : first(first), second(second), destroyed(destroyed)
    {
    }
    ~Made() override { ++*destroyed; }
    int first;
    std::string second;

private:
    int* destroyed;
};

// The object starts with the one reference its holder owns: releasing the
// holder destroys it, and nothing else does.
TEST(MakeCounted, HandsBackTheOnlyReferenceAdopted)
{
    int destroyed = 0;
    {
        Plugin::CRefPtr<Made> made = Plugin::MakeCounted<Made>(7, "Berger", &destroyed);
        ASSERT_TRUE(made);
        EXPECT_EQ(7, made->first);
        EXPECT_EQ("Berger", made->second);
        made->AddRef();
        EXPECT_FALSE(made->Release()) << "the holder's reference is still there";
        EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
}

} // namespace
