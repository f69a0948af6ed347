/*
 * Creates one plug-in object for each test, after the module has loaded. At teardown it checks
 * that the test's Release of that object is the last one.
 */
#include "tests/support/PluginFixture.h"

void PluginFixture::SetUp()
{
    ASSERT_TRUE(dll.Loaded()) << dll.Error();
    plugin = dll.NewPlugin();
    ASSERT_NE(nullptr, plugin);
}

void PluginFixture::TearDown()
{
    if (plugin) {
        EXPECT_TRUE(plugin->Release()) << "the test's reference should be the last";
    }
}
