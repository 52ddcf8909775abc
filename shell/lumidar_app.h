#pragma once
// The application: the start-up sequence (version switch, single instance,
// data folder and files, main frame, look, cleanup, start page, reminders)
// and the last step of shutdown. Each step is a named virtual call, logged as it
// runs, so the order can be checked.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/win_app.h"
#include "shell/main_frame.h"

class CLumidarApp : public fw::CWinApp {
 public:
  // showCommand: as handed to WinMain; 2 and 7 start hidden in the tray.
  CLumidarApp(std::string commandLine, int showCommand, CMainFrame::Options frameOptions = {});

  bool InitInstance() override;
  int ExitInstance() override;

  // The main frame while its window exists; null before and after.
  CMainFrame* Frame() const;
  // The steps run so far, by name.
  const std::vector<std::string>& Steps() const { return steps_; }

  // Writes string 101 into folder\version.htm (folder created when
  // missing); on success gives "Version 1.8.0" back in `printed`.
  static bool WriteVersionFile(const std::string& folder, std::string* printed);
  // "release\" beside the program.
  static std::string VersionFolder();
  static bool HasVersionSwitch(const std::string& commandLine);
  // A switch anywhere in the command line, in any case ("/tray").
  static bool HasSwitch(const std::string& commandLine, const char* name);
  // "/tray": started with Windows, the program waits in the notification
  // area without showing its window.
  bool StartsInTray() const { return StartsHidden(showCommand_) || HasSwitch(commandLine_, "/tray"); }
  static bool StartsHidden(int showCommand) { return showCommand == SW_SHOWMINIMIZED || showCommand == SW_SHOWMINNOACTIVE; }

 protected:
  virtual void InitControls();
  virtual bool RunVersionSwitch();
  // "/beenden": ends the running instance (the installer's request) and
  // starts none.
  virtual void RunEndSwitch();
  // Bitmap 130 for the check boxes, cursor 131 over links.
  virtual void SetSharedResources();
  // True when another instance runs (it was told to show itself).
  virtual bool GateSingleInstance();
  // Creates the data folder when it is missing (first start).
  virtual void PrepareDataFolder();
  virtual void OpenDataFiles();
  virtual bool CreateMainFrame();
  virtual void InitLook();
  virtual void ShowMainFrame();
  virtual void StartListener();
  virtual void AddTrayIcon();
  virtual void LoadBirthdays();
  virtual void ShowStartPage();
  // A line in the status bar's message pane, "%s" replaced by `detail`.
  void ShowStatusMessage(UINT textId, const std::string& detail);
  virtual void StartupCleanup();
  virtual void ComputeReminder();

  void Log(const char* step) { steps_.push_back(step); }

 private:
  std::string commandLine_;
  int showCommand_;
  CMainFrame::Options frameOptions_;
  std::vector<std::string> steps_;
  bool reminderFound_ = false;  // the cleanup step recomputed it
};
