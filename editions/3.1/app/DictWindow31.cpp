// Headword list files and the headword search of the dictionary window.
#include "DictWindow31.h"

#include "Collation31.h"

#include <fstream>

namespace Edition31 {

// Loads headword code files and searches a sorted headword list by typed text. The caller supplies
// the headword texts one at a time, so the binary search asks for the few it compares and not the
// whole list. The list must be in the order CollateText gives.
bool LoadHeadwordList(const CString& path, std::vector<DWORD>& list) {
    list.clear();
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) return false;
    unsigned char bytes[4];
    while (in.read(reinterpret_cast<char*>(bytes), 4))
        list.push_back(static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
                       (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24));
    return true;
}

namespace {

CString Lower(const CString& text) { return LowerCase1250(text); }

bool BeginsWith(const CString& text, const CString& prefix) { return text.Left(prefix.GetLength()) == prefix; }

}  // namespace

int FindHeadword(const CString& text, int count, const std::function<CString(int)>& textOf, int from, int to,
                 bool polish) {
    if (count <= 0) return -1;
    if (to < 0 || to >= count) to = count - 1;
    if (from < 0) from = 0;
    if (from > to) return -1;
    const CString wanted = Lower(text);
    int low = from, high = to, middle = from;
    while (low <= high) {
        middle = low + (high - low) / 2;
        const CString word = Lower(textOf(middle));
        // A match counts only as the first of its run: for "do" in cat, dog, dot, index 1 wins
        // because "cat" lacks the prefix. For "cow" the search ends on "cat", index 0.
        if (BeginsWith(word, wanted) && (middle == 0 || !BeginsWith(Lower(textOf(middle - 1)), wanted)))
            return middle;
        if (CollateText(word, wanted, polish) < 0) low = middle + 1;
        else high = middle - 1;
    }
    return middle;
}

}  // namespace Edition31
