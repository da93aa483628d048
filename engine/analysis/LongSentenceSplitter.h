// CLongSentenceSplitter: cuts the word nodes of a long sentence into shorter
// segments at commas and at word sequences listed in a rule file, and joins
// the processed segments again.
#pragma once
#include "CString.h"

#include <vector>

class CParseTree;

// One rule line: the words of a sequence that opens a new segment.
struct CSplitRuleWord {
    CString word;
};
using CSplitRule = std::vector<CSplitRuleWord>;

class CLongSentenceSplitter {
public:
    // Sentences shorter than this are never split.
    static constexpr int kMinimumLength = 15;
    static constexpr int kMaxRuleLine = 200;

    CLongSentenceSplitter() = default;
    virtual ~CLongSentenceSplitter() = default;

    // One rule a line, words separated by single spaces, up to the end of the
    // file or the first empty line. A missing file leaves no rules.
    void LoadRules(const CString& path, bool enabled);
    // Starts a sentence (the words stay the caller's).
    void Begin(const std::vector<CParseTree*>& words);
    bool HasMoreSegments() const { return m_moreSegments; }
    void NextSegment(std::vector<CParseTree*>& out);
    // Hands back a processed segment; a later segment's first word loses its
    // sentence-start capitalisation mark.
    void AddSegmentResult(const std::vector<CParseTree*>& words);
    void TakeResult(std::vector<CParseTree*>& out);

    const std::vector<CSplitRule>& GetRules() const { return m_rules; }
    bool IsEnabled() const { return m_enabled; }

private:
    // Lower-cased first letter of the word's original text.
    static CString Key(const CParseTree* word);
    // Number of words from index i that a rule matches, 0 when none.
    int MatchRuleAt(size_t i) const;
    int FirstCategory(size_t i) const;
    void MarkCorrelativeAs(size_t comma);

    bool m_enabled = false;
    bool m_keepCapitalisation = false;
    int m_minimumLength = kMinimumLength;
    bool m_moreSegments = false;
    size_t m_position = 0;
    int m_pending = -1;
    std::vector<CParseTree*> m_input;      // not owned
    std::vector<CParseTree*> m_collected;  // not owned
    bool m_firstSegment = false;
    bool m_laterSegment = false;
    bool m_pendingAfterComma = false;
    int m_firstWordIndex = 0;
    std::vector<CSplitRule> m_rules;
};
