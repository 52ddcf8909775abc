#pragma once
// Base of everything that handles commands: windows and the application.
// Handlers are registered per object, usually in the constructor.
#include <windows.h>

#include <functional>
#include <memory>

#include "framework/message_map.h"

namespace fw {

class CCmdUI;

enum class CmdMode {
  Execute,  // run the handler
  Update,   // run the update handler, or report that a command handler exists
};

class CCmdTarget {
 public:
  CCmdTarget();
  virtual ~CCmdTarget();
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // This target and the targets below it (a frame's active page, ...).
  // True when a handler took the command (Execute) or decided the item's
  // state (Update).
  virtual bool OnCmdMsg(UINT id, CmdMode mode, CCmdUI* ui);

  // Entry point for a command that arrives at this object; by default the
  // same as OnCmdMsg. A child frame adds its main frame and the application.
  virtual bool RouteCommand(UINT id, CmdMode mode, CCmdUI* ui);

  // Only this object's own handlers.
  bool HandleOwnCommand(UINT id, CmdMode mode, CCmdUI* ui);
  bool HasCommandHandler(UINT id) const;

 protected:
  template <class T>
  void MapCommand(UINT id, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    Map().AddCommand(id, id, [self, fn](UINT) { (self->*fn)(); });
  }
  template <class T>
  void MapCommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
    T* self = static_cast<T*>(this);
    Map().AddCommand(first, last, [self, fn](UINT id) { (self->*fn)(id); });
  }
  template <class T>
  void MapUpdateUI(UINT id, void (T::*fn)(CCmdUI&)) {
    MapUpdateUIRange(id, id, fn);
  }
  template <class T>
  void MapUpdateUIRange(UINT first, UINT last, void (T::*fn)(CCmdUI&)) {
    T* self = static_cast<T*>(this);
    Map().AddUpdate(first, last, [self, fn](CCmdUI& ui) { (self->*fn)(ui); });
  }
  void MapCommand(UINT id, std::function<void()> fn);
  void MapUpdateUI(UINT id, std::function<void(CCmdUI&)> fn);
  // Withdraws inherited command and update handlers for the range: such
  // commands pass on along the route.
  void UnmapCommandRange(UINT first, UINT last);

  CMessageMap& Map();
  const CMessageMap* MapIfAny() const { return map_.get(); }

 private:
  std::unique_ptr<CMessageMap> map_;
};

}  // namespace fw
