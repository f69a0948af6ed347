// The counting contract of CRefCountedImpl, as one typed suite that every
// counted class runs: the test classes of sdk_tests and the module's own
// (the angle normaliser in gts7_tests; the plug-in object and the combo
// item in plugin_tests). A class joins with a short traits struct:
//
//   struct ComboItemCounting {
//       typedef Plugin::Detail::CComboItem Counted;      // the class
//       typedef Plugin::IComboItem Interface;            // what it implements
//       static const int Count = Plugin::PlainCount;     // the N it must have
//       static Counted* Make(int* destroyed)             // a new object, count 0
//       {
//           return new ObservedCounting<Counted>(destroyed, 1, L"Berger");
//       }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(ComboItem, RefCountedContract, ComboItemCounting);
//
// Include this header in one source file of a test program.
#pragma once

#include "tests/sdk/ObservedCounting.h"

#include "sdk/RefCounted.h"

#include <gtest/gtest.h>

#include <type_traits>

template <class Traits>
class RefCountedContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(RefCountedContract);

// N = 1 for the plug-in object, which a host may count from any thread;
// N = 0 for the objects that stay on the import's one thread.
TYPED_TEST_P(RefCountedContract, CountsWithItsKindOfCount)
{
    typedef Plugin::CRefCountedImpl<typename TypeParam::Interface, TypeParam::Count> Expected;
    EXPECT_TRUE((std::is_base_of<Expected, typename TypeParam::Counted>::value));
}

// A new object counts from 0: the creator's AddRef is its first reference.
TYPED_TEST_P(RefCountedContract, LastReleaseDestroysAndAnswersTrue)
{
    int destroyed = 0;
    typename TypeParam::Counted* object = TypeParam::Make(&destroyed);
    object->AddRef();
    object->AddRef();
    object->AddRef();
    EXPECT_FALSE(object->Release());
    EXPECT_FALSE(object->Release());
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(object->Release());
    EXPECT_EQ(1, destroyed);
}

TYPED_TEST_P(RefCountedContract, ObjectAddressIsItsInterfacePointer)
{
    int destroyed = 0;
    typename TypeParam::Counted* object = TypeParam::Make(&destroyed);
    typename TypeParam::Interface* asInterface = object;
    EXPECT_EQ(static_cast<void*>(object), static_cast<void*>(asInterface));
    asInterface->AddRef();
    EXPECT_TRUE(asInterface->Release());
    EXPECT_EQ(1, destroyed);
}

REGISTER_TYPED_TEST_SUITE_P(RefCountedContract, CountsWithItsKindOfCount, LastReleaseDestroysAndAnswersTrue,
                            ObjectAddressIsItsInterfacePointer);
