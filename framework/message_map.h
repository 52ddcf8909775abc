#pragma once
// A class's message map: the handlers its constructor registers, kept once
// per class and shared by all its objects. Entries are member functions of
// the class, called on the object at hand. A later registration for the same
// key wins; an entry without a handler withdraws the key from the classes
// below. CCmdTarget stacks the maps of an object's classes, base first.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace fw {

class CCmdTarget;
class CCmdUI;

enum class MapKind : unsigned char {
  Message,
  Command,
  Update,
  Control,           // WM_COMMAND notification by control id and code
  Notify,            // WM_NOTIFY by control id and code
  ReflectedControl,  // the control's own WM_COMMAND notification by code
  ReflectedNotify,   // the control's own WM_NOTIFY by code
};
constexpr int kMapKinds = 7;

// A key: the range [first, last] of the first number (message, command id,
// control id, code of a reflected notification) and an exact second one
// (the code of a control's notification; 0 where there is none).
struct MapKey {
  MapKind kind;
  UINT first;
  UINT last;
  UINT second;

  bool Covers(MapKind k, UINT key, UINT sec) const {
    return kind == k && key >= first && key <= last && sec == second;
  }
  bool operator==(const MapKey& o) const {
    return kind == o.kind && first == o.first && last == o.last && second == o.second;
  }
};

// What a handler is called with; each kind fills its own fields.
struct MapCall {
  UINT id = 0;  // command id, control id
  WPARAM wp = 0;
  LPARAM lp = 0;
  NMHDR* nm = nullptr;
  LRESULT* result = nullptr;
  CCmdUI* ui = nullptr;
};

// A member function of the registering class and the thunk that calls it
// on an object. No thunk: the entry withdraws its key.
struct MapMember {
  using Thunk = LRESULT (*)(CCmdTarget& target, const MapMember& member, const MapCall& call);
  Thunk thunk = nullptr;
  // Pointers to members of single-inheritance classes are two words here.
  alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};

  bool operator==(const MapMember& o) const {
    return thunk == o.thunk && std::memcmp(fn, o.fn, sizeof fn) == 0;
  }
};

class CMessageMap {
 public:
  // Empty until the first object of the class registers, filled by that
  // object alone, then complete and read-only.
  enum class State { Empty, Building, Built };

  // The map of a class, made on first request.
  static CMessageMap& ForClass(const std::type_info& type);

  const std::type_info& Type() const { return *type_; }
  State GetState() const { return state_; }
  size_t Size() const { return entries_.size(); }

  void BeginBuilding() { state_ = State::Building; }
  void Add(const MapKey& key, const MapMember& member);
  // Ends the building: the sorted lookup tables are made.
  void Seal();
  // Back to empty: its building object went before it was complete.
  void Reset();
  // Whether the n-th registration was this one.
  bool Matches(size_t n, const MapKey& key, const MapMember& member) const;

  // The entry that decides the key, or nullptr when the map has none. An
  // entry without thunk withdraws the key. Only on a complete map.
  const MapMember* Find(MapKind kind, UINT key, UINT second) const;

 private:
  explicit CMessageMap(const std::type_info& type) : type_(&type) {}

  struct Entry {
    MapKey key;
    MapMember member;
  };
  // Disjoint ranges of one second number, each with the entry that won it.
  struct Span {
    UINT second;
    UINT first;
    UINT last;
    uint32_t entry;
  };

  const std::type_info* type_;
  State state_ = State::Empty;
  std::vector<Entry> entries_;  // in registration order
  std::vector<Span> spans_[kMapKinds];
};

namespace mapdetail {

template <class T>
LRESULT Invoke(T& t, void (T::*fn)(), const MapCall&) {
  (t.*fn)();
  return 0;
}
template <class T>
LRESULT Invoke(T& t, void (T::*fn)(UINT), const MapCall& c) {
  (t.*fn)(c.id);
  return 0;
}
template <class T>
LRESULT Invoke(T& t, void (T::*fn)(CCmdUI&), const MapCall& c) {
  (t.*fn)(*c.ui);
  return 0;
}
template <class T>
LRESULT Invoke(T& t, LRESULT (T::*fn)(WPARAM, LPARAM), const MapCall& c) {
  return (t.*fn)(c.wp, c.lp);
}
template <class T>
LRESULT Invoke(T& t, void (T::*fn)(NMHDR&, LRESULT&), const MapCall& c) {
  (t.*fn)(*c.nm, *c.result);
  return 0;
}
template <class T>
LRESULT Invoke(T& t, bool (T::*fn)(), const MapCall&) {
  return (t.*fn)() ? 1 : 0;
}
template <class T>
LRESULT Invoke(T& t, bool (T::*fn)(NMHDR&, LRESULT&), const MapCall& c) {
  return (t.*fn)(*c.nm, *c.result) ? 1 : 0;
}

template <class T, class Fn>
LRESULT Thunk(CCmdTarget& target, const MapMember& member, const MapCall& call) {
  Fn fn;
  std::memcpy(&fn, member.fn, sizeof fn);
  return Invoke<T>(static_cast<T&>(target), fn, call);
}

template <class T, class Fn>
MapMember Member(Fn fn) {
  static_assert(sizeof(Fn) <= sizeof(MapMember::fn), "pointer to member too large");
  MapMember member;
  member.thunk = &Thunk<T, Fn>;
  std::memcpy(member.fn, &fn, sizeof fn);
  return member;
}

}  // namespace mapdetail
}  // namespace fw
