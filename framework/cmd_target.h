#pragma once
// Base of everything that handles commands: windows and the application.
//
// Handlers are registered in the constructor: MapCommand(id, &CFoo::OnX).
// The entries of a class go to the message map of the class whose
// constructor runs (see message_map.h); the first object of the class fills
// it, later objects only check that they register the same entries in the
// same order (anything else throws std::logic_error, as does registering
// into a map that is already in use). A class whose entries depend on its
// object uses the std::function overloads: those entries are the object's
// own and count as later than the entries of every class whose
// registrations had begun when they were made.
//
// Objects of one class are built on one thread at a time (windows are made
// on the GUI thread); complete maps are read-only.
#include <windows.h>

#include <functional>
#include <vector>

#include "framework/message_map.h"

namespace fw {

class CCmdUI;

enum class CmdMode {
  Execute,  // run the handler
  Update,   // run the update handler, or report that a command handler exists
};

// The handler found for a key: a class entry or an object's own.
class MapHandler {
 public:
  using Own = std::function<LRESULT(const MapCall&)>;
  MapHandler() = default;
  explicit MapHandler(const MapMember* member) : member_(member) {}
  explicit MapHandler(const Own* own) : own_(own) {}
  explicit operator bool() const { return member_ || own_; }
  LRESULT operator()(CCmdTarget& target, const MapCall& call) const {
    return member_ ? member_->thunk(target, *member_, call) : (*own_)(call);
  }

 private:
  const MapMember* member_ = nullptr;
  const Own* own_ = nullptr;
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

  // The handler that decides the key: the latest registration for it (see
  // above), or none when that one withdrew the key.
  MapHandler FindHandler(MapKind kind, UINT key, UINT second = 0) const;

 protected:
  template <class T>
  void MapCommand(UINT id, void (T::*fn)()) {
    RegisterMember({MapKind::Command, id, id, 0}, mapdetail::Member<T>(fn));
  }
  template <class T>
  void MapCommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
    RegisterMember({MapKind::Command, first, last, 0}, mapdetail::Member<T>(fn));
  }
  template <class T>
  void MapUpdateUI(UINT id, void (T::*fn)(CCmdUI&)) {
    MapUpdateUIRange(id, id, fn);
  }
  template <class T>
  void MapUpdateUIRange(UINT first, UINT last, void (T::*fn)(CCmdUI&)) {
    RegisterMember({MapKind::Update, first, last, 0}, mapdetail::Member<T>(fn));
  }
  void MapCommand(UINT id, std::function<void()> fn);
  void MapUpdateUI(UINT id, std::function<void(CCmdUI&)> fn);
  // Withdraws inherited command and update handlers for the range: such
  // commands pass on along the route.
  void UnmapCommandRange(UINT first, UINT last);

  // A class entry of the class whose constructor runs.
  void RegisterMember(const MapKey& key, const MapMember& member);
  // An entry of this object alone; an empty handler withdraws the key.
  void RegisterOwn(const MapKey& key, MapHandler::Own fn);

 private:
  struct OwnEntry {
    MapKey key;
    size_t level;  // class maps begun before it
    MapHandler::Own fn;
  };

  // The map of the class whose constructor runs, begun for this object.
  CMessageMap& CurrentLevel();
  // The newest class map has all of this object's entries: checked, and
  // completed when this object built it.
  void FinishTop() const;

  // The maps of the object's classes, base first.
  std::vector<CMessageMap*> levels_;
  std::vector<OwnEntry> own_;
  // Registrations so far into the newest class map.
  size_t levelPos_ = 0;
  // This object fills the newest class map.
  bool buildingTop_ = false;
  // The newest class map has not been checked complete.
  mutable bool topOpen_ = false;
};

}  // namespace fw
