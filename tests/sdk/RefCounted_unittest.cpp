// The counting contract of CRefCountedImpl over both kinds of count, and
// the atomic count under contention.
#include "tests/sdk/RefCountedContract.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Answer follows the slots that IRefCounted declares. The slot test expects it at index 2, and its
// return of 42 shows that the right entry was called.
class ITestInterface : public Plugin::IRefCounted {
public:
    virtual int PLUGIN_CALL Answer() = 0;
};

template <int N>
class TestCounted : public Plugin::CRefCountedImpl<ITestInterface, N> {
public:
    explicit TestCounted(int* destroyed) : destroyed(destroyed) {}
    ~TestCounted() override { ++*destroyed; }
    int PLUGIN_CALL Answer() override { return 42; }

private:
    int* destroyed;
};

// Traits for the shared contract suite. Make must hand back an object still at count 0, as that
// suite expects.
template <int N>
struct TestCounting {
    typedef TestCounted<N> Counted;
    typedef ITestInterface Interface;
    static const int Count = N;
    static Counted* Make(int* destroyed) { return new Counted(destroyed); }
};

// Runs the shared contract once for each kind of count.
typedef ::testing::Types<TestCounting<Plugin::PlainCount>, TestCounting<Plugin::AtomicCount>> CountKinds;
INSTANTIATE_TYPED_TEST_SUITE_P(TestClass, RefCountedContract, CountKinds);

template <class T>
class RefCountedSlots : public ::testing::Test {};

typedef ::testing::Types<TestCounted<Plugin::PlainCount>, TestCounted<Plugin::AtomicCount>> CountedTestClasses;
TYPED_TEST_SUITE(RefCountedSlots, CountedTestClasses);

TYPED_TEST(RefCountedSlots, InterfaceSlotsComeBeforeTheDestructor)
{
    // Slots 0..2 are the interface's; the virtual destructor follows. A
    // host never calls it, but a counted class must not shift the
    // interface's own slots.
    int destroyed = 0;
    TypeParam* object = new TypeParam(&destroyed);
    typedef int (*AnswerSlot)(ITestInterface*);
    // Reads the table pointer stored at the start of the interface subobject and calls slot 2
    // directly, without going through the class.
    void** vtable = *reinterpret_cast<void***>(static_cast<ITestInterface*>(object));
    EXPECT_EQ(42, reinterpret_cast<AnswerSlot>(vtable[2])(object));
    ITestInterface* asInterface = object;
    EXPECT_EQ(42, asInterface->Answer());
    // The object counts from 0, so this one AddRef and its Release destroy it.
    object->AddRef();
    object->Release();
    EXPECT_EQ(1, destroyed);
}

TEST(AtomicRefCount, ExactlyOneReleaseDestroysUnderContention)
{
    const int threads = 8;
    const int perThread = 20000;
    // Worked numbers: the test holds one reference and adds 8 × 20000 = 160000, so 160001 in all.
    // Each worker iteration adds one and drops two, so together the workers remove 160000 and
    // leave 1. The count never reaches 0 while they run, and only the test's last Release may
    // answer true.
    for (int round = 0; round < 5; ++round) {
        int destroyed = 0;
        TestCounted<Plugin::AtomicCount>* object = new TestCounted<Plugin::AtomicCount>(&destroyed);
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
    // Four references, four threads, one Release each: exactly one Release must see the count
    // reach 0. Many rounds give the releases more chances to overlap.
    for (int round = 0; round < 200; ++round) {
        int destroyed = 0;
        TestCounted<Plugin::AtomicCount>* object = new TestCounted<Plugin::AtomicCount>(&destroyed);
        const int threads = 4;
        for (int t = 0; t < threads; ++t)
            object->AddRef();
        std::atomic<int> trueAnswers(0);
        std::atomic<bool> go(false);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // Spinning on go lets the threads start their Release at nearly the same moment.
                while (!go.load()) {
                }
                if (object->Release())
                    ++trueAnswers;
            });
        }
        go = true;
        for (std::thread& worker : workers)
            worker.join();
        // ASSERT stops at the first round that fails instead of running the rest.
        ASSERT_EQ(1, trueAnswers.load());
        ASSERT_EQ(1, destroyed);
    }
}

} // namespace
