#pragma once
// A worker thread with a stop flag. The body polls StopRequested(), or
// waits between passes with WaitForStop(), and returns; Join waits for it.
// Nothing of the thread touches windows: it talks to the window thread only
// by posting messages.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace fw {

class CWorkerThread {
 public:
  using Body = std::function<void(const CWorkerThread&)>;

  CWorkerThread() = default;
  // Asks the thread to stop and waits for it.
  ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // False while a previous run has not been joined, or when the thread
  // could not start.
  bool Start(Body body);
  void RequestStop();
  bool StopRequested() const { return stop_.load(); }
  // For the body: waits until the stop request or the time is up, whichever
  // comes first. True when asked to stop.
  bool WaitForStop(std::chrono::milliseconds timeout) const;
  // True from Start until the body has returned.
  bool IsRunning() const { return running_.load(); }
  // Waits for the body to return; clears the stop flag for the next start.
  void Join();

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  mutable std::mutex stopLock_;
  mutable std::condition_variable stopSignal_;
};

}  // namespace fw
