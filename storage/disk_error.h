#pragma once
#include <string>

// German text of a file error's cause number.
std::string DiskErrorCauseText(int cause);

// The whole text of the file-error box for a path.
std::string DiskErrorMessage(const std::string& path, int cause);

// Shows the file-error box through the storage UI.
void ReportDiskError(const std::string& path, int cause);

// The warning shown when a record kind measures another size than expected.
std::string ControlSizeMessage(unsigned long size, unsigned long controlSize, const std::string& fileName);
