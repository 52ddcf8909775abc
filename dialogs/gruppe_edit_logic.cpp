/*
 * Sums a colour's three bytes: RGB(255, 236, 0) gives 491, still white text.
 */
#include "dialogs/gruppe_edit_logic.h"

uint32_t GruppeMusterTextfarbe(uint32_t farbe) {
  const int sum = static_cast<int>(farbe & 0xFF) + static_cast<int>((farbe >> 8) & 0xFF) +
                  static_cast<int>((farbe >> 16) & 0xFF);
  return sum > 491 ? 0x000000u : 0xFFFFFFu;
}
