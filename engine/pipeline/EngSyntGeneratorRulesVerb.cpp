// English verb group rules: the perfect, negation with auxiliaries, any-words, "usually", "to" or gerund.
#include "EngSyntGenerator.h"

#include "EngSyntGeneratorRules.h"

#include <cstring>
#include <string>
#include <vector>

using namespace engrules;

namespace {

// Governing verbs after which an infinitive becomes a gerund ("like swimming").
// Not "remember" and "forget": the Polish infinitive after them is a thing
// still to do ("zapomniałem zamknąć drzwi": I forgot to close the door).
const std::initializer_list<const char*> kGerundVerbs = {
    "I-EVERB_like",   "I-EVERB_hate",  "I-EVERB_love",  "I-EVERB_adore",    "I-EVERB_detest", "I-EVERB_dislike",
    "I-EVERB_stop",   "I-EVERB_start", "I-EVERB_begin", "I-EVERB_cease",
    "I-EVERB_see",    "I-EVERB_hear",  "I-EVERB_feel",  "I-EVERB_keep"};

// Puts the negative word right after the anchor, in the anchor's parent; a new word that finds no
// place is deleted.
void PlaceAfter(CParseTree* negative, CParseTree* anchor, bool isNew)
{
    CParseTree* parent = anchor->GetParent();
    if (parent == nullptr || negative == anchor || negative->Contains(parent)) {
        if (isNew)
            delete negative;
        return;
    }
    // A child of the same parent moves; InsertChild counts the position before the move.
    if (!parent->InsertChild(negative, anchor->GetIndexInParent() + 1) && isNew)
        delete negative;
}

// The perfect: "have" (and "been" in the passive) before the participle, or a modal's past base form.
void BuildPerfect(CParseTree* tvp)
{
    CParseTree* verb = tvp->FindChildByRole(ID_PRED);
    if (Attr(tvp, ID_VB_FORM) != ID_F_PPART_FORM || verb == nullptr || !verb->IsLeaf())
        return;
    if (verb->GetCategory() == ID_MODAL) {
        verb->SetMorphValue(ID_TENSE, ID_F_PAST);
        verb->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        return;
    }
    const int have = Ident("I-EAUX_have");
    if (have != ID_ERROR && ParseTreeTools::FindChildWithLexeme(tvp, ID_AUX, ID_MOD, have) != nullptr)
        return;
    // A finite "be" before the participle makes a passive, no perfect ("if
    // the option was switched on").
    if (const int be = Ident("I-EAUX_be"); be != ID_ERROR)
        if (CParseTree* passive = ParseTreeTools::FindChildWithLexeme(tvp, ID_AUX, ID_MOD, be);
            passive != nullptr && Attr(passive, ID_VB_FORM) == ID_F_BASE_FORM)
            return;
    CParseTree* auxiliary = InsertNew(tvp, WordNode("have", ID_AUX, ID_MOD), 0);
    if (auxiliary == nullptr)
        return;
    switch (Attr(tvp, ID_TENSE)) {
    case ID_F_PRESENT:
        auxiliary->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        auxiliary->SetMorphValue(ID_PERSON, Attr(tvp, ID_PERSON));
        auxiliary->SetMorphValue(ID_NUMBER, Attr(tvp, ID_NUMBER));
        break;
    case ID_F_PAST: auxiliary->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM); break;
    case ID_F_FUTURE: auxiliary->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM); break;
    default: break;
    }
    verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
    if (Attr(tvp, ID_PASSIVE) == ID_F_PASSIVE_Y) {
        CParseTree* been = WordNode("been", ID_AUX, ID_MOD);
        been->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
        InsertNew(tvp, been, auxiliary->GetIndexInParent() + 1);
    }
}

// Negation: "not" after the modal or auxiliary, with "do" or "have" supplied when there is none.
void BuildNegation(CParseTree* tvp)
{
    if (Attr(tvp, ID_NEG) != ID_F_NEG_Y)
        return;
    CParseTree* inner = nullptr;
    CParseTree* modal = tvp->FindChild(ID_MODAL, ID_PRED);
    if (modal == nullptr) {
        inner = tvp->FindChild(ID_TVP, ID_PRED);
        if (inner != nullptr)
            modal = inner->FindChild(ID_MODAL, ID_MOD);
    }
    CParseTree* negative = tvp->FindChild(ID_NEG_ADV, ID_MOD);
    if (negative == nullptr && inner != nullptr)
        negative = inner->FindChild(ID_NEG_ADV, ID_MOD);

    if (modal != nullptr) {
        if (tvp->FindChild(ID_MODAL, ID_PRED) != nullptr)
            if (CParseTree* second = tvp->FindChild(ID_MODAL, ID_MOD))
                modal = second;
        const bool isNew = negative == nullptr;
        if (isNew)
            negative = WordNode("not", ID_NEG_ADV, ID_MOD);
        PlaceAfter(negative, modal, isNew);
    } else {
        CParseTree* auxiliary = tvp->FindChild(ID_AUX, ID_MOD);
        CParseTree* head = tvp->FollowRoleChain(ID_PRED);
        if (auxiliary == nullptr && head != tvp && head->GetCategory() == ID_AUX)
            auxiliary = head;
        if (auxiliary == nullptr) {
            const bool perfect =
                Attr(tvp, ID_PERFECT) == ID_F_PERFECT_Y && head->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            auxiliary = InsertNew(tvp, WordNode(perfect ? "have" : "do", ID_AUX, ID_MOD), 0);
            if (auxiliary == nullptr)
                return;
            if (!perfect)
                ParseTreeTools::SetAttributeDown(tvp, ID_VB_FORM, ID_F_INF_FORM);
            auxiliary->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            auxiliary->SetMorphValue(ID_NUMBER, Attr(tvp, ID_NUMBER));
            auxiliary->SetMorphValue(ID_PERSON, Attr(tvp, ID_PERSON));
            auxiliary->SetMorphValue(ID_TENSE, Attr(tvp, ID_TENSE));
        }
        const bool isNew = negative == nullptr;
        if (isNew)
            negative = WordNode("not", ID_NEG_ADV, ID_MOD);
        PlaceAfter(negative, auxiliary, isNew);
    }
    // The verb itself is no longer negative.
    ParseTreeTools::SetAttributeDown(tvp->FindChildByRole(ID_PRED), ID_NEG, ID_F_NEG_N);
}

// The surface text of the last leaf of the node.
CString LastLeafText(CParseTree* node)
{
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    return leaves.empty() ? CString() : leaves.back()->GetText();
}

bool IsAdverb(CParseTree* node)
{
    return node != nullptr && node->IsCategoryA(ID_ADV);
}

// "wczoraj wieczorem": a day beside "in the evening" (or morning, afternoon)
// of the same verb phrase or its clause is one phrase with it: "yesterday
// evening", "tomorrow morning"; "today" with it is "this evening".
void JoinDayAndTimeOfDay(CParseTree* vp)
{
    CParseTree* time = nullptr;
    std::vector<CParseTree*> timeLeaves;
    for (CParseTree* child : vp->GetChildren()) {
        if (child == nullptr || child->IsLeaf() || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_MOD) ||
            !(child->IsCategoryA(ID_PP) || child->IsCategoryA(ID_AP) || child->IsCategoryA(ID_ADV)))
            continue;
        std::vector<CParseTree*> leaves;
        child->CollectLeaves(leaves);
        std::vector<CParseTree*> live;
        for (CParseTree* leaf : leaves)
            if (!ParseTreeTools::IsRemoved(leaf))
                live.push_back(leaf);
        // A phrase of the dictionary ("rano": in the morning) has its words.
        if (live.size() == 3 && std::string(live[0]->GetText().GetString()) == "in" &&
            std::string(live[1]->GetText().GetString()) == "the") {
            const std::string noun = live[2]->GetText().GetString();
            if (noun == "evening" || noun == "morning" || noun == "afternoon") {
                time = child;
                timeLeaves = live;
                break;
            }
        }
        // (The article of a translated noun comes later: "in" and the noun
        // alone.)
        if (live.size() != 2 || !HasLexemeIdent(live[0], "I-EPREP_in") || live[1]->GetParent() == nullptr ||
            !live[1]->GetParent()->IsCategoryA(ID_NP))
            continue;
        if (HasLexemeIdent(live[1], "I-ENOUN0_evening") || HasLexemeIdent(live[1], "I-ENOUN0_morning") ||
            HasLexemeIdent(live[1], "I-ENOUN0_afternoon")) {
            time = child;
            timeLeaves = live;
            break;
        }
    }
    if (time == nullptr)
        return;
    CParseTree* day = nullptr;
    for (CParseTree* holder = vp; holder != nullptr && day == nullptr && (holder == vp || holder->IsCategoryA(ID_SNT));
         holder = holder->GetParent())
        for (CParseTree* other : holder->GetChildren())
            if (other != nullptr && other != time && other->IsLeaf() && !ParseTreeTools::IsRemoved(other) &&
                other->HasSyntRole(ID_MOD) &&
                (HasLexemeIdent(other, "I-EADV0_tomorrow") || HasLexemeIdent(other, "I-EADV0_yesterday") ||
                 HasLexemeIdent(other, "I-EADV0_today")))
                day = other;
    if (day == nullptr)
        return;
    if (timeLeaves.size() == 3) {
        ParseTreeTools::MarkRemoved(timeLeaves[0], true);
        if (HasLexemeIdent(day, "I-EADV0_today")) {
            ParseTreeTools::MarkRemoved(day, true);
            ParseTreeTools::ReplaceLexeme(timeLeaves[1], false, "this", 0);
            return;
        }
        ParseTreeTools::MarkRemoved(timeLeaves[1], true);
        ParseTreeTools::MoveSubtree(day, time->GetParent(), time->GetIndexInParent());
        return;
    }
    // The day determines the noun, which then takes no article.
    ParseTreeTools::MarkRemoved(timeLeaves[0], true);
    CParseTree* np = timeLeaves[1]->GetParent();
    ParseTreeTools::MoveSubtree(day, np, 0);
    day->SetSyntRole(ID_DETERM);
    if (HasLexemeIdent(day, "I-EADV0_today"))
        ParseTreeTools::ReplaceLexeme(day, false, "this", Ident("I-EPRONDEM_this") == ID_ERROR ? 0 : Ident("I-EPRONDEM_this"));
}

// Whether a question has put "have" (or "haven't", "hasn't") in front of
// the clause of the verb phrase already: "have you lived".
bool FrontHave(CParseTree* vp)
{
    for (CParseTree* clause = vp->GetParent(); clause != nullptr && clause->IsCategoryA(ID_SNT); clause = clause->GetParent())
        for (CParseTree* child : clause->GetChildren())
            if (child != nullptr && child->IsLeaf() && child->HasSyntRole(ID_COMPL) && child->IsCategoryA(ID_AUX) &&
                HasLexemeIn(child, {"I-EAUX_have", "I-ECONTRACTION_haven't", "I-ECONTRACTION_hasn't"}))
                return true;
    return false;
}

// The English word of a leaf's lexeme ("I-EADV0_early": "early"); empty
// for a word that is not English.
std::string EnglishWordOf(const CParseTree* leaf)
{
    const std::string_view ident = CachedCategoryName(leaf->GetLexemeId());
    const size_t underscore = ident.find('_');
    return ident.starts_with("I-E") && underscore != std::string_view::npos ? std::string(ident.substr(underscore + 1)) : std::string();
}

template <size_t N>
bool IsOneOfWords(const std::string& word, const char* const (&words)[N])
{
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// "to" before an infinitive, or the gerund after the verbs that take one.
// Adverbs that Polish puts before the verb: one of time or place goes to
// the end of the phrase ("I will call you later"), one of frequency after
// the modal or auxiliary ("I will always love you").
void PlaceAdverbs(CParseTree* vp)
{
    static const char* const kEnd[] = {"later", "tomorrow", "yesterday", "today", "now", "tonight", "soon",
                                       "here", "there", "again", "early", "late", "in the morning",
                                       "in the evening", "in the afternoon", "at night", "daily", "in a moment",
                                       "in a minute", "at once", "right away", "straight away", "recently", "lately"};
    static const char* const kManner[] = {"well", "badly", "very", "little", "slowly", "loudly",
                                          "quietly", "hard", "fast", "quickly", "carefully", "easily", "fluently",
                                          "beautifully", "perfectly", "nicely"};
    static const char* const kMid[] = {"always", "never", "often", "usually", "sometimes", "already", "still",
                                       "just", "also", "really", "probably", "ever", "even"};
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (verb == nullptr)
        return;
    // "wcześnie wstaje": an adverb of time or manner inside the group of a
    // phrasal verb, before the verb, stands before the group, where the
    // rules below place it ("gets up early").
    if (verb->IsCategoryA(ID_TVP) && !verb->IsLeaf())
        if (CParseTree* inner = verb->FindChildByRole(ID_PRED))
            for (CParseTree* child : std::vector<CParseTree*>(verb->GetChildren())) {
                if (child == nullptr || !child->IsLeaf() || ParseTreeTools::IsRemoved(child) || !child->IsCategoryA(ID_ADV) ||
                    !child->HasSyntRole(ID_MOD) || child->GetIndexInParent() > inner->GetIndexInParent())
                    continue;
                const std::string word = EnglishWordOf(child);
                if (IsOneOfWords(word, kEnd) || IsOneOfWords(word, kManner))
                    ParseTreeTools::MoveSubtree(child, vp, verb->GetIndexInParent());
            }
    // One of frequency right after a full verb goes before it, after its
    // auxiliary: "przeczytałem już": I have already read, "lubię też": I
    // also like.
    // (So too the bare verb of a question whose "do" stands in front: "grasz
    // często w tenisa?": do you often play tennis.)
    CParseTree* clause = vp->GetParent();
    const bool questionVerb = clause != nullptr && clause->IsCategoryA(ID_SNT) && vp->HasSyntRole(ID_PRED) &&
                              Attr(clause, ID_MODE) == ID_F_INDQ && clause->FindChild(ID_AUX, ID_COMPL) != nullptr;
    if (verb->IsLeaf() && verb->IsCategoryA(ID_VERB) && !verb->IsCategoryA(ID_AUX) && !verb->IsCategoryA(ID_MODAL) &&
        (Attr(verb, ID_VB_FORM) != ID_F_INF_FORM || questionVerb))
        if (CParseTree* after = ParseTreeTools::GetLiveSibling(verb, 1);
            after != nullptr && after->IsLeaf() && after->IsCategoryA(ID_ADV) && after->HasSyntRole(ID_MOD)) {
            const std::string ident = CachedCategoryName(after->GetLexemeId());
            for (const char* word : kMid)
                if (ident.size() > std::strlen(word) && ident.compare(ident.size() - std::strlen(word), std::string::npos, word) == 0 &&
                    ident[ident.size() - std::strlen(word) - 1] == '_' && ident.rfind("I-E", 0) == 0) {
                    ParseTreeTools::MoveSubtree(after, vp, verb->GetIndexInParent());
                    break;
                }
        }
    // A time adverb right after the verb follows the verb's objects and
    // prepositional phrases: "spotkałem wczoraj Marka w kinie": I met Mark
    // in the cinema yesterday, "idziesz jutro do szkoły": you go to school
    // tomorrow. (Not over a clause or an infinitive phrase.)
    static const char* const kTimeAfter[] = {"tomorrow", "yesterday", "today", "tonight", "now",
                                             "soon", "later", "again", "daily"};
    // (A modal leaves it to its infinitive; after "be" it follows a place
    // only: "I'm in Boston now".)
    const bool beVerb = HasLexemeIdent(verb, "I-EAUX_be");
    if (verb->IsLeaf() && !verb->IsCategoryA(ID_MODAL))
        if (CParseTree* after = ParseTreeTools::GetLiveSibling(verb, 1);
            after != nullptr && after->IsLeaf() && IsAdverb(after) && after->HasSyntRole(ID_MOD)) {
            const std::string ident = CachedCategoryName(after->GetLexemeId());
            const size_t underscore = ident.find('_');
            bool time = false;
            for (const char* word : kTimeAfter)
                time = time || (ident.rfind("I-E", 0) == 0 && underscore != std::string::npos &&
                                ident.compare(underscore + 1, std::string::npos, word) == 0);
            // (Over a few words only: a long phrase keeps the adverb before
            // it, as English puts heavy phrases last.)
            CParseTree* last = nullptr;
            size_t words = 0;
            CParseTree* next = time ? ParseTreeTools::GetLiveSibling(after, 1) : nullptr;
            for (; next != nullptr; next = ParseTreeTools::GetLiveSibling(next, 1)) {
                const bool object = next->IsCategoryA(ID_NP) && !beVerb &&
                                    (next->HasSyntRole(ID_OBJ) || next->HasSyntRole(ID_IOBJ));
                if (!(object || next->IsCategoryA(ID_PP)) || Attr(next, ID_WH) == ID_F_WH_Y)
                    break;
                std::vector<CParseTree*> leaves;
                next->CollectLeaves(leaves);
                words += leaves.size();
                last = next;
            }
            // (An infinitive phrase or a clause after them keeps it before:
            // "wants again with you to talk" stays as it is, and so does "told
            // the paper today that ...", where it would seem the clause's; so
            // too a clause that goes on after a comma.)
            bool verbalAfter = false;
            for (CParseTree* holder = vp; holder != nullptr && holder->GetParent() != nullptr && !verbalAfter;
                 holder = holder->GetParent()->IsCategoryA(ID_SNT) && holder == vp ? holder->GetParent() : nullptr)
                if (CParseTree* beside = ParseTreeTools::GetLiveSibling(holder, 1);
                    beside != nullptr && (beside->IsCategoryA(ID_VP) || beside->IsCategoryA(ID_SNT) ||
                                          (holder != vp && beside->IsCategoryA(ID_SEP_DELIM))))
                    verbalAfter = true;
            for (; next != nullptr; next = ParseTreeTools::GetLiveSibling(next, 1))
                verbalAfter = verbalAfter || next->IsCategoryA(ID_VP) || next->IsCategoryA(ID_VERB) || next->IsCategoryA(ID_SNT);
            if (last != nullptr && !verbalAfter && words <= 5)
                ParseTreeTools::MoveSubtree(after, vp, last->GetIndexInParent() + 1);
        }
    // "very" after the verb qualifies it: "very much" ("lubię cię bardzo").
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || !HasLexemeIdent(child, "I-EADV0_very") || !child->HasSyntRole(ID_MOD) ||
            child->GetIndexInParent() < verb->GetIndexInParent())
            continue;
        CParseTree* next = ParseTreeTools::GetLiveSibling(child, 1);
        if (verb->IsLeaf() && verb->IsCategoryA(ID_VERB) && !verb->IsCategoryA(ID_AUX) &&
            (next == nullptr || !(next->IsCategoryA(ID_ADJ) || next->IsCategoryA(ID_ADV) || next->IsCategoryA(ID_ADJP) ||
                                  next->IsCategoryA(ID_AP) || next->IsCategoryA(ID_NP) || next->IsCategoryA(ID_NOUN) ||
                                  next->IsCategoryA(ID_VERB))))
            InsertNew(vp, WordNode("much", ID_ADV0, ID_MOD), child->GetIndexInParent() + 1);
    }
    // "a lot", "a little" before the verb follow it and its object ("dużo
    // czyta": reads a lot), a time of day of several words ends the phrase.
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || child->IsLeaf() || !(child->IsCategoryA(ID_AP) || child->IsCategoryA(ID_ADV)) ||
            !child->HasSyntRole(ID_MOD) || ParseTreeTools::IsRemoved(child) ||
            child->GetIndexInParent() > verb->GetIndexInParent() || !verb->IsLeaf())
            continue;
        std::vector<CParseTree*> leaves;
        child->CollectLeaves(leaves);
        std::string text;
        for (CParseTree* leaf : leaves)
            text += (text.empty() ? "" : " ") + std::string(leaf->GetText().GetString());
        // "za dużo pracuje": works too much.
        if (text == "too a lot" && leaves.size() == 3) {
            ParseTreeTools::MarkRemoved(leaves[1], true);
            ParseTreeTools::ReplaceLexeme(leaves[2], false, "much", Ident("I-EADV0_much") == ID_ERROR ? 0 : Ident("I-EADV0_much"));
            text = "a lot";
        }
        // (A time of day goes to the end: "rano piję kawę": I drink coffee
        // in the morning.)
        bool timeOfDay = false;
        for (const char* w : kEnd)
            timeOfDay = timeOfDay || (std::strchr(w, ' ') != nullptr && text == w);
        if (timeOfDay) {
            ParseTreeTools::MoveSubtree(child, vp, -1);
            // With a day before it, one phrase: "jutro rano": tomorrow
            // morning, "wczoraj wieczorem": yesterday evening.
            CParseTree* day = nullptr;
            for (CParseTree* other : vp->GetChildren())
                if (other != nullptr && other != child && other->IsLeaf() && !ParseTreeTools::IsRemoved(other) &&
                    other->HasSyntRole(ID_MOD) && (HasLexemeIdent(other, "I-EADV0_tomorrow") ||
                                                   HasLexemeIdent(other, "I-EADV0_yesterday")))
                    day = other;
            if (day != nullptr && leaves.size() == 3 && text.rfind("in the ", 0) == 0) {
                ParseTreeTools::MarkRemoved(leaves[0], true);
                ParseTreeTools::MarkRemoved(leaves[1], true);
                ParseTreeTools::MoveSubtree(day, vp, child->GetIndexInParent());
            }
            continue;
        }
        if (text != "a lot" && text != "a little")
            continue;
        CParseTree* object = vp->FindChildByRole(ID_OBJ);
        CParseTree* anchor = object != nullptr && object->GetIndexInParent() > verb->GetIndexInParent() ? object : verb;
        ParseTreeTools::MoveSubtree(child, vp, anchor->GetIndexInParent() + 1);
    }
    CParseTree* modal = GoverningModal(vp);
    // "On również może przyjść": one of frequency that the clause holds just
    // before a phrase that opens with its modal follows the modal ("he can
    // also come"), as it does inside the phrase.
    if (modal != nullptr && IsEnglishModal(modal) && ParseTreeTools::GetLiveIndex(modal) == 0 && vp->GetParent() != nullptr &&
        vp->GetParent()->IsCategoryA(ID_SNT))
        if (CParseTree* before = ParseTreeTools::GetLiveSibling(vp, -1);
            before != nullptr && before->IsLeaf() && before->IsCategoryA(ID_ADV) && before->HasSyntRole(ID_MOD) &&
            IsOneOfWords(EnglishWordOf(before), kMid))
            ParseTreeTools::MoveSubtree(before, vp, modal->GetIndexInParent() + 1);
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || !child->IsCategoryA(ID_ADV) || !child->HasSyntRole(ID_MOD) ||
            child->GetIndexInParent() > verb->GetIndexInParent())
            continue;
        const std::string word = EnglishWordOf(child);
        if (word.empty())
            continue;
        const bool end = IsOneOfWords(word, kEnd), mid = IsOneOfWords(word, kMid);
        // An adverb of manner or degree follows the verb and its object:
        // "dobrze gotuje": cooks well, "bardzo cię lubi": likes you very much.
        bool manner = IsOneOfWords(word, kManner);
        // Not before an infinitive ("trudno uwierzyć": hard to believe)
        // unless a modal governs it ("musisz dobrze się uczyć": you must
        // learn well), nor a comparison ("najlepiej oglądać": best watched).
        const int grade = Attr(child, ID_GRADE);
        CParseTree* outer = vp->GetParent();
        CParseTree* outerModal = outer != nullptr && outer->IsCategoryA(ID_VP) && vp->HasSyntRole(ID_PRED)
                                     ? GoverningModal(outer)
                                     : nullptr;
        const bool afterModal = outerModal != nullptr && IsEnglishModal(outerModal);
        if (manner && ((Attr(verb, ID_VB_FORM) == ID_F_INF_FORM && !afterModal) || grade == ID_F_GR_COMP ||
                       grade == ID_F_GR_SUP))
            manner = false;
        if (manner && !end) {
            CParseTree* head = vp->FindChildByRole(ID_PRED);
            CParseTree* object = vp->FindChildByRole(ID_OBJ);
            CParseTree* anchor = object != nullptr && head != nullptr &&
                                         object->GetIndexInParent() > head->GetIndexInParent()
                                     ? object
                                     : head;
            if (anchor == nullptr || (anchor == head && !anchor->IsLeaf() && !anchor->IsCategoryA(ID_TVP)))
                continue;
            ParseTreeTools::MoveSubtree(child, vp, anchor->GetIndexInParent() + 1);
            if (word == "very")
                InsertNew(vp, WordNode("much", ID_ADV0, ID_MOD), child->GetIndexInParent() + 1);
            continue;
        }
        if (end)
            ParseTreeTools::MoveSubtree(child, vp, -1);
        else if (mid && modal != nullptr && modal->GetIndexInParent() > child->GetIndexInParent())
            ParseTreeTools::MoveSubtree(child, vp, modal->GetIndexInParent() + 1);
        // A finite "be" right after it goes before it: "I was never there"
        // (not "almost always", nor over other words).
        else if (mid && modal == nullptr && verb->IsLeaf() && HasLexemeIdent(verb, "I-EAUX_be") &&
                 Attr(verb, ID_VB_FORM) != ID_F_INF_FORM && Attr(verb, ID_VB_FORM) != ID_F_PPART_FORM &&
                 ParseTreeTools::GetLiveSibling(child, 1) == verb &&
                 !IsAdverb(ParseTreeTools::GetLiveSibling(child, -1)) &&
                 !(ParseTreeTools::GetLiveIndex(child) == 0 && IsAdverb(ParseTreeTools::GetLiveSibling(vp, -1))))
            ParseTreeTools::MoveSubtree(child, vp, verb->GetIndexInParent() + 1);
    }
    JoinDayAndTimeOfDay(vp);
}

// Whether the clause reports what was said or thought in the past: it is
// the complement of a clause in the past ("obiecał, że przyjdzie": he
// promised that he would come).
bool InPastReport(CParseTree* clause)
{
    if (clause == nullptr || !clause->HasSyntRole(ID_PRED_COMP))
        return false;
    CParseTree* parent = clause->GetParent();
    if (parent == nullptr)
        return false;
    CParseTree* main = parent->IsCategoryA(ID_SNT) ? parent->FindChild(ID_SNT, ID_PRED) : parent;
    return main != nullptr && Attr(main, ID_TENSE) == ID_F_PAST;
}

// "poszedłem spać": an infinitive that heads the phrase beside a finite
// full verb says what for: "to" before it ("I went to sleep"), or the
// gerund after the verbs that take one ("he began speaking").
void MarkSecondVerb(CParseTree* vp)
{
    CParseTree* finite = nullptr;
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_PRED) ||
            child->GetCategory() != ID_VERB)
            continue;
        if (finite == nullptr) {
            // (Also the infinitive a modal or "will" of the phrase carries:
            // "przyjdę pomóc": I'll come to help; and an imperative:
            // "pozwól mi spróbować": allow me to try.)
            CParseTree* clause = vp->GetParent();
            const bool imperative = clause != nullptr && clause->IsCategoryA(ID_SNT) && Attr(clause, ID_MODE) == ID_F_IMP;
            if (Attr(child, ID_VB_FORM) == ID_F_BASE_FORM ||
                (Attr(child, ID_VB_FORM) == ID_F_INF_FORM && GoverningModal(vp) != nullptr &&
                 GoverningModal(vp)->GetIndexInParent() < child->GetIndexInParent()) ||
                (Attr(child, ID_VB_FORM) == ID_F_INF_FORM && imperative))
                finite = child;
            else
                return;
            continue;
        }
        if (Attr(child, ID_VB_FORM) != ID_F_INF_FORM)
            return;
        if (HasLexemeIn(finite, kGerundVerbs)) {
            child->SetMorphValue(ID_VB_FORM, kEngGerForm);
            return;
        }
        // "let" takes the bare infinitive ("let me know").
        if (HasLexemeIdent(finite, "I-EVERB_let"))
            return;
        CParseTree* before = ParseTreeTools::GetLiveSibling(child, -1);
        if (before == nullptr || !HasLexemeIdent(before, "I-EMODAL_to"))
            InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), child->GetIndexInParent());
        return;
    }
}

void MarkInfinitive(CParseTree* vp)
{
    if (Attr(vp, ID_VB_FORM) != ID_F_INF_FORM || vp->FindChild(ID_VP, ID_PRED_COMP) != nullptr)
        return;
    // An infinitive clause a question word opens takes "to" whatever the
    // clause it depends on holds ("I'll show you how to do it").
    if (CParseTree* clause = vp->GetParent(); clause != nullptr && clause->IsCategoryA(ID_SNT) && vp->HasSyntRole(ID_PRED) &&
                                              clause->HasSyntRole(ID_PRED_COMP))
        if (CParseTree* opener = clause->FindChildByRole(ID_CONJUNCT);
            opener != nullptr && opener->IsLeaf() && HasLexemeIn(opener, {"I-EADV0_how", "I-EADV0_where", "I-EADV0_when"})) {
            if (CParseTree* verb = vp->FindChildByRole(ID_PRED)) {
                const int at = verb->GetIndexInParent();
                CParseTree* before = at > 0 ? vp->GetChildren()[static_cast<size_t>(at - 1)] : nullptr;
                if (before == nullptr || !HasLexemeIdent(before, "I-EMODAL_to"))
                    InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), at);
            }
            return;
        }
    CParseTree* governing = ParseTreeTools::FindAncestorOfCategory(vp, ID_VP);
    if (governing == nullptr)
        governing = ParseTreeTools::FindAncestorOfCategory(vp->GetRoot()->FollowRoleChain(ID_PRED), ID_VP);
    if (governing == nullptr)
        return;
    CParseTree* governingHead = governing->FollowRoleChain(ID_PRED);
    const CParseTree* ownModal = GoverningModal(governing);
    // (A modal of the full verb that the phrase qualifies is that verb's:
    // "I'll come to help you".)
    const CParseTree* governingVerb0 = governing->FindChildByRole(ID_PRED);
    const bool besideFullVerb = vp->HasSyntRole(ID_MOD) && governingVerb0 != nullptr && governingVerb0->IsLeaf() &&
                                governingVerb0->GetCategory() == ID_VERB && governingHead == governingVerb0;
    if (governingHead->GetCategory() == ID_MODAL || (ownModal != nullptr && IsEnglishModal(ownModal) && !besideFullVerb))
        return;   // a bare infinitive after a modal
    if (HasLexemeIdent(governingVerb0, "I-EVERB_let"))
        return;   // ... and after "let" ("I'll let you know")
    // ... also when a question moved the modal or "will" before the subject.
    if (CParseTree* clause = governing->GetParent(); clause != nullptr && clause->IsCategoryA(ID_SNT))
        for (CParseTree* child : clause->GetChildren())
            if (child != nullptr && child->IsLeaf() && child->HasSyntRole(ID_COMPL) &&
                (IsEnglishModal(child) ||
                 std::string(GetCategoryName(child->GetLexemeId()).GetString()).find("_will") != std::string::npos))
                return;
    CParseTree* governingVerb = governing->FindChildByRole(ID_PRED);
    if (governingVerb == nullptr || LastLeafText(governingVerb) == "to")
        return;
    // "be going to": the governing phrase ends in its own "to".
    if (!governing->Contains(vp) && LastLeafText(governing) == "to")
        return;
    // "have to", "be able to" stand right before the phrase.
    if (CParseTree* parent = vp->GetParent()) {
        CParseTree* before = nullptr;
        for (int i = vp->GetIndexInParent() - 1; i >= 0 && before == nullptr; --i) {
            CParseTree* child = parent->GetChildren()[static_cast<size_t>(i)];
            if (child != nullptr && !ParseTreeTools::IsRemoved(child))
                before = child;
        }
        if (before != nullptr && before->IsLeaf() && HasLexemeIdent(before, "I-EMODAL_to"))
            return;
    }
    if (HasLexemeIn(governingHead, kGerundVerbs)) {
        const int to = Ident("I-EMODAL_to");
        const bool keepsTo =
            FindChildWithIdent(governingVerb, ID_MODAL, ID_MOD, "I-EMODAL_would") != nullptr ||
            (to != ID_ERROR && ParseTreeTools::FindDescendantWithLexeme(governing, ID_MODAL, ID_MOD, to) != nullptr);
        if (!keepsTo) {
            ParseTreeTools::SetAttributeDown(vp, ID_VB_FORM, kEngGerForm);
            return;
        }
    }
    // One "to": the transfer may have given the verb its own.
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED)) {
        const int at = verb->GetIndexInParent();
        CParseTree* before = at > 0 ? vp->GetChildren()[static_cast<size_t>(at - 1)] : nullptr;
        if (before == nullptr || !HasLexemeIdent(before, "I-EMODAL_to"))
            InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), at);
    }
}

} // namespace

namespace {

// "boję się psów": be afraid of dogs; an adjective of a verb's translation
// that takes "of" before what the verb governs ("afraid", "proud",
// "ashamed", "aware", "fond", "tired") gets it before the object.
void OfAfterAdjective(CParseTree* tvp)
{
    const int of = Ident("I-EPREP_of");
    if (of == ID_ERROR)
        return;
    for (CParseTree* child : std::vector<CParseTree*>(tvp->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || ParseTreeTools::IsRemoved(child) || !child->IsCategoryA(ID_ADJ) ||
            !HasLexemeIn(child, {"I-EADJ0_afraid", "I-EADJ0_proud", "I-EADJ0_ashamed", "I-EADJ0_aware", "I-EADJ0_fond",
                                 "I-EADJ0_tired", "I-EADJ0_scared", "I-EADJ0_jealous", "I-EADJ0_capable"}))
            continue;
        CParseTree* object = ParseTreeTools::GetLiveSibling(child, 1);
        if (object == nullptr || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_OBJ))
            continue;
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        const int at = object->GetIndexInParent();
        if (pp == nullptr || !tvp->InsertChild(pp, at)) {
            delete pp;
            return;
        }
        InsertNew(pp, WordNode("of", ID_PREP, ID_PRED), 0);
        ParseTreeTools::MoveSubtree(object, pp, -1);
        object->SetSyntRole(ID_MOD);
        return;
    }
}

} // namespace

CParseTree* CEngSyntGenerator::TransformTensedVerbPhrase(CParseTree* tvp)
{
    if (tvp == nullptr)
        return tvp;
    OfAfterAdjective(tvp);
    BuildPerfect(tvp);
    BuildNegation(tvp);
    // A verb translated by several words whose first word the phrase took
    // for a noun ("wyszedł": go out) has that word as its verb.
    if (tvp->FindChildByRole(ID_PRED) == nullptr && tvp->GetChildCount() > 0) {
        CParseTree* first = tvp->GetChildren().front();
        bool hasVerb = false;
        for (CParseTree* child : tvp->GetChildren())
            hasVerb = hasVerb || (child != nullptr && child->IsLeaf() && child->IsCategoryA(ID_VERB));
        if (!hasVerb && first != nullptr && first->IsLeaf() && first->GetSyntRoles().empty() &&
            first->IsCategoryA(ID_NOUN) && (first->GetLexemeId() & 0xF0000000) == 0x20000000)
            if (CParseTree* verb = WordNode(first->GetText(), ID_VERB, 0)) {
                if (verb->IsCategoryA(ID_VERB) && (verb->GetLexemeId() & 0xF0000000) == 0x20000000) {
                    verb->GetSyntRoles().clear();
                    tvp->ReplaceChild(first, verb, true);
                } else {
                    delete verb;
                }
            }
    }
    // A verb translated by several words ("usiadł": sit down) carries the
    // group's form on its first verb.
    if (tvp->FindChildByRole(ID_PRED) == nullptr)
        for (CParseTree* child : tvp->GetChildren())
            if (child != nullptr && child->IsLeaf() && child->IsCategoryA(ID_VERB)) {
                // The phrase's own words stand in the infinitive.
                if (Attr(child, ID_TENSE) == 0 &&
                    (Attr(child, ID_VB_FORM) == 0 || Attr(child, ID_VB_FORM) == ID_F_INF_FORM))
                    for (int key : {ID_VB_FORM, ID_TENSE, ID_PERSON, ID_NUMBER})
                        child->SetMorphValue(key, Attr(tvp, key));
                break;
            }
    return TransformChildren(tvp);
}

void CEngSyntGenerator::BuildVerbChain(CParseTree* vp)
{
    CParseTree* head = vp->FindChildByRole(ID_PRED);
    if (head == nullptr)
        return;
    // A modal that the phrase and its head phrase both carry stands once.
    if (CParseTree* modal = GoverningModal(vp); modal != nullptr && head->IsCategoryA(ID_VP))
        for (CParseTree* inner : head->GetChildren())
            if (inner != nullptr && inner != modal && inner->HasSyntRole(ID_MOD) &&
                inner->GetLexemeId() == modal->GetLexemeId()) {
                head->RemoveChild(inner, true);
                break;
            }
    // "będzie" translated as "will" alone is the future of "be": "will be
    // at home", not "will will".
    if (head->IsLeaf() && HasLexemeIdent(head, "I-EMODAL_will") && GoverningModal(vp) == nullptr)
        if (CParseTree* be = WordNode("be", ID_AUX, ID_PRED)) {
            be->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            if (InsertNew(vp, be, head->GetIndexInParent() + 1) != nullptr) {
                head->GetSyntRoles().assign(1, ID_MOD);
                head->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
                head = be;
            }
        }
    // A verb translated by several words that govern the phrase's verb
    // ("potrafi pływać": is able to swim): the first of them carries the
    // tense, the verb follows in the infinitive with "to".
    if (head->IsLeaf() && head->IsCategoryA(ID_VERB) && Attr(head, ID_TENSE) != 0 &&
        Attr(head, ID_VB_FORM) == ID_F_BASE_FORM) {
        // The words stand in the verb phrase, or in the clause that holds it
        // when the translation is a clause piece.
        CParseTree* holder = vp;
        if (CParseTree* up = vp->GetParent(); up != nullptr && up->IsCategoryA(ID_SNT) && up->HasSyntRole(ID_MOD) &&
                                              up->GetParent() != nullptr && up->GetParent()->IsCategoryA(ID_VP))
            holder = up;
        CParseTree* first = nullptr;
        for (CParseTree* child : holder->GetChildren()) {
            if (child == head || child == vp)
                break;
            if (child != nullptr && child->IsLeaf() && child->GetSyntRoles().empty() && child->IsCategoryA(ID_VERB) &&
                Attr(child, ID_VB_FORM) == ID_F_INF_FORM && (child->GetLexemeId() & 0xF0000000) == 0x20000000) {
                first = child;
                break;
            }
        }
        if (first != nullptr && !IsEnglishModal(first)) {
            for (int key : {ID_VB_FORM, ID_TENSE, ID_PERSON, ID_NUMBER})
                first->SetMorphValue(key, Attr(head, key));
            head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            head->SetMorphValue(ID_TENSE, 0);
            const int at = head->GetIndexInParent();
            CParseTree* before = at > 0 ? vp->GetChildren()[static_cast<size_t>(at - 1)] : nullptr;
            if (before == nullptr || !HasLexemeIdent(before, "I-EMODAL_to"))
                InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), at);
        }
    }
    // The compound future of a modal: "będzie musiał": will have to, "będę
    // mógł": will be able to; the phrases below it lose a second "will",
    // also one that stands first there (a verb translated by a phrase takes
    // its own "will": "będzie słabł": will die down).
    if (CParseTree* modal = GoverningModal(vp); modal != nullptr && HasLexemeIdent(modal, "I-EMODAL_will") &&
                                                head->IsCategoryA(ID_VP)) {
        // The past form of the compound future that governs the verb
        // ("będzie chciała iść": will want to go) is the infinitive.
        for (CParseTree* child : head->GetChildren())
            if (child != nullptr && child->IsLeaf() && !ParseTreeTools::IsRemoved(child) && child->GetCategory() == ID_VERB &&
                child->HasSyntRole(ID_MOD) && Attr(child, ID_TENSE) == ID_F_PAST && Attr(child, ID_VB_FORM) == ID_F_BASE_FORM) {
                child->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                child->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            }
        std::vector<CParseTree*> inner;
        head->CollectLeaves(inner);
        bool first = true;
        for (CParseTree* leaf : inner) {
            if (leaf == nullptr || ParseTreeTools::IsRemoved(leaf) || leaf->GetCategory() != ID_MODAL)
                continue;
            if (HasLexemeIdent(leaf, "I-EMODAL_will")) {
                ParseTreeTools::RemoveWithEmptyParents(leaf, false);
                continue;
            }
            const bool must = HasLexemeIdent(leaf, "I-EMODAL_must");
            const bool can = HasLexemeIdent(leaf, "I-EMODAL_can");
            if (first && (must || can)) {
                CParseTree* parent = leaf->GetParent();
                const int at = leaf->GetIndexInParent();
                const std::vector<std::pair<const char*, int>> words =
                    must ? std::vector<std::pair<const char*, int>>{{"have", ID_VERB}, {"to", ID_MODAL}}
                         : std::vector<std::pair<const char*, int>>{{"be", ID_AUX}, {"able", ID_ADJ0}, {"to", ID_MODAL}};
                int position = at;
                for (const auto& [word, category] : words)
                    if (CParseTree* node = WordNode(word, category, ID_MOD)) {
                        if (category != ID_ADJ0)
                            node->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
                        if (InsertNew(parent, node, position) != nullptr)
                            ++position;
                    }
                ParseTreeTools::RemoveWithEmptyParents(leaf, false);
            }
            first = false;
        }
    }
    // A full verb in the future takes "will", except in a clause of time or
    // condition ("when he comes"); so does the verb of a verb group that a
    // phrase made ("odbędzie się": will take place).
    CParseTree* holder = vp;
    CParseTree* const chainHead = head;
    if (!head->IsLeaf() && head->IsCategoryA(ID_TVP))
        if (CParseTree* verb = head->FindChildByRole(ID_PRED);
            verb != nullptr && verb->IsLeaf() && Attr(verb, ID_VB_FORM) != ID_F_PPART_FORM &&
            head->FindChild(ID_MODAL, ID_MOD) == nullptr && head->FindChild(ID_AUX, ID_MOD) == nullptr &&
            // (A question has its auxiliary in front already.)
            Attr(ParseTreeTools::FindAncestorOfCategory(vp, ID_SNT), ID_MODE) != ID_F_INDQ) {
            holder = head;
            head = verb;
        }
    if (head->IsLeaf() && head->IsCategoryA(ID_VERB) && !HasLexemeIdent(head, "I-EAUX_be") &&
        Attr(head, ID_TENSE) == ID_F_FUTURE && GoverningModal(vp) == nullptr) {
        CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(vp, ID_SNT);
        bool condition = false;
        // A question fronted its "will" already.
        bool fronted = false;
        if (clause != nullptr)
            for (CParseTree* child : clause->GetChildren())
                if (child != nullptr && child->HasSyntRole(ID_COMPL) && child->IsLeaf() &&
                    std::string(GetCategoryName(child->GetLexemeId()).GetString()).find("_will") != std::string::npos)
                    fronted = true;
        if (clause != nullptr)
            for (CParseTree* child : clause->GetChildren())
                if (child != nullptr && child->HasSyntRole(ID_CONJUNCT) &&
                    HasLexemeIn(child, {"I-ECONJ0_when", "I-ECONJ0_if", "I-ECOMP_if", "I-ECONJ0_until", "I-ECONJ0_before",
                                        "I-ECONJ0_after", "I-ECONJ0_unless", "I-ECONJ0_while", "I-ECONJ0_once"}))
                    condition = true;
        if (condition) {
            head->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        } else if (fronted) {
            head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        } else if (CParseTree* will = WordNode(InPastReport(clause) ? "would" : "will", ID_MODAL, ID_MOD)) {
            if (InsertNew(holder, will, head->GetIndexInParent()) != nullptr)
                head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    }
    head = chainHead;
    // The perfect of a verb standing alone in its phrase: the transfer gives
    // it the past participle ("od 1990 roku mieszkam": I have lived since
    // 1990; "już przeczytałem": I have already read); "have" carries the
    // tense, person and number. A passive has its "be" already.
    if (head->IsLeaf() && (head->IsCategoryA(ID_VERB) || HasLexemeIdent(head, "I-EAUX_be")) &&
        Attr(head, ID_VB_FORM) == ID_F_PPART_FORM && GoverningModal(vp) == nullptr &&
        (Attr(head, ID_TENSE) == ID_F_PRESENT || Attr(head, ID_TENSE) == ID_F_PAST) &&
        vp->FindChild(ID_AUX, ID_MOD) == nullptr &&
        !FrontHave(vp)) {
        if (CParseTree* have = WordNode("have", ID_AUX, ID_MOD)) {
            for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER})
                have->SetMorphValue(key, Attr(head, key) != 0 ? Attr(head, key) : Attr(vp, key));
            have->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            InsertNew(vp, have, head->GetIndexInParent());
        }
    }
    // An object before the verb ("mi pomóc", "to zrobił") follows it; a
    // personal pronoun takes the object case.
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || !child->HasSyntRole(ID_OBJ) || ParseTreeTools::IsRemoved(child))
            continue;
        if (child->IsLeaf() && child->GetCategory() == ID_PER_PRON)
            child->SetMorphValue(ID_CASE, ID_F_ACC);
        std::vector<CParseTree*> words;
        child->CollectLeaves(words);
        bool question = false;
        for (CParseTree* word : words)
            if (HasLexemeIn(word, {"I-EPRON0_what", "I-EPRON0_who", "I-EPRON0_whom", "I-EDET0_what", "I-EDET0_which"}))
                question = true;
        CParseTree* verb = vp->FindChildByRole(ID_PRED);
        if (!question && verb != nullptr && verb->IsLeaf() && child->GetIndexInParent() < verb->GetIndexInParent())
            ParseTreeTools::MoveSubtree(child, vp, verb->GetIndexInParent() + 1);
    }
    // An indirect object before the verb follows it too: before a noun
    // object ("mi książkę dać": give me the book), after a pronoun object
    // with "to" ("mi to dać": give it to me).
    if (CParseTree* indirect = vp->FindChild(ID_NP, ID_IOBJ))
        if (CParseTree* verb = vp->FindChildByRole(ID_PRED);
            verb != nullptr && verb->IsLeaf() && indirect->GetIndexInParent() < verb->GetIndexInParent()) {
            ParseTreeTools::SetAttributeDown(indirect, ID_CASE, ID_F_ACC);
            CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
            if (object == nullptr)
                object = ParseTreeTools::FindChild(vp, ID_PER_PRON, ID_OBJ);
            CParseTree* objectHead = object != nullptr ? object->FollowRoleChain(ID_PRED) : nullptr;
            if (objectHead != nullptr && objectHead->IsCategoryA(ID_PER_PRON) &&
                object->GetIndexInParent() > verb->GetIndexInParent()) {
                ParseTreeTools::MoveSubtree(indirect, vp, object->GetIndexInParent() + 1);
                if (CParseTree* to = WordNode("to", ID_PREP, ID_PRED)) {
                    CParseTree* phrase = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
                    phrase->InsertChild(to);
                    const int at = indirect->GetIndexInParent();
                    vp->RemoveChild(indirect, false);
                    indirect->GetSyntRoles().assign(1, ID_MOD);
                    phrase->InsertChild(indirect);
                    if (!vp->InsertChild(phrase, at))
                        delete phrase;
                }
            } else {
                ParseTreeTools::MoveSubtree(indirect, vp, verb->GetIndexInParent() + 1);
            }
        }
    head = vp->FindChildByRole(ID_PRED);
    // After a modal the verb is a bare infinitive, whatever form the Polish
    // verb had ("będę kochał": I will love); a passive keeps its participle
    // after its "be" ("can be found"), a perfect after its "have".
    if (CParseTree* modal = GoverningModal(vp); modal != nullptr && IsEnglishModal(modal) && head != nullptr &&
        head->IsCategoryA(ID_VP) && modal->GetIndexInParent() < head->GetIndexInParent())
        if (CParseTree* inner = head->FindChildByRole(ID_PRED); inner != nullptr && inner->IsLeaf() && inner->IsCategoryA(ID_VERB)) {
            // (And a perfect after its "have": "should have done".)
            CParseTree* be = head->FindChild(ID_AUX, ID_MOD);
            const bool passive = be != nullptr && (HasLexemeIdent(be, "I-EAUX_be") || HasLexemeIdent(be, "I-EAUX_have")) &&
                                 Attr(inner, ID_VB_FORM) == ID_F_PPART_FORM &&
                                 be->GetIndexInParent() < inner->GetIndexInParent();
            if (!passive)
                inner->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    // A prepositional phrase before the verb ("do ciebie przyjdę") follows
    // it, after its objects.
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED); verb != nullptr && verb->IsLeaf() && verb->IsCategoryA(ID_VERB))
        for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
            if (child == nullptr || !child->IsCategoryA(ID_PP) || !child->HasSyntRole(ID_MOD) ||
                child->GetIndexInParent() > verb->GetIndexInParent() || Attr(child, ID_WH) == ID_F_WH_Y)
                continue;
            ParseTreeTools::MoveSubtree(child, vp, -1);
        }
    // After "be" the noun phrase comes first, then the prepositional phrases
    // ("is the biggest takeover in history").
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED); verb != nullptr && verb->IsLeaf() && HasLexemeIdent(verb, "I-EAUX_be"))
        if (CParseTree* object = vp->FindChild(ID_NP, ID_OBJ); object != nullptr && object->GetIndexInParent() > verb->GetIndexInParent())
            for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren()))
                if (child != nullptr && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) &&
                    child->GetIndexInParent() > verb->GetIndexInParent() && child->GetIndexInParent() < object->GetIndexInParent())
                    ParseTreeTools::MoveSubtree(child, vp, object->GetIndexInParent() + 1);
    PlaceAdverbs(vp);
    head = vp->FindChildByRole(ID_PRED);
    // A full verb before an infinitive takes "to": "want to sleep".
    if (head->IsLeaf() && head->IsCategoryA(ID_VERB) && Attr(head, ID_VB_FORM) == ID_F_INF_FORM &&
        GoverningModal(vp) == nullptr) {
        const int index = head->GetIndexInParent();
        CParseTree* before = index > 0 ? vp->GetChildren()[static_cast<size_t>(index - 1)] : nullptr;
        if (before != nullptr && before->IsLeaf() && before->HasSyntRole(ID_MOD) && before->IsCategoryA(ID_VERB) &&
            !IsEnglishModal(before) && !HasLexemeIdent(before, "I-EMODAL_to") &&
            (before->GetLexemeId() & 0xF0000000) == 0x20000000)
            InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), index);
    }
}

void CEngSyntGenerator::SupportNegation(CParseTree* vp)
{
    // A "not" before the head of a verb phrase: after a "be", a modal or an
    // auxiliary it follows that word; before a full verb it takes "do",
    // which carries the tense, and the verb stands in the infinitive.
    CParseTree* negation = ParseTreeTools::FindChildWithLexeme(vp, ID_NEG_ADV, ID_MOD, Ident("I-ENEG-ADV_not"));
    CParseTree* head = vp->FindChildByRole(ID_PRED);
    // A phrase of several words that took the negation in before its "be"
    // ("nie boję się": I am not afraid).
    if (negation == nullptr && head != nullptr && !head->IsLeaf() && head->IsCategoryA(ID_TVP)) {
        CParseTree* not_ = ParseTreeTools::GetLiveChild(head, 0);
        CParseTree* be = ParseTreeTools::GetLiveChild(head, 1);
        if (not_ != nullptr && not_->IsLeaf() && HasLexemeIdent(not_, "I-ENEG-ADV_not") && be != nullptr && be->IsLeaf() &&
            HasLexemeIdent(be, "I-EAUX_be") && ParseTreeTools::CountLiveChildren(head) > 2) {
            // An imperative takes "do" before it: "nie bój się": don't be
            // afraid.
            if (Attr(vp, ID_VB_FORM) == ID_F_IMP_FORM) {
                if (CParseTree* auxiliary = InsertNew(head, WordNode("do", ID_AUX, ID_MOD), not_->GetIndexInParent())) {
                    auxiliary->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
                    auxiliary->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
                    auxiliary->SetMorphValue(ID_NUMBER, Attr(vp, ID_NUMBER) != 0 ? Attr(vp, ID_NUMBER) : ID_F_SING);
                }
                return;
            }
            ParseTreeTools::MoveSubtree(not_, head, be->GetIndexInParent() + 1);
            return;
        }
    }
    if (negation == nullptr || head == nullptr || negation->GetIndexInParent() > head->GetIndexInParent())
        return;
    if (CParseTree* modal = GoverningModal(vp)) {
        // "nie mogę": "cannot" order, "not" after the modal.
        if (modal->GetIndexInParent() > negation->GetIndexInParent())
            ParseTreeTools::MoveSubtree(negation, vp, modal->GetIndexInParent() + 1);
        return;
    }
    // (An auxiliary of the phrase carries "not" itself; the infinitive
    // marker "to" is none: "he doesn't want to sleep".)
    for (CParseTree* child : vp->GetChildren())
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_MOD) &&
            child->IsCategoryA(ID_AUX) && !HasLexemeIdent(child, "I-EMODAL_to"))
            return;
    // A verb group that opens with its auxiliary ("nie został zbudowany"):
    // "not" follows that word, "was not built", "will not be built".
    if (!head->IsLeaf() && head->IsCategoryA(ID_TVP)) {
        // (A phrase of several words has no roles: "nie boję się": I am
        // not afraid.)
        CParseTree* first = ParseTreeTools::GetLiveChild(head, 0);
        const bool phrase = head->FindChildByRole(ID_PRED) == nullptr && first != nullptr && HasLexemeIdent(first, "I-EAUX_be") &&
                            ParseTreeTools::CountLiveChildren(head) > 1;
        if (first != nullptr && first->IsLeaf() &&
            ((first->HasSyntRole(ID_MOD) && (first->IsCategoryA(ID_AUX) || first->IsCategoryA(ID_MODAL))) || phrase)) {
            ParseTreeTools::MoveSubtree(negation, head, first->GetIndexInParent() + 1);
            return;
        }
    }
    // The verb that "not" negates: the head, or a full verb that governs the
    // head phrase ("nie chcesz iść": "do not want to go").
    // (An infinitive head leaves it to the verb before it: "nie chce spać".)
    CParseTree* verb = head->IsLeaf() && Attr(head, ID_VB_FORM) != ID_F_INF_FORM ? head : nullptr;
    for (int i = negation->GetIndexInParent() + 1; verb == nullptr && i < head->GetIndexInParent(); ++i) {
        CParseTree* child = vp->GetChildren()[static_cast<size_t>(i)];
        if (child != nullptr && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_VERB))
            verb = child;
    }
    if (verb == nullptr && head->IsLeaf())
        verb = head;
    if (verb == nullptr)
        return;
    // "do" as a full verb ("nie zrobię": I will not do) takes "do" itself.
    const bool fullDo = HasLexemeIdent(verb, "I-EAUX_do") && verb == head;
    // "have" with an object is a full verb too: "I don't have time".
    const bool fullHave = HasLexemeIdent(verb, "I-EAUX_have") && verb == head && Attr(verb, ID_VB_FORM) == ID_F_BASE_FORM &&
                          vp->FindChild(ID_NP, ID_OBJ) != nullptr;
    if ((verb->IsCategoryA(ID_AUX) || verb->IsCategoryA(ID_MODAL)) && !fullDo && !fullHave) {
        ParseTreeTools::MoveSubtree(negation, vp, verb->GetIndexInParent() + 1);
        return;
    }
    // An imperative stands in the infinitive and still takes "do": "don't go".
    CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(vp, ID_SNT);
    const bool imperative = clause != nullptr && Attr(clause, ID_MODE) == ID_F_IMP;
    if (!verb->IsCategoryA(ID_VERB) || (Attr(verb, ID_VB_FORM) == ID_F_INF_FORM && !imperative))
        return;
    // A future verb has its "will", which "not" follows.
    if (Attr(verb, ID_TENSE) == ID_F_FUTURE) {
        if (verb->GetIndexInParent() > 0) {
            CParseTree* before = vp->GetChildren()[static_cast<size_t>(verb->GetIndexInParent() - 1)];
            if (before != nullptr && HasLexemeIdent(before, "I-EMODAL_will"))
                ParseTreeTools::MoveSubtree(negation, vp, before->GetIndexInParent() + 1);
        }
        return;
    }
    CParseTree* doWord = WordNode("do", ID_AUX, ID_MOD);
    if (doWord == nullptr)
        return;
    for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER})
        doWord->SetMorphValue(key, Attr(verb, key));
    doWord->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    if (InsertNew(vp, doWord, negation->GetIndexInParent()) == nullptr)
        return;
    verb->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    verb->SetMorphValue(ID_NEG, ID_F_NEG_N);
}

namespace {

// Whether the prepositional phrase says when: "on Wednesday", "in 2010", "in
// March", "at night", "during the war".
bool SaysWhen(CParseTree* pp)
{
    CParseTree* preposition = pp->FindChildByRole(ID_PRED);
    CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
    CParseTree* head = object != nullptr ? object->FollowRoleChain(ID_PRED) : nullptr;
    if (head == nullptr || !head->IsLeaf() || preposition == nullptr || !preposition->IsLeaf())
        return false;
    if (HasLexemeIdent(preposition, "I-EPREP_during"))
        return true;
    if (!HasLexemeIn(preposition, {"I-EPREP_on", "I-EPREP_in", "I-EPREP_at"}))
        return false;
    if (HasLexemeIn(head, {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday", "I-EPN_Friday",
                           "I-EPN_Saturday", "I-EPN_Sunday", "I-EPN_January", "I-EPN_February", "I-EPN_March",
                           "I-EPN_April", "I-EPN_May", "I-EPN_June", "I-EPN_July", "I-EPN_August", "I-EPN_September",
                           "I-EPN_October", "I-EPN_November", "I-EPN_December", "I-ENOUN0_night", "I-ENOUN0_morning",
                           "I-ENOUN0_evening", "I-ENOUN0_afternoon", "I-ENOUN0_weekend"}))
        return true;
    // A year: a number of four digits alone.
    const CString text = head->GetText();
    if (head->IsCategoryA(ID_NUM) && text.GetLength() == 4 && text[0] >= '1' && text[0] <= '2')
        return ParseTreeTools::CountLiveChildren(object) == 1;
    return false;
}

// "ogłosił w środę nowy plan": an object after a phrase that says when
// goes before it, whatever its length (announced a new plan on Wednesday).
bool ObjectBeforeTime(CParseTree* vp, CParseTree* object, CParseTree* before)
{
    if (!SaysWhen(before) || ParseTreeTools::FindDescendantOfCategory(object, ID_SNT) != nullptr)
        return false;
    ParseTreeTools::MoveSubtree(object, vp, before->GetIndexInParent());
    return true;
}

// "nie ma do niego dostępu": a short object after a prepositional phrase
// that follows the verb goes before it ("doesn't have access to it").
void ObjectBeforePhrase(CParseTree* vp)
{
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (verb == nullptr || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_AUX))
        return;
    CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
    if (object == nullptr || object->GetIndexInParent() < verb->GetIndexInParent())
        return;
    CParseTree* before = ParseTreeTools::GetLiveSibling(object, -1);
    if (before == nullptr || !before->IsCategoryA(ID_PP) || !before->HasSyntRole(ID_MOD) ||
        before->GetIndexInParent() < verb->GetIndexInParent())
        return;
    if (ObjectBeforeTime(vp, object, before))
        return;
    std::vector<CParseTree*> leaves;
    object->CollectLeaves(leaves);
    // (A phrase of a pronoun always; another only before an object of one
    // or two words that "to" or "about" does not open, which often belong to
    // a noun.)
    CParseTree* phraseObject = before->FindChild(ID_NP, ID_MOD);
    CParseTree* phraseWord = phraseObject != nullptr ? phraseObject->FollowRoleChain(ID_PRED) : nullptr;
    const bool pronoun = phraseWord != nullptr && phraseWord->IsCategoryA(ID_PER_PRON);
    CParseTree* preposition = before->FindChildByRole(ID_PRED);
    if (leaves.size() > 3 ||
        (!pronoun && (leaves.size() > 2 || HasLexemeIn(preposition, {"I-EPREP_to", "I-EPREP_about", "I-EPREP_of"}))))
        return;
    // (Not an amount or a time, which the parse may have taken for the
    // object: "played 49 matches", "three seasons ago".)
    for (CParseTree* leaf : leaves)
        if (leaf->IsCategoryA(ID_NUM))
            return;
    CParseTree* head = object->FollowRoleChain(ID_PRED);
    if (head == nullptr || !head->IsLeaf())
        return;
    for (const char* semantic : {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit", "WN-EN-measure"}) {
        const int id = Ident(semantic);
        if (id != ID_ERROR && IsCategoryA(head->GetLexemeId(), id))
            return;
    }
    ParseTreeTools::MoveSubtree(object, vp, before->GetIndexInParent());
}

} // namespace

CParseTree* CEngSyntGenerator::TransformVerbPhrase(CParseTree* vp)
{
    if (vp == nullptr)
        return vp;

    // "mów spokojniej": a compared adverb in -ly of the verb phrase takes
    // "more" or "most" ("speak more calmly") and keeps its plain form.
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || !child->IsCategoryA(ID_ADV) || ParseTreeTools::IsRemoved(child))
            continue;
        const int grade = Attr(child, ID_GRADE);
        if ((grade != ID_F_GR_COMP && grade != ID_F_GR_SUP) || Attr(child, ID_GRAD_TYPE) != 0 || !GradesWithMore(child))
            continue;
        if (CParseTree* before = ParseTreeTools::GetLiveSibling(child, -1);
            before != nullptr && before->IsLeaf() && HasLexemeIn(before, {"I-EADV0_more", "I-EADV0_less", "I-EADV0_most"}))
            continue;
        if (InsertNew(vp, WordNode(grade == ID_F_GR_COMP ? "more" : "most", ID_ADV0, ID_MOD), child->GetIndexInParent()) !=
            nullptr)
            child->SetMorphValue(ID_GRADE, ID_F_GR_REG);
    }

    // Under a negated verb, "nothing" and "nobody" become "anything" and "anybody".
    if (Attr(vp, ID_NEG) == ID_F_NEG_Y) {
        for (int i = 0; i < vp->GetChildCount(); ++i) {
            CParseTree* child = vp->GetChildren()[static_cast<size_t>(i)];
            if (child == nullptr || Attr(child, ID_NEG) != ID_F_NEG_Y || child->IsCategoryA(ID_VERB))
                continue;
            const char* replacement = HasLexemeIdent(child, "I-EPRON0_nothing")  ? "I-EPRON0_anything"
                                      : HasLexemeIdent(child, "I-EPRON0_nobody") ? "I-EPRON0_anybody"
                                                                                 : nullptr;
            const int id = replacement != nullptr ? Ident(replacement) : ID_ERROR;
            if (id != ID_ERROR)
                ParseTreeTools::SetLexeme(child->FollowRoleChain(ID_PRED), id);
        }
    }

    // The auxiliary agrees with its verb phrase.
    if (CParseTree* auxiliary = vp->FindChild(ID_AUX, ID_MOD)) {
        auxiliary->SetMorphValue(ID_NUMBER, Attr(vp, ID_NUMBER));
        auxiliary->SetMorphValue(ID_PERSON, Attr(vp, ID_PERSON));
    }

    BuildVerbChain(vp);
    // The future reported after a verb in the past is "would" ("we knew
    // that it wouldn't be easy").
    if (CParseTree* clause = vp->GetParent(); clause != nullptr && clause->IsCategoryA(ID_SNT) && InPastReport(clause))
        for (CParseTree* child : vp->GetChildren())
            if (child != nullptr && child->IsLeaf() && !ParseTreeTools::IsRemoved(child) &&
                (child->HasSyntRole(ID_PRED) || child->HasSyntRole(ID_MOD)) && HasLexemeIdent(child, "I-EMODAL_will"))
                if (const int would = Ident("I-EMODAL_would"); would != ID_ERROR)
                    ParseTreeTools::ReplaceLexeme(child, false, "would", would);
    SupportNegation(vp);

    // "usually" stands before the verb.
    if (CParseTree* usually = FindChildWithIdent(vp, ID_AP, ID_MOD, "I-EADV0_usually"))
        vp->InsertChild(usually, 0);

    ObjectBeforePhrase(vp);
    MarkInfinitive(vp);
    MarkSecondVerb(vp);
    return TransformChildren(vp);
}
