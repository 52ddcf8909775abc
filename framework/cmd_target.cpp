#include "framework/cmd_target.h"

#include <utility>

#include "framework/cmd_ui.h"

namespace fw {

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

CMessageMap& CCmdTarget::Map() {
  if (!map_) map_ = std::make_unique<CMessageMap>();
  return *map_;
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> fn) {
  Map().AddCommand(id, id, [fn = std::move(fn)](UINT) { fn(); });
}

void CCmdTarget::MapUpdateUI(UINT id, std::function<void(CCmdUI&)> fn) { Map().AddUpdate(id, id, std::move(fn)); }

void CCmdTarget::UnmapCommandRange(UINT first, UINT last) {
  Map().AddCommand(first, last, {});
  Map().AddUpdate(first, last, {});
}

bool CCmdTarget::OnCmdMsg(UINT id, CmdMode mode, CCmdUI* ui) { return HandleOwnCommand(id, mode, ui); }

bool CCmdTarget::RouteCommand(UINT id, CmdMode mode, CCmdUI* ui) { return OnCmdMsg(id, mode, ui); }

bool CCmdTarget::HasCommandHandler(UINT id) const { return map_ && map_->FindCommand(id); }

bool CCmdTarget::HandleOwnCommand(UINT id, CmdMode mode, CCmdUI* ui) {
  if (!map_) return false;
  const CMessageMap::CommandHandler* command = map_->FindCommand(id);
  if (mode == CmdMode::Execute) {
    if (!command) return false;
    (*command)(id);
    return true;
  }
  if (!ui) return command != nullptr;
  if (const CMessageMap::UpdateHandler* update = map_->FindUpdate(id)) {
    (*update)(*ui);
    if (ui->EnableChanged()) return true;
  }
  if (!command) return false;
  // The handler that would run is here: the item is usable.
  if (!ui->EnableChanged()) ui->Enable(true);
  return true;
}

}  // namespace fw
