// Paths the build supplies: the real-world field books of the folder the
// build names. Never relative to the current folder.
#pragma once

#include <string>

// The folder of real-world field books, GTS7_REALWORLD_DIR of the build
// (by default ../shared/realworld beside the checkout), as the test
// program sees it; empty when that folder is absent.
std::wstring RealWorldFolder();

// Why a test that reads the real-world books is skipped when
// RealWorldFolder() is empty.
std::string RealWorldAbsent();

// A path of the build machine as the test program sees it (Z:\... under Wine).
std::wstring HostPath(const std::string& buildMachinePath);
