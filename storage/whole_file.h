#pragma once
// Whole files read and written at once: documents the user exchanges with
// other programs. A file is written beside its place first and moved over
// it only once it is complete on the disk, so a failure never leaves half a
// file where the old one was.
#include <string>

// The file's bytes; the cause of a failure (platform::FileCause, 0 = ok).
int ReadWholeFile(const std::string& path, std::string& bytes);

// Writes `bytes` into "<path>.neu", puts it on the disk and moves it over
// `path`. On a failure the temporary file is removed, `path` is as it was,
// and the cause comes back (0 = ok).
int WriteWholeFile(const std::string& path, const std::string& bytes);
