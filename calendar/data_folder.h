#pragma once
// The folder "daten" below the base folder, which holds every data file.
// A first start in a fresh base folder creates it; readers never do, so a
// wrong base folder leaves nothing behind.
#include <string>

// The data folder's path, without a trailing separator.
std::string DataFolder();
bool DataFolderExists();
// Creates the data folder when it is missing (never the base folder above
// it). True when it exists afterwards.
bool EnsureDataFolder();
