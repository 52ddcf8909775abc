/*
 * Keeps a process-wide table of window handles and their bound objects, with each operation
 * holding one mutex.
 */
#include "framework/handle_map.h"

#include <mutex>
#include <unordered_map>

namespace fw {
namespace {

struct Table {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> objects;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

// The lock ends on return, so it does not keep the object found alive.
CWnd* CHandleMap::Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(hwnd);
  return it == t.objects.end() ? nullptr : it->second;
}

bool CHandleMap::Add(HWND hwnd, CWnd* wnd) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  // An existing entry is kept and not overwritten.
  return t.objects.emplace(hwnd, wnd).second;
}

void CHandleMap::Remove(HWND hwnd, const CWnd* wnd) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(hwnd);
  // Erases only the caller's own binding, so an object cannot remove another one's entry.
  if (it != t.objects.end() && it->second == wnd) t.objects.erase(it);
}

size_t CHandleMap::Count() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.objects.size();
}

}  // namespace fw
