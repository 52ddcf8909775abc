/*
 * Registers command and update handlers and finds the one that decides a given id. Registrations
 * made in constructors go either to the map shared by all objects of a class or to the object's
 * own list. levels_ holds the class maps from base to derived, and own entries remember how many
 * maps had begun before them. The first lookup closes the newest map; after that FindHandler
 * searches from the latest registration back to the earliest.
 */
#include "framework/cmd_target.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "framework/cmd_ui.h"

namespace fw {
namespace {

[[noreturn]] void MapFault(const CMessageMap& map, const char* what) {
  throw std::logic_error(std::string("message map of ") + map.Type().name() + ": " + what);
}

}  // namespace

CCmdTarget::CCmdTarget() = default;

CCmdTarget::~CCmdTarget() {
  // Gone before the map it was filling was complete (its constructor
  // threw): the next object of the class fills it afresh.
  if (buildingTop_ && levels_.back()->GetState() == CMessageMap::State::Building) levels_.back()->Reset();
}

CMessageMap& CCmdTarget::CurrentLevel() {
  // In a constructor, the class of that constructor.
  const std::type_info& type = typeid(*this);
  if (!levels_.empty() && levels_.back()->Type() == type) return *levels_.back();
  // A new class means the base's constructor has registered everything, so its map is checked or
  // sealed before the next begins.
  FinishTop();
  CMessageMap& map = CMessageMap::ForClass(type);
  levels_.push_back(&map);
  levelPos_ = 0;
  topOpen_ = true;
  // Another object of the class was filling it and is done.
  if (map.GetState() == CMessageMap::State::Building) map.Seal();
  buildingTop_ = map.GetState() == CMessageMap::State::Empty;
  if (buildingTop_) map.BeginBuilding();
  return map;
}

void CCmdTarget::FinishTop() const {
  if (!topOpen_) return;
  topOpen_ = false;
  CMessageMap& top = *levels_.back();
  if (buildingTop_) {
    if (top.GetState() == CMessageMap::State::Building) top.Seal();
  } else if (levelPos_ != top.Size()) {
    MapFault(top, "fewer entries than the first object of the class registered");
  }
}

void CCmdTarget::RegisterMember(const MapKey& key, const MapMember& member) {
  CMessageMap& map = CurrentLevel();
  if (buildingTop_) {
    if (map.GetState() != CMessageMap::State::Building) MapFault(map, "registration after the map was in use");
    map.Add(key, member);
  } else if (!map.Matches(levelPos_, key, member)) {
    MapFault(map, "entries differ from those of the first object of the class");
  }
  ++levelPos_;
}

void CCmdTarget::RegisterOwn(const MapKey& key, MapHandler::Own fn) {
  // With a base and a derived map begun the level is 2, which ranks the entry above both.
  own_.push_back({key, levels_.size(), std::move(fn)});
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> fn) {
  MapHandler::Own own;
  // An empty function leaves own empty too, and that withdraws the id instead of handling it.
  if (fn) own = [fn = std::move(fn)](const MapCall&) -> LRESULT {
    fn();
    return 0;
  };
  RegisterOwn({MapKind::Command, id, id, 0}, std::move(own));
}

void CCmdTarget::MapUpdateUI(UINT id, std::function<void(CCmdUI&)> fn) {
  MapHandler::Own own;
  if (fn) own = [fn = std::move(fn)](const MapCall& call) -> LRESULT {
    fn(*call.ui);
    return 0;
  };
  RegisterOwn({MapKind::Update, id, id, 0}, std::move(own));
}

void CCmdTarget::UnmapCommandRange(UINT first, UINT last) {
  // A member without a thunk is found like any other but yields no handler, which hides the
  // inherited ones.
  RegisterMember({MapKind::Command, first, last, 0}, MapMember{});
  RegisterMember({MapKind::Update, first, last, 0}, MapMember{});
}

// With two class maps the order is own entries of level 2, the derived map, own entries of level
// 1, the base map, own entries of level 0. The first match ends the search even when it is a
// withdrawal.
MapHandler CCmdTarget::FindHandler(MapKind kind, UINT key, UINT second) const {
  FinishTop();
  size_t level = levels_.size();
  auto own = own_.rbegin();
  for (;;) {
    for (; own != own_.rend() && own->level == level; ++own) {
      if (own->key.Covers(kind, key, second)) return own->fn ? MapHandler(&own->fn) : MapHandler();
    }
    if (level == 0) return MapHandler();
    --level;
    if (const MapMember* member = levels_[level]->Find(kind, key, second))
      return member->thunk ? MapHandler(member) : MapHandler();
  }
}

bool CCmdTarget::OnCmdMsg(UINT id, CmdMode mode, CCmdUI* ui) { return HandleOwnCommand(id, mode, ui); }

bool CCmdTarget::RouteCommand(UINT id, CmdMode mode, CCmdUI* ui) { return OnCmdMsg(id, mode, ui); }

bool CCmdTarget::HasCommandHandler(UINT id) const { return static_cast<bool>(FindHandler(MapKind::Command, id)); }

bool CCmdTarget::HandleOwnCommand(UINT id, CmdMode mode, CCmdUI* ui) {
  const MapHandler command = FindHandler(MapKind::Command, id);
  if (mode == CmdMode::Execute) {
    if (!command) return false;
    MapCall call;
    call.id = id;
    command(*this, call);
    return true;
  }
  // Without a CCmdUI the call just asks whether a command handler exists.
  if (!ui) return static_cast<bool>(command);
  if (const MapHandler update = FindHandler(MapKind::Update, id)) {
    MapCall call;
    call.id = id;
    call.ui = ui;
    update(*this, call);
    // An update handler that did not set the enabled state leaves that decision to the command
    // handler's existence.
    if (ui->EnableChanged()) return true;
  }
  if (!command) return false;
  // The handler that would run is here: the item is usable.
  if (!ui->EnableChanged()) ui->Enable(true);
  return true;
}

// The target side of an update: its route decides, or the item is disabled.
void CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler) {
  // Cleared before routing, so a state left from an earlier update is not taken for an answer to
  // this one.
  enableChanged_ = false;
  if (target.RouteCommand(id_, CmdMode::Update, this)) return;
  if (!enableChanged_ && disableIfNoHandler) Enable(false);
}

}  // namespace fw
