#include "framework/message_map.h"

#include <utility>

namespace fw {

template <class H>
const H* CMessageMap::Find(const Table<H>& table, UINT key, UINT second) {
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    if (key >= it->first && key <= it->last && second == it->second) return it->handler ? &it->handler : nullptr;
  }
  return nullptr;
}

void CMessageMap::AddMessage(UINT msg, MessageHandler handler) {
  messages_.push_back({msg, msg, 0, std::move(handler)});
}
void CMessageMap::AddCommand(UINT first, UINT last, CommandHandler handler) {
  commands_.push_back({first, last, 0, std::move(handler)});
}
void CMessageMap::AddUpdate(UINT first, UINT last, UpdateHandler handler) {
  updates_.push_back({first, last, 0, std::move(handler)});
}
void CMessageMap::AddControl(UINT controlId, UINT code, ControlHandler handler) {
  controls_.push_back({controlId, controlId, code, std::move(handler)});
}
void CMessageMap::AddNotify(UINT controlId, UINT code, NotifyHandler handler) {
  notifies_.push_back({controlId, controlId, code, std::move(handler)});
}
void CMessageMap::AddReflectedControl(UINT code, ReflectedControlHandler handler) {
  reflectedControls_.push_back({code, code, 0, std::move(handler)});
}
void CMessageMap::AddReflectedNotify(UINT code, ReflectedNotifyHandler handler) {
  reflectedNotifies_.push_back({code, code, 0, std::move(handler)});
}

const CMessageMap::MessageHandler* CMessageMap::FindMessage(UINT msg) const { return Find(messages_, msg, 0); }
const CMessageMap::CommandHandler* CMessageMap::FindCommand(UINT id) const { return Find(commands_, id, 0); }
const CMessageMap::UpdateHandler* CMessageMap::FindUpdate(UINT id) const { return Find(updates_, id, 0); }
const CMessageMap::ControlHandler* CMessageMap::FindControl(UINT controlId, UINT code) const {
  return Find(controls_, controlId, code);
}
const CMessageMap::NotifyHandler* CMessageMap::FindNotify(UINT controlId, UINT code) const {
  return Find(notifies_, controlId, code);
}
const CMessageMap::ReflectedControlHandler* CMessageMap::FindReflectedControl(UINT code) const {
  return Find(reflectedControls_, code, 0);
}
const CMessageMap::ReflectedNotifyHandler* CMessageMap::FindReflectedNotify(UINT code) const {
  return Find(reflectedNotifies_, code, 0);
}

}  // namespace fw
