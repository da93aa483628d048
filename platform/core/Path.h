// Path helpers: joining, separator normalisation, name parts, existence tests
// and the folder of the running program.
#pragma once
#include "CString.h"

namespace platform {

// Every helper here takes "\" as a separator too and answers with "/" only,
// because the programs build paths Windows-style ("data\\Eng").

// Replaces every "\" with "/".
CString NormalizeSlashes(const CString& path);

// a and b with exactly one "/" between them: trailing separators of a and
// leading separators of b are dropped first. An empty a answers b
// (normalised), so that a relative b stays relative; an empty b answers a
// with one trailing "/".
CString JoinPath(const CString& a, const CString& b);

// Drops trailing separators; a path made only of separators becomes "/".
CString StripTrailingSlash(const CString& path);
// Ends the path with exactly one "/". An empty path stays empty (it must not
// turn into the file-system root).
CString EnsureTrailingSlash(const CString& path);

// What follows the last separator ("" when the path ends with one).
CString GetFileName(const CString& path);
// What precedes the last separator, without it; "/" for a file in the root,
// "" when the path has no separator.
CString GetDirName(const CString& path);
// The extension of the file name with its dot (".txt"); "" when the name has
// none. A name whose only dot is its first character (".profile") has none.
CString GetExtension(const CString& path);

// True when the path names an existing file that is not a folder (links are
// followed).
bool FileExists(const CString& path);
// True when the path names an existing folder (links are followed).
bool DirExists(const CString& path);

// The full path of the running executable (from /proc/self/exe); "" when it
// cannot be read.
CString GetExecutablePath();
// The folder of the running executable, without a trailing "/"; "" when it
// cannot be read.
CString GetExecutableDir();

} // namespace platform
