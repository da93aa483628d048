// English tag choices over a whole sentence, after the context rules.
#include "EngTagSequence.h"

#include "TagClassMap.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace eng_tags {

namespace {

struct Classes {
    explicit Classes(const CTagClassMap& map)
        : psg(map.GetClassId("VB-PSG")), ptsg(map.GetClassId("VB-PTSG")), past(map.GetClassId("VB-PAST")),
          ppart(map.GetClassId("VB-PPART")), auxPsg(map.GetClassId("AUX-PSG")), auxPtsg(map.GetClassId("AUX-PTSG")),
          auxPast(map.GetClassId("AUX-PAST")), md(map.GetClassId("MD")), wp(map.GetClassId("WP")),
          wpr(map.GetClassId("WPR")), wdt(map.GetClassId("WDT")), in(map.GetClassId("IN")),
          cc(map.GetClassId("CC")), pos(map.GetClassId("POS")), prp(map.GetClassId("PRP")),
          bal(map.GetClassId("PUNCT-BAL")) {
        for (const char* name : {"AT", "DT", "PRPS", "JJ", "JJR", "JJS", "NN", "NNS", "NNP", "NNPS", "CD", "OD", "POS",
                                 "ACR", "UNK", "IN", "CC", "VB-GER"})
            nounPhrase.push_back(map.GetClassId(name));
        for (const char* name : {"NN", "NNS", "NNP", "NNPS", "ACR", "UNK", "CD"})
            nounHead.push_back(map.GetClassId(name));
    }
    bool Complete() const { return psg != 0 && past != 0 && ppart != 0 && auxPast != 0; }
    bool Finite(unsigned char t) const {
        return t != 0 && (t == psg || t == ptsg || t == past || t == auxPsg || t == auxPtsg || t == auxPast || t == md);
    }
    bool Relative(unsigned char t) const { return t != 0 && (t == wp || t == wpr || t == wdt); }
    unsigned char psg, ptsg, past, ppart, auxPsg, auxPtsg, auxPast, md, wp, wpr, wdt, in, cc, pos, prp, bal;
    std::vector<unsigned char> nounPhrase, nounHead;
};

bool IsCandidate(const CTaggedWord* w, unsigned char c) {
    const std::vector<BYTE>& cs = w->GetCandidates();
    return c != 0 && std::find(cs.begin(), cs.end(), c) != cs.end();
}

bool In(const std::vector<unsigned char>& set, unsigned char t) {
    return t != 0 && std::find(set.begin(), set.end(), t) != set.end();
}

bool IsText(const CTaggedWord* w, const char* text) { return std::strcmp(w->GetText(), text) == 0; }

// "The album, recorded in 1975, sold well": the participle after the second
// comma is the subject's verb when no finite verb of the main clause came
// before it and none comes after it right behind a comma (a list of
// participles: "built in 1300, rebuilt in 1800, is").
void MainVerbAfterCommaPhrase(std::vector<CTaggedWord*>& words, const Classes& c) {
    const size_t n = words.size();
    size_t s = 0;
    while (s < n && words[s]->GetTag() == c.bal)
        ++s;
    size_t comma = s;
    while (comma < n && !IsText(words[comma], ","))
        ++comma;
    if (comma == s || comma + 2 >= n)
        return;
    // Before the first comma: a noun phrase that can be the subject.
    const unsigned char first = words[s]->GetTag();
    if (first == c.in || first == c.cc || first == c.pos)
        return;
    for (size_t k = s; k < comma; ++k)
        if (!In(c.nounPhrase, words[k]->GetTag()) && !(comma - s == 1 && words[k]->GetTag() == c.prp))
            return;
    const unsigned char head = words[comma - 1]->GetTag();
    if (!In(c.nounHead, head) && !(comma - s == 1 && head == c.prp))
        return;
    bool relative = c.Relative(words[comma + 1]->GetTag());
    for (size_t k = comma + 1; k + 1 < n; ++k) {
        CTaggedWord* w = words[k];
        if (IsText(w, ";") || IsText(w, ":") || IsText(w, ".") || IsText(w, "?") || IsText(w, "!"))
            return;
        if (!IsText(w, ",")) {
            if (c.Finite(w->GetTag()) && !relative)
                return;
            continue;
        }
        CTaggedWord* next = words[k + 1];
        if (c.Finite(next->GetTag()))
            return;
        if (next->GetTag() != c.ppart || !IsCandidate(next, c.past)) {
            relative = c.Relative(next->GetTag());
            continue;
        }
        for (size_t r = k + 2; r < n; ++r)
            if (c.Finite(words[r]->GetTag()) && IsText(words[r - 1], ","))
                return;
        next->SetTag(c.past);
        return;
    }
}

}  // namespace

void FixLongRangeTags(std::vector<CTaggedWord*>& words, const CTagClassMap& map) {
    // The classes' ids are looked up once while the map's classes stay.
    thread_local unsigned long generation = 0;
    thread_local std::optional<Classes> kept;
    if (!kept || generation != map.GetGeneration()) {
        kept.emplace(map);
        generation = map.GetGeneration();
    }
    const Classes& c = *kept;
    if (!c.Complete() || words.size() < 4)
        return;
    MainVerbAfterCommaPhrase(words, c);
}

}  // namespace eng_tags
