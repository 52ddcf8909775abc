// Test entry: runs GoogleTest, or, when started with --child, one of the
// small helper jobs that multi-process tests start as a second process.
// --area=NAME runs the tests whose source lies in tests/NAME/, so that a
// test program registered once per area names the area that failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/child_process.h"

namespace {

// "Suite.Name:Suite.Name..." of every test in the area; empty when none.
std::string AreaFilter(const std::string& area) {
  const std::string folder = "tests/" + area + "/";
  std::string filter;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      std::string file = info.file() ? info.file() : "";
      for (char& c : file)
        if (c == '\\') c = '/';
      if (file.find(folder) == std::string::npos) continue;
      if (!filter.empty()) filter += ':';
      filter += std::string(suite.name()) + "." + info.name();
    }
  }
  return filter;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return RunChildJob(argc - 2, argv + 2);
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--area=", 7) != 0) continue;
    if (GTEST_FLAG_GET(filter) != "*") {
      std::fprintf(stderr, "--area and --gtest_filter exclude each other\n");
      return 2;
    }
    const std::string filter = AreaFilter(argv[i] + 7);
    if (filter.empty()) {
      std::fprintf(stderr, "No tests in area %s\n", argv[i] + 7);
      return 2;
    }
    GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
