// Phrase transfer: nodes that stand for a multi-word expression of the source
// phrase database are replaced by the expression's translation (a target word
// or a target phrase), and leaves whose lexeme is a target phrase id are
// expanded into the phrase's own subtree.
#include "PhraseTransfer.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseDatabase.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "Property.h"
#include "TransferBase.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A copy of the property as its archive round trip gives it: the value
// classes field by field, the others through the archive.
CProperty* CopyProperty(const CProperty* property) {
    if (CProperty* copy = CopyArchivedProperty(property))
        return copy;
    return property->Clone();
}

CPhraseDatabase* SourceDatabase() {
    CLanguageModule* module = GetSourceLanguageModule();
    return module ? module->GetPhrasesDatabase() : nullptr;
}

CPhraseDatabase* TargetDatabase() {
    CLanguageModule* module = GetTargetLanguageModule();
    return module ? module->GetPhrasesDatabase() : nullptr;
}

// Value of the first property of the type; false when the node has none.
bool FirstValue(const CParseTree* node, int type, int& value) {
    value = 0;
    const CProperty* property = node->FindProperty(type);
    if (!property)
        return false;
    GetPropertyIntValue(property, value);
    return true;
}

bool HasExactCategory(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && node->GetCategory() == category;
}

// The agreement keys an expanded phrase takes from the leaf it replaces
// (NUMBER is handled first, on its own).
constexpr int kExpansionKeys[] = {ID_TENSE, ID_PERFECT, ID_CONDIT, ID_VB_FORM,
                                  ID_CASE,  ID_PERSON,  ID_GENDER, ID_NEG};

// Keys set on a target phrase from the phrase node it translates.
constexpr int kPhraseNodeKeys[] = {ID_PERFECT, ID_CONDIT, ID_TENSE, ID_CASE};

constexpr int kLexicalGender = 0x10100067;  // GENDER-LEX of the Polish module

// A stored target phrase keeps the forms its words were written in, not the
// gender their lexemes have: the head noun takes it from the target lexicon
// again, so that its adjectives and the clause's verb agree with it.
void RestoreHeadGender(CParseTree* phrase) {
    CParseTree* head = ParseTreeTools::FindHeadLeaf(phrase);
    if (!head || !head->GetSyntForm() || !head->IsCategoryA(ID_NOUN) || head->GetLexemeId() == 0 ||
        head->GetMorphValueRaw(kLexicalGender) != 0 || head->GetMorphValueRaw(ID_GENDER) != 0)
        return;
    // A capitalised head ("Unia Europejska") is found under its lower-case spelling.
    CString lower = head->GetOwnText();
    lower.MakeLower();
    int gender = 0;
    for (const CString& spelling : {head->GetOwnText(), lower}) {
        CParseTree* probe = CreateTreeNode(0, head->GetCategory(), ID_PRED, nullptr);
        ParseTreeTools::ReplaceLexeme(probe, false, spelling.GetString(), head->GetLexemeId());
        gender = probe->GetLexemeId() == head->GetLexemeId() ? probe->GetMorphValueRaw(kLexicalGender) : 0;
        delete probe;
        if (gender != 0)
            break;
    }
    if (gender != 0) {
        head->SetMorphValue(kLexicalGender, gender);
        head->SetMorphValue(ID_GENDER, gender);
    }
}


// "mieć nadzieję": a word after the head verb of a stored phrase that the
// analysis read as a verb too ("nadzieję" is also a form of "nadziać") is the
// noun the phrase holds, in the case its spelling shows.
void ReadVerbModifiersAsNouns(CParseTree* phrase) {
    CParseTree* head = ParseTreeTools::FindHeadLeaf(phrase);
    if (!head || head == phrase || !head->GetSyntForm() || !head->IsCategoryA(ID_VERB))
        return;
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    for (CParseTree* word : words) {
        if (word == head || !word->GetSyntForm() || !word->IsCategoryA(ID_VERB) || word->HasSyntRole(ID_PRED) ||
            word->GetOwnText().IsEmpty())
            continue;
        const CString text = word->GetOwnText();
        const int noun = ParseTreeTools::LookupLexeme(text.GetString(), ID_NOUN, 0, 0, false);
        if (noun == 0 || noun == kCategoryError)
            continue;
        ParseTreeTools::ReplaceLexeme(word, false, text.GetString(), noun);
        if (word->GetLexemeId() != noun || !word->IsCategoryA(ID_NOUN))
            continue;
        if (const int wordCase = word->GetMorphValue(ID_CASE))
            word->SetMorphValue(ID_CASE, wordCase | kLockMark);
    }
}

// "dwa razy": a numeral of a stored phrase that carries no case or gender keeps
// the form it is written in, not the first form of its lexeme ("dwaj"). The
// values of the first analysis of its spelling as that lexeme are locked on it.
// A stored Polish verb phrase the dictionary build could not parse
// ("martwić się" as a clause of words without roles) takes the shape of a verb phrase: its
// words side by side, the verb its head, the rest around it. Otherwise the
// verb's tense and person never reach it and it stays in the infinitive.
void GiveVerbPhraseShape(CParseTree* phrase) {
    if (!HasExactCategory(phrase, ID_SNT))
        return;
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    CParseTree* verb = nullptr;
    for (CParseTree* word : words) {
        if (word->GetSyntRole() != 0)
            return;
        if (word->IsCategoryA(ID_VERB)) {
            if (verb)
                return;
            verb = word;
        }
    }
    if (!verb)
        return;
    for (CParseTree* word : words)
        ParseTreeTools::DetachFromParent(word);
    while (phrase->GetChildCount() > 0)
        phrase->RemoveChildAt(0, true);
    for (CParseTree* word : words) {
        word->SetSyntRole(word == verb ? ID_PRED : ID_MOD);
        phrase->InsertChild(word, -1);
    }
    phrase->SetCategory(ID_VP);
}

void KeepNumeralSpellings(CParseTree* phrase) {
    CLanguageModule* target = GetTargetLanguageModule();
    CAbstractTagger* tagger = target ? target->GetTagger() : nullptr;
    if (!tagger || !phrase)
        return;
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    for (CParseTree* word : words) {
        if (!word->GetSyntForm() || !word->IsCategoryA(ID_NUM) || word->GetOwnText().IsEmpty() ||
            word->GetMorphValue(ID_CASE) != 0 || word->GetMorphValue(ID_GENDER) != 0)
            continue;
        CParseTree probe;
        tagger->AnalyseWord(word->GetOwnText().GetString(), &probe);
        for (const CSyntForm* reading : probe.GetSyntForms()) {
            if (!reading || reading->GetLexemeId() != word->GetLexemeId() || reading->GetMorphForms().empty() ||
                !reading->GetMorphForms().front())
                continue;
            const CMorphForm* form = reading->GetMorphForms().front();
            for (int key : {ID_CASE, ID_GENDER})
                if (const int value = form->GetValue(key) & kLockMask)
                    word->SetMorphValue(key, value | kLockMark);
            break;
        }
    }
}

} // namespace

// ---- phrase databases ---------------------------------------------------------

int PhraseTransferTools::GetSourcePhraseFlags(int phrase) {
    CPhraseDatabase* database = SourceDatabase();
    return database ? database->GetPhraseFlags(phrase) : 0;
}

int PhraseTransferTools::GetTargetPhraseFlags(int phrase) {
    CPhraseDatabase* database = TargetDatabase();
    return database ? database->GetPhraseFlags(phrase) : 0;
}

bool PhraseTransferTools::IsSourceTreePhrase(int phrase) {
    return phrase != 0 && GetSourcePhraseFlags(phrase) == kPhraseKindG;
}

CParseTree* PhraseTransferTools::ReadSourcePhraseTree(int phrase) {
    CPhraseDatabase* database = SourceDatabase();
    return database ? database->GetPhraseTree(phrase) : nullptr;
}

CParseTree* PhraseTransferTools::ReadTargetPhraseTree(int phrase) {
    CPhraseDatabase* database = TargetDatabase();
    return database ? database->GetPhraseTree(phrase) : nullptr;
}

void PhraseTransferTools::ReadModifiersAsAdjectives(CParseTree* phrase, bool beforeHeadOnly) {
    CLanguageModule* target = GetTargetLanguageModule();
    CAbstractTagger* tagger = target ? target->GetTagger() : nullptr;
    CParseTree* head = ParseTreeTools::FindHeadLeaf(phrase);
    if (!tagger || target->GetLanguageLetter() != 'P' || !head || head == phrase || !head->GetSyntForm() ||
        !head->IsCategoryA(ID_NOUN))
        return;
    const int number = head->GetMorphValue(ID_NUMBER);
    const int headIndex = head->GetIndexInParent();
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    for (CParseTree* word : words) {
        if (word == head || word->GetParent() != head->GetParent() || !word->GetSyntForm() ||
            (beforeHeadOnly && word->GetIndexInParent() > headIndex) ||
            word->IsCategoryA(ID_ADJ) || !(word->IsCategoryA(ID_NOUN) || word->IsCategoryA(ID_PN)) ||
            (beforeHeadOnly && !word->IsCategoryA(ID_PN)) || (word->GetMorphValueRaw(ID_CASE) & kLockMark))
            continue;
        // A translated word has no text of its own: its lemma then.
        const CString text = word->GetOwnText().IsEmpty() ? word->GetText() : word->GetOwnText();
        if (text.IsEmpty())
            continue;
        // A capitalised word is a name to the tagger: its lower-case spelling
        // has the adjective.
        CString lower = text;
        lower.MakeLower();
        int adjective = 0;
        for (const CString& spelling : {text, lower}) {
            CParseTree probe;
            tagger->AnalyseWord(spelling.GetString(), &probe);
            for (const CSyntForm* reading : probe.GetSyntForms()) {
                if (!reading || !IsCategoryA(reading->GetCategory(), ID_ADJ))
                    continue;
                for (const CMorphForm* form : reading->GetMorphForms())
                    if (form && form->GetValue(ID_CASE) == ID_F_NOM &&
                        (!number || form->GetValue(ID_NUMBER) == number))
                        adjective = reading->GetLexemeId();
                if (adjective)
                    break;
            }
            if (adjective)
                break;
        }
        if (!adjective)
            continue;
        const bool capital = !(text == lower);
        ParseTreeTools::ReplaceLexeme(word, false, lower.GetString(), adjective);
        word->SetSyntRole(ID_MOD);
        // The gender is the noun's, not that of the form the analysis gave first.
        for (int key : {ID_GENDER, ID_NUMBER})
            if (const int value = head->GetMorphValue(key))
                word->SetMorphValue(key, value);
        if (capital)
            ParseTreeTools::AddSimpleProperty(word, ID_MARKED_CAPITALIZATION, 4);
    }
}

// ---- the pass -------------------------------------------------------------------

CParseTree* CPhraseTransfer::TranslatePhrases(CParseTree* tree) {
    if (!tree)
        return nullptr;
    CParseTree* result = m_stage.TranslatePhraseNode(tree);
    result = ParseTreeTools::RemoveMarkedNodes(result);
    return m_stage.ExpandTargetPhrases(result);
}

// ---- one phrase node --------------------------------------------------------------

CParseTree* CPhraseTransfer::TranslatePhraseNode(CParseTree* node) {
    if (!node)
        return nullptr;
    int index = 0;
    FirstValue(node, ID_PHRASE_TREE, index);
    if (index == 0 || PhraseTransferTools::IsSourceTreePhrase(index)) {
        TranslateChildren(node);
        return node;
    }

    // Everything that can fail is read before the node is touched: without a
    // usable translation the node stays as it was, extra children included.
    const int sourceId = index;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    const int target =
        dictionary ? static_cast<int>(dictionary->ChooseTranslation(static_cast<DWORD>(sourceId), 0,
                                                                    kBilingualGeneralCategory))
                   : 0;
    const int targetKind = GetIdSubKind(target);
    if (target == 0 || (targetKind != kSubKindPhrase && targetKind != kSubKindLexeme))
        return node;
    CParseTree* phrase = nullptr;
    if (targetKind == kSubKindPhrase) {
        phrase = PhraseTransferTools::ReadTargetPhraseTree(target);
        if (!phrase)
            return node;
    }
    bool haveSourceText = false;
    CString sourceText;
    try {
        if (CParseTree* source = PhraseTransferTools::ReadSourcePhraseTree(sourceId)) {
            sourceText = source->GetText();
            haveSourceText = true;
            delete source;
        }
    } catch (...) {
        delete phrase;
        throw;
    }

    // Where the phrase's own words began among the node's children: the
    // words of the constituent that are not part of the phrase go back on
    // that side of the translation.
    int position = 0;
    const std::vector<CParseTree*>& children = node->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        int childIndex = 0;
        if (children[i] && FirstValue(children[i], ID_PHRASE_TREE, childIndex) && childIndex == index) {
            position = static_cast<int>(i);
            break;
        }
    }
    const int oldCategory = node->GetSyntForm() ? node->GetCategory() : 0;

    std::vector<CParseTree*> extra;
    ParseTreeTools::DetachNonPhraseChildren(node, extra);

    // A node whose words are no longer the phrase's (compared without the
    // words that were not part of it) is translated and swept away later.
    if (haveSourceText) {
        CString nodeText = node->GetText();
        ParseTreeTools::NormalizeSpaces(sourceText);
        ParseTreeTools::NormalizeSpaces(nodeText);
        if (!(sourceText == nodeText))
            ParseTreeTools::RemoveWithEmptyParents(node, false);
    }

    // Where the phrase's last word stood in the text, for a translation kept
    // as text that gets a word of its own below: what follows it is spaced
    // from there.
    BlockInfo wordsBlock{};
    bool haveWordsBlock = false;
    {
        std::vector<CParseTree*> words;
        node->CollectLeaves(words);
        words.insert(words.begin(), node);
        for (CParseTree* w : words)
            if (auto* block = w ? dynamic_cast<CBlockInfoProperty*>(w->FindProperty(ID_BLOCK_DATA)) : nullptr) {
                wordsBlock = block->GetBlockInfo();
                haveWordsBlock = true;
            }
    }
    while (node->GetChildCount() > 0)
        node->RemoveChildAt(node->GetChildCount() - 1, true);
    while (CProperty* mark = node->FindPropertyWithValue(ID_PHRASE_TREE, index))
        if (!DeleteProperty(node->GetProperties(), mark))
            break;

    if (targetKind == kSubKindLexeme)
        return PlaceTargetWord(node, sourceId, target, position, oldCategory, extra);

    const bool text = (PhraseTransferTools::GetTargetPhraseFlags(target) & kPhraseKindMask) == kPhraseKindH;
    PlaceTargetPhrase(node, phrase, sourceId, target, position);
    // A translation kept as text ("przepraszam") goes into a word of its own
    // when other words of the constituent stay beside it ("Excuse me, do you
    // know...?"): a node with children shows no text of its own.
    if (text && !extra.empty()) {
        CParseTree* word = CreateTreeNode(0, node->GetCategory(), ID_PRED, nullptr);
        word->SetText(node->GetOwnText());
        if (haveWordsBlock) ParseTreeTools::AddBlockInfoToSubtree(word, ID_BLOCK_DATA, wordsBlock);
        node->SetText("");
        if (oldCategory) node->SetCategory(oldCategory);
        node->InsertChild(word, -1);
    }
    // The words before the phrase ("the new" of "the new high school") go
    // back before its translation, the others after it.
    for (size_t k = 0; k < extra.size(); ++k)
        node->InsertChild(extra[k], static_cast<int>(k) < position ? static_cast<int>(k) : -1);
    TranslateChildren(node);
    return node;
}

// The stored words of a phrase keep no number, only their spelling: a head
// written as its lemma with a plural "-s" ("United States", "United Arab
// Emirates") stays plural. Without roles, the last noun among the phrase's
// words is its head.
static void GivePluralToUnmarkedHead(CParseTree* np) {
    if (!np || !np->GetSyntForm() || !np->IsCategoryA(ID_NP)) return;
    CParseTree* head = ParseTreeTools::FindHeadLeaf(np);
    if (!head)
        for (CParseTree* child : np->GetChildren())
            if (child && child->IsLeaf() && child->GetSyntForm() && child->IsCategoryA(ID_NOUN)) head = child;
    if (!head || head == np || !head->GetSyntForm() || !head->IsCategoryA(ID_NOUN) || head->GetMorphValueRaw(ID_NUMBER) != 0)
        return;
    const std::string text = head->GetOwnText().str();
    const std::string lemma = LemmaOfIdent(head->GetLexemeId());
    if (lemma.empty() || lemma.back() == 's' || text.size() != lemma.size() + 1 || text.back() != 's')
        return;
    for (size_t i = 0; i < lemma.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(lemma[i])))
            return;
    head->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
}

void CPhraseTransfer::PlaceTargetPhrase(CParseTree* node, CParseTree* phrase, int sourceId, int target,
                                        int position) {
    node->SetLexemeId(target);
    ParseTreeTools::AddIntProperty(node, ID_SOURCE_PHRASE, sourceId);
    ParseTreeTools::AddIntProperty(node, ID_DESTINATION_PHRASE, target);

    // A kind-'H' phrase is plain text.
    if ((PhraseTransferTools::GetTargetPhraseFlags(target) & kPhraseKindMask) == kPhraseKindH) {
        node->SetLexemeId(0);
        node->SetText(phrase->GetText());
        if (phrase->GetSyntForm())
            node->SetCategory(phrase->GetCategory());
        delete phrase;
        return;
    }

    ParseTreeTools::AddSimpleProperty(node, ID_ORIG_ID, sourceId);
    ReadVerbModifiersAsNouns(phrase);
    ParseTreeTools::SetBaseFormAndLockCases(phrase);
    RestoreHeadGender(phrase);
    PhraseTransferTools::ReadModifiersAsAdjectives(phrase, false);
    KeepNumeralSpellings(phrase);
    ParseTreeTools::AddIntPropertyToSubtree(phrase, ID_SOURCE_PHRASE, sourceId);
    ParseTreeTools::AddIntPropertyToSubtree(phrase, ID_DESTINATION_PHRASE, target);

    // The node's locked verb form and reflexivity hold for the whole phrase.
    for (int key : {ID_VB_FORM, ID_REFL}) {
        const int raw = node->GetMorphValueRaw(key);
        if (raw & kLockMark)
            ParseTreeTools::SetAttributeDown(phrase, key, raw);
    }
    // A plural phrase (a plurale tantum) keeps its number.
    if (phrase->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
        if (const int raw = node->GetMorphValueRaw(ID_NUMBER))
            ParseTreeTools::SetAttributeOnPhrase(phrase, ID_NUMBER, raw);
    }
    for (int key : kPhraseNodeKeys)
        if (const int raw = node->GetMorphValueRaw(key))
            ParseTreeTools::SetAttributeOnPhrase(phrase, key, raw);

    const int at = std::clamp(position, 0, node->GetChildCount());
    if (node->GetSyntForm() && phrase->GetSyntForm() && phrase->GetCategory() == node->GetCategory() &&
        !phrase->IsLeaf()) {
        ParseTreeTools::CopyAgreement(node, phrase);
        const std::vector<CParseTree*> words = phrase->GetChildren();
        for (size_t k = 0; k < words.size(); ++k)
            node->InsertChild(words[k], std::min(at + static_cast<int>(k), node->GetChildCount()));
        delete phrase;
    } else if (HasExactCategory(phrase, ID_SNT)) {
        ParseTreeTools::MoveChildren(phrase, node, 0);
        delete phrase;
    } else {
        node->InsertChild(phrase, at);
    }
    GivePluralToUnmarkedHead(node);
}

CParseTree* CPhraseTransfer::PlaceTargetWord(CParseTree* node, int sourceId, int target, int position,
                                             int oldCategory, std::vector<CParseTree*>& extra) {
    CParseTree* word = m_stage.TranslateLexeme(node, target, true);
    if (!word)
        word = node;
    ParseTreeTools::AddIntProperty(word, ID_SOURCE_PHRASE, sourceId);
    if (extra.empty())
        return word;

    // The words that were not part of the phrase stay beside its translation
    // inside a new node of the constituent's own category and role, which the
    // translation heads, so that they agree with it ("nową łyżwę" of "a new
    // ice skate").
    CParseTree* parent = word->GetParent();
    const int category = oldCategory ? oldCategory : parent && parent->GetSyntForm() ? parent->GetCategory() : 0;
    const int role = word->GetSyntRole();
    CParseTree* group = CreateTreeNode(0, category, role, nullptr);
    word->SetSyntRole(ID_PRED);
    if (parent) {
        // Set in the slot directly: the word keeps its own reference links.
        const int at = parent->GetChildIndex(word);
        parent->GetChildren()[static_cast<size_t>(at)] = group;
        group->SetParent(parent);
        word->SetParent(nullptr);
    }
    group->InsertChild(word, -1);
    for (size_t k = 0; k < extra.size(); ++k)
        group->InsertChild(extra[k], position == 0 ? -1 : static_cast<int>(k));
    return group;
}

void CPhraseTransfer::TranslateChildren(CParseTree* node) {
    std::vector<CParseTree*>& children = node->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        if (!child)
            continue;
        CParseTree* result = m_stage.TranslatePhraseNode(child);
        if (!result || i >= children.size() || children[i] == result)
            continue;
        if (CParseTree* old = result->GetParent())
            old->RemoveChild(result, false);
        if (i < children.size()) {
            children[i] = result;
            result->SetParent(node);
        }
    }
}

// ---- target phrase expansion -----------------------------------------------------------

CParseTree* CPhraseTransfer::ExpandTargetPhrases(CParseTree* tree) {
    if (!tree)
        return nullptr;
    if (tree->IsLeaf())
        return m_stage.ExpandTargetPhrase(tree);
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    int expansions = 0;
    size_t i = 0;
    while (i < leaves.size()) {
        CParseTree* leaf = leaves[i];
        const bool hadParent = leaf->GetParent() != nullptr;
        CParseTree* result = m_stage.ExpandTargetPhrase(leaf);
        if (result == leaf) {
            ++i;
            continue;
        }
        if (!hadParent)
            return result;
        if (++expansions >= kMaxExpansions)
            break;
        leaves.clear();
        tree->CollectLeaves(leaves);
        i = 0;
    }
    return tree;
}

CParseTree* CPhraseTransfer::ExpandTargetPhrase(CParseTree* leaf) {
    if (!leaf || ParseTreeTools::IsRemoved(leaf) || !leaf->GetSyntForm())
        return leaf;
    const int id = leaf->GetLexemeId();
    if (GetIdSubKind(id) != kSubKindPhrase || GetIdLanguage(id) != CTransferBase::GetCachedTargetLanguage())
        return leaf;
    int sourcePhrase = 0;
    if (FirstValue(leaf, ID_PHRASE_TREE, sourcePhrase) &&
        (PhraseTransferTools::GetSourcePhraseFlags(sourcePhrase) & kPhraseKindMask) == kPhraseKindG)
        return leaf;
    if ((PhraseTransferTools::GetTargetPhraseFlags(id) & kPhraseKindMask) == kPhraseKindH)
        return leaf;
    CParseTree* phrase = PhraseTransferTools::ReadTargetPhraseTree(id);
    if (!phrase)
        return leaf;
    ReadVerbModifiersAsNouns(phrase);
    ParseTreeTools::SetBaseFormAndLockCases(phrase);
    RestoreHeadGender(phrase);
    PhraseTransferTools::ReadModifiersAsAdjectives(phrase, false);
    KeepNumeralSpellings(phrase);

    // Marks of the leaf that the phrase's words carry on.
    ParseTreeTools::AddIntPropertyToSubtree(phrase, ID_DESTINATION_PHRASE, id);
    int value = 0;
    if (FirstValue(leaf, ID_ORIG_ID, value))
        ParseTreeTools::AddSimplePropertyToSubtree(phrase, ID_ORIG_ID, value);
    if (auto* block = dynamic_cast<CBlockInfoProperty*>(leaf->FindProperty(ID_BLOCK_DATA)))
        ParseTreeTools::AddBlockInfoToSubtree(phrase, ID_BLOCK_DATA, block->GetBlockInfo());
    if (FirstValue(leaf, ID_BLOCK_POS, value))
        ParseTreeTools::AddIntPropertyToSubtree(phrase, ID_BLOCK_POS, value);
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    for (const CProperty* property : leaf->GetProperties())
        if (property && property->GetType() == ID_TO_LINK)
            for (CParseTree* word : words)
                word->AddProperty(CopyProperty(property));
    if (leaf->FindProperty(ID_MARKED_CAPITALIZATION)) {
        CParseTree* first = phrase;
        while (!first->IsLeaf() && first->GetChildren().front())
            first = first->GetChildren().front();
        ParseTreeTools::AddSimpleProperty(first, ID_MARKED_CAPITALIZATION, 4);
    }
    if (leaf->FindProperty(ID_ALL_CAPITALIZED))
        ParseTreeTools::AddSimplePropertyToSubtree(phrase, ID_ALL_CAPITALIZED, 4);
    phrase->GetSyntRoles() = leaf->GetSyntRoles();

    // A one-word phrase simply takes the leaf's place.
    if (phrase->IsLeaf()) {
        if (CParseTree* parent = leaf->GetParent())
            parent->ReplaceChild(leaf, phrase, true);
        else
            delete leaf;
        return phrase;
    }

    if (leaf->IsCategoryA(ID_VERB) && GetIdLanguage(id) == kPolishLanguageId)
        GiveVerbPhraseShape(phrase);
    CParseTree* root = phrase;
    if (leaf->IsCategoryA(ID_NOUN)) {
        root->SetCategory(ID_NP);
    } else if (leaf->IsCategoryA(ID_VERB)) {
        root = ShapeVerbPhrase(leaf, phrase);
    } else if (leaf->IsCategoryA(ID_ADJ)) {
        root->SetCategory(ID_ADJP);
    } else if (leaf->IsCategoryA(ID_ADV)) {
        if (!ParseTreeTools::FindChild(root, ID_PREP, ID_PRED))
            root->SetCategory(ID_AP);
    } else if (leaf->IsCategoryA(ID_CONJ)) {
        root->SetCategory(ID_CONJ);
    }

    if (root->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && !root->HasMorphValue(ID_NUMBER, ID_F_SING))
        ParseTreeTools::SetAttributeIfUnlocked(root, ID_NUMBER, ID_F_PLURAL | kLockMark);
    else
        ParseTreeTools::CopyAttribute(root, leaf, ID_NUMBER);
    GivePluralToUnmarkedHead(root);
    for (int key : kExpansionKeys)
        ParseTreeTools::CopyAttribute(root, leaf, key);

    if (FirstValue(leaf, ID_INCREASE_POSITION, value))
        root->SetIntProperty(ID_INCREASE_POSITION, value);
    leaf->MoveReferencesTo(root);

    CParseTree* parent = leaf->GetParent();
    if (!parent) {
        delete leaf;
        return root;
    }
    parent->ReplaceChild(leaf, root, true);
    // A verb phrase expanded inside a TVP of a VP would nest two verb groups:
    // both levels give way to their children.
    if (HasExactCategory(parent, ID_TVP) && HasExactCategory(parent->GetParent(), ID_VP) &&
        HasExactCategory(root, ID_VP) && ParseTreeTools::FindChildOfExactCategory(root, ID_TVP)) {
        ParseTreeTools::DissolveNode(root);
        ParseTreeTools::DissolveNode(parent);
    }
    return root;
}

CParseTree* CPhraseTransfer::ShapeVerbPhrase(CParseTree* leaf, CParseTree* root) {
    CParseTree* vp = leaf;
    while (vp && !HasExactCategory(vp, ID_VP))
        vp = vp->GetParent();
    if (!vp)
        vp = leaf->GetRoot();

    std::vector<CParseTree*> words;
    root->CollectLeaves(words);
    const int after = leaf->GetIndexInParent() + 1;
    CParseTree* object =
        after >= 0 && after < vp->GetChildCount() ? vp->GetChildren()[static_cast<size_t>(after)] : nullptr;
    if (words.size() == 2 && ParseTreeTools::IsOfCategory(words[1], ID_PREP) &&
        ParseTreeTools::IsOfCategory(object, ID_NP)) {
        // Verb + preposition before the verb's object: the preposition goes
        // to the object as a PP, and the verb alone stands for the phrase.
        CParseTree* verb = words[0];
        CParseTree* preposition = words[1];
        ParseTreeTools::DetachFromParent(verb);
        ParseTreeTools::DetachFromParent(preposition);
        CParseTree* pp = preposition->CloneNode();
        pp->SetCategory(ID_PP);
        pp->SetSyntRole(ID_MOD);
        preposition->SetSyntRole(ID_PRED);
        pp->InsertChild(preposition, -1);
        const int at = vp->GetChildIndex(object);
        vp->GetChildren()[static_cast<size_t>(at)] = pp;
        pp->SetParent(vp);
        object->SetParent(nullptr);
        object->SetSyntRole(ID_MOD);
        pp->InsertChild(object, -1);
        delete root;
        verb->GetSyntRoles() = leaf->GetSyntRoles();
        return verb;
    }

    // The verb's companions in its VP go into the phrase, around the verb's place.
    CParseTree* parent = leaf->GetParent();
    if (HasExactCategory(parent, ID_VP)) {
        const std::vector<CParseTree*> companions = parent->GetChildren();
        const int own = parent->GetChildIndex(leaf);
        for (int j = 0; j < static_cast<int>(companions.size()); ++j) {
            if (j < own)
                root->InsertChild(companions[static_cast<size_t>(j)], std::min(j, root->GetChildCount()));
            else if (j > own)
                root->InsertChild(companions[static_cast<size_t>(j)], -1);
        }
    }
    return root;
}
