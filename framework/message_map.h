#pragma once
// The handlers one object registered, found by message, command id,
// control id and notification code. A later registration for the same key
// wins, so a derived class's constructor overrides its base's entries; an
// empty handler withdraws an inherited entry.
#include <windows.h>

#include <functional>
#include <vector>

namespace fw {

class CCmdUI;

class CMessageMap {
 public:
  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
  using CommandHandler = std::function<void(UINT id)>;
  using UpdateHandler = std::function<void(CCmdUI&)>;
  using ControlHandler = std::function<void()>;
  using NotifyHandler = std::function<void(NMHDR&, LRESULT&)>;
  // Reflected to the child that sent it: true keeps it from the parent.
  using ReflectedControlHandler = std::function<bool()>;
  using ReflectedNotifyHandler = std::function<bool(NMHDR&, LRESULT&)>;

  void AddMessage(UINT msg, MessageHandler handler);
  void AddCommand(UINT first, UINT last, CommandHandler handler);
  void AddUpdate(UINT first, UINT last, UpdateHandler handler);
  void AddControl(UINT controlId, UINT code, ControlHandler handler);
  void AddNotify(UINT controlId, UINT code, NotifyHandler handler);
  void AddReflectedControl(UINT code, ReflectedControlHandler handler);
  void AddReflectedNotify(UINT code, ReflectedNotifyHandler handler);

  const MessageHandler* FindMessage(UINT msg) const;
  const CommandHandler* FindCommand(UINT id) const;
  const UpdateHandler* FindUpdate(UINT id) const;
  const ControlHandler* FindControl(UINT controlId, UINT code) const;
  const NotifyHandler* FindNotify(UINT controlId, UINT code) const;
  const ReflectedControlHandler* FindReflectedControl(UINT code) const;
  const ReflectedNotifyHandler* FindReflectedNotify(UINT code) const;

 private:
  // Keys are ranges [first, last] of the first number, with an exact second.
  template <class H>
  struct Entry {
    UINT first;
    UINT last;
    UINT second;
    H handler;
  };
  template <class H>
  using Table = std::vector<Entry<H>>;

  template <class H>
  static const H* Find(const Table<H>& table, UINT key, UINT second);

  Table<MessageHandler> messages_;
  Table<CommandHandler> commands_;
  Table<UpdateHandler> updates_;
  Table<ControlHandler> controls_;
  Table<NotifyHandler> notifies_;
  Table<ReflectedControlHandler> reflectedControls_;
  Table<ReflectedNotifyHandler> reflectedNotifies_;
};

}  // namespace fw
