#pragma once
// A worker thread with a stop flag. The body polls StopRequested() and
// returns; Join waits for it. Nothing of the thread touches windows: it
// talks to the window thread only by posting messages.
#include <atomic>
#include <functional>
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
  void RequestStop() { stop_.store(true); }
  bool StopRequested() const { return stop_.load(); }
  // True from Start until the body has returned.
  bool IsRunning() const { return running_.load(); }
  // Waits for the body to return; clears the stop flag for the next start.
  void Join();

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
};

}  // namespace fw
