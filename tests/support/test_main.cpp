// Test entry: runs GoogleTest, or, when started with --child, one of the
// small helper jobs that multi-process tests start as a second process.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/child_process.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return RunChildJob(argc - 2, argv + 2);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
