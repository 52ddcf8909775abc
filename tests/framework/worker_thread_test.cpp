// The worker thread: start, stop flag, waiting for it, join, restart.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/worker_thread.h"

namespace guitest {
namespace {

// Runs small bodies on a second thread and observes them through atomics captured by reference.
// These variables have to outlive the run, so they are declared outside the block of the worker or
// the test joins before it ends. Where the order matters, the test waits for a sign from the body
// or holds it back with a flag instead of trusting fixed sleeps.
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
    // The second round can start because Join has closed the first one. Each body runs once, hence
    // the total of 2.
    ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread&) { ++runs; }));
    worker.Join();
  }
  EXPECT_EQ(runs, 2);
}

TEST(WorkerThreadTest, DestructionStopsAndWaits) {
  std::atomic<bool> finished{false};
  {
    // Nobody calls RequestStop or Join here and the body loops until it is asked to stop, so the
    // destructor has to do both. Without the wait, finished could still be false below.
    fw::CWorkerThread worker;
    ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread& self) {
      while (!self.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      finished = true;
    }));
  }
  EXPECT_TRUE(finished);
}

// A body that waits between passes: the wait ends early on the stop
// request, also one made before the wait began, and runs out without one.
TEST(WorkerThreadTest, WaitForStopEndsAtTheRequestOrAtItsTime) {
  constexpr auto kLong = std::chrono::hours(1);
  fw::CWorkerThread worker;
  // Starts as true, so the false checked below can come from nothing but the short wait running
  // out.
  std::atomic<bool> shortWaitStopped{true};
  std::atomic<bool> waiting{false};
  std::atomic<int> longWaitsOver{0};
  ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread& self) {
    shortWaitStopped = self.WaitForStop(std::chrono::milliseconds(1));
    waiting = true;
    while (!self.WaitForStop(kLong)) ++longWaitsOver;
  }));
  while (!waiting.load()) std::this_thread::yield();
  // The body sets waiting just before the long wait, so the request may come slightly earlier or
  // during it. Both must end the wait with true, and longWaitsOver stays 0.
  worker.RequestStop();
  worker.Join();  // hangs for an hour if the request does not wake the wait
  EXPECT_FALSE(shortWaitStopped) << "no request: the time ran out";
  EXPECT_EQ(longWaitsOver, 0);

  std::atomic<bool> go{false};
  std::atomic<bool> stopSeen{false};
  ASSERT_TRUE(worker.Start([&](const fw::CWorkerThread& self) {
    while (!go.load()) std::this_thread::yield();
    stopSeen = self.WaitForStop(kLong);
  }));
  // The body is held back by go until the request has been made, so the wait is certain to begin
  // with the stop already set.
  worker.RequestStop();
  go = true;
  worker.Join();
  EXPECT_TRUE(stopSeen) << "a request made before the wait ends it at once";
}

TEST(WorkerThreadTest, BodyThatThrowsEndsTheRunCleanly) {
  fw::CWorkerThread worker;
  // An int and not a std::exception, so catching that class alone would not do: an exception
  // leaving a thread's function ends the whole process.
  ASSERT_TRUE(worker.Start([](const fw::CWorkerThread&) { throw 1; }));
  worker.Join();
  EXPECT_FALSE(worker.IsRunning());
}

}  // namespace
}  // namespace guitest
