// The counting contract of CRefCountedImpl, for both count flavours.
#include "sdk/RefCounted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class ITestInterface : public Plugin::IRefCounted {
public:
    virtual int PLUGIN_CALL Answer() = 0;
};

template <int N>
class Counted : public Plugin::CRefCountedImpl<ITestInterface, N> {
public:
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int PLUGIN_CALL Answer() override { return 42; }

private:
    int* destroyed;
};

template <class T>
class RefCountedContract : public ::testing::Test {};

typedef ::testing::Types<Counted<0>, Counted<1>> CountFlavours;
TYPED_TEST_SUITE(RefCountedContract, CountFlavours);

TYPED_TEST(RefCountedContract, LastReleaseDestroysAndAnswersTrue)
{
    int destroyed = 0;
    TypeParam* object = new TypeParam(&destroyed);
    object->AddRef();
    object->AddRef();
    object->AddRef();
    EXPECT_FALSE(object->Release());
    EXPECT_FALSE(object->Release());
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(object->Release());
    EXPECT_EQ(1, destroyed);
}

TYPED_TEST(RefCountedContract, ObjectAddressIsItsInterfacePointer)
{
    int destroyed = 0;
    TypeParam* object = new TypeParam(&destroyed);
    ITestInterface* asInterface = object;
    EXPECT_EQ(static_cast<void*>(object), static_cast<void*>(asInterface));
    asInterface->AddRef();
    EXPECT_EQ(42, asInterface->Answer());
    EXPECT_TRUE(asInterface->Release());
    EXPECT_EQ(1, destroyed);
}

TYPED_TEST(RefCountedContract, InterfaceSlotsComeBeforeTheDestructor)
{
    // Slots 0..2 are the interface's; the virtual destructor follows. A
    // host never calls it, but a counted class must not shift the
    // interface's own slots.
    int destroyed = 0;
    TypeParam* object = new TypeParam(&destroyed);
    typedef int (*AnswerSlot)(ITestInterface*);
    void** vtable = *reinterpret_cast<void***>(static_cast<ITestInterface*>(object));
    EXPECT_EQ(42, reinterpret_cast<AnswerSlot>(vtable[2])(object));
    object->AddRef();
    object->Release();
}

TEST(AtomicRefCount, ExactlyOneReleaseDestroysUnderContention)
{
    const int threads = 8;
    const int perThread = 20000;
    for (int round = 0; round < 5; ++round) {
        int destroyed = 0;
        Counted<1>* object = new Counted<1>(&destroyed);
        object->AddRef(); // the test's own reference keeps it alive meanwhile
        for (int i = 0; i < threads * perThread; ++i)
            object->AddRef();

        std::atomic<int> trueAnswers(0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < perThread; ++i) {
                    object->AddRef();
                    if (object->Release())
                        ++trueAnswers;
                    if (object->Release())
                        ++trueAnswers;
                }
            });
        }
        for (std::thread& worker : workers)
            worker.join();

        EXPECT_EQ(0, trueAnswers.load());
        EXPECT_EQ(0, destroyed);
        EXPECT_TRUE(object->Release());
        EXPECT_EQ(1, destroyed);
    }
}

TEST(AtomicRefCount, ConcurrentLastReleasesDestroyOnce)
{
    for (int round = 0; round < 200; ++round) {
        int destroyed = 0;
        Counted<1>* object = new Counted<1>(&destroyed);
        const int threads = 4;
        for (int t = 0; t < threads; ++t)
            object->AddRef();
        std::atomic<int> trueAnswers(0);
        std::atomic<bool> go(false);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                while (!go.load()) {
                }
                if (object->Release())
                    ++trueAnswers;
            });
        }
        go = true;
        for (std::thread& worker : workers)
            worker.join();
        ASSERT_EQ(1, trueAnswers.load());
        ASSERT_EQ(1, destroyed);
    }
}

} // namespace
