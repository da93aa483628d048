// ParseTreeTools: choosing among a node's readings, and creating and rewriting
// word nodes through the taggers of the language pair.
#include "ParseTreeTools.h"

#include "CategoryIds.h"
#include "ChildWalk.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "WordFormGenerator.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Is-a test of one reading's category, the same answer the node gives while
// that reading is current; testing the reading directly leaves the node's
// current reading untouched.
bool IsReadingOf(const CSyntForm* reading, int category)
{
    // A null reading matches no category, so callers can pass a node's current reading without
    // checking that there is one.
    return reading != nullptr && IsCategoryA(reading->GetCategory(), category);
}

bool IsLive(CParseTree* node)
{
    return node != nullptr && !ParseTreeTools::IsRemoved(node);
}

// Takes the reading out of the node's list and deletes it; the current
// reading is cleared first when it is the one deleted.
void DeleteReading(CParseTree* node, CSyntForm* reading)
{
    // Taken by reference, since the erase below has to change the node's own list and not a copy.
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    auto it = std::find(readings.begin(), readings.end(), reading);
    if (it == readings.end())
        return;
    if (node->GetSyntForm() == reading)
        node->SetSyntForm(nullptr);
    // Erasing shifts the list, so a caller must not be iterating over GetSyntForms() while it
    // calls this; KeepReadingsOfCategory gathers its victims first for that reason.
    readings.erase(it);
    delete reading;
}

unsigned LanguageNibble(int id)
{
    return static_cast<unsigned>(GetIdLanguage(id));
}

// Gives null when the module is absent or has no tagger. Callers then carry on as they do for a
// word the lexicon does not know.
CAbstractTagger* GetTaggerOf(bool useSourceLexicon)
{
    CLanguageModule* module = useSourceLexicon ? GetSourceLanguageModule() : GetTargetLanguageModule();
    return module != nullptr ? module->GetTagger() : nullptr;
}

// The text of the first output word the generator makes of one node.
CString FirstWordOf(WordFormGenerator* generator, CParseTree* node)
{
    std::vector<CParseTree*> nodes{node};
    std::vector<CTextToken> words;
    generator->GenerateText(nodes, words);
    // A node that generates nothing yields an empty string, which GetContractedForm passes on to
    // the contraction search like any other word.
    return words.empty() ? CString() : words.front().text;
}

} // namespace

// ---- readings

CSyntForm* ParseTreeTools::FindReadingOfCategory(CParseTree* node, int category)
{
    if (node == nullptr)
        return nullptr;
    // List order decides between several matches, and the test is is-a, so a reading of a
    // subcategory also counts.
    for (CSyntForm* reading : node->GetSyntForms())
        if (IsReadingOf(reading, category))
            return reading;
    return nullptr;
}

bool ParseTreeTools::SelectReadingOfCategory(CParseTree* node, int category)
{
    // Only the first match is considered. A null node also gives a null reading here, so the test
    // below covers the later uses of node.
    CSyntForm* reading = FindReadingOfCategory(node, category);
    if (reading == nullptr)
        return false;
    // A reading of another language (a source reading left on a target node)
    // is never chosen.
    if (LanguageNibble(reading->GetLexemeId()) != LanguageNibble(node->GetLexemeId()))
        return false;
    node->SetSyntForm(reading);
    return true;
}

// Compares categories for equality, not is-a. A false result does not mean the node is unchanged:
// unless the list was empty, its first reading has become the current one, and CreateWordNode
// relies on that fallback.
bool ParseTreeTools::SelectReadingOfExactCategory(CParseTree* node, int category)
{
    if (node == nullptr || node->GetSyntForms().empty())
        return false;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    node->SetSyntForm(readings.front());
    for (CSyntForm* reading : readings) {
        if (reading->GetCategory() == category) {
            node->SetSyntForm(reading);
            return true;
        }
    }
    return false;
}

// Fills in a missing choice only: a node that already has a current reading is left as it is. That
// is why ReplaceLexeme clears the current reading before calling this.
void ParseTreeTools::SelectReadingWithLexeme(CParseTree* node, int lexemeId)
{
    if (node == nullptr || node->GetSyntForm() != nullptr)
        return;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    // Lexeme 0 means no preference. The loop does not stop at a match, so the last one wins: with
    // lexemes 7, 9, 7 and a preference for 7, the third reading becomes current.
    if (lexemeId != 0)
        for (CSyntForm* reading : readings)
            if (reading->GetLexemeId() == lexemeId)
                node->SetSyntForm(reading);
    if (node->GetSyntForm() == nullptr && !readings.empty())
        node->SetSyntForm(readings.front());
}

bool ParseTreeTools::KeepReadingsOfCategory(CParseTree* node, int category)
{
    if (!IsLive(node))
        return false;
    // Looked up before anything is deleted, so a node without a matching reading keeps its whole
    // list.
    CSyntForm* first = FindReadingOfCategory(node, category);
    if (first == nullptr)
        return false;
    // Collected in a separate list because DeleteReading erases from the very list being walked
    // here.
    std::vector<CSyntForm*> others;
    for (CSyntForm* reading : node->GetSyntForms())
        if (!IsReadingOf(reading, category))
            others.push_back(reading);
    for (CSyntForm* reading : others)
        DeleteReading(node, reading);
    // The first match becomes current even if a later match was current before. With readings
    // noun, verb A, verb B and B current, keeping verbs deletes the noun and selects A.
    node->SetSyntForm(first);
    return true;
}

// Deletes at most one reading per call, preferring the current one, and never the last one left.
bool ParseTreeTools::RemoveReadingOfCategory(CParseTree* node, int category)
{
    // Requiring two or more readings also guarantees that front() below still has an element after
    // the deletion.
    if (!IsLive(node) || node->GetSyntForms().size() <= 1)
        return false;
    CSyntForm* current = node->GetSyntForm();
    if (IsReadingOf(current, category)) {
        DeleteReading(node, current);
        // DeleteReading has cleared the current reading, so another must be chosen or the node
        // would be left without one.
        node->SetSyntForm(node->GetSyntForms().front());
        return true;
    }
    CSyntForm* reading = FindReadingOfCategory(node, category);
    if (reading == nullptr)
        return false;
    // The current reading is not of the category at this point, so it cannot be the one deleted
    // and the node's choice stands.
    DeleteReading(node, reading);
    return true;
}

// The current reading is not left out of the search. What makes the answer false for an
// unambiguous node is the count test, even when its single reading is of the category.
bool ParseTreeTools::HasAlternativeReadingOfCategory(CParseTree* node, int category)
{
    if (!IsLive(node) || node->GetSyntForms().size() <= 1)
        return false;
    return FindReadingOfCategory(node, category) != nullptr;
}

bool ParseTreeTools::HasReadingOfOtherCategory(CParseTree* node)
{
    if (!IsLive(node) || node->GetSyntForms().size() <= 1 || node->GetSyntForm() == nullptr)
        return false;
    const int category = node->GetCategory();
    // The test is is-a in one direction: a reading more specific than the current category is not
    // "other", but a more general one is.
    for (CSyntForm* reading : node->GetSyntForms())
        if (!IsReadingOf(reading, category))
            return true;
    return false;
}

// The node must not be null. All readings are examined, not just the current one, and the first
// that qualifies settles the answer.
bool ParseTreeTools::HasThirdPersonVerbReading(CParseTree* node)
{
    if (node->GetOwnText() == CString("to"))
        return false;  // the mark of an infinitive, read as a modal
    for (const CSyntForm* r : node->GetSyntForms()) {
        const int category = r->GetCategory();
        if (category == 0)
            continue;
        // A modal reading is enough by itself; its forms are not looked at.
        if (IsCategoryA(category, ID_MODAL))
            return true;
        if (!IsCategoryA(category, ID_VERB) && !IsCategoryA(category, ID_AUX))
            continue;
        // A past form passes whatever its person or number. A present form must be third person,
        // and only an explicit plural rules it out, so a form with no number set still passes.
        for (const CMorphForm* f : r->GetMorphForms())
            if (f->GetValue(ID_TENSE) == ID_F_PAST ||
                (f->GetValue(ID_TENSE) == ID_F_PRESENT && f->GetValue(ID_PERSON) == ID_F_THIRD_P &&
                 f->GetValue(ID_NUMBER) != ID_F_PLURAL))
                return true;
    }
    return false;
}

bool ParseTreeTools::SelectAdverbReadings(CParseTree* node)
{
    if (node == nullptr)
        return false;
    if (node->IsLeaf()) {
        // Unlike SelectReadingOfCategory, this does not compare the languages of the readings.
        CSyntForm* adverb = FindReadingOfCategory(node, ID_ADV);
        if (adverb == nullptr)
            return false;
        node->SetSyntForm(adverb);
        CParseTree* parent = node->GetParent();
        // The parent is relabelled only on an exact ID_ADJP match, and also when the adverb
        // reading was already the current one.
        if (parent != nullptr && parent->GetSyntForm() != nullptr && parent->GetCategory() == ID_ADJP)
            parent->SetCategory(ID_AP);
        return true;
    }
    // Every child is visited, removed ones too, also after a success.
    bool any = false;
    // The child-list count moves on, as when the list was copied here.
    CParseTree::NoteChildListEdit();
    // The recursive call stands to the left of || on purpose: the other way round, the first
    // success would short-circuit and leave the remaining children unprocessed.
    ForEachChildNow(node, [&any](CParseTree* child) { any = SelectAdverbReadings(child) || any; });
    return any;
}

// ---- word nodes

CParseTree* ParseTreeTools::CreateEnglishWordNode(const char* word, int category, int role)
{
    CParseTree* node = CreateWordNode(word, category, role, false);
    // The mask keeps the top four bits of the id, which hold the language: 0x12345678 becomes
    // 0x10000000. A node in another language is deleted here, as the caller gets null and could
    // not free it.
    if (node && (node->GetLexemeId() & static_cast<int>(0xF0000000u)) != kEnglishLanguageId) {
        delete node;
        return nullptr;
    }
    return node;
}

// The caller owns the returned node. It has at least one reading, either from the tagger or the
// literal one made below.
CParseTree* ParseTreeTools::CreateWordNode(const char* word, int category, int role, bool useSourceLexicon)
{
    auto owned = std::make_unique<CParseTree>();
    CParseTree* node = owned.get();
    if (CAbstractTagger* tagger = GetTaggerOf(useSourceLexicon))
        tagger->AnalyseWord(word != nullptr ? word : "", node);
    // Also reached when there is no tagger, so a missing module gives a literal word and not a
    // failure.
    if (node->GetSyntForms().empty()) {
        // A word the lexicon does not know stays as literal text.
        CSyntForm* reading = new CSyntForm;
        reading->SetCategory(category);
        reading->SetLexemeId(0);
        node->GetSyntForms().push_back(reading);
        node->SetText(word);
    }
    // The result is ignored: if no reading has exactly this category, the node keeps the first
    // reading as its current one.
    SelectReadingOfExactCategory(node, category);
    node->SetSyntRole(role);
    return owned.release();
}

int ParseTreeTools::LookupLexeme(const char* word, int category, int key, int value, bool useSourceLexicon)
{
    // What the word node below would answer, read from the readings the
    // tagger keeps: the first reading of the category with the value, else
    // the last of the category, else the first reading; none for a word the
    // lexicon does not know.
    if (CAbstractTagger* tagger = GetTaggerOf(useSourceLexicon)) {
        // Null means the tagger has no kept answer and the slower path below is taken; an empty
        // list is an answer, namely that the word is unknown.
        if (const auto* kept = tagger->KeptReadings(word != nullptr ? word : "")) {
            if (kept->empty())
                return 0;
            const CSyntForm* chosen = kept->front().get();
            // Example: for readings of the category with lexemes 5, 8 and 9, where only 8 has the
            // value, the loop stops at 8. If none had it, the result would be 9.
            for (const auto& reading : *kept) {
                if (reading->GetCategory() != category)
                    continue;
                chosen = reading.get();
                if (reading->HasMorphValue(key, value))
                    break;
            }
            return chosen->GetLexemeId();
        }
    }
    // The temporary node exists only for this question and is freed on return.
    std::unique_ptr<CParseTree> node(CreateWordNode(word, category, 0, useSourceLexicon));
    for (CSyntForm* reading : node->GetSyntForms()) {
        if (reading->GetCategory() != category)
            continue;
        node->SetSyntForm(reading);
        if (reading->HasMorphValue(key, value))
            break;
    }
    return node->GetLexemeId();
}

void ParseTreeTools::ReplaceLexeme(CParseTree* node, bool useSourceLexicon, const char* word, int preferredLexemeId)
{
    if (node == nullptr)
        return;
    // Read before the lexeme is overwritten; it is stored at the end, where GetOriginalLexeme
    // finds it.
    const int oldLexemeId = node->GetLexemeId();

    auto scratch = std::make_unique<CParseTree>();
    if (CAbstractTagger* tagger = GetTaggerOf(useSourceLexicon))
        tagger->AnalyseWord(word != nullptr ? word : "", scratch.get());
    // Needed because SelectReadingWithLexeme does nothing while a current reading is set.
    scratch->SetSyntForm(nullptr);
    SelectReadingWithLexeme(scratch.get(), preferredLexemeId);

    CSyntForm* reading = scratch->GetSyntForm();
    // If either side has no reading, the lexeme, category and morph values stay, but the text is
    // still cleared and the old lexeme still recorded.
    if (reading != nullptr && node->GetSyntForm() != nullptr) {
        node->SetLexemeId(reading->GetLexemeId());
        node->SetCategory(reading->GetCategory());
        // Only the first form's attributes are copied, one key at a time; keys it does not mention
        // are not touched here.
        if (!reading->GetMorphForms().empty())
            for (const CMorphAttribute& attribute : reading->GetMorphForms().front()->GetAttributes())
                node->SetMorphValue(attribute.GetKey(), attribute.GetValue());
    }
    // The chosen reading belongs to the scratch node, so it must not be used from here on.
    scratch.reset();

    node->SetText(CString());
    AddSimplePropertyToSubtree(node, ID_ORIG_ID, oldLexemeId);
}

int ParseTreeTools::GetOriginalLexeme(CParseTree* node)
{
    if (node == nullptr)
        return 0;
    // Tests for presence, not value, so a recorded original lexeme of 0 is returned as 0 instead
    // of falling back to the present lexeme.
    if (node->FindProperty(ID_ORIG_ID) != nullptr)
        return node->GetPropertyValue(ID_ORIG_ID);
    return node->GetLexemeId();
}

// Does not record the old lexeme, in contrast to ReplaceLexeme.
void ParseTreeTools::SetLexeme(CParseTree* node, int lexemeId)
{
    if (node == nullptr || node->GetSyntForm() == nullptr)
        return;
    node->SetLexemeId(lexemeId);
    node->SetText(CString());
}

void ParseTreeTools::SetLiteralWord(CParseTree* node, const char* text, int category, int role)
{
    if (node == nullptr || node->GetSyntForm() == nullptr)
        return;
    // Lexeme 0 goes with literal text, just as in the reading CreateWordNode makes for an unknown
    // word.
    node->SetLexemeId(0);
    node->SetText(text);
    // A category or role of 0 means keep the present one.
    if (category != 0)
        node->SetCategory(category);
    if (role != 0)
        node->SetSyntRole(role);
}

void ParseTreeTools::ReplaceByText(CParseTree* node, const char* text)
{
    if (!IsLive(node) || node->GetSyntForm() == nullptr)
        return;
    // Works on a copy of the child list, so the loop does not depend on that list staying the same
    // while children are marked.
    std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children)
        if (!IsRemoved(child))
            MarkSubtreeRemoved(child, false);
    node->SetLexemeId(0);
    node->SetText(text);
    node->AddProperty(new CIntProperty(ID_DESTINATION_PHRASE, 0));
}

bool ParseTreeTools::GetContractedForm(WordFormGenerator* generator, CParseTree* first, CParseTree* second,
                                       CString& contracted)
{
    if (generator == nullptr || first == nullptr || second == nullptr)
        return false;
    // Order matters: the first node's word is passed as the left part of the pair.
    const CString firstWord = FirstWordOf(generator, first);
    const CString secondWord = FirstWordOf(generator, second);
    return generator->FindContraction(firstWord, secondWord, contracted);
}
