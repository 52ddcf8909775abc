#pragma once
// How many handlers of our windows run on this thread right now, the one
// that asks included. Every message reaches a handler through the
// dispatcher, so a handler that finds others below it runs inside a modal
// loop (a dialog, a message box, a menu, a printer dialog) that one of
// those started and has not left yet.

namespace fw {

int RunningHandlers();

}  // namespace fw
