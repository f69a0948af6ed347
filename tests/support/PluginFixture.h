// PluginFixture: a test that meets the plug-in object as a host does. The
// DLL is loaded (natively: the linked-in export is taken), CreatePlugin
// makes a new object with one reference, and at the end that reference
// must be the last: its Release destroys the object. A test that releases
// the object itself sets `plugin` to null.
#pragma once

#include "tests/support/PluginDll.h"

#include <gtest/gtest.h>

class PluginFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    PluginDll dll;
    Plugin::IGroundBasedMIP* plugin = nullptr;
};
