#include "tests/support/ChildEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace testsupport {

namespace {

constexpr const char* kSwitch = "--child=";

std::map<std::string, ChildBody>& Entries() {
    static std::map<std::string, ChildBody> entries;
    return entries;
}

class ChildTest : public ::testing::Test {
public:
    explicit ChildTest(ChildBody body) : body_(body) {}
    void TestBody() override { body_(); }

private:
    ChildBody body_;
};

}  // namespace

ChildEntry::ChildEntry(const char* name, ChildBody body) { Entries()[name] = body; }

std::string ChildSwitch(const std::string& name) { return kSwitch + name; }

bool PrepareChildRun(int argc, char** argv) {
    std::string name;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kSwitch, std::strlen(kSwitch)) == 0) name = argv[i] + std::strlen(kSwitch);
    if (name.empty()) return true;
    const auto entry = Entries().find(name);
    if (entry == Entries().end()) return false;
    const ChildBody body = entry->second;
    // gtest owns the test objects its factories make.
    ::testing::RegisterTest("Child", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [body]() -> ::testing::Test* { return new ChildTest(body); });
    const std::string filter = GTEST_FLAG_GET(filter);
    GTEST_FLAG_SET(filter, "Child." + name + (filter == "*" ? "" : ":" + filter));
    return true;
}

}  // namespace testsupport
