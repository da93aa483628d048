// CWordSet: reading and writing the word-set file.
#include "WordSet.h"

#include "StrException.h"
#include "UserDictFileIo.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Lines of a word-set file hold at most 255 characters.
constexpr size_t kMaxWordSetLine = kMaxWordSetWord;

// Decimal language id; no number, or one beyond 32 bits, gives 0 (rejected).
int ParseLanguageId(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

CWordSet::CWordSet(const CString& path) {
    if (!Load(path))
        throw new CStrException("FileReadException");
}

bool CWordSet::Load(const CString& path) {
    CUserTextReader reader;
    if (!reader.Open(path))
        return false;
    std::string line;
    bool tooLong = false;
    if (!reader.ReadLine(line, kMaxWordSetLine, tooLong) || line != kWordSetHeader)
        return false;
    if (!reader.ReadLine(line, kMaxWordSetLine, tooLong) || line.compare(0, 2, "//") != 0)
        return false;
    m_description = CString(line.substr(2));
    static constexpr char kLangKey[] = "//LangId=";
    if (!reader.ReadLine(line, kMaxWordSetLine, tooLong) || line.compare(0, sizeof kLangKey - 1, kLangKey) != 0)
        return false;
    m_language = ParseLanguageId(line.substr(sizeof kLangKey - 1));
    if (m_language == 0)
        return false;
    // A line longer than a word may be is no word: it is kept as written,
    // reported, and written back by Save; the reading goes on.
    while (reader.HasMore() && reader.ReadLine(line, kMaxWordSetLine, tooLong)) {
        if (tooLong)
            m_unreadLines.push_back(CString(line));
        else
            m_words.insert(CString(line));
    }
    return true;
}

bool CWordSet::Save(const CString& path) const {
    std::string out = std::string(kWordSetHeader) + "\r\n";
    // A line break in the description would turn its rest into a word.
    CString description = m_description;
    description.Replace('\r', ' ');
    description.Replace('\n', ' ');
    out += "//" + description.str() + "\r\n";
    out += "//LangId=" + std::to_string(m_language) + "\r\n";
    for (const CString& word : m_words)
        out += word.str() + "\r\n";
    for (const CString& line : m_unreadLines)
        out += line.str() + "\r\n";
    return ReplaceFileContents(path, out);
}

bool CWordSet::Insert(const CString& word) {
    if (word.GetLength() > kMaxWordSetWord || word.Find('\n') >= 0 || word.Find('\r') >= 0)
        return false;
    return m_words.insert(word).second;
}

void CWordSet::Reset(int language, const CString& description) {
    m_words.clear();
    m_unreadLines.clear();
    m_language = language;
    m_description = description;
}
