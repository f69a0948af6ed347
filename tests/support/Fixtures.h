// Paths the build supplies: the test fixtures and the shared real-world
// field books. Never relative to the current folder.
#pragma once

#include <string>

// tests/fixtures/<name>, as a path the test program can open.
std::wstring FixturePath(const std::string& name);

// ../shared/realworld of the checkout; empty when that folder is absent.
std::wstring RealWorldFolder();

// A path of the build machine as the test program sees it (Z:\... under Wine).
std::wstring HostPath(const std::string& buildMachinePath);
