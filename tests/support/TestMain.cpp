// The entry of every GoogleTest program: gtest's own, plus the child entries (tests/support/ChildEntry.h).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ChildEntry.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!testsupport::PrepareChildRun(argc, argv)) {
        std::fprintf(stderr, "no such child entry\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
