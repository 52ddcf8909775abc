#include "framework/worker_thread.h"

#include <exception>
#include <system_error>
#include <utility>

namespace fw {

CWorkerThread::~CWorkerThread() {
  RequestStop();
  Join();
}

bool CWorkerThread::Start(Body body) {
  if (thread_.joinable() || !body) return false;
  stop_.store(false);
  running_.store(true);
  try {
    thread_ = std::thread([this, body = std::move(body)] {
      try {
        body(*this);
      } catch (...) {
        // A failing body ends the thread; nothing crosses into the runtime.
      }
      running_.store(false);
    });
  } catch (const std::system_error&) {
    running_.store(false);
    return false;
  }
  return true;
}

void CWorkerThread::RequestStop() {
  {
    // Under the lock, so a body between its check and its wait still wakes.
    const std::lock_guard<std::mutex> guard(stopLock_);
    stop_.store(true);
  }
  stopSignal_.notify_all();
}

bool CWorkerThread::WaitForStop(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> guard(stopLock_);
  return stopSignal_.wait_for(guard, timeout, [this] { return stop_.load(); });
}

void CWorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
  stop_.store(false);
}

}  // namespace fw
