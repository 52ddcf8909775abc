#pragma once
// Initialisation-file profile strings: named sections of "key=value" lines.
// On Windows the system's private profile calls do the work; natively an own
// implementation gives the same observable behaviour for what we read and
// write. All texts are UTF-8; paths may use backslashes everywhere.
#include <cstddef>
#include <string>

// windows.h maps these two names onto its old win.ini calls. Include it
// before this header; a later include makes calls fail to compile.
#ifdef GetProfileString
#undef GetProfileString
#endif
#ifdef WriteProfileString
#undef WriteProfileString
#endif

namespace platform {

// The value of `key` in `section`, or `def` when the file, the section or the
// key is missing. Sections and keys compare without regard to case, blanks
// around the value are dropped and one pair of enclosing quotes (" or ') is
// removed. The result is cut to bufferChars - 1 characters, as a buffer of
// bufferChars characters would cut it.
std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def, size_t bufferChars,
                             const std::string& path);

// Writes `key=value` into `section`, creating the file and the section when
// missing; an existing key keeps its line, a new key goes to the end of its
// section. False when the file cannot be written. A section, key or value
// holding a line break (or a key holding "=", a section holding "]") would
// break the file's line structure and is refused. *cause receives the file
// error's cause number, 0 for a refused text.
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path, int* cause = nullptr);

// The Windows folder, without a trailing separator as the system reports it;
// natively "C:\Windows".
std::string WindowsFolder();

}  // namespace platform
