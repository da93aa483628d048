// CWordSet: reading and writing the word-set file.
#include "WordSet.h"

#include "StrException.h"
#include "UserDictFileIo.h"

#include <algorithm>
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
    RememberFileState(path);
    return true;
}

void CWordSet::RememberFileState(const CString& path) {
    m_fileKnown = true;
    m_filePath = path;
    m_fileStamp = StampOfFile(path);
    m_fileWords = m_words;
    m_fileDescription = m_description;
}

bool CWordSet::Save(const CString& path) {
    // Another program may save the same file: the check for its changes and
    // this write are one step for the processes that save in this folder.
    const CFolderTurn turn(path);
    if (m_fileKnown && m_filePath == path && !(StampOfFile(path) == m_fileStamp)) {
        CWordSet theirs;
        if (theirs.Load(path) && theirs.m_language == m_language) {
            std::set<CString> merged;
            for (const CString& word : m_words)
                if (theirs.m_words.count(word) || !m_fileWords.count(word))
                    merged.insert(word);
            for (const CString& word : theirs.m_words)
                if (!m_words.count(word) && !m_fileWords.count(word))
                    merged.insert(word);
            m_words = std::move(merged);
            if (m_description == m_fileDescription)
                m_description = theirs.m_description;
            for (const CString& line : theirs.m_unreadLines)
                if (std::find(m_unreadLines.begin(), m_unreadLines.end(), line) == m_unreadLines.end())
                    m_unreadLines.push_back(line);
        }
    }
    std::string out = std::string(kWordSetHeader) + "\r\n";
    // A line break in the description would turn its rest into a word.
    out += "//" + ToOneLine(m_description).str() + "\r\n";
    out += "//LangId=" + std::to_string(m_language) + "\r\n";
    for (const CString& word : m_words)
        out += word.str() + "\r\n";
    for (const CString& line : m_unreadLines)
        out += line.str() + "\r\n";
    if (!ReplaceFileContents(path, out))
        return false;
    RememberFileState(path);
    return true;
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
    m_fileKnown = false;  // a new set: its file is written as it stands
}
