// Subject-domain statistics: dictionary priors, windowed text counts, ranking.
#include "DomainStatistics.h"

#include "BilingualDictionary.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"

#include <climits>
#include <cmath>

namespace {

// Ranks subject domains by how far their share of the running text exceeds their share of the
// dictionary. CountPrior gathers the dictionary side; Reset starts a text, and CountWord adds the
// categories of a word's translations to the text counts. Push keeps a sliding window of those
// categories and takes the ones that fall out of it off the counts again. GetActiveDomains turns
// both sides into a ranking held in m_ranking, which each change to the counts clears so that the
// next query recomputes it.
bool IsDomain(int category) { return category >= 0 && category < CDomainStatistics::kDomainCount; }

// Truncates toward zero into an int; values beyond the int range become the
// nearest limit (a window that large never drops anything).
int TruncateToInt(double value) {
    // NaN compares false with both limits and would otherwise reach the cast, where its conversion
    // to int is undefined.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

CDomainStatistics::CDomainStatistics() {
    ResetPriors();
    Reset(-1);
}

void CDomainStatistics::ResetPriors() {
    for (int& count : m_priorCounts)
        count = 0;
    m_priorTotal = 0;
    m_ranking.clear();
}

void CDomainStatistics::CountPrior(int category) {
    if (!IsDomain(category))
        return;
    ++m_priorTotal;
    ++m_priorCounts[category];
    m_ranking.clear();
}

void CDomainStatistics::CountPrior(int category, int times) {
    if (times <= 0 || !IsDomain(category))
        return;
    m_priorTotal += times;
    m_priorCounts[category] += times;
    m_ranking.clear();
}

void CDomainStatistics::Reset(int textLength) {
    for (int& count : m_textCounts)
        count = 0;
    m_textTotal = 0;
    m_window.clear();
    m_ranking.clear();
    m_pushCount = 0;
    m_characterCount = 0;
    m_wordCounts.clear();
    m_windowLength = (textLength == -1 || g_ProfilingTextRange == 1.0) ? -1 : textLength;
}

void CDomainStatistics::CountWord(DWORD sourceId, int wordLength) {
    // The extra character per word keeps the total above zero even for zero-length words, so Push
    // gets a usable average.
    m_characterCount += wordLength + 1;
    ++m_wordCounts[sourceId];
    if (CBilingualDictionary* dictionary = GetCurrentDictionary()) {
        const int count = dictionary->GetTranslationCount(sourceId, kBilingualGeneralCategory);
        for (int i = 0; i < count; ++i) {
            const int category = dictionary->GetTranslationEntry(sourceId, i, kBilingualGeneralCategory).category;
            // Categories outside the domains still take up window space, but only domains are
            // counted. Push may already evict this entry and subtract it; the increments below
            // then balance that.
            Push(category, sourceId);
            if (IsDomain(category)) {
                ++m_textTotal;
                ++m_textCounts[category];
            }
        }
    }
    m_ranking.clear();
}

void CDomainStatistics::Push(int category, DWORD sourceId) {
    if (m_windowLength == -1 || m_characterCount == -1)
        return;
    ++m_pushCount;
    m_window.push_back({category, sourceId});
    // Without a positive average word length there is no sensible capacity;
    // keep everything rather than divide by zero.
    if (m_characterCount <= 0)
        return;
    // The average runs over all pushes since Reset, so capacity shifts as the text goes on. With
    // 600 characters, 200 pushes, a window length of 1500 and a range of 0.5, the average is 3, q
    // is 500 and capacity is 250.
    const double charactersPerCategory = static_cast<double>(m_characterCount) / m_pushCount;
    const int q = TruncateToInt(m_windowLength / charactersPerCategory);
    const int capacity = TruncateToInt(q * g_ProfilingTextRange);
    while (static_cast<long long>(m_window.size()) > capacity && !m_window.empty()) {
        const int oldest = m_window.front().first;
        m_window.pop_front();
        if (IsDomain(oldest)) {
            --m_textTotal;
            --m_textCounts[oldest];
        }
    }
}

const CDomainRanking& CDomainStatistics::GetActiveDomains() {
    // An empty set means not yet computed, so a text without active domains is evaluated anew on
    // each call.
    if (!m_ranking.empty())
        return m_ranking;
    const double t = g_ProfilingThreshold;
    const double threshold = 15.0 * t;
    // For t = 0.5 the threshold is 7.5 and both maxSize and minFill are 2. A t of zero would
    // divide by zero, so it means no size limit.
    const int maxSize = t == 0.0 ? -1 : TruncateToInt(std::floor(1.0 / t + 0.5));
    const int minFill = TruncateToInt(std::floor((1.0 - t) * 3.0 + 0.5));
    const double textTotal = m_textTotal > 0 ? static_cast<double>(m_textTotal) : 1.0;
    const double priorTotal = m_priorTotal > 0 ? static_cast<double>(m_priorTotal) : 1.0;
    for (int d = 0; d < kDomainCount; ++d) {
        const double textShare = m_textCounts[d] / textTotal;
        const double priorShare = m_priorCounts[d] / priorTotal;
        // A text share of 0.2 against a prior share of 0.01 scores 20; without a prior the score
        // is the text share itself.
        const double score = textShare / (priorShare > 0.0 ? priorShare : 1.0);
        const bool fill = static_cast<long long>(m_ranking.size()) < minFill && score > 0.0;
        if (!(score > threshold || fill))
            continue;
        m_ranking.insert({d, score});
        if (maxSize > 0 && static_cast<long long>(m_ranking.size()) > maxSize)
            m_ranking.erase(m_ranking.begin());
    }
    return m_ranking;
}

std::vector<int> CDomainStatistics::GetActiveDomainList() {
    const CDomainRanking& ranking = GetActiveDomains();
    std::vector<int> domains;
    domains.reserve(ranking.size());
    for (auto it = ranking.rbegin(); it != ranking.rend(); ++it)
        domains.push_back(it->domain);
    return domains;
}

int CDomainStatistics::GetTextCount(int domain) const { return IsDomain(domain) ? m_textCounts[domain] : 0; }

int CDomainStatistics::GetOwnCount(DWORD sourceId, int domain, int perCount) const {
    // Without a window nothing is dropped, so calls times perCount suffices. With one, the entries
    // still present are counted and perCount is not used.
    if (m_windowLength == -1 || m_characterCount == -1) {
        const auto it = m_wordCounts.find(sourceId);
        return it == m_wordCounts.end() ? 0 : it->second * perCount;
    }
    int own = 0;
    for (const auto& [category, source] : m_window)
        if (category == domain && source == sourceId)
            ++own;
    return own;
}

int CDomainStatistics::GetPriorCount(int domain) const { return IsDomain(domain) ? m_priorCounts[domain] : 0; }

std::vector<int> GetCurrentActiveDomains() {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    CDomainStatistics* statistics = dictionary ? dictionary->GetDomainStatistics() : nullptr;
    return statistics ? statistics->GetActiveDomainList() : std::vector<int>();
}
