// The 3.1 English-to-Polish transfer: data check, the pass sequence, the
// time adverbials of a verb phrase and the imperfective verb list.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "GapPhrase.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LanguagePair31.h"
#include "PhraseDatabase.h"
#include "Property.h"
#include "Tagger.h"
#include "TransferBaseOptions.h"

#include <array>

namespace Edition31 {

using namespace RuleKit;

namespace {
// LoadData uses both ids, to recognise the current direction and to set the new one, so they have
// to equal the ids that CLanguageDirection holds.
constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
}  // namespace

// Chooses between two ways to transfer a leaf. A null node, an inner node, a leaf with lexeme 0
// and any value of g_TranslateYou other than 14 all fall through to the shared rules.
CParseTree* CEngPolTransfer::TransferLeaf(CParseTree* node) {
    if (node && node->IsLeaf() && g_TranslateYou == 14 && node->GetLexemeId() != 0 &&
        node->GetLexemeId() == GetCategoryId("I-EPRON_you"))
        return TransferYouAsPanstwo(node);
    return ::CEngPolTransfer::TransferLeaf(node);
}

// The lexeme is found in two steps: the target tagger analyses the word, and the ident look-up
// steps in when there is no module, no tagger, no second reading or a lexeme of 0. The node is not
// tested for null here; TransferLeaf has done that.
CParseTree* CEngPolTransfer::TransferYouAsPanstwo(CParseTree* node) {
    int lexeme = 0;
    if (CLanguageModule* target = GetTargetLanguageModule())
        if (CAbstractTagger* tagger = target->GetTagger()) {
            // The analysis goes into a tree of its own, so the sentence tree is untouched and just
            // the lexeme id leaves this block.
            CParseTree scratch;
            tagger->AnalyseWord(CP1250("państwo"), &scratch);
            // The wanted reading is at index 1, so at least two forms must exist before it is
            // read.
            if (scratch.GetSyntForms().size() >= 2 && scratch.GetSyntForms()[1])
                lexeme = scratch.GetSyntForms()[1]->GetLexemeId();
        }
    if (lexeme == 0)
        lexeme = GetCategoryId(CP1250("I-PN-państwo"));
    CParseTree* result = TransferLeafAs(node, lexeme);
    if (!result)
        return result;
    result->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
    result->RemoveMorphValue(ID_NUMBER);
    result->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
    return result;
}

// Only the exact pair Polish to English is turned round; any other direction stays as it is.
bool CEngPolTransfer::LoadData() {
    const CLanguageDirection* direction = GetLanguageDirection();
    if (direction->source == kPolish && direction->target == kEnglish)
        SetLanguageDirection(kEnglish, kPolish);
    // Comes after the switch, so that the pair is checked in the direction that will be used.
    return LoadRection();
}

// Runs the passes in a fixed order: source phrases and word expansion while the leaves are still
// English, then the transfer, then the rules and phrases that need its result. Passes wrapped in
// keep may hand back a new root; the others work on the current one in place.
CParseTree* CEngPolTransfer::ProcessTree(CParseTree* tree) {
    if (tree == nullptr)
        return nullptr;
    while (tree->GetParent() != nullptr)
        tree = tree->GetParent();
    // A step that answers no tree leaves the current one in place.
    auto keep = [&tree](CParseTree* result) {
        if (result != nullptr)
            tree = result;
    };
    keep(ApplyPreRules(tree));
    if (CLanguageModule* source = GetSourceLanguageModule())
        if (CPhraseDatabase* phrases = source->GetPhrasesDatabase()) {
            // Gap phrases need the phrase database of the source language; without a module or
            // database this pass is skipped and the rest still runs.
            CGapPhraseMatcher matcher(*phrases);
            matcher.InsertTreePhrases(tree);
        }
    tree->Trace("AfterInsertGPhrases", 0);
    InsertVerbPhrases(tree);
    tree->Trace("AfterInsertVPhrases", 0);
    ExpandCompoundWords(tree);
    ExpandSharedWords(tree);
    keep(ApplyWordSequenceRules(tree));
    keep(TransferNode(tree));
    // Rules may only mark a subtree as removed. This sweep takes the marked nodes out before the
    // post rules see the tree, and the second one does the same for the phrase translation.
    keep(RemoveMarkedNodes(tree));
    keep(ApplyPostRules(tree));
    keep(RemoveMarkedNodes(tree));
    keep(TranslatePhrases(tree));
    tree->Trace("Tescior", 0);
    ApplyTreePhrases(tree);
    keep(CleanUpTree(tree));
    return tree;
}

// Each level tests its prepositional phrase before its adverb, and the first match ends the walk,
// so adverbials further down are left alone. A removed node, a leaf or a node that is no VP ends
// it with false.
bool CEngPolTransfer::TransferTimeAdverbials(CParseTree* vp) {
    for (CParseTree* k = vp; k && !IsRemoved(k) && IsA(k, ID_VP) && !k->IsLeaf(); k = FindChild(k, ID_VP, ID_PRED)) {
        CParseTree* phrase = FindChild(k, ID_PP, ID_MOD);
        CParseTree* preposition = FindChild(phrase, ID_PREP, ID_PRED);
        // The English idents are compared with the original lexeme, not with the current one.
        const int original = GetOriginalLexeme(preposition);
        if (preposition && original == Lex("I-EPREP_for")) {
            Become(*this, preposition, "I-PPREP-przez");
            // The lock keeps a later SetIfUnlocked from changing the accusative that "przez"
            // needs.
            if (CParseTree* noun = FindChild(phrase, ID_NOUN, ID_MOD))
                Set(noun, ID_CASE, ID_F_ACC | kLock);
            // The answer is true even when the phrase has no noun to put in the accusative.
            return true;
        }
        if (preposition && original == Lex("I-EPREP_since")) {
            // "since Monday" has a noun and gives "od" with a locked genitive; "since he came" has
            // a clause and gives "odkąd". With neither, the preposition stays as it is, but the
            // answer is still true.
            if (CParseTree* noun = FindChild(phrase, ID_NOUN, ID_MOD)) {
                Become(*this, preposition, "I-PPREP-od");
                Set(noun, ID_CASE, ID_F_GEN | kLock);
            } else if (FindChild(phrase, ID_SNT, ID_MOD)) {
                Become(*this, preposition, CP1250("I-PADV-odkąd"));
            }
            return true;
        }
        CParseTree* adverb = FindChild(k, ID_ADV0, ID_MOD);
        const int adverbOriginal = GetOriginalLexeme(adverb);
        if (adverb && adverbOriginal == Lex("I-EADV0_just")) {
            // "just" is translated but answers false: it ends the walk without making the aspect
            // imperfective.
            Become(*this, adverb, CP1250("I-PADV-właśnie"));
            return false;
        }
        if (adverb && adverbOriginal == Lex("I-EADV0_before")) {
            Become(*this, adverb, "I-PADV-przedtem");
            return true;
        }
        if (adverb && adverbOriginal == Lex("I-EADV0_always")) {
            Become(*this, adverb, "I-PADV-zawsze");
            return true;
        }
    }
    return false;
}

// Builds the ident of each listed word, for example "I-EVERB_admire", and compares its id with the
// given one. The cost is one look-up per word up to the match, or 140 when there is none.
bool CEngPolTransfer::IsListedVerb(int lexemeId) {
    // The size must follow the list: with fewer words the remaining entries would be null
    // pointers, and with more the array does not compile.
    static constexpr std::array<const char*, 140> kVerbs = {
        "administer", "admire", "advocate", "amount", "attempt", "auction", "await", "battle", "be", "beat",
        "beg", "beware", "branch", "broadcast", "care", "celebrate", "chew", "cling", "collaborate", "complain",
        "comprise", "consist", "contend", "contradict", "cooperate", "cost", "count", "create", "cry", "dance",
        "defer", "desire", "differ", "discuss", "distinguish", "dominate", "doubt", "drift", "equal", "exert",
        "fare", "feel", "fight", "fit", "float", "flow", "function", "gaze", "govern", "grumble",
        "handle", "hate", "haul", "hover", "idle", "indicate", "indulge", "insist", "intend", "interfere",
        "intervene", "labor", "labour", "lack", "lag", "lash", "last", "laugh", "lecture", "like",
        "linger", "listen", "live", "love", "manage", "march", "matter", "mimic", "negotiate", "nominate",
        "nullify", "operate", "oversee", "owe", "own", "panic", "plague", "portray", "possess", "practice",
        "praise", "pray", "prefer", "pretend", "progress", "propel", "rain", "range", "reflect", "regard",
        "reinvest", "represent", "respect", "sail", "see", "seek", "seem", "simulate", "sleep", "slide",
        "smell", "snow", "speak", "speed", "stand", "struggle", "subsidize", "suppose", "sweat", "swim",
        "swing", "symbolize", "tackle", "talk", "tap", "tend", "think", "threaten", "thrive", "tolerate",
        "trail", "trouble", "value", "wait", "walk", "wander", "want", "watch", "wear", "woo"};
    // An unknown ident also looks up as kCategoryError, so without this test an unknown lexeme
    // would match any listed word that the lexicon lacks.
    if (lexemeId == 0 || lexemeId == kCategoryError)
        return false;
    for (const char* verb : kVerbs) {
        const CString ident = CString("I-EVERB_") + verb;
        if (Lex(ident) == lexemeId)
            return true;
    }
    return false;
}

}  // namespace Edition31
