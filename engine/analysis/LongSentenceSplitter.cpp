// The long-sentence splitter: segment boundaries at commas before clauses,
// conjunctions and listed word sequences.
#include "LongSentenceSplitter.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The Polish question particle (a category of the Polish module).
constexpr int kPartPyt = 0x10100006;

bool IsComma(const CParseTree* word) { return word->GetText() == ","; }

} // namespace

// The enabled flag is set before the file is opened, so with a missing file an enabled splitter
// still cuts at commas by word category. Rule words are kept as written, while Key lowers the
// first letter of a sentence word, so a rule word has to begin with a small letter to match.
void CLongSentenceSplitter::LoadRules(const CString& path, bool enabled) {
    m_rules.clear();
    m_enabled = enabled;
    FILE* f = std::fopen(path, "r");
    if (f == nullptr)
        return;
    // Room for 200 characters, the line feed and the terminating zero.
    char buffer[kMaxRuleLine + 2];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            break;
        CSplitRule rule;
        size_t start = 0;
        for (;;) {
            const size_t blank = line.find(' ', start);
            const std::string piece = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
            // Two spaces in a row give an empty piece, which would never match a word.
            if (!piece.empty())
                rule.push_back({piece.c_str()});
            if (blank == std::string::npos)
                break;
            start = blank + 1;
        }
        // A line of spaces alone gives no rule, but unlike an empty line it does not end the
        // reading.
        if (!rule.empty())
            m_rules.push_back(rule);
    }
    std::fclose(f);
}

void CLongSentenceSplitter::Begin(const std::vector<CParseTree*>& words) {
    m_input = words;
    m_position = 0;
    m_pending = -1;
    // True even for an empty sentence, so a loop on HasMoreSegments calls NextSegment at least
    // once.
    m_moreSegments = true;
    m_firstSegment = true;
    m_laterSegment = false;
    m_pendingAfterComma = false;
    m_firstWordIndex = 0;
    m_collected.clear();
}

// The stored original wins over the current text, so a word whose text MarkCorrelativeAs replaced
// still matches as "as".
CString CLongSentenceSplitter::Key(const CParseTree* word) {
    CString key;
    const CProperty* p = word->FindProperty(ID_ORIG_STR);
    if (const auto* s = dynamic_cast<const CStringProperty*>(p))
        key = s->GetValue();
    else
        key = word->GetText();
    std::string text = key.GetString();
    if (!text.empty())
        text[0] = ToLowerChar(text[0]);
    return text.c_str();
}

// Counts nodes, not written words. The first fitting rule in file order wins, not the longest:
// with "as" listed before "as soon as", the result is 1.
int CLongSentenceSplitter::MatchRuleAt(size_t i) const {
    if (i >= m_input.size())
        return 0;
    const CString key = Key(m_input[i]);
    for (const CSplitRule& rule : m_rules) {
        std::string joined;
        for (const CSplitRuleWord& w : rule)
            joined += (joined.empty() ? "" : " ") + std::string(w.word.GetString());
        // A single node may hold the whole sequence with its spaces; it counts as one.
        if (key == joined.c_str())
            return 1;
        if (i + rule.size() > m_input.size())
            continue;
        bool all = true;
        for (size_t k = 0; k < rule.size() && all; ++k)
            all = Key(m_input[i + k]) == rule[k].word;
        if (all)
            return static_cast<int>(rule.size());
    }
    return 0;
}

// Looks at the first reading alone; 0 stands for an index past the end or a word without readings.
int CLongSentenceSplitter::FirstCategory(size_t i) const {
    if (i >= m_input.size() || m_input[i]->GetSyntFormsConst().empty())
        return 0;
    return m_input[i]->GetSyntFormsConst().front()->GetCategory();
}

void CLongSentenceSplitter::MarkCorrelativeAs(size_t comma) {
    // ", as ... as": the first "as" reads as "tak" (so), the second stays.
    if (comma + 1 >= m_input.size() || Key(m_input[comma + 1]) != "as")
        return;
    bool later = false;
    for (size_t k = comma + 2; k < m_input.size() && !later; ++k)
        later = Key(m_input[k]) == "as";
    if (!later)
        return;
    CParseTree* as = m_input[comma + 1];
    if (as->FindProperty(ID_ORIG_STR) != nullptr)
        return;  // already done
    for (CSyntForm* r : as->GetSyntForms())
        r->SetLexemeId(0);
    as->SetText("tak");
    // Key goes on returning "as" for this node, so the rule match that follows in NextSegment is
    // not affected by the new text.
    as->GetProperties().push_back(new CStringProperty(ID_ORIG_STR, "as"));
}

// A boundary found here ends the segment without consuming the opening words; m_pending carries
// their number to the next call, which returns them as a segment of their own. With a rule
// "because" and 20 words, a comma at index 7 and "because" at 8, the calls give words 0-6, then
// 7-8, then 9-19.
void CLongSentenceSplitter::NextSegment(std::vector<CParseTree*>& out) {
    out.clear();
    if (!m_enabled || static_cast<int>(m_input.size()) < m_minimumLength) {
        out = m_input;
        m_position = m_input.size();
        m_moreSegments = false;
        return;
    }
    if (m_firstSegment) {
        m_firstSegment = false;
        m_laterSegment = false;
    } else {
        m_laterSegment = true;
        m_firstWordIndex = 0;
    }
    const size_t n = m_input.size();
    if (m_pending >= 1) {
        for (int k = 0; k < m_pending && m_position < n; ++k)
            out.push_back(m_input[m_position++]);
        m_pending = -1;
        // Word 0 of this segment is the comma, so the capitalisation mark is looked for on word 1.
        if (m_pendingAfterComma)
            m_firstWordIndex = 1;
        m_pendingAfterComma = false;
        m_moreSegments = m_position < n;
        return;
    }
    while (m_position < n) {
        const size_t i = m_position;
        CParseTree* word = m_input[i];
        // A comma that starts a segment or ends the sentence is no boundary; requiring a non-empty
        // segment also makes each call advance.
        if (IsComma(word) && !out.empty() && i + 1 < n) {
            MarkCorrelativeAs(i);
            int pending = 0;
            if (const int matched = MatchRuleAt(i + 1); matched > 0) {
                pending = 1 + matched;
            } else {
                // Before a preposition or personal pronoun the comma stands alone and the word
                // opens the segment after it. A conjunction, particle or ID_SNT word goes with the
                // comma (2), and an ID_SNT word between two commas takes both (3).
                const int c = FirstCategory(i + 1);
                if (c == ID_PREP || IsCategoryA(c, ID_PER_PRON))
                    pending = 1;
                else if (c == ID_SNT && i + 2 < n && IsComma(m_input[i + 2]))
                    pending = 3;
                else if (IsCategoryA(c, ID_CONJ) || IsCategoryA(c, kPartPyt) || c == ID_SNT)
                    pending = 2;
            }
            if (pending > 0) {
                m_pending = pending;
                m_pendingAfterComma = true;
                return;
            }
        } else if (!IsComma(word)) {
            int matched = MatchRuleAt(i);
            if (matched == 0 && IsCategoryA(FirstCategory(i), kPartPyt))
                matched = 1;
            if (matched > 0) {
                // Stop before the matched words; m_position still points at the first of them.
                if (!out.empty()) {
                    m_pending = matched;
                    m_pendingAfterComma = false;
                    return;
                }
                // At the start of a segment the matched words are the segment.
                for (int k = 0; k < matched && m_position < n; ++k)
                    out.push_back(m_input[m_position++]);
                m_moreSegments = m_position < n;
                return;
            }
        }
        out.push_back(word);
        ++m_position;
    }
    m_moreSegments = false;
}

// Relies on the flags of the latest NextSegment call, so each segment has to be handed back before
// the next is fetched. The size check covers a segment that is only a comma, where the index is 1.
void CLongSentenceSplitter::AddSegmentResult(const std::vector<CParseTree*>& words) {
    if (m_laterSegment && !m_keepCapitalisation && m_firstWordIndex >= 0 &&
        static_cast<size_t>(m_firstWordIndex) < words.size())
        words[static_cast<size_t>(m_firstWordIndex)]->RemoveProperties(ID_MARKED_CAPITALIZATION);
    m_collected.insert(m_collected.end(), words.begin(), words.end());
}

void CLongSentenceSplitter::TakeResult(std::vector<CParseTree*>& out) {
    out = std::move(m_collected);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_collected.clear();
}
