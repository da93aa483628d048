// Which words of a row stand in a stored phrase of several words.
#include "PhraseCover.h"

#include "PhraseDatabase.h"

std::vector<bool> WordsInStoredPhrases(const CPhraseRow& row) {
    std::vector<bool> covered(row.size(), false);
    CPhraseDatabase* database = CPhraseMatcher::GetSourcePhraseDatabase();
    if (database == nullptr || row.empty())
        return covered;
    CPhraseMatcher matcher(*database);
    // The lists kept from sentence to sentence.
    thread_local CReadingIds ids [[gnu::tls_model("initial-exec")]];
    CPhraseMatcher::FillReadingIds(row, true, ids);
    for (int a = 0; a < static_cast<int>(row.size()); ++a)
        for (const CPhraseMatch& match : matcher.FindKindCPhrasesAt(ids, a, true)) {
            if (match.GetWordCount() < 2 || match.m_start < 0)
                continue;
            for (int k = 0; k < match.GetWordCount() && match.m_start + k < static_cast<int>(row.size()); ++k)
                covered[static_cast<size_t>(match.m_start + k)] = true;
        }
    return covered;
}
