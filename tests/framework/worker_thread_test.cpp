// The worker thread: start, stop flag, join, restart.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/worker_thread.h"

namespace guitest {
namespace {

TEST(WorkerThreadTest, RunsUntilAskedToStopAndJoins) {
  fw::CWorkerThread worker;
  std::atomic<int> passes{0};
  std::atomic<bool> sawStop{false};
  ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread& self) {
    while (!self.StopRequested()) {
      ++passes;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sawStop = true;
  }));
  EXPECT_TRUE(worker.IsRunning());
  while (passes.load() < 3) std::this_thread::yield();
  EXPECT_FALSE(worker.Start([](const fw::CWorkerThread&) {})) << "one run at a time";
  worker.RequestStop();
  worker.Join();
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(worker.StopRequested()) << "Join makes it ready for the next start";
}

TEST(WorkerThreadTest, StartsAgainAfterJoin) {
  fw::CWorkerThread worker;
  std::atomic<int> runs{0};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread&) { ++runs; }));
    worker.Join();
  }
  EXPECT_EQ(runs, 2);
}

TEST(WorkerThreadTest, DestructionStopsAndWaits) {
  std::atomic<bool> finished{false};
  {
    fw::CWorkerThread worker;
    ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread& self) {
      while (!self.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      finished = true;
    }));
  }
  EXPECT_TRUE(finished);
}

TEST(WorkerThreadTest, BodyThatThrowsEndsTheRunCleanly) {
  fw::CWorkerThread worker;
  ASSERT_TRUE(worker.Start([](const fw::CWorkerThread&) { throw 1; }));
  worker.Join();
  EXPECT_FALSE(worker.IsRunning());
}

}  // namespace
}  // namespace guitest
