// The edition 3.1 word analysis: unknown words, punctuation tables and the
// retry of words written in capitals.
#include "LexicalStage31.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "TreeTools31.h"

#include <cstring>
#include <string>

namespace Edition31 {

namespace {

// Turns tokens into parse-tree nodes with readings, by the same steps for English and Polish. Each
// stage's constructor puts a CTagger in front of the tagger it inherited, and its methods hand
// that tagger to the static functions of CLexicalSteps, which keep no state of their own.
// Punctuation is resolved from the two tables and words by the tagger, with a second try in small
// letters for words in capitals. A word still without a reading gets an empty one of category 0,
// which AnalyseLowerCased drops if it later finds others. Token types the steps do not handle go
// to the base stage.
struct PunctuationRow {
    unsigned char first;
    int lexeme;
    int category;
};

// One-character marks (cp1250 bytes).
const PunctuationRow kSingle[] = {
    {'.', ID_PERIOD, ID_TER_DELIM},        {'!', ID_EXCLAMATION, ID_TER_DELIM},
    {'?', ID_QUESTION, ID_TER_DELIM},      {',', ID_COMMA, ID_SEP_DELIM},
    {';', ID_SEMICOLON, ID_SEP_DELIM},     {':', ID_COLON, ID_SEP_DELIM},
    {'-', ID_DASH, ID_BAL_DELIM},          {0x84, ID_QUOTE, ID_BAL_DELIM},
    {0x22, ID_QUOTE, ID_BAL_DELIM},        {0x60, ID_QUOTE, ID_BAL_DELIM},
    {0x27, ID_QUOTE, ID_BAL_DELIM},        {'(', ID_LEFT_PARAN, ID_BAL_DELIM},
    {')', ID_RIGHT_PARAN, ID_BAL_DELIM},   {'[', ID_LEFT_BRACKET, ID_BAL_DELIM},
    {']', ID_RIGHT_BRACKET, ID_BAL_DELIM}, {'{', ID_LEFT_BRACKET, ID_BAL_DELIM},
    {'}', ID_RIGHT_BRACKET, ID_BAL_DELIM}, {0xAB, ID_LEFT_PARAN, ID_BAL_DELIM},
    {0xBB, ID_RIGHT_PARAN, ID_BAL_DELIM},
};

// Longer marks: "...", two apostrophes, "``", "--", "<<", ">>" (first characters).
const PunctuationRow kMulti[] = {
    {'.', ID_ELLIPSIS, ID_TER_DELIM},   {0x27, ID_QUOTE, ID_BAL_DELIM},
    {'`', ID_QUOTE, ID_BAL_DELIM},      {'-', ID_DASH, ID_BAL_DELIM},
    {'<', ID_LEFT_PARAN, ID_BAL_DELIM}, {'>', ID_RIGHT_PARAN, ID_BAL_DELIM},
};

// The node's list takes the raw pointer, and the returned one serves only to fill the reading in.
// The reading is not made the node's selected one; AddUnknownReading does that itself.
CSyntForm* AddReading(CParseTree* node, int lexeme, int category) {
    auto* reading = new CSyntForm;
    reading->SetLexemeId(lexeme);
    reading->SetCategory(category);
    node->GetSyntForms().push_back(reading);
    return reading;
}

CMorphForm* AddForm(CSyntForm* reading) {
    auto* form = new CMorphForm;
    reading->GetMorphForms().push_back(form);
    return form;
}

// A reading of the category with lexeme 0 and one form PERSON third, CASE nominative.
void AddUnknownReading(CParseTree* node, int category) {
    CSyntForm* reading = AddReading(node, 0, category);
    CMorphForm* form = AddForm(reading);
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    form->SetValue(ID_CASE, ID_F_NOM);
    // A reading that is already selected stays selected, and the new one is then just added to the
    // list.
    if (!node->GetSyntForm()) node->SetSyntForm(reading);
}

void DeleteReadings(CParseTree* node) {
    // The selection is cleared first, so that the node does not point to a deleted reading.
    node->SetSyntForm(nullptr);
    for (CSyntForm* reading : node->GetSyntForms()) delete reading;
    node->GetSyntForms().clear();
}

}  // namespace

// Both outputs are set before any test, so a caller may ignore the result: a null, empty or
// unlisted token leaves lexeme 0 and ID_STRANGE_DELIM.
bool LookupPunctuation(const char* token, int& lexeme, int& category) {
    lexeme = 0;
    category = ID_STRANGE_DELIM;
    if (!token || !token[0]) return false;
    // The rows hold unsigned bytes. Where char is signed, the byte 0x84 would read as -124 and
    // never equal the row's 132 without this cast.
    const unsigned char first = static_cast<unsigned char>(token[0]);
    const bool single = token[1] == 0;
    // The length picks the table, and after that only the first character counts: "." is
    // ID_PERIOD, ".." and "..." are both ID_ELLIPSIS, and "!!" fails because '!' has no row among
    // the longer marks.
    const PunctuationRow* rows = single ? kSingle : kMulti;
    const size_t count = single ? std::size(kSingle) : std::size(kMulti);
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].first == first) {
            lexeme = rows[i].lexeme;
            category = rows[i].category;
            return true;
        }
    }
    return false;
}

// Without an inner tagger each word counts as having no reading, so callers take their path for
// unknown words.
int CTagger::AnalyseWord(const char* word, CParseTree* node) {
    return m_inner ? m_inner->AnalyseWord(word, node) : tsNoReading;
}

void CTagger::AnalyseLexeme(int lexemeId, CParseTree* node) {
    if (m_inner) m_inner->AnalyseLexeme(lexemeId, node);
}

// Returns 0 on each path, so the outcome has to be read from the node: ID_NOT_WORD marks a word
// that was given a made-up reading.
int CTagger::AnalyseUnknownWord(const char* word, CParseTree* node, bool noRetry) {
    if (!node) return 0;
    std::vector<CProperty*>& properties = node->GetProperties();
    if (!noRetry && word && word[0] && IsUpperChar(word[0])) {
        std::string copy = word;
        copy[0] = ToLowerChar(copy[0]);
        if (AnalyseWord(copy.c_str(), node) != tsOk) {
            // The failed try may have left readings behind. They go first, so that the PN reading
            // is the only one and becomes the selected one.
            DeleteReadings(node);
            AddUnknownReading(node, ID_PN);
            properties.push_back(new CSimpleProperty(ID_NOT_WORD, 0));
        }
        // Set whether or not the retry succeeded, and put in front, so it precedes the ID_NOT_WORD
        // appended above.
        properties.insert(properties.begin(), new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
        copy[0] = ToUpperChar(copy[0]);
        node->SetText(copy.c_str());
    } else {
        // Reached for empty words, for words without a leading capital, and for capitalised ones
        // when noRetry is set; these last get no capitalisation mark.
        AddUnknownReading(node, ID_NOUN0);
        properties.insert(properties.begin(), new CSimpleProperty(ID_NOT_WORD, 0));
    }
    // Covers readings found by the retry as well as the made-up one. Removal repeats until CASE
    // reads 0, so a form with several CASE values loses them all, within a limit of 16 rounds per
    // form.
    if (m_english) {
        // English unknown words carry no case.
        for (CSyntForm* reading : node->GetSyntForms())
            for (CMorphForm* form : reading ? reading->GetMorphForms() : std::vector<CMorphForm*>{})
                for (int guard = 0; form && form->GetValue(ID_CASE) != 0 && guard < 16; ++guard)
                    form->RemoveValue(ID_CASE);
    }
    return 0;
}

// Answers 1 for empty text, -1 for a token type other than 0, 1, 2 and 4, and 0 after appending
// exactly one node. In the first two cases no node is created and the list is unchanged, so the
// base stage can start afresh on -1.
int CLexicalSteps::AnalyseToken(CAbstractTagger* tagger, const char* text, int tokenType, BlockInfo blockInfo,
                                std::vector<CParseTree*>& nodes) {
    if (!text || !text[0]) return 1;
    if (tokenType != 4 && (tokenType < 0 || tokenType > 2)) return -1;
    auto* node = new CParseTree;
    node->SetText(text);
    node->GetProperties().push_back(new CBlockInfoProperty(ID_BLOCK_DATA, blockInfo));
    if (tokenType == 4) {
        int lexeme = 0, category = ID_STRANGE_DELIM;
        LookupPunctuation(text, lexeme, category);
        AddForm(AddReading(node, lexeme, category));
        nodes.push_back(node);
        return 0;
    }
    if (tagger && tagger->AnalyseWord(text, node) == tsOk) {
        nodes.push_back(node);
        return 0;
    }
    const size_t length = std::strlen(text);
    // A single capital such as "A" does not count as a word in capitals: the test needs two
    // characters, and the first one that is not upper case ends it.
    bool allUpper = length >= 2;
    for (size_t k = 0; allUpper && k < length; ++k) allUpper = IsUpperChar(text[k]);
    if (allUpper) {
        // Retried wholly in small letters, the first one included.
        std::string lower = text;
        for (char& ch : lower) ch = ToLowerChar(ch);
        // When both tries fail, "XQZ" is left with the text "xqz", and the ID_ALL_CAPITALIZED
        // property is what still tells of the capitals.
        if (!tagger || tagger->AnalyseWord(lower.c_str(), node) != tsOk) {
            AddReading(node, 0, 0);
            node->SetText(lower.c_str());
        }
        node->GetProperties().push_back(new CSimpleProperty(ID_ALL_CAPITALIZED, ID_M_TRUE));
    } else {
        // Words not wholly in capitals get no second try here; AnalyseLowerCased makes one for a
        // capitalised word.
        AddReading(node, 0, 0);
    }
    nodes.push_back(node);
    return 0;
}

// The caller passes the size of the list before the split as from, so parts of earlier words are
// left alone. The test for exactly one form means that a repeated call adds nothing.
void CLexicalSteps::AddSecondHyphenForm(std::vector<CParseTree*>& parts, size_t from) {
    for (size_t i = from; i < parts.size(); ++i) {
        CParseTree* part = parts[i];
        if (!part || part->GetOwnText() != "-" || !part->FindProperty(ID_IS_HYPHEN)) continue;
        if (part->GetSyntForms().empty()) continue;
        CSyntForm* reading = part->GetSyntForms().front();
        if (reading && reading->GetLexemeId() == ID_DASH && reading->GetMorphForms().size() == 1) AddForm(reading);
    }
}

bool CLexicalSteps::AnalyseLowerCased(CAbstractTagger* tagger, CParseTree* node) {
    if (!tagger || !node) return false;
    const CString& text = node->GetOwnText();
    if (text.IsEmpty() || !IsUpperChar(text.GetAt(0))) return false;
    // Only the first letter changes: "ABC" is looked up as "aBC".
    std::string lower = text.GetString();
    lower[0] = ToLowerChar(lower[0]);
    // The analysis goes into a scratch tree, so a failed look-up leaves the node as it was.
    CParseTree scratch;
    if (tagger->AnalyseWord(lower.c_str(), &scratch) != tsOk) return false;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    // Done before the insert below, while the empty reading is still the first one.
    if (!readings.empty() && readings.front() && readings.front()->GetCategory() == 0)
        ::CLexicalStage::RemoveEmptyFirstReading(node);
    node->GetProperties().insert(node->GetProperties().begin(),
                                 ::CLexicalStage::CreateCapitalizationProperty(ID_MARKED_CAPITALIZATION));
    // Moves ownership: the node's list takes over the pointers, and emptying the scratch list
    // keeps the scratch tree from deleting them at the end of its scope. A node with reading p and
    // found readings a and b ends with a, b, p.
    scratch.SetSyntForm(nullptr);
    readings.insert(readings.begin(), scratch.GetSyntForms().begin(), scratch.GetSyntForms().end());
    scratch.GetSyntForms().clear();
    return true;
}

bool CLexicalSteps::HasContractionReading(const CParseTree* node) {
    for (const CSyntForm* reading : node->GetSyntFormsConst())
        if (reading && reading->GetCategory() == ID_CONTRACTION) return true;
    return false;
}

// When index is the last position only one text is emptied; index itself must not be negative.
void CLexicalSteps::ClearPartTexts(std::vector<CParseTree*>& nodes, int index) {
    for (int k = index; k < index + 2 && k < static_cast<int>(nodes.size()); ++k)
        if (nodes[static_cast<size_t>(k)]) nodes[static_cast<size_t>(k)]->SetText(CString());
}

CEngLexicalStage::CEngLexicalStage() {
    // The wrapper takes the inherited m_tagger before that pointer is replaced; in the other order
    // the inherited tagger would be lost. m_tagger31 owns the wrapper but not the tagger inside
    // it.
    m_tagger31 = std::make_unique<CTagger>(m_tagger, true);
    m_tagger = m_tagger31.get();
}

bool CEngLexicalStage::SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart) {
    const size_t before = parts.size();
    const bool result = ::CEngLexicalStage::SplitHyphenatedWord(word, parts, atSentenceStart);
    CLexicalSteps::AddSecondHyphenForm(parts, before);
    return result;
}

bool CEngLexicalStage::ExpandContraction(std::vector<CParseTree*>& nodes, int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size()) || !CLexicalSteps::HasContractionReading(nodes[static_cast<size_t>(index)]))
        return false;
    CString word = nodes[static_cast<size_t>(index)]->GetOwnText();
    word.MakeLower();
    // True is returned even when no split is made, and the node then keeps its text. MakeLower
    // worked on a copy, so that text still has its capitals.
    if (TrySplitContraction(word, nodes, index)) CLexicalSteps::ClearPartTexts(nodes, index);
    return true;
}

bool CEngLexicalStage::AnalyseSentenceInitialWord(CParseTree* node) { return CLexicalSteps::AnalyseLowerCased(m_tagger, node); }

int CEngLexicalStage::AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo,
                                   std::vector<CParseTree*>& nodes) {
    const int result = CLexicalSteps::AnalyseToken(m_tagger, text, tokenType, blockInfo, nodes);
    // Only a negative result goes to the base stage; the 1 for empty text is returned as it
    // stands.
    return result >= 0 ? result : ::CEngLexicalStage::AnalyseToken(text, tokenType, blockInfo, nodes);
}

CPolLexicalStage::CPolLexicalStage() {
    // The false flag leaves CASE on unknown words, so the nominative set by AddUnknownReading
    // stays in Polish.
    m_tagger31 = std::make_unique<CTagger>(m_tagger, false);
    m_tagger = m_tagger31.get();
}

bool CPolLexicalStage::SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart) {
    const size_t before = parts.size();
    const bool result = ::CPolLexicalStage::SplitHyphenatedWord(word, parts, atSentenceStart);
    CLexicalSteps::AddSecondHyphenForm(parts, before);
    return result;
}

bool CPolLexicalStage::ExpandContraction(std::vector<CParseTree*>& nodes, int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size()) || !CLexicalSteps::HasContractionReading(nodes[static_cast<size_t>(index)]))
        return false;
    CString word = nodes[static_cast<size_t>(index)]->GetOwnText();
    word.MakeLower();
    if (TrySplitContraction(word, nodes, index)) CLexicalSteps::ClearPartTexts(nodes, index);
    return true;
}

bool CPolLexicalStage::AnalyseSentenceInitialWord(CParseTree* node) { return CLexicalSteps::AnalyseLowerCased(m_tagger, node); }

int CPolLexicalStage::AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo,
                                   std::vector<CParseTree*>& nodes) {
    // A token of type 3, for example, comes back as -1 and is then analysed by the Polish base
    // stage.
    const int result = CLexicalSteps::AnalyseToken(m_tagger, text, tokenType, blockInfo, nodes);
    return result >= 0 ? result : ::CPolLexicalStage::AnalyseToken(text, tokenType, blockInfo, nodes);
}

}  // namespace Edition31
