// Polish abbreviations of dates read as the words they stand for, and the
// full stop of an abbreviation that ends a sentence.
#include "PolDateWords.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <cstring>
#include <string>

namespace {

std::string TextOf(const CParseTree* node) { return node ? node->GetOwnText().GetString() : std::string(); }

// Two to four digits: a year ("1990 r.").
bool IsYear(const CParseTree* node) {
    const std::string text = TextOf(node);
    if (text.size() < 2 || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A Roman numeral of a century ("XX", "XIX").
bool IsRomanNumeral(const CParseTree* node) {
    const std::string text = TextOf(node);
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (!std::strchr("IVXLC", c)) return false;
    return true;
}

// The node takes the readings the tagger gives the word (of the category
// only, when it is not 0); false, leaving the node as it was, when there are
// none.
bool TakeReadingsOf(CAbstractTagger* tagger, CParseTree* node, const char* word, int category) {
    CParseTree scratch;
    if (tagger->AnalyseWord(word, &scratch) != 0) return false;
    scratch.SetSyntForm(nullptr);
    std::vector<CSyntForm*> kept;
    for (CSyntForm* r : scratch.GetSyntForms()) {
        if (r && (category == 0 || r->GetCategory() == category))
            kept.push_back(r);
        else
            delete r;
    }
    scratch.GetSyntForms().clear();
    if (kept.empty()) return false;
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms()) delete r;
    node->GetSyntForms() = kept;
    node->SetSyntForm(kept.front());
    return true;
}

// An abbreviation that ends the sentence ("w 1990 r.") lends its full stop
// to the sentence: a full stop of its own follows it.
void SplitFinalStop(std::vector<CParseTree*>& nodes) {
    CParseTree* last = nodes.back();
    const std::string text = TextOf(last);
    if (text.size() < 2 || text.back() != '.') return;
    last->SetText(text.substr(0, text.size() - 1).c_str());
    CParseTree* stop = new CParseTree;
    for (const CProperty* p : last->GetProperties())
        if (p) stop->GetProperties().push_back(p->Clone());
    stop->SetText(".");
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(ID_TER_DELIM);
    reading->SetLexemeId(ID_PERIOD);
    reading->GetMorphForms().push_back(new CMorphForm);
    stop->GetSyntForms().push_back(reading);
    nodes.push_back(stop);
}

}  // namespace

void ReadPolishDateWords(CAbstractTagger* tagger, std::vector<CParseTree*>& nodes) {
    if (!tagger) return;
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node) continue;
        const CString& text = node->GetOwnText();
        if ((text == "r." || text == "r") && IsYear(nodes[i - 1])) {
            // The genitive of the spelt-out date ("w 1990 roku", "5 maja
            // 1990 roku").
            if (TakeReadingsOf(tagger, node, "roku", ID_NOUN0) && i + 1 == nodes.size()) SplitFinalStop(nodes);
        } else if ((text == "w." || text == "wieku") && IsRomanNumeral(nodes[i - 1])) {
            // The century, not the age nor the preposition.
            if (TakeReadingsOf(tagger, node, "w", ID_ACRONYM) && i + 1 == nodes.size()) SplitFinalStop(nodes);
        }
    }
}

void SplitPolishFinalAbbreviationStop(std::vector<CParseTree*>& nodes) {
    if (nodes.empty()) return;
    const CParseTree* last = nodes.back();
    for (const CSyntForm* r : last->GetSyntFormsConst())
        if (r && r->GetCategory() == ID_ACRONYM) {
            SplitFinalStop(nodes);
            return;
        }
}
