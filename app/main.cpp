// Lumidar: the program's entry point.
#include <windows.h>

#include "shell/lumidar_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
  CLumidarApp app(commandLine ? commandLine : "", showCommand);
  return app.RunApplication();
}
