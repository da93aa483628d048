// Path helpers: joining, separator normalisation, name parts, existence tests
// and the folder of the running program.
#include "Path.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Works on a copy, so the caller's path keeps its spelling.
std::string Normalized(const CString& path)
{
    std::string s = path.str();
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// Position just past the last separator, 0 when there is none.
size_t NameStart(const std::string& s)
{
    // For "a/b.txt" the result is 2. For "a/" it equals the length, which makes the name empty.
    size_t slash = s.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

CString NormalizeSlashes(const CString& path)
{
    return CString(Normalized(path));
}

CString JoinPath(const CString& a, const CString& b)
{
    std::string right = Normalized(b);
    if (a.IsEmpty())
        return CString(std::move(right));
    std::string left = Normalized(a);
    // A left side of "/" becomes empty here, and the "/" added below restores the root: "/" and
    // "Eng" give "/Eng".
    while (!left.empty() && left.back() == '/')
        left.pop_back();
    size_t skip = right.find_first_not_of('/');
    // When b is empty or only separators, all of it goes and the result ends in the one "/" added
    // below.
    right.erase(0, skip == std::string::npos ? right.size() : skip);
    return CString(left + "/" + right);
}

CString StripTrailingSlash(const CString& path)
{
    std::string s = Normalized(path);
    if (s.empty())
        return CString();
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    // Only separators were there, so the root must be kept rather than turned into an empty path.
    if (s.empty())
        return CString("/");
    return CString(std::move(s));
}

CString EnsureTrailingSlash(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    std::string s = Normalized(path);
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return CString(s + "/");
}

CString GetFileName(const CString& path)
{
    std::string s = Normalized(path);
    return CString(s.substr(NameStart(s)));
}

CString GetDirName(const CString& path)
{
    std::string s = Normalized(path);
    size_t start = NameStart(s);
    if (start == 0)
        return CString();
    std::string dir = s.substr(0, start);
    // The size test keeps the "/" of a file in the root, while "a//b" still gives "a".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return CString(std::move(dir));
}

CString GetExtension(const CString& path)
{
    std::string s = Normalized(path);
    std::string name = s.substr(NameStart(s));
    size_t dot = name.rfind('.');
    // The last dot counts, so "a.tar.gz" gives ".gz".
    if (dot == std::string::npos || dot == 0)
        return CString();
    return CString(name.substr(dot));
}

bool FileExists(const CString& path)
{
    struct stat st;
    // The order matters: st is filled only when stat succeeds, so its mode is read last.
    return !path.IsEmpty() && ::stat(Normalized(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(const CString& path)
{
    struct stat st;
    return !path.IsEmpty() && ::stat(Normalized(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

CString GetExecutablePath()
{
    // The link's target can be longer than any fixed buffer: grow until it fits.
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return CString();
        // readlink cuts a long target silently and adds no terminator. A completely filled buffer
        // may therefore hold a cut path, and only a shorter result is accepted.
        if (static_cast<size_t>(n) < buf.size()) {
            buf.resize(static_cast<size_t>(n));
            return CString(std::move(buf));
        }
        // The buffer doubles from 256; if 65536 bytes are still filled, the search ends with an
        // empty path.
        if (buf.size() >= 65536)
            return CString();
        buf.resize(buf.size() * 2);
    }
}

CString GetExecutableDir()
{
    CString exe = GetExecutablePath();
    return exe.IsEmpty() ? CString() : GetDirName(exe);
}

} // namespace platform
