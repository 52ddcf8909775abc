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

void CWorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
  stop_.store(false);
}

}  // namespace fw
