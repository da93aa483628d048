// English-to-Polish translations of words and short phrases in mini lexicon ids.
#pragma once
#include <string>
#include <vector>

using MiniIdArray = std::vector<int>;

struct MiniPhrasePair {
    MiniIdArray source;
    MiniIdArray target;
};

class CMiniBiDictionary {
public:
    static constexpr int kMaxCount = 49;
    // The most ids the tables hold when no lexicon size is given.
    static constexpr int kDefaultIdLimit = 1 << 24;

    // directory ends with a separator; the three file names are appended to
    // it. Source ids (and the first ids of links) must lie below idLimit, the
    // number of words of the English mini lexicon. Raises CMiniFileError on
    // the first missing or empty file and on a record whose id lies outside.
    explicit CMiniBiDictionary(const std::string& directory, int idLimit = kDefaultIdLimit);
    virtual ~CMiniBiDictionary();

    MiniIdArray GetTranslations(int sourceId) const;
    std::vector<MiniIdArray> GetPhraseTranslations(MiniIdArray source) const;
    int GetMaxPhraseLength() const { return m_maxPhraseSource; }

private:
    void SearchBuckets(const MiniIdArray& source, std::vector<MiniIdArray>& result, bool unique) const;
    int Link(int id) const;

    std::vector<MiniPhrasePair> m_buckets[kMaxCount + 1][kMaxCount + 1];
    int m_bucketSize[kMaxCount + 1][kMaxCount + 1] = {};
    std::vector<MiniIdArray> m_translations;
    std::vector<int> m_links;
    std::vector<int> m_translationCount;
    int m_maxId = 0;
    int m_maxPhraseSource = 0;
};
