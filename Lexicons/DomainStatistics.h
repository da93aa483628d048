// CDomainStatistics: which subject domains the text being translated is about,
// from the categories of its words' translations against the dictionary's own.
#pragma once
#include "WinTypes.h"

#include <deque>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// A ranked subject domain.
struct CDomainScore {
    int domain;
    double score;
};

// Ranking order: score ascending, ties by domain ascending.
struct CDomainScoreLess {
    bool operator()(const CDomainScore& a, const CDomainScore& b) const {
        if (a.score != b.score)
            return a.score < b.score;
        return a.domain < b.domain;
    }
};

using CDomainRanking = std::set<CDomainScore, CDomainScoreLess>;

class CDomainStatistics {
public:
    // Number of subject domains (categories 0..33).
    static constexpr int kDomainCount = 34;

    // Empty counts, no priors, no window.
    CDomainStatistics();

    // Forgets the dictionary priors.
    void ResetPriors();
    // Counts one dictionary entry of the category; categories outside 0..33
    // change nothing.
    void CountPrior(int category);
    // CountPrior of the category the given number of times.
    void CountPrior(int category, int times);
    // Starts a new text of textLength characters: the text counts and the
    // window are emptied; the window spans textLength characters scaled by
    // g_ProfilingTextRange, or everything when textLength is -1 or the range
    // is exactly 1.0.
    void Reset(int textLength);
    // Counts one translated source word of wordLength characters: every
    // translation category of the current bilingual dictionary enters the
    // window, domains 0..33 are counted.
    void CountWord(DWORD sourceId, int wordLength);
    // The domains whose share of the text is well above their share of the
    // dictionary (threshold g_ProfilingThreshold), in ascending score order;
    // cached until the counts change.
    const CDomainRanking& GetActiveDomains();
    // The ranked domains from the highest score down.
    std::vector<int> GetActiveDomainList();

    int GetTextCount(int domain) const;
    // How much of the domain's text count the source word's own
    // translations give (perCount of them in the domain each time it was
    // counted), in the window where there is one.
    int GetOwnCount(DWORD sourceId, int domain, int perCount) const;
    int GetTextTotal() const { return m_textTotal; }
    int GetPriorCount(int domain) const;
    int GetPriorTotal() const { return m_priorTotal; }
    int GetWindowLength() const { return m_windowLength; }
    int GetWindowSize() const { return static_cast<int>(m_window.size()); }

private:
    // Appends a category to the window and drops the oldest beyond capacity.
    void Push(int category, DWORD sourceId);

    int m_textCounts[kDomainCount] = {};
    int m_textTotal = 0;
    int m_priorCounts[kDomainCount] = {};
    int m_priorTotal = 0;
    std::deque<std::pair<int, DWORD>> m_window;  // category and the source word that gave it
    int m_windowLength = -1;
    int m_pushCount = 0;
    int m_characterCount = 0;
    CDomainRanking m_ranking;
    std::unordered_map<DWORD, int> m_wordCounts;  // CountWord calls by source word since Reset
};

// The ranked domains (highest first) of the current bilingual dictionary's
// statistics; empty without a current dictionary.
std::vector<int> GetCurrentActiveDomains();
