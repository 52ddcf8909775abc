#pragma once
// The toolbar resource (type 241): button size and the command of each
// button, 0 for a separator. Resource compilers write it with 16-bit
// fields after a version word, or (windres) with 32-bit fields and no
// version; both are read.
#include <windows.h>

#include <cstddef>
#include <vector>

namespace fw {

struct ToolbarResource {
  int buttonWidth = 0;
  int buttonHeight = 0;
  std::vector<UINT> commands;
};

bool ParseToolbarResource(const void* data, size_t size, ToolbarResource& out);
bool LoadToolbarResource(UINT id, ToolbarResource& out);

}  // namespace fw
