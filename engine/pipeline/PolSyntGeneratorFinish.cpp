// The Polish sentence finishing pass over the leaves, with its per-leaf fixes.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolAgeAdjective.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LexicalStage.h"
#include "LiteralIdCache.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Tagger.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

constexpr int kPolishLanguage = 0x10000000;

// The id of a lexeme ident given in UTF-8; 0 when the lexicon does not know it.
int LexemeOf(const char* utf8Ident)
{
    const int id = g_literalIds.GetUtf8(utf8Ident);
    return (id == 0 || id == 1) ? 0 : id;
}

// The node has exactly the lexeme; an unresolved ident (0) matches nothing.
bool HasLexemeId(const CParseTree* node, int lexemeId)
{
    return node && lexemeId != 0 && node->GetLexemeId() == lexemeId;
}

bool IsComma(const CParseTree* node)
{
    return node && node->GetLexemeId() == ID_COMMA;
}

int LexemeIndex(const CParseTree* node)
{
    return node ? GetIdIndex(node->GetLexemeId()) : -1;
}

// A word of a lexicon: its lexeme id carries a sub-kind (bits 20 to 25).
bool IsLexiconWord(const CParseTree* node)
{
    return node && ((node->GetLexemeId() >> 20) & 0x3F) != 0;
}

// While FinishSentence runs its passes, they share one list of the leaves,
// collected again only after a child list may have changed.
thread_local CLeafList* t_finishLeaves = nullptr;

std::vector<CParseTree*> LeavesOf(CParseTree* tree)
{
    if (t_finishLeaves)
        return t_finishLeaves->Of(tree);
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    return leaves;
}

// The shared list for the time of one FinishSentence.
class FinishLeavesScope {
public:
    FinishLeavesScope() : m_outer(t_finishLeaves) { t_finishLeaves = &m_leaves; }
    ~FinishLeavesScope() { t_finishLeaves = m_outer; }
    FinishLeavesScope(const FinishLeavesScope&) = delete;
    FinishLeavesScope& operator=(const FinishLeavesScope&) = delete;

private:
    CLeafList m_leaves;
    CLeafList* m_outer;
};

// The tagger of the Polish module, else that of the target language.
CAbstractTagger* PolishTagger()
{
    CLanguageModule* module = GetLanguageModule(kPolishLanguage);
    if (!module || module->GetLanguageId() != kPolishLanguage)
        module = GetTargetLanguageModule();
    return module ? module->GetTagger() : nullptr;
}

// The start of the word a leaf will be spelt as, lower case: its own text,
// else its lemma; the forms of "ja" after a preposition begin "mn" ("mnie",
// "mną").
std::string WordStart(CParseTree* leaf)
{
    std::string text = leaf->GetOwnText().GetString();
    if (text.empty() && IsLexiconWord(leaf)) {
        CLanguageModule* module = GetLanguageModule(kPolishLanguage);
        CLexicon* lexicon = module ? module->GetLexicon() : nullptr;
        char lemma[128] = {};
        if (lexicon && lexicon->GetLemma(leaf->GetLexemeId(), lemma, sizeof lemma))
            text = lemma;
        if (text == "ja" && leaf->IsCategoryA(ID_PER_PRON))
            text = "mn";
    }
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return platform::ToUtf8(text);
}

bool StartsWithConsonantPair(const std::string& utf8, std::initializer_list<const char*> firsts)
{
    for (const char* first : firsts) {
        const std::string f = first;
        if (utf8.compare(0, f.size(), f) != 0 || utf8.size() <= f.size())
            continue;
        const std::string rest = utf8.substr(f.size());
        bool vowel = false;
        for (const char* v : {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"})
            vowel = vowel || rest.compare(0, std::strlen(v), v) == 0;
        if (!vowel)
            return true;
    }
    return false;
}

// "w" and "z" before a word that opens with their own sound and another
// consonant are said "we", "ze" ("we wtorek", "ze szkoły", "ze mną").
void UseVocalicPrepositions(CParseTree* tree)
{
    const int w = LexemeOf("I-PPREP-w");
    const int z = LexemeOf("I-PPREP-z");
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* prep = leaves[i];
        const bool isW = w && HasLexemeId(prep, w), isZ = z && HasLexemeId(prep, z);
        if (!isW && !isZ)
            continue;
        size_t j = i + 1;
        while (j < leaves.size() && ParseTreeTools::IsRemoved(leaves[j]))
            ++j;
        if (j == leaves.size() || leaves[j]->IsCategoryA(ID_DELIM))
            continue;
        const std::string start = WordStart(leaves[j]);
        // The lexicon has the long form as a form of the short one: the word
        // is written as it stands.
        if (isW && (StartsWithConsonantPair(start, {"w", "f"}) || start.rfind("mn", 0) == 0)) {
            prep->SetLexemeId(0);
            prep->SetText("we");
        } else if (isZ && (StartsWithConsonantPair(start, {"z", "s", "ś", "ż", "ź"}) || start.rfind("mn", 0) == 0)) {
            prep->SetLexemeId(0);
            prep->SetText("ze");
        }
    }
}

// Polish quotation marks: an opening „ and a closing ” (code page 1250) for
// the straight double quotes of the source. A mark opens after a comma, a
// colon or at the start, and closes what it opened; one that follows a word
// with nothing after it closes a quotation begun in an earlier sentence.
// After a verb of saying Polish writes a colon before the quotation
// ("powiedział: „Przyjdę”"), and a quotation inside a sentence keeps the
// sentence's full stop and comma after its closing mark.
void UsePolishQuotationMarks(CParseTree* tree, bool& open)
{
    std::vector<CParseTree*> leaves;
    for (CParseTree* leaf : LeavesOf(tree)) {
        if (!leaf || ParseTreeTools::IsRemoved(leaf))
            continue;
        // The opening that an earlier sentence wrote is not written again.
        if (leaf->FindProperty(kImpliedQuoteProperty)) {
            ParseTreeTools::RemoveWithEmptyParents(leaf, false);
            continue;
        }
        leaves.push_back(leaf);
    }
    auto isQuote = [](CParseTree* leaf) {
        return leaf->IsCategoryA(ID_DELIM) && leaf->GetOwnText() == CString("\"");
    };
    size_t opened = 0;
    for (size_t i = 0; i < leaves.size(); ++i) {
        CParseTree* quote = leaves[i];
        if (!isQuote(quote))
            continue;
        CParseTree* before = i > 0 ? leaves[i - 1] : nullptr;
        CParseTree* after = i + 1 < leaves.size() ? leaves[i + 1] : nullptr;
        // A mark alone closes the quotation still open, else it opens one;
        // one that opens the sentence before a word opens. A mark after a
        // word that ends the sentence opens a quotation of several sentences
        // that the reader cut there ("he said "").
        // The spacing of the source decides where it shows the side ("…," he
        // said: the mark against the comma closes a quotation opened earlier).
        const bool closing =
            quote->FindProperty(kClosingQuoteProperty) ? true
            : quote->FindProperty(kOpeningQuoteProperty) ? false
            : (!before && !after) ? open
            : (!before) ? after->IsCategoryA(ID_DELIM)
            : open || (!before->IsCategoryA(ID_SEP_DELIM) && !before->IsCategoryA(ID_BAL_DELIM) &&
                       (after ? after->IsCategoryA(ID_DELIM) : before->IsCategoryA(ID_TER_DELIM)));
        if (!closing) {
            quote->SetText(CP1250("„"));
            open = true;
            opened = i;
            // "powiedział, „": the comma after a verb becomes a colon.
            if (before && IsComma(before) && i > 1 && leaves[i - 2]->IsCategoryA(ID_VERB))
                before->SetText(":");
            continue;
        }
        quote->SetText(CP1250("”"));
        // "…zwycięstwo.”" at the end of a sentence that began before the
        // quotation: the full stop goes after the closing mark.
        if (open && opened > 0 && opened < i && !after && before && before->GetLexemeId() == ID_PERIOD) {
            before->SetText(CP1250("”"));
            quote->SetText(".");
        }
        // "„Jesteśmy gotowi”, powiedział": a comma goes after the closing mark too.
        if (before && IsComma(before) && after) {
            before->SetText(CP1250("”"));
            quote->SetText(",");
        }
        open = false;
    }
}

// The reflexive pronoun: its dative and locative are written "sobie" (the
// lexicon's first spelling is the colloquial "se"), its instrumental "sobą";
// a "się" right after another (a reflexive verb and "yourself") goes.
void TidyReflexivePronouns(CParseTree* tree)
{
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    CParseTree* previous = nullptr;
    for (CParseTree* leaf : leaves) {
        if (ParseTreeTools::IsRemoved(leaf) || leaf->IsCategoryA(ID_DELIM))
            continue;
        // A phrase's leaf keeps the text it is written in ("zdawać sobie sprawę").
        const std::string start = WordStart(leaf);
        const bool reflexive = (leaf->IsCategoryA(ID_PRON) || leaf->IsCategoryA(ID_PART)) &&
                               (start == "się" || start == "sobie" || start == CP1250("sobą"));
        if (reflexive) {
            const int wordCase = leaf->GetMorphValue(ID_CASE);
            if (leaf->IsCategoryA(ID_PRON) && (wordCase == ID_F_DAT || wordCase == ID_F_LOC)) {
                leaf->SetLexemeId(0);
                leaf->SetText(CP1250("sobie"));
            } else if (leaf->IsCategoryA(ID_PRON) && wordCase == ID_F_INSTR) {
                leaf->SetLexemeId(0);
                leaf->SetText(CP1250("sobą"));
            } else if (previous && WordStart(previous) == "się") {
                ParseTreeTools::RemoveWithEmptyParents(leaf, false);
                continue;
            }
        }
        previous = leaf;
    }
}

// "Kogo widziałeś?", "Komu pomożesz?": a question word the transfer left as the
// object of the verb, so that the verb gave it its case, opens the question;
// the question particle that a clause without a question word first took goes.
void FrontQuestionWordObject(CParseTree* tree)
{
    using PT = ParseTreeTools;
    CParseTree* last = PT::FindLastLeaf(tree);
    if (!tree->IsCategoryA(ID_SNT) || tree->GetParent() || tree->GetMorphValue(ID_WH) != ID_F_WH_Y || !last ||
        std::string(last->GetOwnText().GetString()) != "?")
        return;
    CParseTree* first = PT::GetLiveChild(tree, 0);
    CParseTree* particle = first && first->IsLeaf() && HasLexemeId(first, LexemeOf("I-PPART-czy")) ? first : nullptr;
    if (particle)
        first = PT::GetLiveSibling(particle, 1);
    if (!first || first->GetMorphValue(ID_WH) == ID_F_WH_Y)
        return;
    // Down the main clause and its verb groups only: a question word of a clause inside stays there.
    CParseTree* node = tree;
    for (int depth = 0; node && depth < 8; ++depth) {
        CParseTree* next = nullptr;
        for (CParseTree* child : node->GetChildren()) {
            if (!child || PT::IsRemoved(child) || child->IsLeaf())
                continue;
            if (child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_OBJ) && child->GetMorphValue(ID_WH) == ID_F_WH_Y &&
                node->IsCategoryA(ID_VP)) {
                PT::MoveSubtree(child, tree, particle ? tree->GetChildIndex(particle) : 0);
                child->SetSyntRole(ID_COMPL);
                if (particle)
                    PT::MarkSubtreeRemoved(particle, false);
                return;
            }
            // The verb after a modal stands in a clause of its own ("Co mogę powiedzieć?").
            if ((child->HasSyntRole(ID_PRED) && (child->IsCategoryA(ID_SNT) || child->IsCategoryA(ID_VP))) ||
                (child->HasSyntRole(ID_PRED_COMP) && child->IsCategoryA(ID_SNT) && node->IsCategoryA(ID_VP)))
                next = child;
        }
        node = next;
    }
}

// "się" goes right after a question word that opens the sentence, before the
// verb: "Jak się masz?", "Co się stało?", "Gdzie się spotkamy?"; after a
// subject between them, it goes before the verb too: "Kiedy koncert się
// zaczął?", "Dlaczego on się umył?".
void PutSieAfterQuestionWord(CParseTree* tree)
{
    std::vector<CParseTree*> words;
    for (CParseTree* leaf : LeavesOf(tree))
        if (!ParseTreeTools::IsRemoved(leaf) && !leaf->IsCategoryA(ID_DELIM))
            words.push_back(leaf);
    if (words.size() < 3)
        return;
    const std::string first = WordStart(words[0]);
    bool question = false;
    for (const char* word : {"jak", "gdzie", "kiedy", "dlaczego", "co", "czy", "dokąd", "skąd"})
        question = question || first == word;
    if (!question)
        return;
    // After a question word the verb may follow a few words of its subject; a
    // word of another kind ends the search.
    const size_t reach = first == "czy" ? 1 : 4;
    for (size_t at = 1; at + 1 < words.size() && at <= reach; ++at) {
        CParseTree* verb = words[at];
        CParseTree* sie = words[at + 1];
        if (verb->IsCategoryA(ID_VERB)) {
            if (verb->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM || WordStart(sie) != "się" || !sie->GetParent() ||
                !verb->GetParent())
                return;
            ParseTreeTools::MoveBefore(sie, verb);
            return;
        }
        if (!(verb->IsCategoryA(ID_NOUN) || verb->IsCategoryA(ID_PRON) || verb->IsCategoryA(ID_ADJ) ||
              verb->IsCategoryA(ID_DET) || verb->IsCategoryA(ID_PN)))
            return;
    }
}

// After the subject "się" of a negated finite verb goes before "nie": "Nic się
// nie stało", "On się nie boi" (not "Nic nie stało się"). At the start of the
// clause, or after a comma or a conjunction, it stays after the verb ("Nie
// spotkali się").
void PutSieBeforeNegation(CParseTree* tree)
{
    const int nie = LexemeOf("I-PADVP-nie");
    std::vector<CParseTree*> words;
    for (CParseTree* leaf : LeavesOf(tree))
        if (!ParseTreeTools::IsRemoved(leaf))
            words.push_back(leaf);
    for (size_t at = 1; at + 2 < words.size(); ++at) {
        CParseTree* before = words[at - 1];
        CParseTree* negation = words[at];
        CParseTree* verb = words[at + 1];
        CParseTree* sie = words[at + 2];
        if (!HasLexemeId(negation, nie) || !verb->IsCategoryA(ID_VERB) ||
            verb->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM || WordStart(sie) != "się" || !sie->GetParent() ||
            !negation->GetParent())
            continue;
        if (!(before->IsCategoryA(ID_NOUN) || before->IsCategoryA(ID_PRON) || before->IsCategoryA(ID_PER_PRON) ||
              before->IsCategoryA(ID_PN)))
            continue;
        ParseTreeTools::MoveBefore(sie, negation);
        at += 2;
    }
}

// A short dative pronoun goes before the object it followed: "wyjaśnić mi
// wszystko", "dam ci to" (not "wyjaśnić wszystko mi").
void PutShortDativesBeforeObjects(CParseTree* tree)
{
    const int formKey = GetCategoryId("ZAIM-OS-FORMA");
    const int shortForm = GetCategoryId("F-ZOF-KROTKA");
    if (formKey <= 1 || shortForm <= 1)
        return;
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (CParseTree* leaf : leaves) {
        if (ParseTreeTools::IsRemoved(leaf) || !leaf->IsCategoryA(ID_PER_PRON) ||
            leaf->GetMorphValue(formKey) != shortForm || leaf->GetMorphValue(ID_CASE) != ID_F_DAT)
            continue;
        CParseTree* pronoun = leaf;
        if (CParseTree* parent = leaf->GetParent(); parent && parent->IsCategoryA(ID_NP) &&
                                                    ParseTreeTools::CountLiveChildren(parent) == 1)
            pronoun = parent;
        CParseTree* object = ParseTreeTools::GetLiveSibling(pronoun, -1);
        if (object && (object->IsCategoryA(ID_NP) || object->IsCategoryA(ID_DP) || object->IsCategoryA(ID_PRON)) &&
            object->GetSyntForm() && object->HasSyntRole(ID_OBJ))
            ParseTreeTools::MoveBefore(pronoun, object);
    }
}

// Modal and permission verbs put the verb they govern into the infinitive.
void MakeInfinitivesAfterModals(CParseTree* tree)
{
    const int modals[] = {LexemeOf("I-PV-musieć"),   LexemeOf("I-PV-wolno"),    LexemeOf("I-PV-móc"),
                          LexemeOf("I-PV-pozwolić"), LexemeOf("I-PV-pozwalać"), LexemeOf("I-PV-powinien")};
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        bool modal = false;
        for (int id : modals)
            modal = modal || HasLexemeId(leaves[i], id);
        if (!modal)
            continue;
        CParseTree* phrase = ParseTreeTools::FindAncestorOfCategory(leaves[i + 1], ID_VP);
        CParseTree* head = ParseTreeTools::FindHeadLeaf(phrase);
        if (head && head != leaves[i])
            ParseTreeTools::SetAttributeOnPhrase(head, ID_VB_FORM, ID_F_INF_FORM | kLockMark);
    }
}

// The clause after "żeby" takes the past form.
void MakePastAfterZeby(CParseTree* tree)
{
    const int zeby = LexemeOf("I-PCONJ-żeby");
    for (CParseTree* leaf : LeavesOf(tree)) {
        if (!HasLexemeId(leaf, zeby) || !leaf->GetParent())
            continue;
        if (CParseTree* clause = ParseTreeTools::FindDescendantOfCategory(leaf->GetParent(), ID_SNT))
            ParseTreeTools::SetAttributeDown(clause, ID_TENSE, ID_F_PAST);
    }
}

// A comma directly before the conjunction is dropped.
void RemoveCommaBefore(CParseTree* tree, int conjunction)
{
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 0; i + 1 < leaves.size(); ++i)
        if (IsComma(leaves[i]) && HasLexemeId(leaves[i + 1], conjunction))
            ParseTreeTools::RemoveWithEmptyParents(leaves[i], false);
}

// A word that repeats the previous one (commas between them aside) is dropped with the
// comma before it; the tree after the sweep is returned.
CParseTree* RemoveRepeatedWord(CParseTree* tree, int word)
{
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    bool seen = false;
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (HasLexemeId(leaves[i], word)) {
            if (seen) {
                ParseTreeTools::RemoveWithEmptyParents(leaves[i], false);
                if (i > 0 && IsComma(leaves[i - 1]))
                    ParseTreeTools::RemoveWithEmptyParents(leaves[i - 1], false);
            } else {
                seen = true;
            }
        } else if (!IsComma(leaves[i])) {
            seen = false;
        }
    }
    return ParseTreeTools::RemoveMarkedNodes(tree);
}

// An imperfective verb in the future becomes "będzie" + the third-person past form.
void BuildImperfectiveFuture(CParseTree* tree)
{
    const int byc = LexemeOf("I-PV-być");
    const int bedziec = LexemeOf("I-PV-będzieć");
    CAbstractTagger* tagger = PolishTagger();
    if (!tagger)
        return;
    // Nodes inserted here are not in the list: it is collected once.
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 0; i < leaves.size(); ++i) {
        CParseTree* verb = leaves[i];
        CParseTree* parent = verb->GetParent();
        if (!verb->IsCategoryA(ID_VERB) || verb->GetMorphValue(ID_TENSE) != ID_F_FUTURE ||
            verb->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM || HasLexemeId(verb, byc) ||
            HasLexemeId(verb, bedziec) || !parent)
            continue;
        if (i > 0 && HasLexemeId(leaves[i - 1], bedziec))
            continue;
        CParseTree scratch;
        tagger->AnalyseLexeme(verb->GetLexemeId(), &scratch);
        if (!scratch.HasMorphValue(ID_PERFECT, ID_F_PERFECT_N))
            continue;
        CParseTree* auxiliary = CreateTreeNode(0, ID_AUX, ID_MOD, nullptr);
        parent->InsertChild(auxiliary, verb->GetIndexInParent());
        ParseTreeTools::ReplaceLexeme(auxiliary, false, CP1250("będzie"), 0);
        ParseTreeTools::CopyAgreement(auxiliary, verb);
        ParseTreeTools::SetAttributeIfUnlocked(verb, ID_PERSON, ID_F_THIRD_P | kLockMark);
        ParseTreeTools::SetAttributeIfUnlocked(verb, ID_TENSE, ID_F_PAST | kLockMark);
    }
}

// Whether the clause word `sequence` starts at leaf `at`.
bool SequenceStartsAt(const std::vector<CParseTree*>& leaves, size_t at, const std::vector<int>& sequence)
{
    if (sequence.empty() || at + sequence.size() > leaves.size())
        return false;
    for (size_t k = 0; k < sequence.size(); ++k) {
        // An ident the lexicon does not know (0 or 1) matches no leaf.
        if (sequence[k] == 0 || sequence[k] == 1 || LexemeIndex(leaves[at + k]) != GetIdIndex(sequence[k]))
            return false;
    }
    return true;
}

// A comma leaf inserted just before the leaf; false when the leaf has no parent.
bool InsertCommaBeforeLeaf(CParseTree* leaf)
{
    CParseTree* parent = leaf->GetParent();
    if (!parent)
        return false;
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_DUMMY, nullptr);
    comma->SetText(",");
    parent->InsertChild(comma, leaf->GetIndexInParent());
    return true;
}

// Commas before the words that open subordinate clauses. The longest sequence matching
// at a leaf is taken and the leaves it covers are passed over, so that a word inside a
// longer clause word ("dlatego że") gets no comma of its own.
void InsertClauseCommas(CParseTree* tree, const std::vector<std::vector<int>>& clauseWords)
{
    // One bit per low six bits of a first word's index: most leaves start no
    // clause word, and the bit tells them without a look at the words.
    uint64_t firstWords = 0;
    // The index of each sequence's first word (-1 for an empty sequence).
    std::vector<int> firstIndex;
    firstIndex.reserve(clauseWords.size());
    for (const std::vector<int>& sequence : clauseWords) {
        firstIndex.push_back(sequence.empty() ? -1 : GetIdIndex(sequence.front()));
        if (!sequence.empty())
            firstWords |= uint64_t{1} << (GetIdIndex(sequence.front()) & 63);
    }
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (int i = 1; i < static_cast<int>(leaves.size()); ++i) {
        if (((firstWords >> (LexemeIndex(leaves[static_cast<size_t>(i)]) & 63)) & 1) == 0)
            continue;
        const bool previousIsWord = IsLexiconWord(leaves[static_cast<size_t>(i - 1)]);
        const bool secondPreviousIsWord = i >= 2 && IsLexiconWord(leaves[static_cast<size_t>(i - 2)]);
        // No sequence opens after a comma or a word of no lexicon, and only those
        // whose first word is this leaf's can start here: the others are passed over
        // without the longer tests.
        if (LexemeIndex(leaves[static_cast<size_t>(i - 1)]) == ID_COMMA || !previousIsWord)
            continue;
        const int leafIndex = LexemeIndex(leaves[static_cast<size_t>(i)]);
        for (size_t k = 0; k < clauseWords.size(); ++k) {
            if (firstIndex[k] != leafIndex || clauseWords[k].empty())
                continue;
            const std::vector<int>& sequence = clauseWords[k];
            const int n = static_cast<int>(leaves.size());
            const int length = static_cast<int>(sequence.size());
            if (!(i + length < n - 1))
                continue;
            if (!SequenceStartsAt(leaves, static_cast<size_t>(i), sequence))
                continue;
            bool steppedBack = false;
            if (leaves[static_cast<size_t>(i - 1)]->GetCategory() == ID_PREP) {
                // A preposition before the clause word: the comma goes before the preposition,
                // provided a word precedes it.
                if (!secondPreviousIsWord)
                    continue;
                --i;
                steppedBack = true;
            }
            if (i >= 1) {
                CParseTree* previous = leaves[static_cast<size_t>(i - 1)];
                if (LexemeIndex(previous) != ID_COMMA && !previous->IsCategoryA(ID_DELIM) &&
                    InsertCommaBeforeLeaf(leaves[static_cast<size_t>(i)])) {
                    leaves = LeavesOf(tree);
                    ++i;
                }
            }
            if (steppedBack)
                ++i;
            // The words of the matched sequence after its first are not tried again.
            i += length - 1;
            break;
        }
    }
}

// A relative clause inside the sentence is closed by a comma ("Kobieta, która tu pracuje,
// jest miła"); at the end of the sentence or before a delimiter nothing is added.
void CloseRelativeClauses(CParseTree* tree)
{
    std::vector<CParseTree*> clauses;
    std::vector<CParseTree*> pending{tree};
    while (!pending.empty()) {
        CParseTree* node = pending.back();
        pending.pop_back();
        if (!node || node->IsLeaf())
            continue;
        CParseTree* parent = node->GetParent();
        if (node->IsCategoryA(ID_SNT) && node->HasSyntRole(ID_MOD) && parent && parent->IsCategoryA(ID_NP))
            clauses.push_back(node);
        for (CParseTree* child : node->GetChildren())
            pending.push_back(child);
    }
    for (CParseTree* clause : clauses) {
        std::vector<CParseTree*> leaves = LeavesOf(tree);
        CParseTree* last = ParseTreeTools::FindLastLeaf(clause);
        size_t at = 0;
        while (at < leaves.size() && leaves[at] != last)
            ++at;
        if (!last || at + 1 >= leaves.size())
            continue;
        CParseTree* next = leaves[at + 1];
        if (IsComma(last) || !IsLexiconWord(next) || next->IsCategoryA(ID_DELIM) || !last->GetParent())
            continue;
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_DUMMY, nullptr);
        comma->SetText(",");
        last->GetParent()->InsertChild(comma, last->GetIndexInParent() + 1);
    }
}

// In a question the English negated auxiliary stands before the subject ("Why can't
// he come?"), and its "nie" came along: Polish puts "nie" just before the verb
// ("Dlaczego on nie może przyjść?"). Moves a "nie" followed by a subject of nouns,
// pronouns and their modifiers to just before the finite verb after them.
void NegationBeforeVerbInQuestion(CParseTree* tree)
{
    const int nie = LexemeOf("I-PADVP-nie");
    std::vector<CParseTree*> leaves;
    for (CParseTree* leaf : LeavesOf(tree))
        if (!ParseTreeTools::IsRemoved(leaf))
            leaves.push_back(leaf);
    if (nie == 0 || leaves.empty() || leaves.back()->GetText() != CString("?"))
        return;
    // The words of a subject: nominative ones ("coś" before the verb is its object).
    auto nominal = [](CParseTree* leaf) {
        return (leaf->IsCategoryA(ID_NOUN) || leaf->IsCategoryA(ID_PRON) || leaf->IsCategoryA(ID_PN) ||
                leaf->IsCategoryA(ID_ADJ) || leaf->IsCategoryA(ID_DET)) &&
               ClearLockMark(leaf->GetMorphValue(ID_CASE)) == ID_F_NOM;
    };
    auto finite = [](CParseTree* leaf) {
        return (leaf->IsCategoryA(ID_VERB) || leaf->IsCategoryA(ID_MODAL)) &&
               leaf->GetMorphValue(ID_VB_FORM) == ID_F_BASE_FORM;
    };
    for (size_t i = 0; i + 2 < leaves.size(); ++i) {
        if (!HasLexemeId(leaves[i], nie) || !leaves[i]->GetParent())
            continue;
        size_t j = i + 1;
        while (j < leaves.size() && nominal(leaves[j]) && !finite(leaves[j]))
            ++j;
        if (j == i + 1 || j >= leaves.size() || !finite(leaves[j]) || !leaves[j]->GetParent())
            continue;
        CParseTree* word = leaves[i];
        CParseTree* verb = leaves[j];
        word->GetParent()->RemoveChild(word, false);
        verb->GetParent()->InsertChild(word, verb->GetIndexInParent());
        return;
    }
}

// A negative word (żaden, nic, nikt) whose verb the clause rules did not reach, in a
// sentence the parse left in pieces: "nie" before the nearest finite verb (the one
// before it, else the one after it, within the commas around it), and the accusative of
// its phrase becomes the genitive ("Nie miałem żadnego powodu").
void NegateVerbOfNegativeWord(CParseTree* tree)
{
    const int words[] = {LexemeOf("I-PDETP-żaden"), LexemeOf("I-PPRON-nic"), LexemeOf("I-PPRON-nikt")};
    const int nie = LexemeOf("I-PADVP-nie");
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    auto finite = [](CParseTree* leaf) {
        return leaf->IsCategoryA(ID_VERB) && leaf->GetMorphValue(ID_VB_FORM) == ID_F_BASE_FORM;
    };
    for (size_t i = 0; i < leaves.size(); ++i) {
        bool negative = false;
        for (int id : words)
            negative = negative || HasLexemeId(leaves[i], id);
        if (!negative || ParseTreeTools::IsRemoved(leaves[i]))
            continue;
        CParseTree* verb = nullptr;
        bool verbBefore = false;
        for (size_t k = i; k-- > 0 && !verb;) {
            if (IsComma(leaves[k]) || leaves[k]->IsCategoryA(ID_CONJ))
                break;
            if (finite(leaves[k]))
                verb = leaves[k];
        }
        verbBefore = verb != nullptr;
        for (size_t k = i + 1; k < leaves.size() && !verb; ++k) {
            if (IsComma(leaves[k]) || leaves[k]->IsCategoryA(ID_CONJ))
                break;
            if (finite(leaves[k]))
                verb = leaves[k];
        }
        if (!verb || verb->GetMorphValue(ID_NEG) == ID_F_NEG_Y || !verb->GetParent())
            continue;
        CParseTree* before = ParseTreeTools::FindPreviousLeaf(verb);
        if (before && (HasLexemeId(before, nie) || before->IsCategoryA(ID_NEG_ADV)))
            continue;
        CParseTree* word = CreateTreeNode(0, ID_NEG_ADV, ID_MOD, nullptr);
        ParseTreeTools::ReplaceLexeme(word, false, "nie", nie);
        if (word->GetLexemeId() == 0) {
            delete word;
            continue;
        }
        verb->GetParent()->InsertChild(word, verb->GetIndexInParent());
        verb->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        // After its verb the phrase is the object: the genitive of negation.
        CParseTree* phrase = leaves[i]->GetParent();
        const int wordCase = leaves[i]->GetMorphValue(ID_CASE);
        if (verbBefore && phrase && phrase->IsCategoryA(ID_NP) &&
            (wordCase == ID_F_ACC || wordCase == ID_F_NOM || wordCase == 0))
            ParseTreeTools::SetAttributeInSubtree(phrase, ID_CASE, ID_F_GEN);
    }
}

// ja, ty, my, wy as subjects where the parse gave no clause subject: dropped when a finite
// verb of the same person follows (adverbs and "nie" between them aside), since the verb
// shows the person ("Ja jestem zmęczony" -> "Jestem zmęczony").
void DropPronounBeforeItsVerb(CParseTree* tree)
{
    const int pronouns[] = {LexemeOf("I-PPPRON-ja"), LexemeOf("I-PPPRON-ty"), LexemeOf("I-PPPRON-my"),
                            LexemeOf("I-PPPRON-wy")};
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* pronoun = leaves[i];
        bool personal = false;
        for (int id : pronouns)
            personal = personal || HasLexemeId(pronoun, id);
        const int wordCase = pronoun->GetMorphValue(ID_CASE);
        if (!personal || (wordCase != 0 && wordCase != ID_F_NOM))
            continue;
        size_t k = i + 1;
        while (k < leaves.size() && k <= i + 2 && leaves[k]->IsCategoryA(ID_ADV))
            ++k;
        if (k >= leaves.size())
            continue;
        CParseTree* verb = leaves[k];
        if (!verb->IsCategoryA(ID_VERB) || verb->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM ||
            verb->GetMorphValue(ID_PERSON) == 0 || verb->GetMorphValue(ID_PERSON) != pronoun->GetMorphValue(ID_PERSON))
            continue;
        ParseTreeTools::RemoveWithEmptyParents(pronoun, false);
    }
}

// In the plural Polish tells only masculine persons (F-MOS) from the rest (F-NMOS): a
// plural word that took a singular gender by agreement ("dokumenty pokazały", not the
// masculine inanimate form that no plural has) gets the plural one.
void UsePluralGender(CParseTree* leaf)
{
    // Numerals keep theirs: "dwie" is the feminine of "dwa".
    if (!leaf || leaf->IsCategoryA(ID_PER_PRON) || leaf->IsCategoryA(ID_NUM) ||
        leaf->GetMorphValue(ID_NUMBER) != ID_F_PLURAL)
        return;
    const int gender = leaf->GetMorphValue(ID_GENDER);
    const int personal = GetCategoryId("F-MOS");
    const int other = GetCategoryId("F-NMOS");
    if (gender == 0 || personal <= 1 || other <= 1 || gender == personal || gender == other)
        return;
    leaf->SetMorphValue(ID_GENDER, gender == ID_F_MASC ? personal : other);
}

} // namespace

CParseTree* CPolSyntGenerator::FinishSentence(CParseTree* tree)
{
    if (!tree)
        return tree;
    FinishLeavesScope sharedLeaves;
    FinishModalRules(tree);
    FinishCommaRules(tree);
    tree = FinishRepeatAndFutureRules(tree);
    if (!tree)
        return tree;
    return FinishLastRules(tree);
}

void CPolSyntGenerator::FinishModalRules(CParseTree* tree)
{
    MakeInfinitivesAfterModals(tree);
    MakePastAfterZeby(tree);
}

void CPolSyntGenerator::FinishCommaRules(CParseTree* tree)
{
    RemoveCommaBefore(tree, LexemeOf("I-PCONJ-lub"));
    RemoveCommaBefore(tree, LexemeOf("I-PCONJ-i"));
}

CParseTree* CPolSyntGenerator::FinishRepeatAndFutureRules(CParseTree* tree)
{
    tree = RemoveRepeatedWord(tree, LexemeOf("I-PCONJ-że"));
    if (!tree)
        return tree;
    tree = RemoveRepeatedWord(tree, LexemeOf("I-PPART-się"));
    if (!tree)
        return tree;
    BuildImperfectiveFuture(tree);
    return tree;
}

CParseTree* CPolSyntGenerator::FinishLastRules(CParseTree* tree)
{
    FrontQuestionWordObject(tree);
    InsertClauseCommas(tree, m_clauseWords);
    CloseRelativeClauses(tree);
    NegateVerbOfNegativeWord(tree);
    NegationBeforeVerbInQuestion(tree);
    DropPronounBeforeItsVerb(tree);
    UseVocalicPrepositions(tree);
    TidyReflexivePronouns(tree);  // a dropped "się" is only marked: Generate sweeps it
    PutSieAfterQuestionWord(tree);
    PutSieBeforeNegation(tree);

    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (CParseTree* leaf : leaves) {
        UsePluralGender(leaf);
        if (leaf->IsCategoryA(ID_ADJ))
            EngPolAge::SpellAgeAdjective(leaf);
        if (leaf->IsCategoryA(ID_PER_PRON))
            FixPersonalPronounLeaf(leaf);
        if (leaf->IsCategoryA(ID_PRON))
            FixPronounLeaf(leaf);
        if (leaf->IsCategoryA(ID_NOUN))
            FixNounLeaf(leaf);
        if (leaf->IsCategoryA(ID_VERB))
            FixVerbLeaf(leaf);
        if (leaf->IsCategoryA(ID_ADJ))
            FixAdjectiveLeaf(leaf);
        if (leaf->IsCategoryA(ID_ADV))
            FixAdverbLeaf(leaf);
        if (leaf->IsCategoryA(ID_NUM))
            FixNumeralLeaf(leaf);
        if (leaf->IsCategoryA(ID_DET))
            FixDeterminerLeaf(leaf);
    }
    PutShortDativesBeforeObjects(tree);
    UsePolishQuotationMarks(tree, m_quotationOpen);
    return tree;
}

// The noun, adjective, adverb, determiner and pronoun fixes only look at the leaf.
CParseTree* CPolSyntGenerator::FixNounLeaf(CParseTree* leaf) { return leaf; }
CParseTree* CPolSyntGenerator::FixAdjectiveLeaf(CParseTree* leaf) { return leaf; }
CParseTree* CPolSyntGenerator::FixAdverbLeaf(CParseTree* leaf) { return leaf; }
// The common spelling of a possessive or of "wszystek" for its case, number and gender.
// The morphology gives these words old short spellings with the same tags as the common
// ones ("me", "mego", "mym", "twe", "wsze", "wszego") and generation would take the
// shorter; null when the leaf's values name no form here.
const char* CommonDeterminerEnding(int wordCase, bool plural, int gender, bool animate, bool wszystek)
{
    if (wordCase == ID_F_VOC)
        wordCase = ID_F_NOM;
    const int personal = GetCategoryId("F-MOS");
    const bool feminine = gender == ID_F_FEM;
    const bool neuter = gender == ID_F_NEUT;
    if (plural) {
        const bool masculinePersonal = gender == personal || gender == ID_F_MASC;
        switch (wordCase) {
        case ID_F_NOM: return masculinePersonal ? (wszystek ? "" : "i") : "ie";
        case ID_F_ACC: return masculinePersonal ? "ich" : "ie";
        case ID_F_GEN: case ID_F_LOC: return "ich";
        case ID_F_DAT: return "im";
        case ID_F_INSTR: return "imi";
        default: return nullptr;
        }
    }
    if (feminine) {
        switch (wordCase) {
        case ID_F_NOM: return "a";
        case ID_F_GEN: case ID_F_DAT: case ID_F_LOC: return "iej";
        case ID_F_ACC: case ID_F_INSTR: return "ą";
        default: return nullptr;
        }
    }
    switch (wordCase) {
    case ID_F_NOM: return neuter ? "o" : nullptr;
    case ID_F_ACC: return neuter ? "o" : (animate ? "iego" : nullptr);
    case ID_F_GEN: return "iego";
    case ID_F_DAT: return "iemu";
    case ID_F_INSTR: case ID_F_LOC: return "im";
    default: return nullptr;
    }
}

CParseTree* CPolSyntGenerator::FixDeterminerLeaf(CParseTree* leaf)
{
    static const struct {
        const char* ident;
        const char* stem;  // before an ending of the table ("moj" + "iego" -> "mojego")
    } words[] = {{"I-PDETP-wszystek", "wszystk"}, {"I-PDETP-mój", "moj"}, {"I-PDETP-twój", "twoj"},
                 {"I-PDETP-swój", "swoj"}};
    for (const auto& word : words) {
        if (!HasLexemeId(leaf, LexemeOf(word.ident)))
            continue;
        const bool wszystek = word.stem[0] == 'w';
        const int gender = leaf->GetMorphValue(ID_GENDER);
        const bool plural = leaf->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
        const bool animate = gender == GetCategoryId("F-MOS") || gender == GetCategoryId("F-MZYW");
        const char* ending =
            CommonDeterminerEnding(leaf->GetMorphValue(ID_CASE), plural, gender, animate, wszystek);
        if (!ending)
            return leaf;
        std::string text;
        if (wszystek && plural && *ending == '\0')
            text = "wszyscy";
        else if (wszystek && !plural && std::string(ending) == "o")
            text = "wszystko";
        else if (wszystek)
            text = std::string(word.stem) + ending;
        else if (std::string(ending) == "o")
            text = std::string(word.stem) + "e";  // moje, twoje
        else if (ending[0] == 'i' && ending[1] == 'e')
            text = std::string(word.stem) + (ending + 1);  // j before e: mojego, mojej, moje
        else if (ending[0] == 'i')
            text = std::string(word.stem, std::strlen(word.stem) - 1) + ending;  // i after o: moi, moim, moich
        else
            text = std::string(word.stem) + ending;  // moja, moją
        ParseTreeTools::SetLiteralWord(leaf, platform::FromUtf8(text).c_str(), 0, 0);
        return leaf;
    }
    return leaf;
}
// "Czego szukasz?": the genitive of "co" that opens a question is "czego" (the
// lexicon also lists the colloquial "co", which is shorter). Inside the
// sentence the case of "co" is not sure enough to spell it out.
CParseTree* CPolSyntGenerator::FixPronounLeaf(CParseTree* leaf)
{
    if (!leaf || !leaf->IsLeaf() || leaf->GetMorphValue(ID_CASE) != ID_F_GEN || !leaf->GetOwnText().IsEmpty() ||
        WordStart(leaf) != "co")
        return leaf;
    // "co" alone in its phrase, perhaps after a preposition.
    CParseTree* top = leaf->GetParent();
    if (!top || !top->IsCategoryA(ID_NP) || ParseTreeTools::CountLiveChildren(top) != 1)
        return leaf;
    if (top->GetParent() && top->GetParent()->IsCategoryA(ID_PP))
        top = top->GetParent();
    CParseTree* root = top->GetParent();
    CParseTree* last = root ? ParseTreeTools::FindLastLeaf(root) : nullptr;
    if (!root || root->GetParent() || ParseTreeTools::GetLiveChild(root, 0) != top || !last ||
        std::string(last->GetOwnText().GetString()) != "?")
        return leaf;
    ParseTreeTools::SetLiteralWord(leaf, "czego", 0, 0);
    return leaf;
}

// An unstressed object pronoun of a verb takes its short form: "widziałem go", "dał mu",
// "pomógł mi", "kocham cię". After a preposition the n-form stays ("do niego").
CParseTree* CPolSyntGenerator::FixPersonalPronounLeaf(CParseTree* leaf)
{
    const int formKey = GetCategoryId("ZAIM-OS-FORMA");
    const int shortForm = GetCategoryId("F-ZOF-KROTKA");
    if (!leaf || formKey <= 1 || shortForm <= 1 || leaf->GetMorphValue(formKey) != 0 || leaf->FindProperty(formKey))
        return leaf;
    if (leaf->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        return leaf;
    const int wordCase = leaf->GetMorphValue(ID_CASE);
    bool wanted = false;
    // "mnie" has no shorter form in use, but stands where the short forms do
    // ("Przestań mnie niepokoić", "Nigdy mnie nie widział").
    bool placeOnly = false;
    if (HasLexemeId(leaf, LexemeOf("I-PPPRON-on")) || HasLexemeId(leaf, LexemeOf("I-PPPRON-ty")))
        wanted = wordCase == ID_F_ACC || wordCase == ID_F_DAT || wordCase == ID_F_GEN;
    else if (HasLexemeId(leaf, LexemeOf("I-PPPRON-ja"))) {
        wanted = wordCase == ID_F_DAT;
        placeOnly = wordCase == ID_F_ACC || wordCase == ID_F_GEN;
    }
    if (!wanted && !placeOnly)
        return leaf;
    // The pronoun alone in its noun phrase, which a verb and no preposition governs.
    // (A clause or a comma beside it is no part of the phrase for this: "powiedziała mi, że ...".)
    CParseTree* phrase = leaf->GetParent();
    if (phrase && phrase->IsCategoryA(ID_NP)) {
        int words = 0;
        for (CParseTree* child : phrase->GetChildren())
            if (child && !ParseTreeTools::IsRemoved(child) && !child->IsCategoryA(ID_SNT) && !child->IsCategoryA(ID_DELIM))
                ++words;
        if (words != 1)
            return leaf;
    }
    CParseTree* above = phrase;
    while (above && above->IsCategoryA(ID_NP))
        above = above->GetParent();
    if (above && above->IsCategoryA(ID_PP))
        return leaf;
    if (!placeOnly)
        leaf->SetMorphValue(formKey, shortForm);
    // After a verb that governs an infinitive the short form goes before the infinitive:
    // "mogła go widzieć", "chcę cię zobaczyć".
    CParseTree* object = phrase && phrase->IsCategoryA(ID_NP) ? phrase : leaf;
    // After a negated finite verb the short form goes before "nie" when a word
    // before it can carry it: "Nigdy go nie widziałem", "że go nie znam"; at the
    // head of the clause it stays after the verb ("Nie widziałem go").
    if (CParseTree* verb = ParseTreeTools::GetLiveSibling(object, -1)) {
        auto isNie = [this](CParseTree* word) {
            return word && (HasLexemeId(word, LexemeOf("I-PADVP-nie")) ||
                            (word->IsCategoryA(ID_NEG_ADV) && word->GetText() == CString("nie")));
        };
        auto liveBefore = [](CParseTree* word) {
            CParseTree* before = ParseTreeTools::FindPreviousLeaf(word);
            while (before && ParseTreeTools::IsRemoved(before))
                before = ParseTreeTools::FindPreviousLeaf(before);
            return before;
        };
        CParseTree* verbHead = verb->IsLeaf() ? verb : ParseTreeTools::FindHeadLeaf(verb);
        CParseTree* nie = ParseTreeTools::FindFirstLeaf(verb);
        if (!isNie(nie))
            nie = liveBefore(nie);
        CParseTree* host = isNie(nie) ? liveBefore(nie) : nullptr;
        if (verbHead && verbHead->IsCategoryA(ID_VERB) && verbHead->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM &&
            host && !host->IsCategoryA(ID_DELIM)) {
            ParseTreeTools::MoveBefore(object, nie);
            return leaf;
        }
    }
    CParseTree* infinitive = ParseTreeTools::GetLiveSibling(object, -1);
    CParseTree* infinitiveHead = infinitive ? ParseTreeTools::FindHeadLeaf(infinitive) : nullptr;
    if (!infinitiveHead && infinitive && infinitive->IsLeaf())
        infinitiveHead = infinitive;
    if (!infinitiveHead || !infinitiveHead->IsCategoryA(ID_VERB) ||
        infinitiveHead->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM)
        return leaf;
    CParseTree* before = ParseTreeTools::FindPreviousLeaf(ParseTreeTools::FindFirstLeaf(infinitive));
    if (before && before != leaf && before->IsCategoryA(ID_VERB) && before->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM)
        ParseTreeTools::MoveBefore(object, infinitive);
    return leaf;
}

// A verb without gender takes the gender of the nearest earlier leaf of its tree that has one.
// A finite verb that no subject gave a person is in the third person ("PKB mogło być"),
// not in the first form of its paradigm.
CParseTree* CPolSyntGenerator::FixVerbLeaf(CParseTree* leaf)
{
    if (!leaf)
        return leaf;
    if (leaf->GetMorphValue(ID_VB_FORM) == ID_F_BASE_FORM && leaf->GetMorphValue(ID_PERSON) == 0)
        leaf->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    std::vector<CParseTree*> leaves = LeavesOf(leaf->GetRoot());
    for (size_t i = 0; i < leaves.size(); ++i)
        if (leaves[i] == leaf) {
            CopyAttributeFromPreviousLeaf(leaves, static_cast<int>(i), ID_GENDER);
            break;
        }
    return leaf;
}

namespace {

// The genitive of a numeral written as several Polish words ("trzydzieści
// dwa" -> "trzydziestu dwóch"), which is also its locative and the form that
// counts men; empty when a word is not a plain number word.
std::string GenitiveOfNumberWords(const std::string& text)
{
    static const std::pair<const char*, const char*> kWords[] = {
        {"jeden", "jeden"}, {"dwa", "dwóch"}, {"dwie", "dwóch"}, {"trzy", "trzech"}, {"cztery", "czterech"},
        {"pięć", "pięciu"}, {"sześć", "sześciu"}, {"siedem", "siedmiu"}, {"osiem", "ośmiu"},
        {"dziewięć", "dziewięciu"}, {"dziesięć", "dziesięciu"}, {"jedenaście", "jedenastu"},
        {"dwanaście", "dwunastu"}, {"trzynaście", "trzynastu"}, {"czternaście", "czternastu"},
        {"piętnaście", "piętnastu"}, {"szesnaście", "szesnastu"}, {"siedemnaście", "siedemnastu"},
        {"osiemnaście", "osiemnastu"}, {"dziewiętnaście", "dziewiętnastu"}, {"dwadzieścia", "dwudziestu"},
        {"trzydzieści", "trzydziestu"}, {"czterdzieści", "czterdziestu"}, {"pięćdziesiąt", "pięćdziesięciu"},
        {"sześćdziesiąt", "sześćdziesięciu"}, {"siedemdziesiąt", "siedemdziesięciu"},
        {"osiemdziesiąt", "osiemdziesięciu"}, {"dziewięćdziesiąt", "dziewięćdziesięciu"}, {"sto", "stu"},
        {"dwieście", "dwustu"}, {"trzysta", "trzystu"}, {"czterysta", "czterystu"}, {"pięćset", "pięciuset"},
        {"sześćset", "sześciuset"}, {"siedemset", "siedmiuset"}, {"osiemset", "ośmiuset"},
        {"dziewięćset", "dziewięciuset"}};
    std::string result;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        const char* genitive = nullptr;
        for (const auto& [nominative, form] : kWords)
            if (word == CP1250(nominative))
                genitive = CP1250(form);
        if (!genitive)
            return {};
        if (!result.empty())
            result += ' ';
        result += genitive;
        start = end + 1;
    }
    return result;
}

} // namespace

// Person and possible number mean nothing to a numeral's form.
CParseTree* CPolSyntGenerator::FixNumeralLeaf(CParseTree* leaf)
{
    if (!leaf)
        return leaf;
    // A numeral of several words is written as it stands; in the genitive and
    // the locative, and counting men, each of its words takes that form
    // ("dwudziestu trzech studentów", "w trzydziestu dwóch krajach").
    if (const std::string text = leaf->GetOwnText().GetString() ? leaf->GetOwnText().GetString() : "";
        leaf->IsCategoryA(ID_CARD_NUM) && text.find(' ') != std::string::npos) {
        const int wordCase = leaf->GetMorphValue(ID_CASE);
        const bool men = PolSyntBothOfMen(leaf) && (wordCase == ID_F_NOM || wordCase == ID_F_ACC || wordCase == 0);
        if (wordCase == ID_F_GEN || wordCase == ID_F_LOC || men)
            if (const std::string genitive = GenitiveOfNumberWords(text); !genitive.empty())
                leaf->SetText(genitive.c_str());
    }
    leaf->RemoveMorphValue(ID_PERSON);
    leaf->RemoveMorphValue(ID_POSSIBLE_NUMB);
    // "wiele", "niewiele" that count no noun ("wiele bardziej", "po wiele
    // myśleniu") take the neuter: only a masculine personal noun gives "wielu".
    const std::string lemma = leaf->IsCategoryA(ID_CARD_NUM) ? WordStart(leaf) : std::string();
    // Children are counted by the collective numeral, which takes the genitive
    // in the direct cases: "dwoje dzieci", "troje dzieci".
    if (lemma == "dwa" || lemma == "trzy" || lemma == "cztery") {
        CParseTree* head = leaf->GetParent() ? ParseTreeTools::FindHeadLeaf(leaf->GetParent()) : nullptr;
        const int formKey = GetCategoryId("NUM-FORM");
        const int collective = GetCategoryId("F-NUM-COLL");
        const int wordCase = leaf->GetMorphValue(ID_CASE);
        if (head && head != leaf && head->IsCategoryA(ID_NOUN) && WordStart(head) == "dziecko" && formKey > 1 &&
            collective > 1 && (wordCase == ID_F_NOM || wordCase == ID_F_ACC)) {
            leaf->SetMorphValue(formKey, collective);
            leaf->SetMorphValue(ID_GENDER, ID_F_NEUT);
            head->SetMorphValue(ID_CASE, ID_F_GEN);
        }
    }
    // "jeden" agrees like an adjective, whose forms the lexicon keeps ("jedną godzinę").
    if (lemma == "jeden" && leaf->GetOwnText().IsEmpty())
        if (const int adjective = ParseTreeTools::LookupLexeme("jeden", ID_ADJ0, 0, 0, false);
            adjective != 0 && adjective != kCategoryError)
        {
            ParseTreeTools::SetLexeme(leaf, adjective);
            // The gender of its noun, not the plural gender numerals take.
            CParseTree* head = leaf->GetParent() ? ParseTreeTools::FindHeadLeaf(leaf->GetParent()) : nullptr;
            if (head && head != leaf && head->IsCategoryA(ID_NOUN) && head->GetMorphValue(ID_GENDER) != 0)
                leaf->SetMorphValue(ID_GENDER, head->GetMorphValue(ID_GENDER));
        }
    if (lemma == "wiele" || lemma == "niewiele") {
        CParseTree* phrase = leaf->GetParent();
        while (phrase && !phrase->IsCategoryA(ID_NP) && phrase->GetParent() && !phrase->IsCategoryA(ID_SNT))
            phrase = phrase->GetParent();
        bool countsNoun = false;
        std::vector<CParseTree*> words;
        if (phrase && phrase->IsCategoryA(ID_NP))
            phrase->CollectLeaves(words);
        for (CParseTree* word : words)
            countsNoun = countsNoun || (word != leaf && !ParseTreeTools::IsRemoved(word) && word->IsCategoryA(ID_NOUN));
        // A gender the transfer locked says whom it counts ("Wielu przyszło").
        if (!countsNoun && leaf->GetMorphValue(ID_GENDER) == GetCategoryId("F-MOS") &&
            !(leaf->GetMorphValueRaw(ID_GENDER) & kLockMark))
            leaf->SetMorphValue(ID_GENDER, ID_F_NEUT);
    }
    return leaf;
}

namespace {

// Gives leaf i, when it has no value for the key, the value of the nearest
// leaf in the direction step (-1 earlier, +1 later) that has one.
void CopyAttributeFromNearestLeaf(std::vector<CParseTree*>& leaves, int i, int key, int step)
{
    const int count = static_cast<int>(leaves.size());
    if (i < 0 || i >= count || !leaves[static_cast<size_t>(i)])
        return;
    CParseTree* leaf = leaves[static_cast<size_t>(i)];
    if (leaf->GetMorphValue(key) != 0)
        return;
    for (int j = i + step; j >= 0 && j < count; j += step) {
        CParseTree* other = leaves[static_cast<size_t>(j)];
        if (!other)
            continue;
        const int value = other->GetMorphValue(key);
        if (value != 0) {
            leaf->SetMorphValue(key, value);
            return;
        }
    }
}

} // namespace

void CPolSyntGenerator::CopyAttributeFromPreviousLeaf(std::vector<CParseTree*>& leaves, int i, int key)
{
    CopyAttributeFromNearestLeaf(leaves, i, key, -1);
}

void CPolSyntGenerator::CopyAttributeFromNextLeaf(std::vector<CParseTree*>& leaves, int i, int key)
{
    CopyAttributeFromNearestLeaf(leaves, i, key, +1);
}

void CPolSyntGenerator::CopyAttributeBackThenForward(std::vector<CParseTree*>& leaves, int i, int key)
{
    CopyAttributeFromPreviousLeaf(leaves, i, key);
    CopyAttributeFromNextLeaf(leaves, i, key);
}

void CPolSyntGenerator::CopyAttributeForwardThenBack(std::vector<CParseTree*>& leaves, int i, int key)
{
    CopyAttributeFromNextLeaf(leaves, i, key);
    CopyAttributeFromPreviousLeaf(leaves, i, key);
}
