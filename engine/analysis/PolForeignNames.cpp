// Foreign names that the Polish lexicon does not know: their base form by the
// Polish declension of foreign names, and the cases their ending marks.
#include "PolForeignNames.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The upper-case letters of code page 1250 that Polish uses beside A-Z.
bool IsUpper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0xA5 || c == 0xC6 || c == 0xCA || c == 0xA3 || c == 0xD1 || c == 0xD3 ||
           c == 0x8C || c == 0x8F || c == 0xAF;
}

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

bool IsVowel(char c) { return std::strchr("aeiouy", c) != nullptr && c != 0; }

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string& Ogonek(const char* utf8, std::string& slot) {
    if (slot.empty()) slot = platform::FromUtf8(utf8);
    return slot;
}

const std::string& LetterA() {
    static std::string s;
    return Ogonek("ą", s);
}

const std::string& LetterE() {
    static std::string s;
    return Ogonek("ę", s);
}

// Whether the stem may end a foreign name before a Polish ending: a
// consonant, or a "y" after a vowel ("Romney-a", "Disney-owi").
bool IsNameStem(const std::string& stem) {
    if (stem.size() < 3 || !IsLowerAscii(stem.back())) return false;
    if (!IsVowel(stem.back())) return true;
    return stem.back() == 'y' && IsVowel(stem[stem.size() - 2]);
}

// Whether a word is spelt in open syllables as names from Japanese, Spanish
// or Italian are ("Shizuoka", "Yokohama", "Kampala"): it ends in a vowel,
// has at least three, and between its vowels stands one consonant, "n" or
// "m" before a consonant, or one of the digraphs of such spellings ("y" is
// a consonant here). The "-a" of such a name is its own, not the genitive
// of a masculine name ("Floyda", "Stanforda", "Romneya" have clusters).
bool IsOpenSyllableName(const std::string& word) {
    if (word.size() < 4) return false;
    std::string w = word;
    if (w[0] >= 'A' && w[0] <= 'Z') w[0] = static_cast<char>(w[0] - 'A' + 'a');
    auto vowel = [](char c) { return c != 'y' && IsVowel(c); };
    if (!vowel(w.back())) return false;
    int vowels = 0;
    for (size_t i = 0; i < w.size();) {
        if (!IsLowerAscii(w[i])) return false;
        if (vowel(w[i])) {
            ++vowels;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < w.size() && IsLowerAscii(w[end]) && !vowel(w[end])) ++end;
        const std::string run = w.substr(i, end - i);
        static const char* const digraphs[] = {"sh", "ch", "ts", "ky", "gy", "ny", "hy", "my", "ry", "by", "py"};
        bool fits = run.size() == 1 ||
                    std::any_of(std::begin(digraphs), std::end(digraphs), [&](const char* d) { return run == d; });
        if (!fits && run.size() >= 2 && (run[0] == 'n' || (run[0] == 'm' && (run[1] == 'b' || run[1] == 'p')))) {
            const std::string rest = run.substr(1);
            fits = rest.size() == 1 ||
                   std::any_of(std::begin(digraphs), std::end(digraphs), [&](const char* d) { return rest == d; });
        }
        if (!fits) return false;
        i = end;
    }
    // A stem in -n or -ng before the "-a" is a masculine genitive
    // ("Tutanchamona", "Sejonga").
    const std::string stem = w.substr(0, w.size() - 1);
    if (w.back() == 'a' && (EndsWith(stem, "n") || EndsWith(stem, "ng"))) return false;
    return vowels >= 3;
}

std::vector<int> Cases(std::initializer_list<int> cases) { return std::vector<int>(cases); }

// The cases of a Polish ending written after an apostrophe
// ("Kennedy'ego"), none for any other ("King's").
std::vector<int> CasesOfTail(const std::string& tail) {
    if (tail == "a" || tail == "ego" || tail == "go") return Cases({ID_F_GEN, ID_F_ACC});
    if (tail == "owi" || tail == "emu" || tail == "mu") return Cases({ID_F_DAT});
    if (tail == "em" || tail == "iem" || tail == "m") return Cases({ID_F_INSTR});
    if (tail == "u") return Cases({ID_F_GEN, ID_F_DAT, ID_F_LOC});
    if (tail == "ie" || tail == "im") return Cases({ID_F_LOC});
    return {};
}

bool Shares(const std::vector<int>& a, const std::vector<int>& b) {
    for (int x : a)
        if (std::find(b.begin(), b.end(), x) != b.end()) return true;
    return false;
}

// Whether English knows a name spelt as the text.
bool IsEnglishName(const std::string& text) {
    for (const char* prefix : {"I-EPN_", "I-ENAME_"}) {
        const int id = GetCategoryId((prefix + text).c_str(), nullptr);
        if (id != kCategoryError && id != 0 && (id & 0xF0000000) == 0x20000000) return true;
    }
    return false;
}

// A word the lexicon does not know: only the default reading, no lexeme.
bool IsUnknownWord(CParseTree* node) {
    if (!node->FindProperty(ID_NOT_WORD)) return false;
    for (const CSyntForm* r : node->GetSyntForms())
        if (r && r->GetLexemeId() != 0) return false;
    return !node->GetSyntForms().empty();
}

bool HasReadingOf(CParseTree* node, int category) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

// What the word before a name is, with the cases a preposition governs.
PolNameContext ContextBefore(CParseTree* node, std::vector<int>& cases) {
    cases.clear();
    if (!node) return PolNameContext::None;
    if (HasReadingOf(node, ID_PREP)) {
        for (const CSyntForm* r : node->GetSyntForms()) {
            if (!r || !IsCategoryA(r->GetCategory(), ID_PREP)) continue;
            for (const CMorphForm* f : r->GetMorphForms())
                if (f && f->GetValue(ID_CASE) != 0) cases.push_back(ClearLockMark(f->GetValue(ID_CASE)));
        }
        return PolNameContext::Preposition;
    }
    if (HasReadingOf(node, ID_DELIM) || HasReadingOf(node, ID_CONJ)) return PolNameContext::None;
    // A given name the lexicon knows shares its case with the family name
    // after it ("Albert Muchanga", "Felipego Massę").
    const CString& text = node->GetOwnText();
    if (text.GetLength() > 0 && IsUpper(static_cast<unsigned char>(text[0]))) {
        bool name = false;
        for (const CSyntForm* r : node->GetSyntForms()) {
            if (!r || !IsCategoryA(r->GetCategory(), ID_PN) || r->GetLexemeId() == 0) continue;
            name = true;
            for (const CMorphForm* f : r->GetMorphForms())
                if (f && f->GetValue(ID_CASE) != 0) cases.push_back(ClearLockMark(f->GetValue(ID_CASE)));
        }
        if (name) return PolNameContext::Preposition;
    }
    const std::vector<CSyntForm*>& readings = node->GetSyntForms();
    if (readings.empty() || !readings.front()) return PolNameContext::None;
    const int first = readings.front()->GetCategory();
    if (IsCategoryA(first, ID_VERB)) return PolNameContext::Verb;
    if (IsCategoryA(first, ID_NOUN) || IsCategoryA(first, ID_PN)) return PolNameContext::Noun;
    return PolNameContext::None;
}

// Whether the noun can be in the nominative.
bool CanBeNominative(CParseTree* node) {
    for (const CSyntForm* r : node->GetSyntForms()) {
        if (!r || !(IsCategoryA(r->GetCategory(), ID_NOUN) || IsCategoryA(r->GetCategory(), ID_PN))) continue;
        for (const CMorphForm* f : r->GetMorphForms())
            if (f && ClearLockMark(f->GetValue(ID_CASE)) == ID_F_NOM) return true;
    }
    return false;
}

// Whether the first word after node i that is no capitalised word can be a
// finite verb of the third person.
bool FiniteVerbAfter(const std::vector<CParseTree*>& nodes, size_t i) {
    for (size_t k = i + 1; k < nodes.size(); ++k) {
        CParseTree* w = nodes[k];
        if (!w) continue;
        const CString& text = w->GetOwnText();
        if (text.GetLength() > 0 && IsUpper(static_cast<unsigned char>(text[0]))) continue;
        for (const CSyntForm* r : w->GetSyntForms()) {
            if (!r || !IsCategoryA(r->GetCategory(), ID_VERB)) continue;
            for (const CMorphForm* f : r->GetMorphForms())
                if (f && ClearLockMark(f->GetValue(ID_PERSON)) == ID_F_THIRD_P &&
                    ClearLockMark(f->GetValue(ID_VB_FORM)) != ID_F_INF_FORM)
                    return true;
        }
        return false;
    }
    return false;
}

// Whether the word is capitalised and the lexicon knows it, if at all, only
// as a name ("Machu": a form of Mach); the sentence's first word, which is
// also read in small letters, needs only a name reading among its others.
bool IsNameOnlyWord(CParseTree* node, bool first) {
    if (!node) return false;
    const std::string w = node->GetOwnText().GetString();
    if (w.size() < 2 || !IsUpper(static_cast<unsigned char>(w[0])) || IsUpper(static_cast<unsigned char>(w[1])))
        return false;
    if (IsUnknownWord(node)) return true;
    if (first) return HasReadingOf(node, ID_PN);
    for (const CSyntForm* r : node->GetSyntForms())
        if (!r || !IsCategoryA(r->GetCategory(), ID_PN)) return false;
    return !node->GetSyntForms().empty();
}

// Gives the word one name reading of any case, its text as written.
void ReadAsNameOfAnyCase(CParseTree* node) {
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms()) delete r;
    node->GetSyntForms().clear();
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(ID_PN);
    for (int c : {ID_F_NOM, ID_F_GEN, ID_F_DAT, ID_F_ACC, ID_F_INSTR, ID_F_LOC}) {
        CMorphForm* f = new CMorphForm;
        f->SetValue(ID_PERSON, ID_F_THIRD_P);
        f->SetValue(ID_NUMBER, ID_F_SING);
        f->SetValue(ID_CASE, c);
        reading->GetMorphForms().push_back(f);
    }
    node->GetSyntForms().push_back(reading);
    node->SetSyntForm(reading);
}

// A foreign name of several capitalised words that the lexicon does not know
// as common words, holding a word it does not know at all, and whose words
// all end in "-u" ("w Machu Picchu"), is one name in its own spelling: no
// word of it takes a Polish case ending, and each keeps its text as written
// with a name reading of any case. Marks the words it keeps.
void KeepForeignNamesWhole(std::vector<CParseTree*>& nodes, std::vector<bool>& kept) {
    for (size_t from = 0; from < nodes.size();) {
        size_t to = from;
        bool unknown = false, endings = true;
        while (to < nodes.size() && IsNameOnlyWord(nodes[to], to == 0)) {
            unknown = unknown || IsUnknownWord(nodes[to]);
            endings = endings && EndsWith(nodes[to]->GetOwnText().GetString(), "u");
            ++to;
        }
        if (to - from >= 2 && unknown && endings)
            for (size_t k = from; k < to; ++k) {
                ReadAsNameOfAnyCase(nodes[k]);
                kept[k] = true;
            }
        from = to > from ? to : from + 1;
    }
}

// Whether the lexicon reads the word as a noun or a name only in the
// vocative (a particle or the like beside that does not count).
bool IsVocativeOnly(CParseTree* node) {
    bool any = false;
    for (const CSyntForm* r : node->GetSyntForms()) {
        if (!r || !(IsCategoryA(r->GetCategory(), ID_NOUN) || IsCategoryA(r->GetCategory(), ID_PN))) continue;
        if (r->GetLexemeId() == 0) return false;
        for (const CMorphForm* f : r->GetMorphForms()) {
            if (!f || ClearLockMark(f->GetValue(ID_CASE)) != ID_F_VOC) return false;
            any = true;
        }
    }
    return any;
}

// A capitalised word that Polish would read only as a vocative cannot be one
// after a preposition or after a name the lexicon does not know ("w Porto",
// "w São Paulo"): it is an undeclined foreign name in its own spelling, not
// the vocative of a Polish one ("Porta", "Paula").
void KeepUndeclinedNamesWhole(std::vector<CParseTree*>& nodes, std::vector<bool>& kept) {
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        CParseTree* before = nodes[i - 1];
        if (!node || !before || kept[i]) continue;
        const std::string w = node->GetOwnText().GetString();
        if (w.size() < 2 || !IsUpper(static_cast<unsigned char>(w[0])) || IsUpper(static_cast<unsigned char>(w[1])) ||
            !IsVocativeOnly(node))
            continue;
        const bool afterForeignName =
            IsUnknownWord(before) && IsUpper(static_cast<unsigned char>(before->GetOwnText().GetString()[0]));
        if (!HasReadingOf(before, ID_PREP) && !afterForeignName) continue;
        ReadAsNameOfAnyCase(node);
        kept[i] = true;
        // The two words are one name, declined alike.
        if (afterForeignName && !kept[i - 1]) {
            ReadAsNameOfAnyCase(before);
            kept[i - 1] = true;
        }
    }
}

}  // namespace

PolForeignNameForm PolForeignNameBase(const std::string& word, PolNameContext before,
                                      const std::vector<int>& prepositionCases) {
    PolForeignNameForm result;
    if (word.size() < 4 || !IsUpper(static_cast<unsigned char>(word[0]))) return result;
    auto take = [&](std::string base, std::vector<int> cases, bool feminine = false) {
        result.base = std::move(base);
        result.cases = std::move(cases);
        result.feminine = feminine;
        return result;
    };
    // "Kennedy'ego", "Disney'a": the base ends at the apostrophe.
    const size_t apostrophe = word.find('\'');
    if (apostrophe != std::string::npos) {
        const std::string tail = word.substr(apostrophe + 1);
        std::vector<int> cases = CasesOfTail(tail);
        if (apostrophe < 3 || cases.empty()) return result;
        return take(word.substr(0, apostrophe), std::move(cases));
    }
    auto stemOf = [&](size_t cut) { return word.substr(0, word.size() - cut); };
    // Endings that hardly end a base form.
    if (EndsWith(word, "owi") && IsNameStem(stemOf(3))) return take(stemOf(3), Cases({ID_F_DAT}));
    for (const char* vowel : {"i", "y"}) {
        // "Berlusconiego": a base in -i or -y takes -ego, -emu.
        if (EndsWith(word, std::string(vowel) + "ego") && stemOf(3).size() >= 4)
            return take(stemOf(3), Cases({ID_F_GEN, ID_F_ACC}));
        if (EndsWith(word, std::string(vowel) + "emu") && stemOf(3).size() >= 4) return take(stemOf(3), Cases({ID_F_DAT}));
    }
    // "Felipego", "Goethemu": a base in -e takes -go, -mu.
    if (EndsWith(word, "ego") && IsNameStem(stemOf(3))) return take(stemOf(2), Cases({ID_F_GEN, ID_F_ACC}));
    if (EndsWith(word, "emu") && IsNameStem(stemOf(3))) return take(stemOf(2), Cases({ID_F_DAT}));
    if ((EndsWith(word, "kiem") || EndsWith(word, "giem")) && IsNameStem(stemOf(3)))
        return take(stemOf(3), Cases({ID_F_INSTR}));
    if (EndsWith(word, "em") && IsNameStem(stemOf(2))) return take(stemOf(2), Cases({ID_F_INSTR}));
    // "Obamą", "Obamę": a base in -a.
    if (EndsWith(word, LetterA()) && IsNameStem(stemOf(LetterA().size())))
        return take(stemOf(LetterA().size()) + "a", Cases({ID_F_INSTR}), true);
    if (EndsWith(word, LetterE()) && IsNameStem(stemOf(LetterE().size())))
        return take(stemOf(LetterE().size()) + "a", Cases({ID_F_ACC}), true);
    // Endings that also end base forms, where the word before asks for the case.
    auto asked = [&](const std::vector<int>& cases) {
        switch (before) {
        case PolNameContext::Preposition: return Shares(cases, prepositionCases);
        case PolNameContext::Noun: return std::find(cases.begin(), cases.end(), ID_F_GEN) != cases.end();
        case PolNameContext::Verb: return std::find(cases.begin(), cases.end(), ID_F_ACC) != cases.end();
        default: return false;
        }
    };
    // The locative: "Stanfordzie", "Teksasie", "Jupiterze", "Bostonie".
    const std::vector<int> locative = Cases({ID_F_LOC});
    if (asked(locative)) {
        if (EndsWith(word, "dzie") && IsNameStem(stemOf(3))) return take(stemOf(3), locative);
        if (EndsWith(word, "rze") && IsNameStem(stemOf(2))) return take(stemOf(2), locative);
        if (EndsWith(word, "ie") && IsNameStem(stemOf(2)) && !EndsWith(stemOf(2), "c") && !EndsWith(stemOf(2), "z"))
            return take(stemOf(2), locative);
    }
    // "-a" after a preposition of the genitive, or of the accusative that
    // is no preposition of place ("przez Floyda"; "w Alpha TV" is left).
    const std::vector<int> genitive = Cases({ID_F_GEN, ID_F_ACC});
    const bool placePreposition = before == PolNameContext::Preposition &&
                                  Shares(prepositionCases, Cases({ID_F_LOC})) &&
                                  !Shares(prepositionCases, Cases({ID_F_GEN}));
    if (EndsWith(word, "a") && IsNameStem(stemOf(1)) && asked(genitive) && !placePreposition &&
        (!IsOpenSyllableName(word) || IsEnglishName(stemOf(1))))
        return take(stemOf(1), genitive);
    // The genitive of such a name in -a: "do Shizuoki", "z Yokohamy"; the
    // dative and locative of one in -ka or -ga: "w Shizuoce" (a masculine
    // name in -k has "-ku" there).
    const std::vector<int> feminineGenitive = Cases({ID_F_GEN});
    const std::vector<int> dativeOrLocative = Cases({ID_F_DAT, ID_F_LOC});
    auto openName = [&](size_t cut, const char* tail) {
        const std::string base = stemOf(cut) + tail;
        return word.size() > cut + 2 && IsOpenSyllableName(base) && !IsEnglishName(word) ? base : std::string();
    };
    if (asked(feminineGenitive)) {
        std::string base;
        if (EndsWith(word, "ki") || EndsWith(word, "gi")) base = openName(1, "a");
        else if (EndsWith(word, "y") && word.size() > 2 && !IsVowel(word[word.size() - 2])) base = openName(1, "a");
        if (!base.empty()) return take(base, feminineGenitive, true);
    }
    if (asked(dativeOrLocative)) {
        std::string base;
        if (EndsWith(word, "ce")) base = openName(2, "ka");
        else if (EndsWith(word, "dze")) base = openName(3, "ga");
        if (!base.empty()) return take(base, dativeOrLocative, true);
    }
    // "-u" ends many a base form ("Machu Picchu"): only after a preposition.
    const std::vector<int> genitiveOrLocative = Cases({ID_F_GEN, ID_F_DAT, ID_F_LOC});
    if (EndsWith(word, "u") && IsNameStem(stemOf(1)) && before == PolNameContext::Preposition && asked(genitiveOrLocative))
        return take(stemOf(1), genitiveOrLocative);
    return result;
}

void ReadPolishForeignNames(std::vector<CParseTree*>& nodes) {
    const int masculine = GetCategoryId("F-MOS", nullptr);
    const int feminine = GetCategoryId("F-FEM", nullptr);
    // The context each unknown capitalised word was read in, and whether an
    // ending was found, so that a family name after a given name and a name
    // after "i" and a name take the context of the first name.
    struct Seen {
        PolNameContext before = PolNameContext::None;
        std::vector<int> cases;
        bool declined = false;
    };
    std::vector<Seen> seen(nodes.size());
    std::vector<bool> isName(nodes.size(), false);
    std::vector<bool> whole(nodes.size(), false);
    KeepForeignNamesWhole(nodes, whole);
    KeepUndeclinedNamesWhole(nodes, whole);
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node || whole[i] || !IsUnknownWord(node)) continue;
        const std::string word = node->GetOwnText().GetString();
        // Capitalised, not written in capitals ("ACTA", "RSPCA").
        if (word.size() < 2 || !IsUpper(static_cast<unsigned char>(word[0])) ||
            IsUpper(static_cast<unsigned char>(word[1])) || IsEnglishName(word))
            continue;
        isName[i] = true;
        Seen& here = seen[i];
        if (i > 0) here.before = ContextBefore(nodes[i - 1], here.cases);
        // A name after a noun in the nominative and before the verb is the
        // subject the noun names ("prezydent Obama wygrał"), no genitive.
        if (here.before == PolNameContext::Noun && CanBeNominative(nodes[i - 1]) && FiniteVerbAfter(nodes, i))
            here.before = PolNameContext::None;
        if (i > 0 && isName[i - 1]) {
            // An undeclined given name leaves the family name undeclined too.
            here.before = seen[i - 1].declined ? seen[i - 1].before : PolNameContext::None;
            here.cases = seen[i - 1].cases;
        } else if (i > 1 && isName[i - 2] && nodes[i - 1] && HasReadingOf(nodes[i - 1], ID_CONJ)) {
            here.before = seen[i - 2].before;
            here.cases = seen[i - 2].cases;
        }
        PolForeignNameForm form = PolForeignNameBase(word, here.before, here.cases);
        if (form.base.empty()) continue;
        here.declined = true;
        if (here.before == PolNameContext::Preposition && Shares(form.cases, here.cases)) {
            std::vector<int> kept;
            for (int c : form.cases)
                if (std::find(here.cases.begin(), here.cases.end(), c) != here.cases.end()) kept.push_back(c);
            form.cases = kept;
        }
        node->SetText(form.base.c_str());
        CSyntForm* reading = node->GetSyntForms().front();
        reading->SetCategory(ID_PN);
        for (CMorphForm* f : reading->GetMorphForms()) delete f;
        reading->GetMorphForms().clear();
        const int gender = form.feminine ? feminine : masculine;
        for (int c : form.cases) {
            CMorphForm* f = new CMorphForm;
            f->SetValue(ID_PERSON, ID_F_THIRD_P);
            f->SetValue(ID_NUMBER, ID_F_SING);
            f->SetValue(ID_CASE, c);
            if (gender != kCategoryError && gender != 0) f->SetValue(ID_GENDER, gender);
            reading->GetMorphForms().push_back(f);
        }
    }
}
