#pragma once
// The companion's help text, kept apart so each command family adds its lines here.

extern const char kCliHilfe[];
