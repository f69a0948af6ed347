// The module's counted classes of the plug-in layer keep the counting
// contract of every counted class (tests/sdk/RefCountedContract.h): the
// plug-in object, counted atomically, and the combo item, counted plainly.
#include "tests/sdk/RefCountedContract.h"

#include "plugin/ComboItem.h"
#include "plugin/ImportPlugin.h"

namespace {

struct PluginObjectCounting {
    typedef CImportPluginImpl Counted;
    typedef Plugin::IGroundBasedMIP Interface;
    static const int Count = Plugin::AtomicCount;
    static Counted* Make(int* destroyed) { return new ObservedCounting<Counted>(destroyed); }
};

struct ComboItemCounting {
    typedef Plugin::Detail::CComboItem Counted;
    typedef Plugin::IComboItem Interface;
    static const int Count = Plugin::PlainCount;
    static Counted* Make(int* destroyed) { return new ObservedCounting<Counted>(destroyed, 1, L"Berger"); }
};

typedef ::testing::Types<PluginObjectCounting, ComboItemCounting> PluginLayerClasses;
INSTANTIATE_TYPED_TEST_SUITE_P(PluginLayer, RefCountedContract, PluginLayerClasses);

} // namespace
