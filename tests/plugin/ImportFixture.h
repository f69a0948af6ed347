// ImportFixture: a test that imports field books through the plug-in object
// as a host meets it, into a fake host that logs the calls of the target
// and of the file list (conversions and counting only when a test turns
// them on). At the end every provider and converter reference must have
// come back, and the plug-in object must go with the test's Release.
#pragma once

#include "tests/support/FakeHost.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/TempFolder.h"

#include "hostkit/FileList.h"

#include <string>
#include <vector>

class ImportFixture : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        host.options.logCounting = false;
        host.options.logConversions = false;
    }
    void TearDown() override
    {
        PluginFixture::TearDown();
        EXPECT_EQ("", host.Unbalanced());
    }

    // Imports `paths` in one Import call, into `target` or the host's own.
    void Import(const std::vector<std::wstring>& paths, Plugin::IImportTarget* target = nullptr)
    {
        HostKit::FileList files(host.log, paths);
        plugin->Import(&files, target ? target : &host.target);
    }

    TempFolder folder;
    FakeHost host;
};
