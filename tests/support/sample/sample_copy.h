#pragma once
#include <string>

// Puts the sample installation into Folder as hard links to one written once:
// the one the test run's set-up wrote into the folder CLIENT_TEST_SAMPLE names,
// or, for a program started on its own, one this program writes at its first
// call. Writing a fresh sample for every test took most of an end-to-end
// test's time under the sanitizers.
//
// The written sample is shared, so a test must replace a file of it, never
// write into one: every test after the first call checks that the shared
// files kept their size and time, and fails naming the ones that did not.
void CopySampleInstallation(const std::string& Folder);

// The written sample CopySampleInstallation links from ("" when it could not
// be written).
const std::string& SharedSampleInstallation();
