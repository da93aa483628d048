// English-to-Polish verb rules run right before the verb-form stage: Polish
// verbs and object cases for English constructions, and a few rewrites of
// infinitive and participle clauses.
#include "EngPolTransfer.h"
#include "EngPolTransferPhrasesSupport.h"
#include "EngPolLeafTransfer.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "CString.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"
#include "LiteralIdCache.h"

#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using T = ParseTreeTools;

// Ids of the English and Polish modules' own tables that the rules read.
constexpr int kEnglishComp = 0x20100004;       // COMP
constexpr int kEnglishGerForm = 0x20100009;    // F-GER-FORM
constexpr int kProgressive = 0x20100005;       // PROGRESSIVE
constexpr int kProgressiveY = 0x20100007;      // F-PROGRESSIVE-Y
constexpr int kEnglishToInfForm = 0x20100016;  // F-TO-INF-FORM
constexpr int kPolishConjPod = 0x10100003;     // CONJ-POD

constexpr int Locked(int value) { return value | kLockMark; }

// The id of an ident; 0 when the modules do not know it, so that it matches
// nothing (no node carries lexeme 0 as a lexeme test).
int Lex(const char* ident) {
    const int id = g_literalIds.Get(ident);
    return id == ID_ERROR ? 0 : id;
}

bool Is(CParseTree* node, const char* ident) {
    const int id = Lex(ident);
    return node && id != 0 && T::HasLexeme(node, id);
}

int Value(CParseTree* node, int key) { return node ? node->GetMorphValue(key) : 0; }

// The child searches by lexeme find only a child that carries it: the
// lexeme, which turns nearly every child away, is looked at first.
CParseTree* Child(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id && CEngPolPhraseRules::AnyChildHasLexeme(parent, id) ? T::FindChildWithLexeme(parent, category, role, id)
                                                                   : nullptr;
}

CParseTree* ExactChild(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id && CEngPolPhraseRules::AnyChildHasLexeme(parent, id)
               ? T::FindChildExactWithLexeme(parent, category, role, id)
               : nullptr;
}

CParseTree* Descendant(CParseTree* node, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id ? T::FindDescendantWithLexeme(node, category, role, id) : nullptr;
}

CParseTree* ExactDescendant(CParseTree* node, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id ? T::FindDescendantExactWithLexeme(node, category, role, id) : nullptr;
}

// The first live child with the role and the lexeme, of any category.
CParseTree* ChildWithRoleAndLexeme(CParseTree* parent, int role, const char* ident) {
    const int id = Lex(ident);
    if (!parent || id == 0 || T::IsRemoved(parent))
        return nullptr;
    for (CParseTree* child : parent->GetChildren())
        if (T::HasRole(child, role) && T::HasLexeme(child, id))
            return child;
    return nullptr;
}

// The first of the idents (tried in order) that `find` answers for.
template <class Find>
CParseTree* FirstOf(std::initializer_list<const char*> idents, Find find) {
    for (const char* ident : idents)
        if (CParseTree* found = find(ident))
            return found;
    return nullptr;
}

// ExactDescendant of the first ident (in list order) that has one, found in
// one walk of the subtree.
CParseTree* FirstExactDescendant(CParseTree* node, int category, int role,
                                 std::initializer_list<const char*> idents) {
    constexpr size_t kMaxIdents = 16;
    if (idents.size() > kMaxIdents)
        return FirstOf(idents, [&](const char* ident) { return ExactDescendant(node, category, role, ident); });
    int ids[kMaxIdents];
    size_t count = 0;
    for (const char* ident : idents)
        ids[count++] = Lex(ident);
    return T::FindDescendantExactWithFirstLexeme(node, category, role, ids, count);
}

void Set(CParseTree* node, int key, int value) { T::SetAttributeDown(node, key, value); }
void Remove(CParseTree* node) { T::RemoveWithEmptyParents(node, false); }

// A new parentless node of the category and role analysed from the Polish
// word (preferring the lexeme); a word the lexicon does not know keeps its
// text so that it is still written out.
CParseTree* NewWord(int category, int role, const char* word, int preferredLexeme = 0) {
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    T::ReplaceLexeme(node, false, word, preferredLexeme);
    if (node->GetLexemeId() == 0)
        node->SetText(word);
    return node;
}

int IndexOf(CParseTree* node) { return node ? node->GetIndexInParent() : -1; }

// The English words the rules of a verb phrase wait for (see
// CEngPolVerbLexicalRules::Run), and their ids under the current category
// epoch and modules; 0 for a word the modules do not know.
enum GateWord {
    kVerbHelp,
    kAuxBe,
    kVerbLet,
    kVerbMake,
    kVerbUse,
    kVerbKeep,
    kVerbSuppose,
    kVerbExpect,
    kVerbCall,
    kVerbAsk,
    kVerbLook,
    kVerbCome,
    kVerbSmell,
    kVerbTaste,
    kVerbFeel,
    kVerbSound,
    kVerbGo,
    kVerbLeave,
    kVerbMeet,
    kVerbStart,
    kVerbBegin,
    kVerbOpen,
    kVerbClose,
    kVerbFinish,
    kVerbEnd,
    kVerbIncrease,
    kVerbDecrease,
    kVerbChange,
    kVerbTell,
    kVerbHate,
    kVerbTouch,
    kVerbRegret,
    kVerbProvide,
    kVerbResist,
    kVerbContradict,
    kVerbSpeak,
    kVerbWish,
    kVerbTry,
    kVerbNeed,
    kVerbConsider,
    kVerbLike,
    kVerbLove,
    kVerbPrefer,
    kVerbEnjoy,
    kVerbKnow,
    kVerbDream,
    kVerbConclude,
    kVerbThink,
    kVerbStop,
    kAdv0Right,
    kModalWould,
    kModalCan,
    kModalMay,
    kVerbRemember,
    kVerbForget,
    kVerbContinue,
    kGateWords
};

constexpr const char* kGateIdents[kGateWords] = {
    "I-EVERB_help",
    "I-EAUX_be",
    "I-EVERB_let",
    "I-EVERB_make",
    "I-EVERB_use",
    "I-EVERB_keep",
    "I-EVERB_suppose",
    "I-EVERB_expect",
    "I-EVERB_call",
    "I-EVERB_ask",
    "I-EVERB_look",
    "I-EVERB_come",
    "I-EVERB_smell",
    "I-EVERB_taste",
    "I-EVERB_feel",
    "I-EVERB_sound",
    "I-EVERB_go",
    "I-EVERB_leave",
    "I-EVERB_meet",
    "I-EVERB_start",
    "I-EVERB_begin",
    "I-EVERB_open",
    "I-EVERB_close",
    "I-EVERB_finish",
    "I-EVERB_end",
    "I-EVERB_increase",
    "I-EVERB_decrease",
    "I-EVERB_change",
    "I-EVERB_tell",
    "I-EVERB_hate",
    "I-EVERB_touch",
    "I-EVERB_regret",
    "I-EVERB_provide",
    "I-EVERB_resist",
    "I-EVERB_contradict",
    "I-EVERB_speak",
    "I-EVERB_wish",
    "I-EVERB_try",
    "I-EVERB_need",
    "I-EVERB_consider",
    "I-EVERB_like",
    "I-EVERB_love",
    "I-EVERB_prefer",
    "I-EVERB_enjoy",
    "I-EVERB_know",
    "I-EVERB_dream",
    "I-EVERB_conclude",
    "I-EVERB_think",
    "I-EVERB_stop",
    "I-EADV0_right",
    "I-EMODAL_would",
    "I-EMODAL_can",
    "I-EMODAL_may",
    "I-EVERB_remember",
    "I-EVERB_forget",
    "I-EVERB_continue",
};

const int* GateIds() {
    static CCategoryAnswersStamp stamp;
    static int ids[kGateWords];
    if (stamp.Renew())
        for (int i = 0; i < kGateWords; ++i)
            ids[i] = Lex(kGateIdents[i]);
    return ids;
}

// Whether a node the descendant searches below the node reach (clauses are
// not entered) carries one of the lexemes; 0 ids match nothing.
bool AnyBelowWithLexeme(CParseTree* node, std::initializer_list<int> ids) {
    for (CParseTree* child : node->GetChildren()) {
        if (!child)
            continue;
        if (const int lexeme = child->GetLexemeId())
            for (int id : ids)
                if (id == lexeme)
                    return true;
        if (!child->IsLeaf() && child->GetCategory() != ID_SNT && !T::IsRemoved(child) &&
            AnyBelowWithLexeme(child, ids))
            return true;
    }
    return false;
}

}  // namespace

// The rules, one function each, in the order they run.
class CEngPolVerbLexicalRules {
public:
    CEngPolVerbLexicalRules(CEngPolTransfer& transfer, CParseTree* vp) : t(transfer), vp(vp) {}

    // Most rules want a given English word as a child or as the head of the
    // phrase and return untouched without it. Such a rule runs only when the
    // phrase holds one of its words there now (ChildMay, HeadMay).
    void Run(bool& goOn) {
        // One walk tells whether a modal either rule looks for stands below.
        if (AnyBelowWithLexeme(vp, {ids[kModalWould], ids[kModalCan], ids[kModalMay]})) {
            const bool would = Would();
            const bool couldOrMight = CouldMight();
            if (would || couldOrMight)
                goOn = false;
            Stale();
        }
        if (HeadMay({kVerbHelp}))
            HelpBareInfinitive();
        if (ChildMay({kAuxBe}))
            BeLate();
        GetMarried();
        GetIntoAState();
        Stale();
        if (ChildMay({kVerbLet}))
            LetSomebodyDo();
        if (ChildMay({kVerbMake}))
            MakeSomebodyDo();
        BeAboutTo();
        Stale();
        if (ChildMay({kAuxBe}))
            BeDueTo();
        if (ChildMay({kVerbUse}))
            UsedTo();
        if (ChildMay({kVerbKeep, kVerbContinue}))
            KeepDoing();
        PerceptionBareInfinitive();
        Stale();
        if (ChildMay({kAuxBe}))
            BeTo();
        if (HeadMay({kVerbSuppose, kVerbExpect}))
            BeSupposedTo();
        if (ChildMay({kVerbCall}))
            CallSomebodySomething();
        WhToInfinitive();
        Stale();
        if (ChildMay({kVerbAsk}))
            AskToDo();
        if (HeadMay({kAuxBe}))
            BeUnlike();
        if (HeadMay({kVerbLook}))
            LookLike();
        if (HeadMay({kAuxBe}))
            BeAbleTo();
        if (ChildMay({kVerbAsk}))
            AskSomebodyTo();
        if (ChildMay({kVerbCome}))
            ImperativeCome();
        NotEither();
        Stale();
        if (ChildMay({kVerbSmell, kVerbTaste, kVerbFeel, kVerbSound, kVerbLook}))
            CopularPerception();
        IsSaidTo();
        if (!HourOClock())
            AgeWithNumber();
        AgeWithOld();
        MeasureWithDimension();
        MeasureAfterNoun();
        if (HeadMay({kAuxBe}))
            AmountAfterBe();
        Stale();
        if (HeadMay({kVerbLook}))
            LookAt();
        if (HeadMay({kVerbGo}))
            GoToPlace();
        HomeAfterMotion();
        Stale();
        if (HeadMay({kVerbLeave}))
            LeaveWithoutObject();
        if (HeadMay({kVerbFeel, kVerbMeet, kVerbStart, kVerbBegin, kVerbOpen, kVerbClose, kVerbFinish, kVerbEnd, kVerbIncrease, kVerbDecrease, kVerbChange}))
            ReflexiveWithoutObject();
        VerbOf();
        ObjectWithOf();
        Stale();
        if (HeadMay({kVerbTell}))
            TellSomebodyTo();
        if (ChildMay({kVerbRemember, kVerbForget, kVerbRegret}))
            RememberDoing();
        if (ChildMay({kVerbHate, kVerbTouch, kVerbRegret, kVerbProvide}))
            ObjectCase({"I-EVERB_hate", "I-EVERB_touch", "I-EVERB_regret", "I-EVERB_provide"}, ID_F_GEN);
        if (ChildMay({kVerbResist, kVerbContradict}))
            ObjectCase({"I-EVERB_resist", "I-EVERB_contradict"}, ID_F_DAT);
        if (ChildMay({kVerbSpeak}))
            SpeakLanguage();
        AllLife();
        Stale();
        if (ChildMay({kVerbLet}))
            LetUs();
        if (ChildMay({kVerbLet}))
            LetUsNot();
        if (ChildMay({kVerbWish}))
            WishWould();
        if (ChildMay({kVerbWish}))
            WishFinite();
        if (ChildMay({kVerbTry}))
            TryTo();
        if (ChildMay({kVerbNeed}))
            NeedTo();
        if (ChildMay({kVerbConsider}))
            ConsideredAs();
        if (ChildMay({kVerbLike, kVerbLove, kVerbHate, kVerbPrefer, kVerbEnjoy, kVerbFinish, kVerbTry}))
            LikeDoing();
        if (HeadMay({kVerbKnow}))
            KnowThat();
        if (ChildMay({kVerbDream, kVerbConclude}))
            DreamConclude();
        if (ChildMay({kVerbThink}))
            ThinkBareClause();
        if (ChildMay({kVerbThink}))
            NotThinkThat();
        if (ChildMay({kAuxBe}))
            BeMine();
        if (HeadMay({kVerbStop}))
            StopDoing();
        if (HeadMay({kVerbStart, kVerbBegin}))
            StartDoing();
        if (HeadMay({kVerbKnow}))
            KnowSomebody();
        if (ChildMay({kAdv0Right}))
            RightWithNounPhrase();
        if (ChildMay({kVerbLook}))
            LookWithModifier();
        if (ChildMay({kVerbIncrease}))
            IncreaseBy();
        if (ChildMay({kVerbAsk}))
            AskThat();
        AdverbAfterAVerbOfAction();
        VerbBySubjectClass();
    }

private:
    CParseTree* Head() { return T::FindHeadLeaf(vp); }
    bool HeadIs(const char* ident) { return Is(Head(), ident); }
    bool HasObject() { return T::FindChild(vp, ID_NP, ID_OBJ) != nullptr; }

    // The leaf translated to the Polish lexeme of the ident (by the
    // dictionary when the ident is unknown); the node now in its place.
    CParseTree* As(CParseTree* node, const char* ident) { return t.TransferLeafAs(node, Lex(ident)); }

    // Modal head rendered as the conditional of the Polish verb; the VP's
    // modifier VP loses its "not".
    void RenderConditional(CParseTree* modal, const char* polishVerb) {
        As(modal, polishVerb);
        Set(vp, ID_CONDIT, Locked(ID_F_CONDIT_Y));
        Set(vp, ID_TENSE, kLockMark);
        Set(vp, ID_PERFECT, Locked(ID_F_PERFECT_Y));
        if (CParseTree* inner = T::FindChild(vp, ID_VP, ID_MOD))
            T::MarkSubtreeRemoved(Child(inner, ID_NEG_ADV, ID_COMPL, "I-EADV_not"), false);
    }

    bool Would() {
        CParseTree* w = Descendant(vp, ID_MODAL, ID_PRED, "I-EMODAL_would");
        if (!w)
            return false;
        RenderConditional(w, CP1250("I-PV-zrobić"));
        return true;
    }

    bool CouldMight() {
        const int modals[] = {Lex("I-EMODAL_can"), Lex("I-EMODAL_may")};
        CParseTree* w = T::FindDescendantWithFirstLexeme(vp, ID_MODAL, ID_PRED, modals, 2);
        if (!w || Value(w, ID_TENSE) != ID_F_PAST)
            return false;
        RenderConditional(w, CP1250("I-PV-móc"));
        return true;
    }

    // A clause of a subject and a bare infinitive ("let him go", "help me
    // carry it"): marked so, or the object clause whose verb is an infinitive.
    bool BareInfinitiveClause(CParseTree* c) {
        if (!c)
            return false;
        if (Value(c, ID_MODE) == ID_F_BARE_INF)
            return true;
        return c->HasSyntRole(ID_OBJ) && Value(c, ID_VB_FORM) == ID_F_INF_FORM &&
               Value(T::FindChild(c, ID_VP, ID_PRED), ID_VB_FORM) == ID_F_INF_FORM;
    }

    void HelpBareInfinitive() {
        if (!HeadIs("I-EVERB_help"))
            return;
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!c)
            c = T::FindChild(vp, ID_SNT, ID_OBJ);
        if (!BareInfinitiveClause(c))
            return;
        CParseTree* n = T::FindChild(c, ID_NP, ID_SUBJ);
        CParseTree* q = T::FindChild(c, ID_VP, ID_PRED);
        if (!n || !q)
            return;
        T::MoveSubtree(n, vp, IndexOf(c));
        n->SetSyntRole(ID_OBJ);
        Set(n, ID_CASE, Locked(ID_F_DAT));
        Set(q, ID_VB_FORM, ID_F_INF_FORM);
    }

    void BeLate() {
        CParseTree* b = Child(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        if (!b)
            return;
        CParseTree* clause = T::FindAncestor(vp, ID_SNT, ID_PRED);
        if (!clause || Child(clause, ID_NP, ID_SUBJ, "I-EPRON_it"))
            return;
        CParseTree* late = Descendant(vp, ID_ADJ0, ID_PRED, "I-EADJ0_late");
        if (!late)
            return;
        b = As(b, CP1250("I-PVZ-spóźnić"));
        Set(b, ID_REFL, ID_F_REFL_Y);
        Remove(late);
    }

    // The leaf translated to the Polish verb of the lemma (UTF-8), reflexive or not.
    // A word may be a form of another lemma too ("pobrać" of "pobracić"): the
    // reading whose ident ends with the lemma is taken.
    CParseTree* AsVerb(CParseTree* node, const char* lemma, bool reflexive) {
        const std::string word = platform::FromUtf8(lemma);
        std::unique_ptr<CParseTree> probe(T::CreateWordNode(word.c_str(), ID_VERB, 0, false));
        int lexeme = 0;
        for (CSyntForm* reading : probe ? probe->GetSyntForms() : std::vector<CSyntForm*>{}) {
            if (!reading || !::IsCategoryA(reading->GetCategory(), ID_VERB)) continue;
            const CString name = GetCategoryName(reading->GetLexemeId());
            const std::string ident = name.GetString() ? name.GetString() : "";
            if (ident.size() <= word.size() || ident.compare(ident.size() - word.size(), word.size(), word) != 0 ||
                ident[ident.size() - word.size() - 1] != '_')
                continue;
            if (!lexeme || reading->HasMorphValue(ID_REFL, reflexive ? ID_F_REFL_Y : ID_F_REFL_N))
                lexeme = reading->GetLexemeId();
        }
        if (!lexeme)
            return node;
        node = t.TransferLeafAs(node, lexeme);
        if (reflexive)
            Set(node, ID_REFL, ID_F_REFL_Y);
        return node;
    }

    // "get married": a couple "pobrali się", a man "ożenił się (z kimś)", a woman
    // "wyszła za mąż (za kogoś)". The subject was transferred before its verb
    // phrase, so its Polish head says the gender.
    void GetMarried() {
        // The dictionary may have given get before an adjective already ("stać się").
        CParseTree* g = T::FindChild(vp, ID_VERB, ID_PRED);
        if (!g || !g->IsLeaf() || T::GetOriginalLexeme(g) != Lex("I-EVERB_get"))
            return;
        CParseTree* married = T::FindChild(vp, ID_ADJP, ID_COMPL);
        if (!Is(T::FindHeadLeaf(married), "I-EADJ0_married") || T::CountLiveChildren(married) != 1) {
            // "got married last year" read as an object "married last year":
            // married goes, the rest says when.
            CParseTree* object = T::FindChild(vp, ID_NP, ID_OBJ);
            married = T::GetLiveChild(object, 0);
            if (!married || !married->IsLeaf() || !Is(married, "I-EADJ0_married") || T::CountLiveChildren(object) < 2)
                return;
            object->SetSyntRole(ID_MOD);
        }
        CParseTree* clause = T::FindAncestorOfCategory(vp, ID_SNT);
        CParseTree* subject = clause ? T::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
        CParseTree* head = T::FindHeadLeaf(subject);
        CParseTree* to = nullptr;
        for (CParseTree* child : vp->GetChildren())
            if (!to && child && !T::IsRemoved(child) && child->IsCategoryA(ID_PP) &&
                Is(T::FindChild(child, ID_PREP, ID_PRED), "I-EPREP_to") && T::FindChild(child, ID_NP, ID_MOD))
                to = child;
        Remove(married);
        // "They are getting married": the imperfective of the verbs.
        CParseTree* top = T::GetTopOfCategoryChain(vp, ID_VP);
        const bool ongoing = Value(top, ID_TENSE) == ID_F_PRESENT || T::HasAttributeValue(top, kProgressive, kProgressiveY);
        const bool plural = Value(subject, ID_NUMBER) == ID_F_PLURAL || Value(head, ID_NUMBER) == ID_F_PLURAL;
        if (plural && !to) {
            g = AsVerb(g, ongoing ? "pobierać" : "pobrać", true);
            return;
        }
        if (Value(head, ID_GENDER) == ID_F_FEM) {
            g = AsVerb(g, ongoing ? "wychodzić" : "wyjść", false);
            CParseTree* phrase = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
            CParseTree* za = NewWord(ID_PREP, ID_PRED, "za", Lex("I-PPREP-za"));
            CParseTree* noun = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
            // "za mąż" keeps the old accusative, spelt as the nominative.
            CParseTree* husband = NewWord(ID_NOUN0, ID_PRED, CP1250("mąż"));
            T::SetLiteralWord(husband, CP1250("mąż"), 0, ID_PRED);
            noun->InsertChild(husband);
            phrase->InsertChild(za);
            phrase->InsertChild(noun);
            vp->InsertChild(phrase, IndexOf(g) + 1);
            if (to) {
                As(T::FindChild(to, ID_PREP, ID_PRED), "I-PPREP-za");
                Set(T::FindChild(to, ID_NP, ID_MOD), ID_CASE, Locked(ID_F_ACC));
            }
            return;
        }
        g = AsVerb(g, ongoing ? "żenić" : "ożenić", true);
        if (to) {
            As(T::FindChild(to, ID_PREP, ID_PRED), "I-PPREP-z");
            Set(T::FindChild(to, ID_NP, ID_MOD), ID_CASE, Locked(ID_F_INSTR));
        }
    }

    // "get tired", "grow old", "become ill": coming into a state is one Polish
    // verb ("zmęczył się", "zestarzał się", "zachorował"), perfective for what
    // happened, imperfective for what is going on ("męczy się").
    void GetIntoAState() {
        CParseTree* g = T::FindChild(vp, ID_VERB, ID_PRED);
        if (!g || !g->IsLeaf() || T::FindChildOfCategory(vp, ID_PART) || T::FindChild(vp, ID_NP, ID_OBJ))
            return;
        const int original = T::GetOriginalLexeme(g);
        if (original != Lex("I-EVERB_get") && original != Lex("I-EVERB_grow") && original != Lex("I-EVERB_become"))
            return;
        CParseTree* adjp = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* j = T::FindHeadLeaf(adjp);
        if (!j || T::CountLiveChildren(adjp) != 1)
            return;
        struct State {
            const char* adjective;
            const char* perfective;
            const char* imperfective;
            bool reflexive;
        };
        static const State states[] = {
            {"tired", "zmęczyć", "męczyć", true},         {"angry", "zdenerwować", "denerwować", true},
            {"nervous", "zdenerwować", "denerwować", true}, {"upset", "zdenerwować", "denerwować", true},
            {"lost", "zgubić", "gubić", true},            {"bored", "znudzić", "nudzić", true},
            {"scared", "przestraszyć", "bać", true},      {"frightened", "przestraszyć", "bać", true},
            {"worried", "zaniepokoić", "niepokoić", true}, {"sick", "zachorować", "chorować", false},
            {"ill", "zachorować", "chorować", false},      {"old", "zestarzeć", "starzeć", true},
            {"hungry", "zgłodnieć", "głodnieć", false},    {"wet", "zmoknąć", "moknąć", false},
            {"ready", "przygotować", "przygotowywać", true},
            {"dressed", "ubrać", "ubierać", true},         {"drunk", "upić", "upijać", true},
            {"fat", "przytyć", "tyć", false},
            {"hurt", "zranić", "ranić", true},             {"involved", "zaangażować", "angażować", true},
        };
        const CString name = GetCategoryName(T::GetOriginalLexeme(j) ? T::GetOriginalLexeme(j) : j->GetLexemeId());
        const std::string ident = name.GetString() ? name.GetString() : "";
        const std::size_t cut = ident.rfind('_');
        const std::string word = cut == std::string::npos ? std::string() : ident.substr(cut + 1);
        const State* state = nullptr;
        for (const State& s : states)
            if (word == s.adjective)
                state = &s;
        // "older", "oldest" say more than coming into the state.
        if (!state || j->GetMorphValue(ID_GRADE) == ID_F_GR_COMP || j->GetMorphValue(ID_GRADE) == ID_F_GR_SUP)
            return;
        CParseTree* top = T::GetTopOfCategoryChain(vp, ID_VP);
        const bool present = Value(top, ID_TENSE) == ID_F_PRESENT && Value(top, ID_PERFECT) != ID_F_PERFECT_Y;
        // "He becomes angry" keeps "staje się": a change told as it happens.
        if (present && original == Lex("I-EVERB_become"))
            return;
        const bool ongoing = present || T::HasAttributeValue(top, kProgressive, kProgressiveY) ||
                             T::HasAttributeValue(vp, kProgressive, kProgressiveY);
        CParseTree* verb = AsVerb(g, ongoing ? state->imperfective : state->perfective, state->reflexive);
        if (verb == g && T::GetOriginalLexeme(verb) == original && Is(verb, "I-EVERB_get"))
            return;
        Remove(adjp);
    }

    void LetSomebodyDo() {
        CParseTree* g = Child(vp, ID_VERB, ID_PRED, "I-EVERB_let");
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (!g || !c)
            return;
        // "let you know": know after its subject may read as a present.
        CParseTree* known = T::FindChild(T::FindChild(c, ID_VP, ID_PRED), ID_VERB, ID_PRED);
        if (!BareInfinitiveClause(c) && !(c->HasSyntRole(ID_OBJ) && Is(known, "I-EVERB_know")))
            return;
        CParseTree* n = T::FindChild(c, ID_NP, ID_SUBJ);
        CParseTree* q = T::FindChild(c, ID_VP, ID_PRED);
        CParseTree* know = q ? T::FindChild(q, ID_VERB, ID_PRED) : nullptr;
        if (!Is(know, "I-EVERB_know") || T::FindChild(q, ID_NP, ID_OBJ)) know = nullptr;
        if (!n || (Is(T::FindHeadLeaf(n), "I-EPRON_we") && !know) || (Value(n, ID_CASE) != ID_F_ACC && !know) || !q)
            return;
        // After the verb: "nie pozwolił mu iść", not "nie mu pozwolił".
        T::MoveSubtree(n, vp, IndexOf(g) + 1);
        n->SetSyntRole(ID_IOBJ);
        Set(n, ID_CASE, Locked(ID_F_DAT));
        Set(c, ID_VB_FORM, ID_F_INF_FORM);
        // "let me know": "daj mi znać".
        if (know) {
            Set(q, ID_VB_FORM, Locked(ID_F_INF_FORM));
            As(know, CP1250("I-PV-znać"));
            As(g, CP1250("I-PV-dać"));
        }
    }

    // "made me laugh", "made him think": "sprawić, że" and a clause in the
    // verb's tense whose subject is the one made ("sprawił, że pomyślał").
    void MakeSomebodyDo() {
        CParseTree* m = Child(vp, ID_VERB, ID_PRED, "I-EVERB_make");
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (!m || !BareInfinitiveClause(c) || HasObject())
            return;
        CParseTree* n = T::FindChild(c, ID_NP, ID_SUBJ);
        CParseTree* q = T::FindChild(c, ID_VP, ID_PRED);
        if (!n || !q || !T::FindChild(q, ID_VERB, ID_PRED))
            return;
        CParseTree* top = T::GetTopOfCategoryChain(vp, ID_VP);
        const int tense = Value(top, ID_TENSE);
        As(m, CP1250("I-PV-sprawić"));
        Set(n, ID_CASE, Locked(ID_F_NOM));
        Set(c, ID_VB_FORM, Locked(ID_F_BASE_FORM));
        Set(c, ID_TENSE, Locked(tense ? tense : ID_F_PAST));
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
        comma->SetText(",");
        const int at = IndexOf(c);
        vp->InsertChild(comma, at);
        vp->InsertChild(NewWord(kPolishConjPod, ID_MOD, CP1250("że")), at + 1);
    }

    // "I remember meeting him", "She forgot locking the door", "He regrets
    // saying it": what one remembers, forgets or regrets having done is a
    // clause with "że" and the past of the subject's deed ("Pamiętam, że go
    // spotkałem").
    void RememberDoing() {
        CParseTree* verb = Child(vp, ID_VERB, ID_PRED, "I-EVERB_remember");
        if (!verb) verb = Child(vp, ID_VERB, ID_PRED, "I-EVERB_forget");
        if (!verb) verb = Child(vp, ID_VERB, ID_PRED, "I-EVERB_regret");
        CParseTree* object = verb ? T::FindChild(vp, ID_NP, ID_OBJ) : nullptr;
        CParseTree* deed = object && T::CountLiveChildren(object) == 1 ? T::FindChild(object, ID_VP, ID_PRED) : nullptr;
        CParseTree* g = deed ? T::FindChild(deed, ID_VERB, ID_PRED) : nullptr;
        if (!g || Value(g, ID_VB_FORM) != kEnglishGerForm) return;
        CParseTree* top = T::GetTopOfCategoryChain(vp, ID_VP);
        CParseTree* clause = top ? T::GetLiveParent(top) : nullptr;
        CParseTree* subject = clause && clause->IsCategoryA(ID_SNT) ? T::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
        CParseTree* doer = T::FindHeadLeaf(subject);
        if (!doer || doer == subject) return;
        Set(object, ID_VB_FORM, Locked(ID_F_BASE_FORM));
        Set(deed, ID_VB_FORM, Locked(ID_F_BASE_FORM));
        Set(deed, ID_TENSE, Locked(ID_F_PAST));
        Set(deed, ID_PERFECT, Locked(ID_F_PERFECT_Y));
        for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER})
            if (const int value = Value(doer, key)) Set(deed, key, Locked(value));
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
        comma->SetText(",");
        const int at = IndexOf(object);
        vp->InsertChild(comma, at);
        vp->InsertChild(NewWord(kPolishConjPod, ID_MOD, CP1250("że")), at + 1);
    }

    void BeAboutTo() {
        // The clause before the searches of the subtree.
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (Value(c, ID_VB_FORM) != kEnglishToInfForm)
            return;
        CParseTree* b = Descendant(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* a = Descendant(vp, ID_ADV0, ID_MOD, "I-EADV0_about");
        if (!b || !a)
            return;
        CParseTree* to = Descendant(c, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!to)
            return;
        Remove(a);
        Remove(to);
        As(b, CP1250("I-PV-miałem"));
        Set(c, ID_VB_FORM, ID_F_INF_FORM);
    }

    // "The train is due to arrive at noon": what is planned or expected is
    // "mieć" with the infinitive ("Pociąg ma przyjechać"), not the cause
    // "z powodu".
    void BeDueTo() {
        CParseTree* b = T::FindChild(vp, ID_AUX, ID_PRED);
        if (!b || !Is(b, "I-EAUX_be"))
            return;
        CParseTree* adjp = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* due = T::FindChild(adjp, ID_PREP, ID_PRED);
        CParseTree* planned = T::FindChild(adjp, ID_VP, ID_MOD);
        if (!due || !planned || T::CountLiveChildren(adjp) != 2)
            return;
        // The two-word preposition, as a phrase of its words or one leaf.
        CString text = due->IsLeaf() ? due->GetOwnText() : due->GetLeafText();
        text.MakeLower();
        text.Trim();
        if (text != "due to")
            return;
        Remove(due);
        As(b, CP1250("I-PV-miałem"));
        Set(planned, ID_VB_FORM, Locked(ID_F_INF_FORM));
        // What is to happen once: the perfective ("ma przyjechać").
        if (Value(planned, ID_PASSIVE) != ID_F_PASSIVE_Y)
            Set(planned, ID_PERFECT, Locked(ID_F_PERFECT_Y));
    }

    void UsedTo() {
        CParseTree* u = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_use");
        // "used the boats to cross" is "use" with an object and a purpose.
        if (!u || Value(u, ID_TENSE) != ID_F_PAST || HasObject())
            return;
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (Value(c, ID_VB_FORM) != kEnglishToInfForm)
            return;
        CParseTree* to = Descendant(c, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!to)
            return;
        CParseTree* adverb =
            FirstOf({"I-EADV0_often", "I-EADV0_sometimes", "I-EADV0_usually", "I-EADV0_never"},
                    [&](const char* ident) { return Descendant(c, ID_ADV0, ID_MOD, ident); });
        if (adverb)
            T::MoveSubtree(adverb, vp, IndexOf(u));
        Remove(u);
        Remove(to);
        Set(c, ID_TENSE, ID_F_PAST);
        Set(c, ID_PERFECT, Locked(ID_F_PERFECT_N));
        T::DissolveNode(c);
    }

    void KeepDoing() {
        // "They continued working" is said so too ("Pracowali dalej").
        CParseTree* k = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_keep");
        if (!k) k = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_continue");
        CParseTree* x = T::FindChildOfCategory(vp, ID_NP);
        if (!k || T::CountLiveChildren(x) != 1)
            return;
        CParseTree* q = T::FindChild(x, ID_VP, ID_PRED);
        if (Value(q, ID_VB_FORM) != kEnglishGerForm || !T::FindHeadLeaf(q))
            return;
        T::CopyAgreement(q, k);
        T::CopyAttribute(q, k, ID_VB_FORM);
        Remove(k);
        vp->InsertChild(NewWord(ID_ADV0, ID_MOD, "dalej"));
        T::DissolveNode(x);
    }

    void PerceptionBareInfinitive() {
        // The clause's tests before the search for the verb.
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (Value(c, ID_MODE) != ID_F_BARE_INF || HasObject() || !T::FindChild(c, ID_NP, ID_SUBJ))
            return;
        CParseTree* verb = FirstExactDescendant(vp, ID_VERB, ID_PRED,
                                                {"I-EVERB_watch", "I-EVERB_see", "I-EVERB_feel", "I-EVERB_smell",
                                                 "I-EVERB_hear", "I-EVERB_imagine"});
        if (!verb)
            return;
        CParseTree* q = T::FindChild(c, ID_VP, ID_PRED);
        CParseTree* verbPhrase = T::FindAncestorOfCategory(T::FindHeadLeaf(q), ID_VP);
        const int form = Value(verbPhrase, ID_VB_FORM);
        if (form != ID_F_INF_FORM && form != kEnglishGerForm)
            return;
        CParseTree* jak = NewWord(ID_ADV0, ID_MOD, "jak", Lex("I-PADVP-jak"));
        CParseTree* comma = NewWord(ID_SEP_DELIM, ID_CONJUNCT, ",", ID_COMMA);
        CParseTree* clause = CreateTreeNode(0, ID_SNT, ID_PRED, nullptr);
        Set(c, ID_VB_FORM, ID_F_BASE_FORM);
        Set(c, ID_TENSE, ID_F_PRESENT);
        T::CopyMorphForms(c, clause);
        T::MoveChildren(c, clause, -1);
        c->InsertChild(jak, 0);
        c->InsertChild(clause);
        vp->InsertChild(comma, IndexOf(c));
    }

    void BeTo() {
        CParseTree* b = Child(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (!b || Value(c, ID_MODE) != ID_F_INF || IndexOf(b) + 1 != IndexOf(c) ||
            !Descendant(c, ID_MODAL, ID_MOD, "I-EVERB_to"))
            return;
        As(b, CP1250("I-PV-miałem"));
        Set(vp, ID_VB_FORM, ID_F_BASE_FORM);
        if (T::FindChildOfCategory(vp, ID_NEG_ADV))
            Set(vp, ID_NEG, ID_F_NEG_Y);
    }

    void BeSupposedTo() {
        CParseTree* h = Head();
        if (!(Is(h, "I-EVERB_suppose") || Is(h, "I-EVERB_expect")) || Value(vp, ID_PASSIVE) != ID_F_PASSIVE_Y)
            return;
        CParseTree* x = Descendant(vp, ID_AUX, ID_MOD, "I-EAUX_be");
        if (!x)
            return;
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_MOD);
        if (Value(c, ID_VB_FORM) != kEnglishToInfForm)
            return;
        CParseTree* to = Descendant(c, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!to)
            return;
        Set(vp, ID_PASSIVE, ID_F_PASSIVE_N);
        Remove(to);
        x = As(x, CP1250("I-PV-miałem"));
        Remove(h);
        if (x)
            x->SetSyntRole(ID_PRED);
        Set(vp, ID_VB_FORM, ID_F_BASE_FORM);
    }

    void CallSomebodySomething() {
        CParseTree* c = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_call");
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* i = T::FindChild(vp, ID_NP, ID_IOBJ);
        if (!c || !o || !i)
            return;
        As(c, CP1250("I-PV-nazwać"));
        Set(o, ID_CASE, Locked(ID_F_GEN));
        Set(i, ID_CASE, Locked(ID_F_INSTR));
    }

    // The "to" of the verb's to-infinitive PRED-COMP clause, or none.
    CParseTree* ToOfInfinitiveComplement() {
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (Value(c, ID_VB_FORM) != kEnglishToInfForm)
            return nullptr;
        CParseTree* to = Descendant(c, ID_MODAL, ID_MOD, "I-EMODAL_to");
        return to && to->GetParent() ? to : nullptr;
    }

    // "did not know what to do", "asked where to go", "tell me how to do it":
    // the question word and the infinitive after a comma ("nie wiedział, co
    // zrobić", "spytała, gdzie iść").
    void WhToInfinitive() {
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        CParseTree* wh = c ? T::FindFirstLeaf(c) : nullptr;
        CParseTree* to = ToOfInfinitiveComplement();
        if (!wh || wh == c || !to || T::FindNextLeaf(wh) != to)
            return;
        CString word = wh->GetOwnText();
        word.MakeLower();
        bool question = false;
        for (const char* w : {"what", "where", "how", "when", "who", "whom", "which"})
            question = question || word == w;
        if (!question)
            return;
        if (CParseTree* a = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_ask"))
            As(a, CP1250("I-PV-spytać"));
        // "Powiedz mi, jak to zrobić": telling how is saying, not ordering.
        if (CParseTree* tell = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_tell"))
            As(tell, CP1250("I-PV-powiedzieć"));
        // The clause keeps its to-infinitive form, which gives the infinitive its aspect.
        Remove(to);
        T::InsertCommaBefore(c, ID_MOD);
    }

    void AskToDo() {
        CParseTree* a = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_ask");
        if (!a)
            return;
        CParseTree* to = ToOfInfinitiveComplement();
        if (!to)
            return;
        CParseTree* p = to->GetParent();
        // "asked (me) whether to wait": a question of what to do, the
        // infinitive after czy ("spytała, czy czekać").
        if (CParseTree* before = T::GetLiveSibling(to, -1); before && before->IsLeaf()) {
            CString word = before->GetOwnText();
            word.MakeLower();
            if (word == "whether" || word == "if") {
                As(a, CP1250("I-PV-spytać"));
                Remove(to);
                Set(p, ID_VB_FORM, ID_F_INF_FORM);
                return;
            }
        }
        if (HasObject())
            return;
        As(a, CP1250("I-PV-prosić"));
        As(to, "I-PCONJ-by");
        Set(p, ID_VB_FORM, ID_F_INF_FORM);
    }

    void BeUnlike() {
        if (!HeadIs("I-EAUX_be") || HasObject())
            return;
        CParseTree* r = T::FindHeadLeaf(T::FindChild(vp, ID_PP, ID_MOD));
        if (!Is(r, "I-EPREP_unlike"))
            return;
        As(r, "I-PPREP-do");
        CParseTree* phrase = CreateTreeNode(0, ID_ADJP, ID_MOD, nullptr);
        CParseTree* adjective = NewWord(ID_ADJ0, ID_PRED, "niepodobny");
        phrase->InsertChild(adjective);
        T::CopyMorphForms(adjective, phrase);
        vp->InsertChild(phrase, 1);
    }

    void LookLike() {
        CParseTree* h = Head();
        if (!Is(h, "I-EVERB_look") || HasObject() ||
            !Is(T::FindHeadLeaf(T::FindChild(vp, ID_PP, ID_MOD)), "I-EPREP_like"))
            return;
        t.MakeImperfective(As(h, CP1250("I-PV-wyglądać")));
    }

    void BeAbleTo() {
        if (!HeadIs("I-EAUX_be") || HasObject())
            return;
        CParseTree* a = T::FindChildOfCategory(vp, ID_ADJP);
        CParseTree* j = ChildWithRoleAndLexeme(a, ID_PRED, "I-EADJ0_able");
        // The infinitive may hang below the adjective or beside it.
        CParseTree* beside = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (j && Value(T::FindChild(a, ID_SNT, ID_MOD), ID_MODE) != ID_F_INF && T::CountLiveChildren(a) == 1 &&
            Value(beside, ID_VB_FORM) == kEnglishToInfForm) {
            // Its "to", or the "by" an earlier rule made of it.
            CParseTree* to = T::FindFirstLeaf(beside);
            if (!to || !to->HasSyntRole(ID_MOD) || !(to->IsCategoryA(ID_MODAL) || to->IsCategoryA(ID_CONJ)))
                return;
            Remove(to);
            Set(beside, ID_VB_FORM, Locked(ID_F_INF_FORM));
        } else if (!j || Value(T::FindChild(a, ID_SNT, ID_MOD), ID_MODE) != ID_F_INF) {
            return;
        }
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        CreateTreeNode(Lex("I-PPREP-w"), ID_PREP, ID_PRED, pp);
        CParseTree* np = CreateTreeNode(0, ID_NP, ID_MOD, pp);
        CreateTreeNode(Lex("I-PN-stan"), ID_NOUN0, ID_PRED, np);
        vp->InsertChild(pp, 1);
        T::MarkSubtreeRemoved(j, false);
    }

    // "asked him to stay": prosić; the verb phrase rules make the clause
    // one of żeby ("poprosiła go, żeby został").
    void AskSomebodyTo() {
        CParseTree* a = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_ask");
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (!a || !o || !ToOfInfinitiveComplement())
            return;
        As(a, CP1250("I-PV-prosić"));
    }

    void ImperativeCome() {
        CParseTree* c = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_come");
        if (!c || Value(c, ID_VB_FORM) != ID_F_IMP_FORM)
            return;
        const bool withPhrase = Child(vp, ID_PP, ID_MOD, "I-EPREP_with") != nullptr;
        const bool bare = !T::FindChild(vp, ID_AP, ID_MOD) && !T::FindChild(vp, ID_PP, ID_MOD) &&
                          !T::FindChildOfCategory(vp, ID_ADJP);
        if (withPhrase || bare)
            As(c, CP1250("I-PV-chodź"));
    }

    void NotEither() {
        if (Value(vp, ID_NEG) != ID_F_NEG_Y)
            return;
        CParseTree* o = T::FindDescendant(vp, ID_NP, ID_OBJ);
        CParseTree* e = T::FindHeadLeaf(o);
        if (!Is(e, "I-EDET0_either"))
            return;
        T::MoveSubtree(e, vp, -1);
        Remove(o);
        As(e, CP1250("I-PADV-też"));
    }

    void CopularPerception() {
        if (T::CountLiveChildren(vp) != 2)
            return;
        CParseTree* verb = FirstOf({"I-EVERB_smell", "I-EVERB_taste", "I-EVERB_feel", "I-EVERB_sound",
                                    "I-EVERB_look"},
                                   [&](const char* ident) { return ExactChild(vp, ID_VERB, ID_PRED, ident); });
        CParseTree* j = T::FindChild(T::FindChildOfCategory(vp, ID_ADJP), ID_ADJ, ID_PRED);
        if (verb && j)
            T::SelectAdverbReadings(j);
    }

    // "get up early", "come late", "work hard": an adjective as the
    // complement of a verb that is no copula says how, as an adverb
    // ("wstaję wcześnie", "przychodzą późno").
    void AdverbAfterAVerbOfAction() {
        CParseTree* verb = T::FindChild(vp, ID_VERB, ID_PRED);
        CParseTree* adjp = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* j = T::FindChild(adjp, ID_ADJ, ID_PRED);
        if (!verb || !verb->IsLeaf() || verb->IsCategoryA(ID_AUX) || !j || !j->IsLeaf() ||
            T::CountLiveChildren(adjp) != 1)
            return;
        // Only the adjectives English uses as adverbs unchanged.
        if (!FirstOf({"I-EADJ0_early", "I-EADJ0_late", "I-EADJ0_hard", "I-EADJ0_fast", "I-EADJ0_loud",
                      "I-EADJ0_slow", "I-EADJ0_quick", "I-EADJ0_high", "I-EADJ0_low", "I-EADJ0_straight",
                      "I-EADJ0_deep"},
                     [&](const char* ident) { return Is(j, ident) ? j : nullptr; }))
            return;
        // "get" with no particle is a copula too ("get tired").
        const bool particle = T::FindChildOfCategory(vp, ID_PART) != nullptr;
        for (const char* ident : {"I-EVERB_be", "I-EVERB_become", "I-EVERB_seem", "I-EVERB_look", "I-EVERB_feel",
                                  "I-EVERB_sound", "I-EVERB_smell", "I-EVERB_taste", "I-EVERB_stay", "I-EVERB_remain",
                                  "I-EVERB_turn", "I-EVERB_grow", "I-EVERB_go", "I-EVERB_keep", "I-EVERB_appear",
                                  "I-EVERB_prove", "I-EVERB_make", "I-EVERB_find", "I-EVERB_consider", "I-EVERB_call",
                                  "I-EVERB_leave", "I-EVERB_fall", "I-EVERB_come", "I-EVERB_get"})
            if (Is(verb, ident) && !(particle && Is(verb, "I-EVERB_get")) &&
                !(Is(verb, "I-EVERB_come") && (Is(j, "I-EADJ0_late") || Is(j, "I-EADJ0_early"))))
                return;
        T::SelectAdverbReadings(j);
    }

    void IsSaidTo() {
        // The passive and the clause before the searches below the verb.
        if (Value(vp, ID_PASSIVE) != ID_F_PASSIVE_Y)
            return;
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (Value(c, ID_VB_FORM) != kEnglishToInfForm)
            return;
        CParseTree* inner = T::FindChild(vp, ID_VP, ID_PRED);
        CParseTree* b = ExactDescendant(inner, ID_AUX, ID_MOD, "I-EAUX_be");
        CParseTree* e = ExactDescendant(inner, ID_VERB, ID_PRED, "I-EVERB_say");
        if (!e)
            e = ExactDescendant(inner, ID_VERB, ID_PRED, "I-EVERB_claim");
        if (!b || !e)
            return;
        CParseTree* q = T::FindDescendant(c, ID_VP, ID_PRED);
        CParseTree* to = Descendant(q, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!to)
            return;
        Remove(to);
        Remove(b);
        Set(vp, ID_PASSIVE, ID_F_PASSIVE_N);
        Set(q, ID_VB_FORM, ID_F_BASE_FORM);
        q->InsertChild(NewWord(ID_ADV0, ID_MOD, "podobno"), 0);
        Remove(e);
        T::DissolveNode(c);
    }

    static bool IsOClock(CParseTree* leaf) {
        if (!leaf || !leaf->IsLeaf())
            return false;
        CString text = leaf->GetOwnText();
        text.MakeLower();
        return text == "o'clock";
    }

    // It is five o'clock: "Jest godzina piąta", the hour as a feminine ordinal
    // and no subject.
    bool HourOClock() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* number = o ? T::FindHeadLeaf(o) : nullptr;
        if (!number || !number->IsCategoryA(ID_CARD_NUM))
            return false;
        CParseTree* b = ExactDescendant(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        if (!b)
            return false;
        CParseTree* clock = T::FindNextLeaf(number);
        if (!IsOClock(clock))
            return false;
        static const char* const words[] = {"one", "two", "three", "four", "five", "six",
                                            "seven", "eight", "nine", "ten", "eleven", "twelve"};
        static const char* const hours[] = {"pierwsza", "druga", "trzecia", "czwarta", "piąta", "szósta",
                                            "siódma", "ósma", "dziewiąta", "dziesiąta", "jedenasta", "dwunasta"};
        CString text = number->GetOwnText();
        text.MakeLower();
        int hour = -1;
        for (int i = 0; i < 12; ++i)
            if (text == words[i] || text == std::to_string(i + 1).c_str())
                hour = i;
        if (hour < 0)
            return false;
        T::SetLiteralWord(number, (std::string("godzina ") + CP1250(hours[hour])).c_str(), 0, 0);
        Remove(clock);
        // "była godzina": the verb agrees with the feminine hour.
        T::SetAttributeDown(vp, ID_GENDER, Locked(ID_F_FEM));
        CParseTree* clause = T::FindAncestorOfCategory(vp, ID_SNT);
        CParseTree* subject = clause ? T::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
        CParseTree* it = subject ? T::FindHeadLeaf(subject) : nullptr;
        if (it && T::CountLiveChildren(subject) == 1 && it->IsCategoryA(ID_PRON))
            Remove(subject);
        return true;
    }

    void AgeWithNumber() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (T::CountLiveChildren(o) != 1 || o->GetLeafCount() != 1)
            return;
        CParseTree* number = T::FindHeadLeaf(o);
        if (!number || !number->IsCategoryA(ID_CARD_NUM))
            return;
        CParseTree* b = ExactDescendant(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        if (!b)
            return;
        // A year, or a number beside a place or date phrase, is no age; nor is
        // the hour ("It is five o'clock").
        if (CEngPolPhraseRules::IsYearNumber(number) || T::FindChild(vp, ID_PP, ID_COMPL))
            return;
        if (IsOClock(T::FindNextLeaf(number)))
            return;
        As(b, CP1250("I-PV-miałem"));
        // The number counts the years, as in "pięć kotów": the determiner of
        // the noun "rok", so it takes the count's form, not the masculine-personal one.
        number->SetSyntRole(ID_DETERM);
        CParseTree* noun = NewWord(ID_NOUN0, ID_PRED, "rok");
        o->InsertChild(noun);
        Set(o, ID_NUMBER, ID_F_PLURAL);
        Set(o, ID_CASE, Locked(ID_F_ACC));
    }

    void AgeWithOld() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* old = Child(T::FindChild(o, ID_ADJP, ID_MOD), ID_ADJ0, ID_PRED, "I-EADJ0_old");
        CParseTree* complement = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* oldAfter = Child(complement, ID_ADJ0, ID_PRED, "I-EADJ0_old");
        // Without old the rule has nothing to do: the search for the verb waits.
        if (!old && !oldAfter)
            return;
        CParseTree* b = ExactDescendant(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        if (b && !old && oldAfter) {
            // "ten years old": the years as the object and old after them, or the
            // years inside the adjective phrase; either way "ma dziesięć lat".
            CParseTree* years = o ? o : T::FindChild(complement, ID_NP, ID_MOD);
            if (!Is(T::FindHeadLeaf(years), "I-ENOUN0_year"))
                return;
            if (!o) {
                T::MoveSubtree(years, vp, vp->GetChildIndex(complement));
                years->SetSyntRole(ID_OBJ);
                o = years;
            }
            // The count before years is their determiner, as in "five years".
            for (CParseTree* child : years->GetChildren())
                if (child && child->IsLeaf() && child->IsCategoryA(ID_CARD_NUM) && child->HasSyntRole(ID_MOD))
                    child->SetSyntRole(ID_DETERM);
            old = oldAfter;
        }
        if (!b || !old)
            return;
        Remove(old);
        As(b, CP1250("I-PV-miałem"));
        Set(o, ID_CASE, Locked(ID_F_ACC));
    }

    // "The wall is 3 metres high" -> "Ściana jest wysoka na 3 metry": a
    // measure before an adjective of size after be goes after it with "na",
    // in the accusative.
    void MeasureWithDimension() {
        static const char* const kSizes[] = {"high", "tall", "long", "wide", "broad", "deep", "thick"};
        CParseTree* complement = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* adjective = complement ? T::FindChild(complement, ID_ADJ0, ID_PRED) : nullptr;
        if (!adjective || !adjective->IsLeaf()) return;
        CString word = adjective->GetOwnText();
        word.MakeLower();
        bool size = false;
        for (const char* listed : kSizes) size = size || word == listed;
        if (!size || !ExactDescendant(vp, ID_AUX, ID_PRED, "I-EAUX_is")) return;
        // The measure as the object ("is two inches thick") or inside the
        // adjective phrase ("is 3 metres high"), counted by a number.
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* measure = o ? o : T::FindChild(complement, ID_NP, ID_MOD);
        if (!measure || !IsCountedMeasure(measure) || HoldsOthers(complement, adjective, measure)) return;
        for (CParseTree* child : measure->GetChildren())
            if (child && child->IsLeaf() && child->IsCategoryA(ID_CARD_NUM) && child->HasSyntRole(ID_MOD))
                child->SetSyntRole(ID_DETERM);
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        pp->InsertChild(NewWord(ID_PREP, ID_PRED, "na"));
        vp->InsertChild(pp, vp->GetChildIndex(complement) + 1);
        T::MoveSubtree(measure, pp, 1);
        measure->SetSyntRole(ID_MOD);
        Set(measure, ID_CASE, Locked(ID_F_ACC));
    }

    // "lives in a section 100 feet wide", "dug a hole two metres deep": a
    // measure and an adjective of size after a noun say the size of the
    // noun, "w sekcji o szerokości 100 stóp", "dół o głębokości dwóch
    // metrów": "o", the size as a noun and the measure in the genitive.
    void MeasureAfterNoun() {
        static const struct {
            const char* adjective;
            const char* noun;  // UTF-8
        } kSizes[] = {
            {"high", "wysokość"},   {"tall", "wysokość"},   {"long", "długość"},  {"wide", "szerokość"},
            {"broad", "szerokość"}, {"deep", "głębokość"}, {"thick", "grubość"},
        };
        CParseTree* complement = T::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* adjective = complement && T::CountLiveChildren(complement) == 1
                                    ? T::FindChild(complement, ID_ADJ0, ID_PRED)
                                    : nullptr;
        if (!adjective || !adjective->IsLeaf() || ExactDescendant(vp, ID_AUX, ID_PRED, "I-EAUX_is")) return;
        CString word = adjective->GetOwnText();
        word.MakeLower();
        const char* noun = nullptr;
        for (const auto& row : kSizes)
            if (word == row.adjective) noun = row.noun;
        CParseTree* measure = noun ? T::GetLiveSibling(complement, -1) : nullptr;
        CParseTree* before = measure ? T::GetLiveSibling(measure, -1) : nullptr;
        if (!measure || !measure->IsCategoryA(ID_NP) || !IsCountedMeasure(measure) || !before ||
            !(before->IsCategoryA(ID_NP) || before->IsCategoryA(ID_PP)))
            return;
        CParseTree* described = T::FindHeadLeaf(before->IsCategoryA(ID_PP) ? T::FindChild(before, ID_NP, ID_MOD) : before);
        if (!described || !described->IsCategoryA(ID_NOUN)) return;
        for (CParseTree* child : measure->GetChildren())
            if (child && child->IsLeaf() && child->IsCategoryA(ID_CARD_NUM) && child->HasSyntRole(ID_MOD))
                child->SetSyntRole(ID_DETERM);
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        pp->InsertChild(NewWord(ID_PREP, ID_PRED, "o"));
        CParseTree* size = NewWord(ID_NOUN0, ID_MOD, platform::FromUtf8(noun).c_str());
        pp->InsertChild(size);
        Set(size, ID_CASE, Locked(ID_F_LOC));
        Set(size, ID_NUMBER, Locked(ID_F_SING));
        vp->InsertChild(pp, vp->GetChildIndex(measure));
        T::MoveSubtree(measure, pp, 2);
        measure->SetSyntRole(ID_MOD);
        Set(measure, ID_CASE, Locked(ID_F_GEN));
        Remove(adjective);
    }

    // A measure counted by a number or an article ("3 metres", "a mile long":
    // the article counts one).
    // "The price is 20 dollars", "The distance is 5 kilometres": a noun whose
    // value is an amount of units "wynosi" the amount, in the accusative
    // ("Cena wynosi 20 dolarów").
    void AmountAfterBe() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* b = Child(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        if (!o || !b || T::CountLiveChildren(vp) != 2 || T::CountLiveChildren(o) != 2 || !IsCountedMeasure(o)) return;
        CParseTree* number = T::FindChild(o, ID_CARD_NUM, ID_DETERM);
        const CString digits = number ? number->GetOwnText() : CString();
        if (digits.IsEmpty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '-')) return;
        CParseTree* clause = T::FindAncestorOfCategory(vp, ID_SNT);
        CParseTree* subject = clause ? T::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
        CParseTree* measured = subject ? T::FindHeadLeaf(subject) : nullptr;
        if (!measured || !measured->IsCategoryA(ID_NOUN) || measured->IsCategoryA(ID_PN)) return;
        As(b, CP1250("I-PV-wynosić"));
        Set(o, ID_CASE, Locked(ID_F_ACC));
    }

    static bool IsCountedMeasure(CParseTree* measure) {
        CParseTree* unit = T::FindHeadLeaf(measure);
        // A definite quantity, or a noun with a sense of a unit ("degree").
        const int measureClass = Lex("WN-EN-definite_quantity");
        const int unitClass = Lex("WN-EN-measure_unit");
        if (!unit || unit == measure || !measureClass || !unit->GetLexemeId() ||
            !(IsCategoryA(unit->GetLexemeId(), measureClass) ||
              (unitClass && IsCategoryA(unit->GetLexemeId(), unitClass))))
            return false;
        for (CParseTree* child : measure->GetChildren()) {
            if (!child || !child->IsLeaf() || T::IsRemoved(child)) continue;
            CString text = child->GetOwnText();
            text.MakeLower();
            if (child->IsCategoryA(ID_CARD_NUM) || text == "a" || text == "an") return true;
        }
        return false;
    }

    // Whether the adjective phrase holds anything but the adjective and the measure.
    static bool HoldsOthers(CParseTree* phrase, CParseTree* adjective, CParseTree* measure) {
        for (CParseTree* child : phrase->GetChildren())
            if (child && !T::IsRemoved(child) && child != adjective && child != measure) return true;
        return false;
    }

    void LookAt() {
        CParseTree* h = Head();
        if (!Is(h, "I-EVERB_look"))
            return;
        CParseTree* pp = T::FindChild(vp, ID_PP, ID_MOD);
        CParseTree* r = Child(pp, ID_PREP, ID_PRED, "I-EPREP_at");
        CParseTree* n = T::FindChild(pp, ID_NP, ID_MOD);
        if (!r || !n)
            return;
        As(r, "I-PPREP-na");
        Set(n, ID_CASE, Locked(ID_F_ACC));
        if (Is(T::FindDescendant(vp, ID_MODAL, ID_MOD), "I-EMODAL_to"))
            t.MakeImperfective(As(h, CP1250("I-PV-patrzeć")));
    }

    // leave with no object: going out of a place, "wychodzić" ("He left." is
    // not "opuszczał"); the aspect comes later.
    void LeaveWithoutObject() {
        CParseTree* h = Head();
        if (!Is(h, "I-EVERB_leave") || HasObject() || T::FindChildOfCategory(vp, ID_SNT))
            return;
        As(h, CP1250("I-PV-wychodzić"));
    }

    // Verbs that Polish makes reflexive where English leaves out the object:
    // "spotkamy się jutro", "film zaczyna się", "sklep otwiera się o
    // dziewiątej", "czuję się lepiej". A person who starts or finishes does
    // it ("zaczęliśmy o ósmej").
    // "next month", "last year": an object of the parse that says when.
    static bool SaysWhen(CParseTree* np) {
        CParseTree* head = T::FindHeadLeaf(np);
        if (!head || head == np) return false;
        bool period = false;
        for (const char* name : {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"})
            period = period || (Lex(name) && head->GetLexemeId() && IsCategoryA(head->GetLexemeId(), Lex(name)));
        if (!period) return false;
        for (CParseTree* child : np->GetChildren())
            if (child && child != head && !T::IsRemoved(child) &&
                (Is(child, "I-EADJ0_next") || Is(child, "I-EADJ0_last") || Is(child, "I-EDET0_this") ||
                 Is(child, "I-EDET0_every")))
                return true;
        return false;
    }

    void ReflexiveWithoutObject() {
        CParseTree* h = Head();
        CParseTree* object = T::FindChild(vp, ID_NP, ID_OBJ);
        const bool hasObject = object && !(SaysWhen(object) && !T::GetLiveSibling(object, 1));
        if (!h || !h->IsCategoryA(ID_VERB) || hasObject || T::FindChildOfCategory(vp, ID_SNT) ||
            T::FindChild(vp, ID_NP, ID_IOBJ) || Value(T::GetTopOfCategoryChain(vp, ID_VP), ID_PASSIVE) == ID_F_PASSIVE_Y)
            return;
        static const struct {
            const char* english;
            const char* polish;  // UTF-8
            bool thingsOnly;
        } kVerbs[] = {{"I-EVERB_meet", "I-PV-spotykać", false}, {"I-EVERB_start", "I-PV-zaczynać", true},
                      {"I-EVERB_begin", "I-PV-zaczynać", true},  {"I-EVERB_open", "I-PV-otwierać", true},
                      {"I-EVERB_close", "I-PV-zamykać", true},   {"I-EVERB_finish", "I-PV-kończyć", true},
                      {"I-EVERB_end", "I-PV-kończyć", true},     {"I-EVERB_increase", "I-PV-zwiększać", true},
                      {"I-EVERB_decrease", "I-PV-zmniejszać", true}, {"I-EVERB_change", "I-PV-zmieniać", true}};
        // Only these verbs and feel change here: the walks below wait for one of them.
        bool listed = Is(h, "I-EVERB_feel");
        for (const auto& verb : kVerbs)
            listed = listed || Is(h, verb.english);
        if (!listed)
            return;
        CParseTree* clause = T::FindAncestorOfCategory(vp, ID_SNT);
        CParseTree* subject = T::FindHeadLeaf(T::FindChild(clause, ID_NP, ID_SUBJ));
        bool person = subject && (subject->IsCategoryA(ID_PER_PRON) ? !Is(subject, "I-EPRON_it")
                                                                            : Lex("WN-EN-person") != 0 &&
                                                                                  IsCategoryA(subject->GetLexemeId(),
                                                                                              Lex("WN-EN-person")));
        // A question or relative word before the clause may be the object ("kogo chcesz spotkać").
        // So may the that of a relative clause whose own subject stands after it
        // ("the children that we met": "które spotkaliśmy").
        // A relative word before a clause without a subject is its subject: the
        // noun it stands for says whether a thing opens ("muzeum, które otwarto
        // ...": "które otworzyło się").
        CParseTree* antecedent = nullptr;
        for (CParseTree* above = vp->GetParent(); above; above = above->GetParent())
            for (CParseTree* child : above->GetChildren()) {
                if (child && !T::IsRemoved(child) && child->IsCategoryA(ID_NP) &&
                    child->GetMorphValue(ID_WH) == ID_F_WH_Y) {
                    CParseTree* inner = T::FindChild(above, ID_SNT, ID_PRED);
                    // The relative clause: this one, or the one this clause is the body of.
                    CParseTree* relative = above;
                    if (!relative->HasSyntRole(ID_MOD) && relative->HasSyntRole(ID_PRED) && relative->GetParent() &&
                        relative->GetParent()->IsCategoryA(ID_SNT))
                        relative = relative->GetParent();
                    CParseTree* owner = relative->GetParent();
                    // Before the clause rules ran it opens the clause; after them it is its subject.
                    const bool opens = child->HasSyntRole(ID_COMPL) && inner && inner->Contains(vp) &&
                                       !T::FindChild(inner, ID_NP, ID_SUBJ);
                    const bool isSubject = child->HasSyntRole(ID_SUBJ) && above == clause;
                    if (!antecedent && (opens || isSubject) && relative->HasSyntRole(ID_MOD) && owner &&
                        owner->IsCategoryA(ID_NP) && T::FindChildWithRole(owner, ID_PRED) &&
                        T::FindChildWithRole(owner, ID_PRED)->IsLeaf()) {
                        antecedent = T::FindChildWithRole(owner, ID_PRED);
                        continue;
                    }
                    return;
                }
                // (The clause rules may have made it "który" already.)
                if (child && !T::IsRemoved(child) && child->IsLeaf() && child->HasSyntRole(ID_COMPL) &&
                    (T::GetOriginalLexeme(child) == Lex("I-ECOMP_that") || child->IsCategoryA(ID_DET)) &&
                    above->HasSyntRole(ID_MOD) &&
                    above->GetParent() && above->GetParent()->IsCategoryA(ID_NP) &&
                    T::FindChild(T::FindChild(above, ID_SNT, ID_PRED), ID_NP, ID_SUBJ))
                    return;
            }
        if (antecedent) {
            // The noun may be Polish already: its English lexeme says what it is.
            subject = antecedent;
            const int english = T::GetOriginalLexeme(subject);
            person = subject->IsCategoryA(ID_PER_PRON) ||
                     (Lex("WN-EN-person") != 0 && english && IsCategoryA(english, Lex("WN-EN-person")));
        }
        for (const auto& verb : kVerbs) {
            // A name may be a team or a person: only a common noun is surely a thing.
            if (!Is(h, verb.english) || (verb.thingsOnly && (person || !subject || subject->IsCategoryA(ID_PN))))
                continue;
            // On the whole verb group, so that the perfective partner keeps it.
            CParseTree* translated = As(h, CP1250(verb.polish));
            if (translated && translated->GetLexemeId() == Lex(CP1250(verb.polish)))
                Set(vp, ID_REFL, Locked(ID_F_REFL_Y));
            return;
        }
        // feel with how one is: "czuć się".
        if (Is(h, "I-EVERB_feel") && (T::FindChildOfCategory(vp, ID_ADJP) || T::FindChildOfCategory(vp, ID_AP))) {
            CParseTree* translated = As(h, CP1250("I-PV-czuć"));
            if (translated && translated->GetLexemeId() == Lex(CP1250("I-PV-czuć")))
                Set(vp, ID_REFL, Locked(ID_F_REFL_Y));
        }
    }

    void GoToPlace() {
        CParseTree* h = Head();
        if (!Is(h, "I-EVERB_go"))
            return;
        CParseTree* pp = T::FindChild(vp, ID_PP, ID_MOD);
        CParseTree* place = T::FindHeadLeaf(T::FindChild(pp, ID_NP, ID_MOD));
        const int location = Lex("WN-EN-location");
        if (!Child(pp, ID_PREP, ID_PRED, "I-EPREP_to") || !place || location == 0 ||
            !IsCategoryA(place->GetLexemeId(), location))
            return;
        if (CParseTree* verb = As(h, CP1250("I-PV-jechać")))
            verb->SetText(CString());
    }

    // "came back home", "drove home": home that the parse made the object of
    // a verb of going is where one goes, the adverb ("wrócił do domu").
    void HomeAfterMotion() {
        CParseTree* h = Head();
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* home = T::FindHeadLeaf(o);
        if (!h || !o || !home || home == o || T::CountLiveChildren(o) != 1 || !Is(home, "I-ENOUN0_home"))
            return;
        const int english = T::GetOriginalLexeme(h);
        bool motion = false;
        for (const char* ident : {"I-EVERB_come", "I-EVERB_go", "I-EVERB_return", "I-EVERB_get", "I-EVERB_drive",
                                  "I-EVERB_walk", "I-EVERB_run", "I-EVERB_fly", "I-EVERB_hurry", "I-EVERB_head",
                                  "I-EVERB_ride", "I-EVERB_travel", "I-EVERB_rush", "I-EVERB_arrive"})
            motion = motion || Is(h, ident) || (english && english == Lex(ident));
        // A verb of a stored phrase ("come back") is Polish already.
        CParseTree* verb = T::FindHeadLeaf(vp);
        for (const char* ident : {"I-PV-wrócić", "I-PV-wracać", "I-PV-przyjść", "I-PV-przychodzić", "I-PV-pójść",
                                  "I-PV-iść", "I-PV-pojechać", "I-PV-jechać", "I-PV-przyjechać", "I-PV-pobiec",
                                  "I-PV-polecieć", "I-PV-dotrzeć"})
            motion = motion || Is(verb, CP1250(ident));
        if (!motion || !T::SelectReadingOfCategory(home, ID_ADV))
            return;
        T::MoveSubtree(home, vp, IndexOf(o));
        home->SetSyntRole(ID_MOD);
        T::MarkSubtreeRemoved(o, false);
    }

    CParseTree* ReportingVerb() {
        return FirstExactDescendant(vp, ID_VERB, ID_PRED,
                                    {"I-EVERB_tell", "I-EVERB_speak", "I-EVERB_read", "I-EVERB_write", "I-EVERB_hear"});
    }

    // The phrase's own tests before the search for the reporting verb.
    void VerbOf() {
        CParseTree* r = Child(T::FindChildOfCategory(vp, ID_PP), ID_PREP, ID_PRED, "I-EPREP_of");
        if (r && ReportingVerb())
            As(r, "I-PPREP-o");
    }

    void ObjectWithOf() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* p = T::FindChildOfCategory(o, ID_PP);
        CParseTree* n = T::FindChild(o, ID_NP, ID_PRED);
        CParseTree* r = T::FindChild(p, ID_PREP, ID_PRED);
        if (!n || !Is(r, "I-EPREP_of") || !T::FindDescendantExact(o, ID_PRON0, ID_PRED) || !ReportingVerb())
            return;
        Set(n, ID_CASE, Locked(ID_F_DAT));
        As(r, "I-PPREP-o");
    }

    void TellSomebodyTo() {
        CParseTree* h = Head();
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* c = T::FindDescendant(vp, ID_SNT, ID_PRED_COMP);
        if (!Is(h, "I-EVERB_tell") || !o || Value(c, ID_VB_FORM) != kEnglishToInfForm ||
            Value(c, ID_WH) == ID_F_WH_Y)
            return;
        As(h, CP1250("I-PV-kazać"));
        Set(o, ID_CASE, Locked(ID_F_DAT));
    }

    void ObjectCase(std::initializer_list<const char*> verbs, int objectCase) {
        CParseTree* verb = FirstOf(verbs, [&](const char* ident) { return Child(vp, ID_VERB, ID_PRED, ident); });
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (verb && o)
            Set(o, ID_CASE, Locked(objectCase));
    }

    void SpeakLanguage() {
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (Child(vp, ID_VERB, ID_PRED, "I-EVERB_speak") && Is(T::FindHeadLeaf(o), "I-ENOUN0_language"))
            Set(o, ID_CASE, Locked(ID_F_INSTR));
    }

    void AllLife() {
        if (!T::FindChildOfCategory(vp, ID_ADJP))
            return;
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* d = Child(o, ID_DET0, ID_DETERM, "I-EDET0_all");
        if (!d || !Is(T::FindHeadLeaf(o), "I-ENOUN_life"))
            return;
        As(d, CP1250("I-PADJ-cały"));
        Set(o, ID_CASE, Locked(ID_F_NOM));
    }

    // The shared rewrite of "let's (not)": the clause's verb phrase becomes
    // a first-person plural imperative agreeing with "we".
    void RenderLetUs(CParseTree* let, CParseTree* clause, CParseTree* we, CParseTree* q, int perfect) {
        Remove(let);
        T::SetAttributeOnPhrase(q, ID_VB_FORM, Locked(ID_F_IMP_FORM));
        T::SetAttributeOnPhrase(q, ID_NUMBER, Locked(ID_F_PLURAL));
        T::SetAttributeOnPhrase(q, ID_PERFECT, Locked(perfect));
        T::CopyAgreementToPhrase(q, we);
        T::CopyAgreementToPhrase(vp, we);
        Remove(we);
        T::DissolveNode(clause);
    }

    void LetUs() {
        CParseTree* g = Child(vp, ID_VERB, ID_PRED, "I-EVERB_let");
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        CParseTree* we = Descendant(c, ID_PER_PRON, ID_PRED, "I-EPRON_we");
        CParseTree* q = T::FindDescendant(c, ID_VP, ID_PRED);
        if (g && we && q)
            RenderLetUs(g, c, we, q, ID_F_PERFECT_Y);
    }

    void LetUsNot() {
        CParseTree* g = Child(vp, ID_VERB, ID_PRED, "I-EVERB_let");
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!g || Value(c, ID_NEG) != ID_F_NEG_Y)
            return;
        CParseTree* we = Child(T::FindChild(c, ID_NP, ID_SUBJ), ID_PRON, ID_PRED, "I-EPRON_we");
        CParseTree* q = T::FindDescendant(c, ID_VP, ID_PRED);
        if (!we || !T::FindChild(q, ID_NEG_ADV, ID_MOD))
            return;
        T::SetAttributeOnPhrase(q, ID_NEG, ID_F_NEG_Y);
        RenderLetUs(g, c, we, q, ID_F_PERFECT_N);
    }

    void WishWould() {
        CParseTree* w = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_wish");
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!w || !c)
            return;
        CParseTree* m = Descendant(c, ID_MODAL, ID_MOD, "I-EMODAL_would");
        if (!m)
            m = Descendant(c, ID_AUX, ID_MOD, "I-EMODAL_would");
        CParseTree* q = m ? T::FindChild(m->GetParent(), ID_VP, ID_PRED) : nullptr;
        if (!T::FindHeadLeaf(q))
            return;
        As(w, CP1250("I-PV-żałować"));
        Remove(m);
        Set(q, ID_TENSE, ID_F_FUTURE);
        Set(q, ID_VB_FORM, Locked(ID_F_BASE_FORM));
        T::SetAttributeIfUnlocked(q, ID_NEG, Locked(ID_F_NEG_Y));
    }

    void WishFinite() {
        CParseTree* w = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_wish");
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!w || !c || Value(c, ID_VB_FORM) == kEnglishToInfForm)
            return;
        CParseTree* q = T::FindChild(c, ID_VP, ID_PRED);
        if (!T::FindHeadLeaf(q))
            return;
        As(w, CP1250("I-PV-żałować"));
        CParseTree* z = T::FindChild(q, ID_MODAL, ID_MOD);
        if (!z)
            z = q;
        Set(z, ID_TENSE, ID_F_FUTURE);
        if (Child(z, ID_AUX, ID_MOD, "I-EAUX_have"))
            Set(z, ID_TENSE, ID_F_PAST);
        const bool negated = Value(z, ID_NEG) == ID_F_NEG_Y;
        Set(z, ID_NEG, Locked(negated ? ID_F_NEG_N : ID_F_NEG_Y));
    }

    void TryTo() {
        if (!Child(vp, ID_VERB, ID_PRED, "I-EVERB_try"))
            return;
        CParseTree* q = T::FindChild(T::FindChild(vp, ID_SNT, ID_PRED_COMP), ID_VP, ID_PRED);
        if (Value(q, ID_VB_FORM) == kEnglishToInfForm)
            Set(q, ID_PERFECT, Locked(ID_F_PERFECT_Y));
    }

    // "The castle is considered (to be) one of the oldest", "He was
    // considered a hero": held to be is "uznany za" with the accusative
    // ("jest uznany za jeden z najstarszych", "został uznany za bohatera").
    void ConsideredAs() {
        CParseTree* verb = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_consider");
        CParseTree* above = vp->GetParent();
        if (!verb || !above || !above->IsCategoryA(ID_VP) || Value(above, ID_PASSIVE) != ID_F_PASSIVE_Y)
            return;
        CParseTree* held = T::FindChild(vp, ID_NP, ID_OBJ);
        CParseTree* clause = nullptr;
        CParseTree* beLevel = nullptr;
        if (!held) {
            // "considered to be one of ...": the noun phrase of the be.
            clause = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
            CParseTree* q = T::FindChild(clause, ID_VP, ID_PRED);
            CParseTree* be = T::FindChild(T::FindChild(q, ID_VP, ID_PRED), ID_AUX, ID_PRED);
            if (!be)
                be = T::FindChild(T::FindChild(q, ID_VP, ID_PRED), ID_VERB, ID_PRED);
            if (Value(q, ID_VB_FORM) != kEnglishToInfForm || !be || T::GetOriginalLexeme(be) != Lex("I-EAUX_be") &&
                                                                     !Is(be, "I-EAUX_be"))
                return;
            beLevel = T::FindChild(q, ID_VP, ID_PRED);
            held = T::FindChild(beLevel, ID_NP, ID_OBJ);
            if (!held)
                return;
        }
        CParseTree* changed = AsVerb(verb, "uznawać", false);
        if (changed == verb && Is(verb, "I-EVERB_consider"))
            return;
        CParseTree* phrase = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        phrase->InsertChild(NewWord(ID_PREP, ID_PRED, "za", Lex("I-PPREP-za")));
        vp->InsertChild(phrase, IndexOf(changed) + 1);
        T::MoveSubtree(held, phrase, -1);
        held->SetSyntRole(ID_MOD);
        T::SetAttributeDown(held, ID_CASE, Locked(ID_F_ACC));
        if (clause) {
            // What else stood with the be stays, after the phrase.
            std::vector<CParseTree*> rest;
            for (CParseTree* child : beLevel->GetChildren())
                if (child && !T::IsRemoved(child) && !child->HasSyntRole(ID_PRED))
                    rest.push_back(child);
            int at = IndexOf(phrase) + 1;
            for (CParseTree* child : rest) {
                T::MoveSubtree(child, vp, at);
                ++at;
            }
            Remove(clause);
        }
    }

    // "You need to rest", "The rules need to be changed": needing to do
    // a thing is having to, "musieć" ("Musisz odpocząć", "muszą zostać
    // zmienione"); "potrzebować" keeps what one needs ("potrzebuje wody").
    void NeedTo() {
        CParseTree* need = Child(vp, ID_VERB, ID_PRED, "I-EVERB_need");
        // "A pass is needed to enter": what is needed, not who has to.
        CParseTree* above = vp->GetParent();
        if (!need || HasObject() ||
            (above && above->IsCategoryA(ID_VP) && Value(above, ID_PASSIVE) == ID_F_PASSIVE_Y))
            return;
        CParseTree* q = T::FindChild(T::FindChild(vp, ID_SNT, ID_PRED_COMP), ID_VP, ID_PRED);
        if (Value(q, ID_VB_FORM) != kEnglishToInfForm)
            return;
        As(need, CP1250("I-PV-musieć"));
    }

    // "He likes playing football", "I hate waiting": Polish likes, loves and
    // hates to do a thing, with the infinitive ("lubi grać w piłkę"); so
    // too what one enjoys, finishes or tries doing ("skończyli malować płot",
    // "spróbuj zrestartować komputer").
    void LikeDoing() {
        const bool trying = Child(vp, ID_VERB, ID_PRED, "I-EVERB_try") != nullptr;
        if (!Child(vp, ID_VERB, ID_PRED, "I-EVERB_like") && !Child(vp, ID_VERB, ID_PRED, "I-EVERB_love") &&
            !Child(vp, ID_VERB, ID_PRED, "I-EVERB_hate") && !Child(vp, ID_VERB, ID_PRED, "I-EVERB_prefer") &&
            !Child(vp, ID_VERB, ID_PRED, "I-EVERB_enjoy") && !Child(vp, ID_VERB, ID_PRED, "I-EVERB_finish") &&
            !trying)
            return;
        CParseTree* object = T::FindChildOfCategory(vp, ID_NP);
        CParseTree* g = T::FindDescendantExact(object, ID_VERB, ID_PRED);
        if (Value(g, ID_VB_FORM) != kEnglishGerForm)
            return;
        Set(g, ID_VB_FORM, Locked(ID_F_INF_FORM));
        // The object phrase is then a verb phrase, not a verbal noun.
        if (CParseTree* inner = T::FindChild(object, ID_VP, ID_PRED)) {
            Set(object, ID_VB_FORM, ID_F_INF_FORM);
            Set(inner, ID_VB_FORM, Locked(ID_F_INF_FORM));
            // One tries a deed done once: the perfective ("spróbować zrobić").
            Set(inner, ID_PERFECT, trying ? Locked(ID_F_PERFECT_Y) : ID_F_PERFECT_N);
        }
    }

    void KnowThat() {
        CParseTree* h = Head();
        if (h && h->IsCategoryA(ID_VERB) && Is(h, "I-EVERB_know") && T::FindChildOfCategory(vp, ID_SNT)) {
            As(h, CP1250("I-PV-wiedzieć"));
            return;
        }
        if (!h || !h->IsCategoryA(ID_VERB) || !Is(h, "I-EVERB_know"))
            return;
        // "I don't know what to do": a question word as the object is what one
        // knows of ("nie wiem co zrobić").
        // The object may stand in the inner phrase of "do not know".
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (!o)
            if (CParseTree* inner = T::FindChild(vp, ID_VP, ID_PRED))
                o = T::FindChild(inner, ID_NP, ID_OBJ);
        CParseTree* w = T::FindHeadLeaf(o);
        // "I know nothing about it", "she knows a lot": what one knows of is
        // wiedzieć too ("nie wiem nic o tym").
        // The word may be translated already ("anything" in a negated clause is "nic").
        const int english = w ? T::GetOriginalLexeme(w) : 0;
        const bool thing = english != 0 && (english == Lex("I-EPRON0_anything") || english == Lex("I-EPRON0_nothing") ||
                                            english == Lex("I-EPRON0_something") ||
                                            english == Lex("I-EPRON0_everything"));
        if (!h || !h->IsCategoryA(ID_VERB) || !Is(h, "I-EVERB_know") || !w ||
            (T::CountLiveChildren(o) != 1 && !thing) ||
            !(Is(w, "I-EPRON0_what") || Is(w, "I-EADV0_where") || Is(w, "I-EADV0_how") || Is(w, "I-EPRON0_who") ||
              Is(w, "I-EADV0_when") || thing))
            return;
        As(h, CP1250("I-PV-wiedzieć"));
    }

    void DreamConclude() {
        CParseTree* d = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_dream");
        if (!d)
            d = ExactChild(vp, ID_VERB, ID_PRED, "I-EVERB_conclude");
        if (!d || !T::FindChild(vp, ID_SNT, ID_PRED_COMP))
            return;
        d->RemoveProperties(ID_REQ_CONTEXT);
        T::AddIntProperty(d, ID_REQ_CONTEXT, 36);
    }

    void ThinkBareClause() {
        CParseTree* think = Child(vp, ID_VERB, ID_PRED, "I-EVERB_think");
        CParseTree* c = T::FindChildOfCategory(vp, ID_SNT);
        if (!think || !c || T::FindChildOfCategory(c, kEnglishComp))
            return;
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
        comma->SetText(",");
        const int at = IndexOf(think) + 1;
        vp->InsertChild(comma, at);
        vp->InsertChild(NewWord(kPolishConjPod, ID_MOD, CP1250("że")), at + 1);
    }

    // "I don't think (that) he knows": a negated opinion is "nie sądzić".
    void NotThinkThat() {
        CParseTree* think = Child(vp, ID_VERB, ID_PRED, "I-EVERB_think");
        if (!think || !T::FindChildOfCategory(vp, ID_SNT)) return;
        CParseTree* clause = T::GetLiveParent(vp);
        while (clause && !clause->IsCategoryA(ID_SNT)) clause = T::GetLiveParent(clause);
        if (Value(vp, ID_NEG) != ID_F_NEG_Y && !T::FindChildOfCategory(vp, ID_NEG_ADV) &&
            (!clause || Value(clause, ID_NEG) != ID_F_NEG_Y))
            return;
        As(think, CP1250("I-PV-sądzić"));
    }

    void BeMine() {
        if (!Child(vp, ID_AUX, ID_PRED, "I-EAUX_be"))
            return;
        CParseTree* l = T::FindHeadLeaf(T::FindChild(vp, ID_NP, ID_OBJ));
        if (Is(l, "I-ENOUN0_mine"))
            T::SelectReadingOfCategory(l, ID_PRON);
    }

    void StopDoing() {
        CParseTree* h = Head();
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (!Is(h, "I-EVERB_stop") || Value(o, ID_VB_FORM) != kEnglishGerForm ||
            !T::FindDescendantExact(o, ID_VERB, ID_PRED))
            return;
        As(h, CP1250("I-PV-przestać"));
        Set(o, ID_VB_FORM, ID_F_INF_FORM);
    }

    void StartDoing() {
        CParseTree* h = Head();
        CParseTree* o = T::FindDescendant(vp, ID_NP, ID_OBJ);
        if (!(Is(h, "I-EVERB_start") || Is(h, "I-EVERB_begin")) || Value(o, ID_VB_FORM) != kEnglishGerForm)
            return;
        As(h, CP1250("I-PV-zacząć"));
        Set(o, ID_VB_FORM, ID_F_INF_FORM);
        Set(o, ID_MODE, ID_F_BARE_INF);
    }

    void KnowSomebody() {
        CParseTree* h = Head();
        if (Is(h, "I-EVERB_know") && T::FindDescendant(vp, ID_NP, ID_OBJ) &&
            !T::FindChild(vp, ID_SNT, ID_PRED_COMP))
            As(h, CP1250("I-PV-znać"));
    }

    void RightWithNounPhrase() {
        CParseTree* r = Child(vp, ID_ADV0, ID_PRED, "I-EADV0_right");
        CParseTree* p = T::FindChild(vp, ID_PP, ID_MOD);
        if (!r || !p || Is(T::FindChild(p, ID_PREP, ID_PRED), "I-EPREP_for") || !T::FindChild(vp, ID_VP, ID_PRED) ||
            !T::FindChild(p, ID_NP, ID_MOD))
            return;
        As(r, "I-PADV-prosto");
    }

    void LookWithModifier() {
        CParseTree* l = Child(vp, ID_VERB, ID_PRED, "I-EVERB_look");
        if (!l || !(T::FindChildOfCategory(vp, ID_ADJP) || T::FindChildOfCategory(vp, ID_AP)) || HasObject())
            return;
        t.MakeImperfective(As(l, CP1250("I-PV-wyglądać")));
    }

    void IncreaseBy() {
        CParseTree* i = Child(vp, ID_VERB, ID_PRED, "I-EVERB_increase");
        CParseTree* o = T::FindChild(vp, ID_NP, ID_OBJ);
        if (!i || !o)
            return;
        CParseTree* unit = FirstOf({"I-ENOUN0_degree", "I-ENOUN0_centimeter", "I-ENOUN0_foot", "I-ENOUN0_meter",
                                    "I-ENOUN0_inch", "I-ENOUN0_millimeter"},
                                   [&](const char* ident) { return Descendant(o, ID_NOUN0, ID_PRED, ident); });
        if (!unit)
            return;
        As(i, CP1250("I-PV-wzrosnąć"));
        T::SetAttributeOnPhrase(o, ID_CASE, Locked(ID_F_NOM));
    }

    void AskThat() {
        CParseTree* a = Child(vp, ID_VERB, ID_PRED, "I-EVERB_ask");
        CParseTree* c = T::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!a || HasObject() || !c)
            return;
        CParseTree* k = T::FindChild(c, kEnglishComp, ID_COMPL);
        if (!Is(k, "I-ECOMP_that"))
            return;
        As(k, CP1250("I-PCONJ-żeby"));
        As(a, CP1250("I-PV-prosić"));
        Set(c, ID_PERFECT, kLockMark);
        Set(c, ID_TENSE, Locked(ID_F_PAST));
    }

    // A verb without an object whose sense its subject's class decides
    // ("the train leaves": odjeżdża, "the machine works": działa), from the
    // class choices of the data folder.
    void VerbBySubjectClass() {
        CParseTree* h = Head();
        if (!h || !h->IsCategoryA(ID_VERB) || HasObject() || T::FindChildOfCategory(vp, ID_SNT))
            return;
        CParseTree* clause = T::FindAncestorOfCategory(vp, ID_SNT);
        CParseTree* subject = clause ? T::FindHeadLeaf(T::FindChild(clause, ID_NP, ID_SUBJ)) : nullptr;
        if (const int chosen = CEngPolLeafTransfer::TranslationByClass(h, subject, true))
            t.TransferLeafAs(h, chosen);
    }

    // The rule about to run may change the tree: the head is looked up again.
    void Stale() { headFresh = false; }

    // Whether a child of the phrase carries one of the words, so that the
    // rule's Child or ExactChild search may find it. Read from the tree at
    // each gate; the rule that passes it may change the head.
    bool ChildMay(std::initializer_list<GateWord> words) {
        for (CParseTree* child : vp->GetChildren()) {
            const int lexeme = child ? child->GetLexemeId() : 0;
            if (lexeme == 0)
                continue;
            for (GateWord word : words)
                if (ids[word] == lexeme) {
                    Stale();
                    return true;
                }
        }
        return false;
    }

    // Whether the head leaf of the phrase is one of the words (Is(Head(), ...)).
    // The head found is kept until a rule runs: each rule that runs (a gated
    // one let through, or one without a gate, see Stale) may move, replace
    // or translate words.
    bool HeadMay(std::initializer_list<GateWord> words) {
        if (!headFresh) {
            CParseTree* head = Head();
            headLexeme = head ? head->GetLexemeId() : 0;
            headFresh = true;
        }
        if (headLexeme == 0)
            return false;
        for (GateWord word : words)
            if (ids[word] == headLexeme) {
                Stale();
                return true;
            }
        return false;
    }

    CEngPolTransfer& t;
    CParseTree* vp;
    const int* ids = GateIds();
    bool headFresh = false;
    int headLexeme = 0;
};

CParseTree* CEngPolTransfer::ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) {
    goOn = true;
    if (!vp || ParseTreeTools::IsRemoved(vp))
        return vp;
    CEngPolVerbLexicalRules(*this, vp).Run(goOn);
    return vp;
}
