// Replacing a file's contents safely: a complete new file renamed over the
// old one, and the clean-up of what a killed save left behind.
#pragma once
#include <string>

namespace platform {

// Writes data to a temporary file beside path ("<name>.dvtmp-XXXXXX", locked
// while it is written) and renames it over path once it is complete and on
// the disk, keeping the old file's permissions (0644 for a new one). On any
// failure the old file stays as it was, the temporary file is removed and
// error holds the reason (the system's text: disk full, read-only, ...).
// Temporaries of path that no living save holds (a save killed midway) are
// removed first.
bool ReplaceFileContents(const std::string& path, const std::string& data, std::string& error);

// Removes the temporaries of path's pattern that no save holds; answers how
// many were removed.
int RemoveStaleTemporaries(const std::string& path);

// The name pattern of the temporaries of path, without the six characters
// mkstemp fills in.
std::string TemporaryPrefixOf(const std::string& path);

} // namespace platform
