// Entries of a test program that run only in a child process the program starts of itself (under another
// locale, with a stand-in DLL, twice at once): the program's main (tests/support/TestMain.cpp) runs the one named
// by "--child=NAME" as the test Child.NAME, and none in an ordinary run, where they neither run nor show up.
//
//   CHILD_ENTRY(TwainAcquire) { ... gtest assertions, as in a test ... }
//   StartChild(testsupport::ChildSwitch("TwainAcquire"), ...);
//
// Further --gtest_filter patterns given to the child add tests of the program to run there beside its entry.
#pragma once
#include <string>

namespace testsupport {

using ChildBody = void (*)();

// Registers a child entry (at start-up, through CHILD_ENTRY).
struct ChildEntry {
    ChildEntry(const char* name, ChildBody body);
};

// The command-line argument that makes the test program run the child entry of that name.
std::string ChildSwitch(const std::string& name);

// For the program's main: when the arguments name a child entry, registers it as the test Child.NAME and limits
// the run to it and to the filter's own tests; returns false for an unknown name. Leaves an ordinary run alone.
bool PrepareChildRun(int argc, char** argv);

}  // namespace testsupport

#define CHILD_ENTRY(Name)                                                           \
    static void ChildBody##Name();                                                  \
    static const testsupport::ChildEntry childEntry##Name(#Name, &ChildBody##Name); \
    static void ChildBody##Name()
