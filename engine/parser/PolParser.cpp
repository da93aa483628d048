// The Polish parser: its filter files, the pre-parse passes that narrow the
// readings of ambiguous Polish words, and the case fixes after a parse.
#include "PolParser.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "FeatureStrategy.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "PolFeature.h"
#include "PolPossessiveReadings.h"
#include "PolPreParseRules.h"
#include "PolWordList.h"
#include "PolReadingChoice.h"
#include "PolTreeShapes.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <algorithm>
#include <utility>

namespace {

using R = CPolPreParseReadings;

// The Polish module's coordinating conjunctions ("a", "i", "ale").
constexpr int kConjRownCategory = 0x10100001;

bool Has(const CParseTree* node, int category) { return R::HasReadingOfCategory(node, category); }
void Keep(CParseTree* node, int category) { R::KeepReadingsOfCategory(node, category); }
void Remove(CParseTree* node, int category) { R::RemoveReadingsOfCategory(node, category); }

int ReadingCount(const CParseTree* node) { return static_cast<int>(node->GetSyntFormsConst().size()); }

CSyntForm* FirstReading(const CParseTree* node) {
    return node && !node->GetSyntFormsConst().empty() ? node->GetSyntFormsConst().front() : nullptr;
}

// The first reading has the lexeme; false without a reading.
bool FirstLexemeIs(const CParseTree* node, int lexemeId) {
    const CSyntForm* reading = FirstReading(node);
    return reading && reading->GetLexemeId() == lexemeId;
}

// Some form of the first reading has key = value; false without a reading.
bool FirstCategoryIs(const CParseTree* node, int category) {
    return node && !node->GetSyntFormsConst().empty() && node->GetSyntFormsConst().front() &&
           IsCategoryA(node->GetSyntFormsConst().front()->GetCategory(), category);
}
bool FirstReadingHas(const CParseTree* node, int key, int value) {
    const CSyntForm* reading = FirstReading(node);
    return reading && reading->HasMorphValue(key, value);
}

// The lexeme id of an ident, resolved at each use; 0 when no module knows it,
// so that it matches no reading.
int IdentLexeme(const char* ident) {
    const int id = GetCategoryId(ident, nullptr);
    return id == kCategoryError ? 0 : id;
}

// Erases and destroys the reading; when it was current the first reading
// left becomes current, so the node never points at a destroyed reading.
void DeleteReading(CParseTree* node, CSyntForm* reading) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    auto it = std::find(readings.begin(), readings.end(), reading);
    if (it == readings.end()) return;
    readings.erase(it);
    if (node->GetSyntForm() == reading) node->SetSyntForm(readings.empty() ? nullptr : readings.front());
    delete reading;
}

// Deletes the forms of the node's current reading that the predicate selects
// while more than one form remains, then does the same down the PRED child.
template <class Pred>
void FilterForms(CParseTree* node, int key, Pred shouldDelete) {
    for (; node; node = node->FindChildByRole(ID_PRED)) {
        CSyntForm* reading = node->GetSyntForm();
        if (!reading) continue;
        std::vector<CMorphForm*>& forms = reading->GetMorphForms();
        for (size_t j = 0; j < forms.size() && forms.size() > 1;) {
            if (shouldDelete(ClearLockMark(forms[j]->GetValue(key)))) {
                delete forms[j];
                forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

// Value of the key in form 0 of the node's current reading, lock mark
// cleared; 0 when there is none. Unlike CParseTree::GetMorphValue it adds no
// form to a node that has none.
int CurrentValue(const CParseTree* node, int key) {
    const CSyntForm* reading = node->GetSyntForm();
    if (!reading || reading->GetMorphForms().empty()) return 0;
    return ClearLockMark(reading->GetMorphForms().front()->GetValue(key));
}

// The values of the key in the forms of the node's current reading, lock
// marks cleared.
std::vector<int> FormValues(const CParseTree* node, int key) {
    std::vector<int> values;
    const CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading) return values;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (const int value = form ? ClearLockMark(form->GetValue(key)) : 0;
            value && std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    return values;
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Gives the noun phrase's head noun a reading of its lexeme in one of the
// cases that what governs it takes, when its current reading has none
// ("firmy" read as the nominative plural after a noun: the genitive
// singular), and the phrases above it that reading's case and number.
void KeepCases(CParseTree* np, const std::vector<int>& cases) {
    if (!np) return;
    std::vector<CParseTree*> chain{np};
    while (CParseTree* next = chain.back()->FindChildByRole(ID_PRED)) chain.push_back(next);
    CParseTree* head = chain.back();
    if (!head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON)) return;
    // (A reading whose forms hold such a case keeps those forms.)
    for (int value : FormValues(head, ID_CASE))
        if (Contains(cases, value)) {
            FilterForms(np, ID_CASE, [&cases](int v) { return !Contains(cases, v); });
            // Of a singular and a plural in that case the singular is the
            // commoner ("podczas kolacji": during supper).
            if (Contains(FormValues(head, ID_NUMBER), ID_F_SING))
                FilterForms(np, ID_NUMBER, [](int v) { return v == ID_F_PLURAL; });
            return;
        }
    const CSyntForm* current = head->GetSyntForm();
    if (!current) return;
    for (CSyntForm* reading : head->GetSyntForms()) {
        if (!reading || reading == current || reading->GetLexemeId() != current->GetLexemeId() ||
            reading->GetCategory() != current->GetCategory() || reading->GetMorphForms().empty())
            continue;
        const CMorphForm* form = reading->GetMorphForms().front();
        const int value = form ? ClearLockMark(form->GetValue(ID_CASE)) : 0;
        if (!Contains(cases, value)) continue;
        const int number = ClearLockMark(form->GetValue(ID_NUMBER));
        head->SetSyntForm(reading);
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            chain[i]->SetMorphValue(ID_CASE, value);
            if (number) chain[i]->SetMorphValue(ID_NUMBER, number);
        }
        return;
    }
}

// "Jeśli pada, to zostaniemy w domu": the "to" that opens the clause after
// a clause of condition or time and its comma has no English word; it is
// dropped before the parse, which would read it as a determiner.
void DropCorrelativeTo(std::vector<CParseTree*>& words) {
    if (words.size() < 4 || !words[0]) return;
    static const CPolWordList kOpeners = {"jeśli", "jeżeli", "gdy",     "kiedy", "skoro",
                                          "gdyby", "ponieważ", "chociaż", "choć",  "jak"};
    if (!kOpeners.Contains(CParserEngine::LowerCaseText(words[0]->GetOwnText()))) return;
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i - 1] || !FirstLexemeIs(words[i - 1], ID_COMMA)) continue;
        // (As running text spells it; a capitalised "To" there is left to
        // the word rules.)
        if (words[i]->GetOwnText() != "to") return;
        // Not "to" as the subject of być ("jeśli tak, to jest dobrze" keeps
        // it) or of another verb ("jak wiesz, to się nie stało").
        if (words[i + 1]) {
            static const CPolWordList kSubjectVerbs = {"jest", "są",     "był",  "była", "było", "były",
                                                       "byli", "będzie", "będą", "się",  "nie"};
            if (kSubjectVerbs.Contains(CParserEngine::LowerCaseText(words[i + 1]->GetOwnText()))) return;
            // (Nor before a verb it can be the subject of: "to zależy".)
            if (FirstCategoryIs(words[i + 1], ID_VERB) && FirstReadingHas(words[i + 1], ID_PERSON, ID_F_THIRD_P) &&
                FirstReadingHas(words[i + 1], ID_NUMBER, ID_F_SING))
                return;
        }
        delete words[i];
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace

CPolParser::CPolParser() { SetLevelCount(4); }

CPolParser::~CPolParser() = default;

BOOL CPolParser::Load(const CString& dataFolder) {
    // Paired the other way round from the English parser's files.
    m_lexemeFilter.Load(dataFolder + "/PolRed.alt");
    m_wordFilter.Load(dataFolder + "/PolRedId.alt");
    return CParserEngine::Load(dataFolder);
}

namespace {

// In a sentence without "się" no verb is reflexive: a word with both kinds
// of verb reading keeps the other ("będzie miał miejsce" is no "mieć się").
void DropReflexiveWithoutSie(std::vector<CParseTree*>& words) {
    // (Lower-casing keeps the length: only a word of that length is lowered.)
    static const CString sie = CP1250("się");
    for (const CParseTree* w : words)
        if (w && w->GetOwnText().GetLength() == sie.GetLength() && CParserEngine::LowerCaseText(w->GetOwnText()) == sie)
            return;
    // (A word of one reading keeps it: only words of several are asked.)
    for (CParseTree* w : words)
        if (w && w->GetSyntFormsConst().size() > 1 && R::HasReadingWithValue(w, ID_VERB, ID_REFL, ID_F_REFL_N) &&
            R::HasReadingWithValue(w, ID_VERB, ID_REFL, ID_F_REFL_Y))
            R::RemoveReadingsWithValue(w, ID_VERB, ID_REFL, ID_F_REFL_Y);
}

// "w tym mieście": a phrase of the phrase list made of a preposition and a
// form of "ten" ("w tym": including, "poza tym": besides) right before a noun
// that the form agrees with is the preposition with that noun's
// demonstrative: the phrase gives way to its two words, read afresh.
void SplitPhraseBeforeItsNoun(std::vector<CParseTree*>& words) {
    static const CPolWordList kForms = {"tym", "tego", "tej", "temu", "tą", "tę", "te", "tych", "tymi", "ten", "ta"};
    CLanguageModule* module = GetSourceLanguageModule();
    CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
    if (!tagger) return;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        CParseTree* phrase = words[i];
        CParseTree* next = words[i + 1];
        if (!phrase || phrase->IsLeaf() || !phrase->FindProperty(ID_PHRASE_TREE) || !next ||
            !R::HasReadingOfCategory(next, ID_NOUN0) || R::HasReadingOfCategory(next, ID_PRON))
            continue;
        std::vector<CParseTree*> leaves;
        phrase->CollectLeaves(leaves);
        if (leaves.size() != 2 || !leaves[0] || !leaves[1] || !leaves[0]->IsCategoryA(ID_PREP)) continue;
        if (!kForms.Contains(CParserEngine::LowerCaseText(leaves[1]->GetText()))) continue;
        CParseTree* preposition = new CParseTree();
        CParseTree* determiner = new CParseTree();
        tagger->AnalyseWord(leaves[0]->GetText(), preposition);
        tagger->AnalyseWord(leaves[1]->GetText(), determiner);
        const bool fits = R::HasReadingOfCategory(preposition, ID_PREP) && R::HasReadingOfCategory(determiner, ID_DET0);
        if (fits) {
            R::KeepReadingsOfCategory(preposition, ID_PREP);
            R::KeepReadingsOfCategory(determiner, ID_DET0);
        }
        if (!fits || GetPolMatchType(determiner, next) != ID_F_DET_NOUN) {
            delete preposition;
            delete determiner;
            continue;
        }
        // The words keep their text; the preposition's reading is the one
        // whose case the noun has ("w tym mieście": w with the locative).
        preposition->SetText(leaves[0]->GetText());
        determiner->SetText(leaves[1]->GetText());
        const std::vector<CSyntForm*>& readings = preposition->GetSyntFormsConst();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetMorphForms().empty() || !readings[k]->GetMorphForms().front()) continue;
            const int c = readings[k]->GetMorphForms().front()->GetValue(ID_CASE);
            if (R::HasReadingWithValue(next, ID_NOUN0, ID_CASE, c)) {
                R::MoveReadingToFront(preposition, k);
                break;
            }
        }
        delete phrase;
        words[i] = preposition;
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i + 1), determiner);
        ++i;
    }
}

// "jeśli użyto opcji": a word with the impersonal past of a verb (-no, -to)
// among its readings is that verb, not an adverb of the same spelling.
void PreferImpersonalPast(std::vector<CParseTree*>& words) {
    for (CParseTree* w : words)
        if (w && w->GetSyntFormsConst().size() > 1 && R::HasReadingWithValue(w, ID_VERB, ID_VB_FORM, ID_F_NNP_FORM) &&
            R::HasReadingOfCategory(w, ID_ADV0))
            R::RemoveReadingsOfCategory(w, ID_ADV0);
}

// Whether a reading is of a finite verb (a verb, "być" or a modal in its
// base form).
bool IsFiniteVerbReading(const CSyntForm* reading) {
    return reading && IsCategoryA(reading->GetCategory(), ID_VERB) && !reading->GetMorphForms().empty() &&
           reading->GetMorphForms().front() &&
           reading->GetMorphForms().front()->GetValue(ID_VB_FORM) == ID_F_BASE_FORM;
}

// "nie wiem, dokąd idzie": the one word of a clause opened by a question
// word or a conjunction that can be a finite
// verb is its verb, not a noun of the same spelling that could be neither
// subject nor object ("idzie": of an id). A clause ends at a comma, a delimiter or a
// conjunction.
void ReadTheOneVerbOfAClause(std::vector<CParseTree*>& words) {
    size_t start = 0;
    for (size_t end = 0; end <= words.size(); ++end) {
        const bool boundary = end == words.size() || !words[end] || R::HasReadingOfCategory(words[end], ID_DELIM) ||
                              (R::HasReadingOfCategory(words[end], ID_CONJ) && !R::HasReadingOfCategory(words[end], ID_NEG_ADV));
        if (!boundary) continue;
        CParseTree* only = nullptr;
        int candidates = 0;
        for (size_t k = start; k < end; ++k) {
            bool finite = false;
            for (const CSyntForm* reading : words[k]->GetSyntFormsConst()) finite = finite || IsFiniteVerbReading(reading);
            if (finite) {
                ++candidates;
                only = words[k];
            }
        }
        // (Only in a clause a question word opens: "dokąd", "gdzie", "kiedy".)
        static const CPolWordList kOpeners = {"dokąd", "gdzie", "kiedy", "skąd", "dlaczego", "czemu", "jak",      "gdy",
                                              "co",    "kto",   "czy",   "jeśli", "jeżeli", "że",    "bo", "ponieważ"};
        // (The opening word is read only for a clause with one candidate.)
        const bool oneNounVerb = candidates == 1 && only && R::HasReadingOfCategory(only, ID_NOUN0);
        const bool opened = oneNounVerb && start < end && words[start] &&
                            kOpeners.Contains(CParserEngine::LowerCaseText(words[start]->GetOwnText()));
        start = end + 1;
        if (!opened || !oneNounVerb) continue;
        bool nominative = false;
        for (const CSyntForm* reading : only->GetSyntFormsConst())
            if (reading && reading->GetCategory() == ID_NOUN0)
                for (const CMorphForm* form : reading->GetMorphForms())
                    nominative = nominative ||
                                 (form && (form->GetValue(ID_CASE) == ID_F_NOM || form->GetValue(ID_CASE) == ID_F_ACC));
        if (!nominative) R::RemoveReadingsOfCategory(only, ID_NOUN0);
    }
}

} // namespace

BOOL CPolParser::PreParse(std::vector<CParseTree*>& words) {
    CParserEngine::PreParse(words);
    SplitPhraseBeforeItsNoun(words);
    DropReflexiveWithoutSie(words);
    PreferImpersonalPast(words);
    ReadTheOneVerbOfAClause(words);
    DropCorrelativeTo(words);
    CPolReadingChoice::ReadRomanNumerals(words);
    // Before the word rules, which drop the verb readings after a word
    // that can be a preposition.
    CPolReadingChoice::ReadAdverbNotPreposition(words);
    CPolReadingChoice::ReadNames(words);
    CPolReadingChoice::KeepGenitiveAfterPhrasePreposition(words);
    // Before the word rules, which keep the determiner reading of "to"
    // before a noun.
    CPolReadingChoice::InsertCopulaAfterTo(words);
    // The context rules read the neighbours' first readings: those go first
    // that the lexicon's order would leave behind.
    CPolReadingChoice::DropUntranslatedReadings(words);
    CPolReadingChoice::PreferTranslatedReadings(words);
    CPolReadingChoice::PreferReadings(words, false);
    FixExclamationVerb(words);
    ApplyWordRulesPass(words);
    ContextPass(words);
    CliticPass(words);
    PoliteSubjectBeforeVerb(words);
    const bool deleted = ResolveDoubleNounReadings(words);
    CPolReadingChoice::BindReflexive(words);
    CPolReadingChoice::BindConditional(words);
    CPolReadingChoice::BindPastOfShould(words);
    CPolReadingChoice::ReadToAsCopula(words);
    CPolPossessiveReadings::ChooseReadings(words);
    return deleted ? TRUE : FALSE;
}

namespace {

// Properties that hold no node pointer: a trial tree whose nodes carry only
// these may take the words in place of their copies.
bool IsPlainProperty(const CProperty* property) {
    if (!property) return true;
    const CRuntimeClass* cls = property->GetRuntimeClass();
    // (The words' commonest first: their positions and blocks.)
    return cls == RUNTIME_CLASS(CIntProperty) || cls == RUNTIME_CLASS(CBlockInfoProperty) ||
           cls == RUNTIME_CLASS(CSimpleProperty) || cls == RUNTIME_CLASS(CProperty) ||
           cls == RUNTIME_CLASS(CBoolProperty) || cls == RUNTIME_CLASS(CStringProperty) ||
           cls == RUNTIME_CLASS(CAdvancedProperty) || cls == RUNTIME_CLASS(CIdVectorProperty);
}

bool HasOnlyPlainProperties(const CParseTree* node) {
    return std::all_of(node->GetProperties().begin(), node->GetProperties().end(), IsPlainProperty);
}

// The nodes of a word's subtree in preorder, each with its number of
// children: two subtrees of the same shape pair their nodes in this order.
using Shape = std::vector<std::pair<CParseTree*, size_t>>;

Shape ShapeOf(CParseTree* word) {
    std::vector<CParseTree*> nodes;
    word->CollectNodes(nodes);
    Shape shape;
    shape.reserve(nodes.size());
    for (CParseTree* node : nodes) shape.emplace_back(node, node->GetChildren().size());
    return shape;
}

// Whether a trial tree built from copies of the words can stand for the
// parse of the words themselves: every word the root of its subtree, and
// every node of those subtrees with plain properties only.
bool WordsCanTakeTrialTree(const std::vector<CParseTree*>& words) {
    for (CParseTree* word : words) {
        if (!word) continue;
        if (word->GetParent()) return false;
        if (word->IsLeaf()) {
            if (!HasOnlyPlainProperties(word)) return false;
            continue;
        }
        for (const auto& [node, children] : ShapeOf(word))
            if (!HasOnlyPlainProperties(node)) return false;
    }
    return true;
}

// What the search changes in the words: the order of each word's readings
// and its current reading. Kept in one list, word after word: a word's
// readings, then its current one (null for a missing word).
struct ReadingOrder {
    std::vector<const CSyntForm*> entries;
    std::vector<size_t> ends;  // per word, where its entries end
    bool operator==(const ReadingOrder&) const = default;
    size_t size() const { return ends.size(); }
    // Whether word i stands as it does in the other order.
    bool SameWord(const ReadingOrder& other, size_t i) const {
        const size_t begin = i == 0 ? 0 : ends[i - 1], otherBegin = i == 0 ? 0 : other.ends[i - 1];
        return ends[i] - begin == other.ends[i] - otherBegin &&
               std::equal(entries.begin() + static_cast<std::ptrdiff_t>(begin),
                          entries.begin() + static_cast<std::ptrdiff_t>(ends[i]),
                          other.entries.begin() + static_cast<std::ptrdiff_t>(otherBegin));
    }
};

// Whether the words stand as they stood when the order was taken.
bool IsReadingOrderOf(const ReadingOrder& order, const std::vector<CParseTree*>& words) {
    if (order.size() != words.size()) return false;
    size_t begin = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const CParseTree* word = words[i];
        const size_t end = order.ends[i];
        const size_t count = word ? word->GetSyntFormsConst().size() : 0;
        if (end - begin != count + 1) return false;
        const auto entry = order.entries.begin() + static_cast<std::ptrdiff_t>(begin);
        if (word && !std::equal(word->GetSyntFormsConst().begin(), word->GetSyntFormsConst().end(), entry)) return false;
        if (entry[static_cast<std::ptrdiff_t>(count)] != (word ? word->GetSyntForm() : nullptr)) return false;
        begin = end;
    }
    return true;
}

ReadingOrder TakeReadingOrder(const std::vector<CParseTree*>& words) {
    ReadingOrder order;
    size_t count = 0;
    for (const CParseTree* word : words) count += (word ? word->GetSyntFormsConst().size() : 0) + 1;
    order.entries.reserve(count);
    order.ends.reserve(words.size());
    for (const CParseTree* word : words) {
        if (word) order.entries.insert(order.entries.end(), word->GetSyntFormsConst().begin(), word->GetSyntFormsConst().end());
        order.entries.push_back(word ? word->GetSyntForm() : nullptr);
        order.ends.push_back(order.entries.size());
    }
    return order;
}

// Exchanges what two nodes hold, except their places: parent and children.
void SwapContents(CParseTree* a, CParseTree* b) {
    std::swap(a->GetSyntRoles(), b->GetSyntRoles());
    std::swap(a->GetSemRoles(), b->GetSemRoles());
    std::swap(a->GetSyntForms(), b->GetSyntForms());
    std::swap(a->GetProperties(), b->GetProperties());
    CSyntForm* current = b->GetSyntForm();
    b->SetSyntForm(a->GetSyntForm());
    a->SetSyntForm(current);
    // (A copy mostly keeps the text of its word.)
    if (a->GetOwnText() == b->GetOwnText()) return;
    const CString text = b->GetOwnText();
    b->SetText(a->GetOwnText());
    a->SetText(text);
}

// The copies of a trial: per word its copy and, for a word with children,
// the copy's shape before the parse.
struct TrialCopies {
    std::vector<CParseTree*> copies;
    std::vector<Shape> shapes;
};

// Puts each word in the place of its copy in the tree, with the state the
// parse left in the copy (node by node through a word's subtree), and
// deletes the copies: the tree is then the one a parse of the words would
// have built. False (nothing changed) when a copy is missing from the tree,
// the parse changed the shape of a copy's subtree, or a node of the tree
// holds a property that may point at a node.
bool PutWordsInPlaceOfCopies(CParseTree*& tree, const std::vector<CParseTree*>& words, const TrialCopies& trial) {
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    for (const CParseTree* node : nodes)
        if (!HasOnlyPlainProperties(node)) return false;
    std::sort(nodes.begin(), nodes.end());
    std::vector<Shape> wordShapes(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* copy = trial.copies[i];
        if (!words[i] || !copy) continue;
        if (!std::binary_search(nodes.begin(), nodes.end(), copy)) return false;
        if (words[i]->IsLeaf()) {
            if (!copy->IsLeaf()) return false;
            continue;
        }
        if (ShapeOf(copy) != trial.shapes[i]) return false;
        wordShapes[i] = ShapeOf(words[i]);
        if (wordShapes[i].size() != trial.shapes[i].size()) return false;
        for (size_t k = 0; k < wordShapes[i].size(); ++k)
            if (wordShapes[i][k].second != trial.shapes[i][k].second) return false;
    }

    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        CParseTree* copy = trial.copies[i];
        if (!word || !copy) continue;
        CParseTree* parent = copy->GetParent();
        if (parent) {
            std::vector<CParseTree*>& siblings = parent->GetChildren();
            *std::find(siblings.begin(), siblings.end(), copy) = word;
        } else {
            tree = word;
        }
        word->SetParent(parent);
        copy->SetParent(nullptr);
        SwapContents(word, copy);
        for (size_t k = 1; k < wordShapes[i].size(); ++k)
            SwapContents(wordShapes[i][k].first, trial.shapes[i][k].first);
        delete copy;
    }
    return true;
}

}  // namespace

int CPolParser::Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) {
    // Copies of the words are parsed with other readings first until one
    // clause tree comes out. The tree of the trial whose readings the search
    // leaves at the front is kept; the words then take the places of their
    // copies in it, which gives the tree a parse of the words would give.
    // Where that cannot be done the words are parsed once more.
    const bool keepTrees = WordsCanTakeTrialTree(words);
    struct Kept {
        CParseTree* tree = nullptr;
        TrialCopies copies;
        ReadingOrder order;
        int code = 0, score = 0, trial = -1;
        int fragments = 0, level = 0;
        bool clause = false, startFlag = false, shiftFlag = false;
    } kept;
    int trials = 0;
    // The steps of each trial's parse loop, with the reading order of the
    // words and the shift flag it started from: a later trial whose words
    // differ only in some words' readings takes over the steps of the one
    // that shares the most of them, up to the first differing word it looks
    // at, instead of searching for them again.
    struct Recorded {
        ReadingOrder order;
        bool startFlag = false;
        std::vector<LoopStep> steps;
    };
    std::vector<Recorded> recorded;
    // The recorded parse that shares the most steps with a parse of the words
    // in that order from that shift flag, and how many it shares.
    auto findReplay = [&recorded](const std::vector<CParseTree*>& current, const ReadingOrder& order, bool startFlag) {
        std::pair<const Recorded*, size_t> found{nullptr, 0};
        for (const Recorded& earlier : recorded) {
            if (earlier.startFlag != startFlag || earlier.order.size() != order.size()) continue;
            size_t same = earlier.steps.size();
            for (size_t i = 0; i < current.size() && same > 0; ++i)
                if (!earlier.order.SameWord(order, i)) same = std::min(same, StepsBeforeWord(earlier.steps, current, i));
            if (same > found.second) found = {&earlier, same};
        }
        return found;
    };
    auto trial = [this, mode, keepTrees, &kept, &trials, &recorded, &findReplay](const std::vector<CParseTree*>& current) {
        Recorded record{TakeReadingOrder(current), m_state.GetShiftFlag(), {}};
        const auto [replay, replayed] = findReplay(current, record.order, record.startFlag);
        TrialCopies copies;
        copies.copies.reserve(current.size());
        if (keepTrees) copies.shapes.resize(current.size());
        for (size_t i = 0; i < current.size(); ++i) {
            CParseTree* word = current[i];
            // CloneValues gives Clone's copy, and without the link handling
            // for words that hold only values.
            copies.copies.push_back(word ? word->CloneValues() : nullptr);
            if (keepTrees && word && !word->IsLeaf()) copies.shapes[i] = ShapeOf(copies.copies.back());
        }
        CParseTree* tree = nullptr;
        // A take-back reads the shift flag the parse before left.
        const bool startFlag = record.startFlag;
        int code = 0;
        {
            RecordLoopSteps(&record.steps);
            ReplayLoopSteps(replay ? &replay->steps : nullptr, replayed);
            struct Stop {
                CPolParser& parser;
                ~Stop() {
                    parser.RecordLoopSteps(nullptr);
                    parser.ReplayLoopSteps(nullptr, 0);
                }
            } stop{*this};
            code = CParserEngine::Parse(copies.copies, tree, mode);
        }
        recorded.push_back(std::move(record));
        // The later parses of this sentence keep the rules' early tests.
        HoldQuickRejects(true);
        const int score = CPolReadingChoice::ScoreParse(code, tree);
        const int number = trials++;
        // The search moves to a trial only when it scores better than the
        // best one so far.
        if (keepTrees && tree && tree->GetParent() == nullptr && (kept.trial < 0 || score < kept.score)) {
            if (kept.tree) delete kept.tree;
            kept.tree = tree;
            kept.copies = std::move(copies);
            kept.order = recorded.back().order;
            kept.code = code;
            kept.score = score;
            kept.trial = number;
            kept.startFlag = startFlag;
            kept.fragments = m_lastFragments;
            kept.clause = m_lastWasClause;
            kept.level = m_nCurrentLevel;
            kept.shiftFlag = m_state.GetShiftFlag();
        } else if (tree) {
            delete tree->GetRoot();
        }
        return score;
    };
    // Only the order of each word's readings changes, never the words.
    CPolReadingChoice::PreferTranslatedReadings(words);
    CPolReadingChoice::PreferReadings(words);
    CPolPossessiveReadings::ChooseReadings(words);
    CPolPossessiveReadings::PreferTimeAdverbs(words);
    int chosen = -1;
    // Without a word of several readings the search would make one trial,
    // of the readings the words have: the words are parsed themselves.
    const bool ambiguous = std::any_of(words.begin(), words.end(), [](const CParseTree* w) {
        return w && w->GetSyntFormsConst().size() > 1;
    });
    try {
        if (ambiguous) chosen = CPolReadingChoice::ChooseReadings(words, trial, kMaxReadingTrials);
    } catch (...) {
        HoldQuickRejects(false);
        delete kept.tree;
        throw;
    }
    int code = 0;
    // The kept tree stands for the words when they are as they were for its
    // parse, and the parse then started from the same shift flag.
    if (kept.tree && kept.trial == chosen && kept.startFlag == m_state.GetShiftFlag() &&
        IsReadingOrderOf(kept.order, words) && PutWordsInPlaceOfCopies(kept.tree, words, kept.copies)) {
        // The parser's state as that parse left it.
        m_nMode = mode;
        m_lastFragments = kept.fragments;
        m_lastWasClause = kept.clause;
        m_nCurrentLevel = kept.level;
        m_state.SetShiftFlag(kept.shiftFlag);
        result = kept.tree;
        code = kept.code;
    } else {
        delete kept.tree;
        // A trial over copies of the same readings from the same shift flag
        // made the steps this parse makes up to where it looked at a word
        // that now stands otherwise (the copies hold what the words hold when
        // all their properties are values).
        if (keepTrees) {
            const auto [replay, replayed] = findReplay(words, TakeReadingOrder(words), m_state.GetShiftFlag());
            if (replay) ReplayLoopSteps(&replay->steps, replayed);
        }
        try {
            code = CParserEngine::Parse(words, result, mode);
        } catch (...) {
            ReplayLoopSteps(nullptr, 0);
            HoldQuickRejects(false);
            throw;
        }
    }
    HoldQuickRejects(false);
    CPolTreeShapes::RaiseLateSubjects(result);
    CPolTreeShapes::JoinLoosePrepositions(result);
    CPolTreeShapes::JoinModalAndInfinitive(result);
    CPolTreeShapes::LowerDativeIntoInfinitive(result);
    CPolTreeShapes::JoinNounAfterJestTo(result);
    CPolTreeShapes::FrontDemonstratives(result);
    CPolTreeShapes::JoinLooseCoordination(result);
    CPolTreeShapes::JoinLooseObject(result);
    CPolTreeShapes::JoinGenitiveToObject(result);
    // The readings the tree's places ask for: the genitive of a dependent
    // noun, the case of the noun after a preposition.
    FixDependentCases(result);
    return code;
}

void CPolParser::ApplyWordRulesPass(std::vector<CParseTree*>& words) {
    CPolPreParseRules rules([](CParseTree* a, CParseTree* b) { return GetPolMatchType(a, b); });
    // The copula rule may insert a word, so the count is read at every step.
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        CParseTree* w = words[static_cast<size_t>(i)];
        if (!w || ReadingCount(w) == 1) continue;
        const CString received = w->GetOwnText();
        // (Most words are written in lower case already.)
        if (const CString lower = LowerCaseText(received); lower != received) w->SetText(lower);
        const bool goOn = rules.ApplyWordRules(words, i, received);
        if (goOn) {
            // A reflexive verb reading first gives way to the next verb reading.
            std::vector<CSyntForm*>& readings = w->GetSyntForms();
            if (!readings.empty() && IsCategoryA(readings.front()->GetCategory(), ID_VERB) &&
                readings.front()->HasMorphValue(ID_REFL, ID_F_REFL_Y)) {
                for (size_t k = 1; k < readings.size(); ++k) {
                    if (IsCategoryA(readings[k]->GetCategory(), ID_VERB)) {
                        std::swap(readings.front(), readings[k]);
                        break;
                    }
                }
            }
        }
        if (w->GetOwnText() != received) w->SetText(received);
    }
}

namespace {

// Whether an adjective reading of the word agrees with a noun reading of
// the next word.
bool AdjectiveAgreesWithNoun(CParseTree* word, CParseTree* noun) {
    for (CSyntForm* a : word->GetSyntForms()) {
        if (!a || a->GetCategory() != ID_ADJ0) continue;
        for (CSyntForm* b : noun->GetSyntForms())
            if (b && b->GetCategory() == ID_NOUN0 && PolMatchReadings(a, b, word, noun) == ID_F_ADJ_NOUN) return true;
    }
    return false;
}

} // namespace

void CPolParser::ContextPass(std::vector<CParseTree*>& words) {
    const int n = static_cast<int>(words.size());
    auto W = [&words](int k) { return words[static_cast<size_t>(k)]; };
    for (int i = 0; i < n; ++i) {
        CParseTree* w = W(i);
        if (!w || ReadingCount(w) == 1) continue;
        CParseTree* prev = i > 0 ? W(i - 1) : nullptr;
        CParseTree* next = i < n - 1 ? W(i + 1) : nullptr;

        // An interjection of the same spelling as a personal pronoun ("mu")
        // inside a clause, after a word that is no delimiter, is the pronoun
        // ("chcę mu pomóc").
        if (prev && next && Has(w, ID_EXCLAM) && Has(w, ID_PER_PRON) && !Has(prev, ID_DELIM)) {
            Remove(w, ID_EXCLAM);
        }

        // "nie" right before a verb negates it ("..., nie dotarł"), after a
        // comma too.
        if (next && Has(w, ID_NEG_ADV) && !next->GetSyntFormsConst().empty() &&
            IsCategoryA(next->GetSyntFormsConst().front()->GetCategory(), ID_VERB) &&
            CParserEngine::LowerCaseText(w->GetOwnText()) == "nie") {
            Keep(w, ID_NEG_ADV);
            continue;
        }

        // A subordinating conjunction after a comma.
        if (prev && Has(w, kConjPod) && FirstLexemeIs(prev, ID_COMMA)) {
            Keep(w, kConjPod);
            continue;
        }

        // A preposition whose case the next noun's first reading has; that
        // reading of the preposition goes first ("na półce": na with the
        // locative, not the accusative).
        // (Not "a" after a comma, which joins two clauses: "dzieci spały, a
        // rodzice rozmawiali".)
        if (i < n - 2 && Has(w, ID_PREP) && Has(next, ID_NOUN0) &&
            !(prev && FirstLexemeIs(prev, ID_COMMA) && Has(w, kConjRownCategory))) {
            std::vector<CSyntForm*>& readings = w->GetSyntForms();
            size_t matching = readings.size();
            for (size_t j = 0; j < readings.size(); ++j) {
                const CSyntForm* reading = readings[j];
                if (reading->GetCategory() != ID_PREP || reading->GetMorphForms().empty()) continue;
                const int c = reading->GetMorphForms().front()->GetValue(ID_CASE);
                if (FirstReadingHas(next, ID_CASE, c) && matching == readings.size()) matching = j;
            }
            if (matching < readings.size()) {
                if (matching > 0) {
                    std::rotate(readings.begin(), readings.begin() + static_cast<std::ptrdiff_t>(matching),
                                readings.begin() + static_cast<std::ptrdiff_t>(matching) + 1);
                    w->SetSyntForm(readings.front());
                }
                Keep(w, ID_PREP);
            }
        }

        // "Na stole stoi wazon": after a preposition and its noun, a word
        // read first as a finite verb is the verb, not a rare noun of the
        // same form ("stoi": of a stoa), which would keep the prepositional
        // phrase open.
        if (i >= 2 && Has(w, ID_NOUN0) && !w->GetSyntFormsConst().empty() &&
            IsCategoryA(w->GetSyntFormsConst().front()->GetCategory(), ID_VERB) &&
            w->GetSyntFormsConst().front()->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM) && prev &&
            FirstCategoryIs(prev, ID_NOUN0) && FirstCategoryIs(W(i - 2), ID_PREP)) {
            Remove(w, ID_NOUN0);
            continue;
        }

        // Adjective or noun: the first context that applies decides.
        if (Has(w, ID_ADJ0) && Has(w, ID_NOUN0)) {
            // (Before a noun that it agrees with it is that noun's adjective:
            // "jest to wolne oprogramowanie".)
            if (next && i < n - 2 && FirstCategoryIs(next, ID_NOUN0) && !Has(next, ID_ADJ0) &&
                AdjectiveAgreesWithNoun(w, next)) {
                Remove(w, ID_NOUN0);
            } else if (prev && Has(prev, ID_DET0)) {
                Remove(w, GetPolMatchType(prev, w) == ID_F_DET_NOUN ? ID_ADJ0 : ID_NOUN0);
            } else if (i < n - 2 && Has(next, ID_VERB)) {
                if (GetPolMatchType(w, next) == ID_F_SUBJ_VERB) Remove(w, ID_ADJ0);
            } else if (i < n - 2 && Has(next, ID_DELIM)) {
                Remove(w, ID_ADJ0);
            } else if (prev && Has(prev, ID_ADJ)) {
                if (GetPolMatchType(prev, w) == ID_F_ADJ_ADJ && next && Has(next, ID_NOUN))
                    Remove(w, ID_NOUN0);
                else
                    Remove(w, ID_ADJ0);
            }
        }

        // Attributive words agreeing with the neighbouring noun; "jej",
        // "jego", "ich" where they are no possessive keep their pronoun.
        if (CPolPossessiveReadings::IsPersonal(words, static_cast<size_t>(i))) continue;
        const bool a = Has(w, ID_ADJ0);
        const bool d = !a && Has(w, ID_DET0);
        if (!a && !d) continue;
        const bool nextNoun = next && Has(next, ID_NOUN);
        const bool prevNoun = !nextNoun && prev && Has(prev, ID_NOUN);
        if (!nextNoun && !prevNoun) continue;
        const int t = GetPolMatchType(w, nextNoun ? next : prev);
        if (t == ID_F_ADJ_NOUN)
            Keep(w, ID_ADJ);
        else if (t == ID_F_DET_NOUN)
            Keep(w, ID_DET);
        if (d && t == ID_F_AMB_MATCH) Keep(w, ID_DET);
        if (a && t != ID_F_ADJ_NOUN) Remove(w, ID_ADJ0);
        // A determiner before an adjective ("swojego ulubionego pisarza")
        // agrees with the noun after the adjective, not with the adjective.
        const bool adjectiveNext = next && !next->GetSyntFormsConst().empty() &&
                                   IsCategoryA(next->GetSyntFormsConst().front()->GetCategory(), ID_ADJ);
        if (d && nextNoun && t != ID_F_DET_NOUN && !adjectiveNext) Remove(w, ID_DET0);
    }
}

void CPolParser::CliticPass(std::vector<CParseTree*>& words) {
    const int n = static_cast<int>(words.size());
    // (Resolved once for the sentence: the modules stay while it is read.)
    static const char* const czesci = CP1250("części");
    const int clitic = IdentLexeme("I-PV-bym");
    for (int i = 0; i < n; ++i) {
        CParseTree* w = words[static_cast<size_t>(i)];
        if (!w) continue;
        if (w->GetOwnText() == czesci) Remove(w, ID_ADJ0);

        if (!clitic || !HasReadingWithLexeme(w, clitic)) continue;
        if (i > 0 && Has(words[static_cast<size_t>(i - 1)], ID_VERB)) continue;
        int k = i + 1;
        while (k < n && !Has(words[static_cast<size_t>(k)], ID_VERB)) ++k;
        if (k >= n) continue;
        // The negation counts only when it is another word than the clitic.
        const bool neg = k - 1 > i && Has(words[static_cast<size_t>(k - 1)], ID_NEG_ADV);
        words.erase(words.begin() + i);
        words.insert(words.begin() + (neg ? k - 2 : k - 1), w);
    }
}

void CPolParser::PoliteSubjectBeforeVerb(std::vector<CParseTree*>& words) {
    const int n = static_cast<int>(words.size());
    if (n < 3 || !FirstLexemeIs(words.back(), ID_QUESTION)) return;
    const int pan = IdentLexeme("I-PN-pan");
    const int pani = IdentLexeme("I-PN-pani");
    const int sie = IdentLexeme(CP1250("I-PPART-się"));
    for (int i = 1; i < n - 1; ++i) {
        CParseTree* w = words[static_cast<size_t>(i)];
        if (!w || !(HasReadingWithLexeme(w, pan) || HasReadingWithLexeme(w, pani))) continue;
        if (!R::HasReadingWithValue(w, ID_NOUN, ID_CASE, ID_F_NOM)) continue;
        CParseTree* prev = words[static_cast<size_t>(i - 1)];
        int to = i - 1;
        if (sie && HasReadingWithLexeme(prev, sie)) {
            // "Jak się pan czuje?": the word goes before "się".
        } else if (R::HasReadingWithValue(prev, ID_VERB, ID_PERSON, ID_F_THIRD_P) && !Has(prev, ID_NOUN) &&
                   (Has(prev, ID_MODAL) || prev->GetOwnText() == "ma" || i < 2 || !(words[static_cast<size_t>(i - 2)]->GetOwnText() == "czy" ||
                                                     words[static_cast<size_t>(i - 2)]->GetOwnText() == "Czy"))) {
            // (After "czy" and a full verb other than "mieć", which alone
            // says "there is", the grammar finds the subject after the
            // verb: "Czy lubi pan deszcz?".)
            // "Czy może pan mówić?", "Gdzie mieszka pani?": before the verb,
            // and before a "się" of the verb ("Jak się czuje pan?").
            if (to > 0 && sie && HasReadingWithLexeme(words[static_cast<size_t>(to - 1)], sie)) --to;
        } else {
            continue;
        }
        words.erase(words.begin() + i);
        words.insert(words.begin() + to, w);
        return;
    }
}

bool CPolParser::FixExclamationVerb(std::vector<CParseTree*>& words) {
    if (words.empty() || !FirstLexemeIs(words.back(), ID_EXCLAMATION)) return false;
    CParseTree* word = words.size() > 1 && HasReadingWithLexeme(words[0], kLex07) ? words[1] : words[0];
    if (!Has(word, ID_VERB)) return false;
    Keep(word, ID_VERB);
    return true;
}

bool CPolParser::ResolveDoubleNounReadings(std::vector<CParseTree*>& words) {
    const int n = static_cast<int>(words.size());
    for (int i = 0; i < n; ++i) {
        CParseTree* w = words[static_cast<size_t>(i)];
        if (!w) continue;
        CSyntForm* n1 = nullptr;
        CSyntForm* n2 = nullptr;
        for (CSyntForm* reading : w->GetSyntForms()) {
            if (reading->GetCategory() != ID_NOUN0) continue;
            if (!n1) {
                n1 = reading;
            } else {
                n2 = reading;
                break;
            }
        }
        if (!n2) continue;

        CParseTree* prev = i > 0 ? words[static_cast<size_t>(i - 1)] : nullptr;
        if (prev && (Has(prev, ID_ADJ) || Has(prev, ID_DET0))) {
            const std::vector<int> keys = {ID_CASE, ID_NUMBER, ID_GENDER};
            const std::vector<int> values = {0, 0, 0};
            const CSyntForm* modifier = FirstReading(prev);
            if (!PolUnifyAgreementOnly(modifier, n1, keys, values)) {
                DeleteReading(w, n1);
                return true;
            }
            if (!PolUnifyAgreementOnly(modifier, n2, keys, values)) {
                DeleteReading(w, n2);
                return true;
            }
        }

        for (int k = i + 1; k < n; ++k) {
            CParseTree* verb = words[static_cast<size_t>(k)];
            if (!Has(verb, ID_VERB)) continue;
            const int v = n1->GetMorphForms().empty() ? 0 : n1->GetMorphForms().front()->GetValue(ID_NUMBER);
            DeleteReading(w, FirstReadingHas(verb, ID_NUMBER, v) ? n2 : n1);
            return true;
        }
    }
    return false;
}

int CPolParser::ParseWithCaseFixes(std::vector<CParseTree*>& words, CParseTree*& tree) {
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = nullptr;
    if (direction && direction->source == kPolishLanguageId)
        module = GetSourceLanguageModule();
    else if (direction && direction->target == kPolishLanguageId)
        module = GetTargetLanguageModule();
    if (module) SetFeatureStrategy(module->GetStrategy());

    const int future = IdentLexeme(CP1250("I-PV-będę"));
    for (CParseTree* word : words) {
        CSyntForm* reading = word ? FirstReading(word) : nullptr;
        if (!future || !reading || reading->GetLexemeId() != future) continue;
        for (CMorphForm* form : reading->GetMorphForms()) form->SetValue(ID_TENSE, ID_F_FUTURE);
    }

    const int result = CParserEngine::Parse(words, tree, 0);
    FixCases(tree);
    return result;
}

void CPolParser::FixCases(CParseTree* node) {
    if (!node) return;
    if (node->GetCategory() == ID_SNT) {
        CParseTree* subject = node->FindChildByRole(ID_SUBJ);
        if (subject && node->FindChildByRole(ID_PRED)) {
            KeepFormsWithValue(subject, ID_CASE, ID_F_NOM);
            // A sentence without a number says nothing about its subject's.
            if (const int number = CurrentValue(node, ID_NUMBER)) KeepFormsWithValue(subject, ID_NUMBER, number);
        }
    } else if (node->GetCategory() == ID_VP) {
        CParseTree* object = node->FindChildByRole(ID_OBJ);
        CParseTree* indirect = node->FindChildByRole(ID_IOBJ);
        const CParseTree* head = node->FollowRoleChain(ID_PRED);
        const bool verbalNoun = head && head->IsCategoryA(ID_ODS_NOUN);
        if (!verbalNoun && CurrentValue(node, ID_NEG) != ID_F_NEG_Y) {
            // The genitive object belongs to negated verbs.
            RemoveFormsWithValue(object, ID_CASE, ID_F_GEN);
            RemoveFormsWithValue(indirect, ID_CASE, ID_F_GEN);
        }
        RemoveFormsWithValue(object, ID_CASE, ID_F_NOM);
        RemoveFormsWithValue(indirect, ID_CASE, ID_F_NOM);
    }
    for (CParseTree* child : node->GetChildren()) FixCases(child);
}

void CPolParser::FixDependentCases(CParseTree* node) {
    if (!node) return;
    if (node->GetCategory() == ID_NP) {
        // A noun phrase that determines a noun is its genitive ("rzecznik
        // firmy": the company's spokesman, not of companies).
        for (CParseTree* child : node->GetChildren())
            if (child && child->GetCategory() == ID_NP && child->HasSyntRole(ID_DETERM)) KeepCases(child, {ID_F_GEN});
    } else if (node->GetCategory() == ID_PP) {
        // The noun phrase of a preposition stands in a case the preposition
        // takes ("ulice miasta" after "na": the genitive of "miasta" stays
        // with its noun).
        CParseTree* preposition = node->FindChildByRole(ID_PRED);
        if (preposition && preposition->IsLeaf() && preposition->IsCategoryA(ID_PREP)) {
            std::vector<int> cases;
            for (const CSyntForm* reading : preposition->GetSyntForms())
                if (reading && reading->GetLexemeId() == preposition->GetLexemeId())
                    for (const CMorphForm* form : reading->GetMorphForms())
                        if (const int value = form ? ClearLockMark(form->GetValue(ID_CASE)) : 0; value && !Contains(cases, value))
                            cases.push_back(value);
            if (!cases.empty())
                for (CParseTree* child : node->GetChildren())
                    if (child && child->GetCategory() == ID_NP && child->HasSyntRole(ID_MOD)) KeepCases(child, cases);
        }
    }
    for (CParseTree* child : node->GetChildren()) FixDependentCases(child);
}

void CPolParser::KeepFormsWithValue(CParseTree* node, int key, int value) {
    FilterForms(node, key, [value](int v) { return v != value; });
}

void CPolParser::RemoveFormsWithValue(CParseTree* node, int key, int value) {
    FilterForms(node, key, [value](int v) { return v == value; });
}
