#pragma once
// The group dialog's colour sample.
#include <cstdint>

constexpr int kGruppeNameMax = 40;

// Black text on light colours (red + green + blue above 491), else white;
// colours are 0x00BBGGRR.
uint32_t GruppeMusterTextfarbe(uint32_t farbe);
