#pragma once
// Gives the toolkit the program's resource numbers: the check-box strip,
// the hand cursor over links and the type of the dialogs' fixed items.
void SetToolkitResources();
