// Grouping and layout of the entries the dictionary window and the pocket pane write.
#include "DictLookup31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"

namespace Edition31 {

namespace {

// Turns a flat list of lookup records into runs of text and font, grouped by part of speech and,
// within a group, by reading. AddLookupRecord keeps repeats out while the list is built, and the
// two format functions then lay it out for the window or the pane. FormatPaneEntry also stores in
// each printed record where its translation lies, and HitTestLookupRecord searches those ranges,
// so the layout has to run first and on the same list. GetGrammarMarks and FormatPhraseTree work
// on parse trees instead and supply grammar marks and readable phrase text.
struct GroupNames {
    const char* englishSourcePolish;
    const char* englishSourceEnglish;
    const char* polishSourcePolish;
    const char* polishSourceEnglish;
};

// The row index is the part-of-speech code, so rows cannot be moved or inserted freely. One code
// can mean different things for the two source languages: row 6 is "pron." from English but a
// preposition from Polish. The rows hold bare pointers in a static table, so every name must stay
// valid as long as the program uses the table.
const GroupNames* WindowNames() {
    static const GroupNames names[] = {
        {"rzecz.", "noun", "rzecz.", "n."},
        {"czas.", "verb", "czas.", "v."},
        {"przym.", "adj.", "przym.", "adj."},
        {"przys.", "adv.", "przys.", "adv."},
        {"zaim. przym.", "det.", "zaim.os.", "pron.pers."},
        {"licz.", "num.", "licz.", "adj.num."},
        {"zaim. rzecz.", "pron.", "przyim.", CP1250("prép.")},
        {"zaim. rzecz.", "pron.", CP1250("spój."), "conj."},
        {"zaim. os.", "pers. pron.", "part.", "part."},
        {"zaim. zwrot.", "refl. pron.", "wykrzyk.", "interj."},
        {"rodzaj.", "art.", "zaim.rzecz.", "pron."},
        {"przyim.", "prep.", "zaim.przym.", "pron.adj."},
        {CP1250("spój."), "conj.", "zaim.przys.", "pron.adv."},
        {"wykrzyk.", "exclam.", "zaim.licz.", "pron.num."},
        {CP1250("skrót"), "abbr.", "zrost", ""},
        {"part.", "part.", CP1250("skrót"), "sig."},
        {"zaim. wzg.", "rel. pron.", "???", "???"},
    };
    return names;
}
// Has to equal the number of rows above, because both name functions check a code against it
// before indexing.
constexpr int kGroupNameCount = 17;

// Highest group code listed for a source language.
int LastGroup(bool englishSource) { return englishSource ? 17 : 16; }

CString NameOf(const GroupNames& row, bool englishSource, bool polishInterface) {
    if (englishSource) return polishInterface ? row.englishSourcePolish : row.englishSourceEnglish;
    return polishInterface ? row.polishSourcePolish : row.polishSourceEnglish;
}

}  // namespace

// Two homonymous lexemes the entry shows alike (the same text and marks) are
// one reading to the reader: their common translations are written once.
bool SameLookupRecord(const CLookupRecord& a, const CLookupRecord& b) {
    const bool sameReading = a.readingLexemeId == b.readingLexemeId ||
                             (a.readingText == b.readingText && a.readingMarks == b.readingMarks);
    // The translation's id and marks are not compared. Two targets with the same text and label
    // therefore merge under one reading, and the record added first is the one kept.
    return a.partOfSpeech == b.partOfSpeech && sameReading && a.translationText == b.translationText &&
           a.contextLabel == b.contextLabel;
}

// Returns false when an equal record is already listed. New records go to the end, and the format
// functions rely on that order to keep the translations of a reading together.
bool AddLookupRecord(std::vector<CLookupRecord>& records, const CLookupRecord& record) {
    for (const CLookupRecord& other : records)
        if (SameLookupRecord(other, record)) return false;
    records.push_back(record);
    return true;
}

CString GetWindowGroupName(int code, bool englishSource, bool polishInterface) {
    if (code < 0 || code >= kGroupNameCount) return englishSource ? "" : "???";
    return NameOf(WindowNames()[code], englishSource, polishInterface);
}

CString GetPaneGroupName(int code, bool englishSource, bool polishInterface) {
    if (code < 0 || code >= kGroupNameCount) return CString();
    // Only a Polish source with an English interface has pane names of its own. Code 6, for
    // instance, becomes "prep." in place of the table's accented form; codes not listed here fall
    // through to the shared table.
    if (!englishSource && !polishInterface) {
        switch (code) {
        case 4: return "pron.per.";
        case 6: return "prep.";
        case 10: return "pron.nom";
        case 14: return "concr.";
        case 15: return "abrev.";
        default: break;
        }
    }
    return NameOf(WindowNames()[code], englishSource, polishInterface);
}

std::vector<CEntryRun> FormatWindowEntry(const CString& headword, const std::vector<CLookupRecord>& records,
                                         bool englishSource, bool polishInterface) {
    std::vector<CEntryRun> runs;
    // Without records not even the headword is written.
    if (records.empty()) return runs;
    runs.push_back({headword, efWord});
    runs.push_back({"\r\n\r\n", efWord});
    // Groups come out in code order, whatever the order of the records. A record whose code lies
    // outside 0 to LastGroup is not printed.
    for (int group = 0; group <= LastGroup(englishSource); ++group) {
        bool any = false;
        for (const CLookupRecord& r : records) any = any || r.partOfSpeech == group;
        if (!any) continue;
        runs.push_back({GetWindowGroupName(group, englishSource, polishInterface), efPartOfSpeech});
        // Starts empty in each group, so the first record of a group always opens a reading, even
        // if the same lexeme ended the group before.
        const CLookupRecord* previous = nullptr;
        for (const CLookupRecord& r : records) {
            if (r.partOfSpeech != group) continue;
            // Only neighbouring records of a group are compared, by lexeme id. Ids 5, 5, 8 print
            // two readings, while 5, 8, 5 would print the first one twice.
            const bool sameReading = previous && previous->readingLexemeId == r.readingLexemeId;
            // The separator is written ahead of the next record, so none follows the last one. A
            // reading "dom" with two translations runs: line break, "dom", line break, "house",
            // comma, line break, "home".
            if (previous) runs.push_back({sameReading ? "," : ";\r\n", efTranslation});
            if (!sameReading) {
                runs.push_back({"\r\n", efTranslation});
                runs.push_back({r.readingText, efWord});
                if (!r.readingMarks.IsEmpty()) runs.push_back({r.readingMarks, efPartOfSpeech});
            }
            runs.push_back({"\r\n  ", efTranslation});
            if (!r.contextLabel.IsEmpty()) runs.push_back({r.contextLabel + " ", efContext});
            runs.push_back({r.translationText, efTranslation});
            if (!r.translationMarks.IsEmpty()) runs.push_back({r.translationMarks, efPartOfSpeech});
            previous = &r;
        }
        runs.push_back({"\r\n\r\n", efTranslation});
    }
    return runs;
}

std::vector<CEntryRun> FormatPaneEntry(const CString& word, std::vector<CLookupRecord>& records, bool englishSource,
                                       bool polishInterface, int start) {
    std::vector<CEntryRun> runs;
    if (records.empty()) return runs;
    // Counts characters from the place where the caller will put the entry, so the stored ranges
    // fit the pane's text only if the runs are inserted exactly at start.
    int position = start;
    // All text must go through this helper. A run added directly to the list would leave position
    // behind and shift each range stored after it.
    auto put = [&](const CString& text, EntryFont font) {
        runs.push_back({text, font});
        position += text.GetLength();
    };
    put(word, efWord);
    put("\r\n\r\n", efTranslation);
    for (int group = 0; group <= LastGroup(englishSource); ++group) {
        bool any = false;
        for (const CLookupRecord& r : records) any = any || r.partOfSpeech == group;
        if (!any) continue;
        put(GetPaneGroupName(group, englishSource, polishInterface), efPartOfSpeech);
        const CLookupRecord* previous = nullptr;
        // Taken by non-const reference because the ranges are written back into the caller's
        // records.
        for (CLookupRecord& r : records) {
            if (r.partOfSpeech != group) continue;
            const bool sameReading = previous && previous->readingLexemeId == r.readingLexemeId;
            if (previous) put(sameReading ? ", " : "; \r\n", efTranslation);
            if (!sameReading) {
                put(" \r\n", efTranslation);
                put(r.readingText, efWord);
                if (!r.readingMarks.IsEmpty()) put(r.readingMarks, efPartOfSpeech);
            }
            put(" \r\n  ", efTranslation);
            if (!r.contextLabel.IsEmpty()) put(r.contextLabel + " ", efContext);
            // The range covers the translation text alone, without label or marks. With start 0,
            // "dom" and two line breaks end at 7, "rzecz." at 13, the next line break at 16, "dom"
            // at 19, " m" at 21 and the indent at 26, so "house" gets 26 to 31, the end being
            // excluded.
            r.resultStart = position;
            put(r.translationText, efTranslation);
            r.resultEnd = position;
            if (!r.translationMarks.IsEmpty()) put(r.translationMarks, efPartOfSpeech);
            previous = &r;
        }
        put(" \r\n\r\n", efTranslation);
    }
    return runs;
}

namespace {

// One row of the placeholder table: token, attribute test (attribute 0 with
// value 0 always holds), English text, Polish text.
struct PhraseToken {
    const char* token;
    int attribute;
    int value;
    const char* english;
    const char* polish;
};

// Attribute 0 of a leaf is taken as 0, so a row testing it for another value never holds.
constexpr int kNoAttribute = 0;

// FormatPhraseTree takes the first row whose token and test both hold, so the rows of a token that
// test an attribute must stand before its unconditional row. A "<NP>" in the genitive gives
// "kogo/czego" in Polish; with the unconditional row first it would give an empty text. An empty
// text in a row is a real result and removes the placeholder.
const PhraseToken kPhraseTokens[] = {
    {"!<VP>", kNoAttribute, 0, "", ""},
    {"!<NP>", kNoAttribute, 0, "", ""},
    {"!<SNT>", kNoAttribute, 0, "", ""},
    {"!<.>", kNoAttribute, 0, "", ""},
    {"!<...>", kNoAttribute, 0, "", ""},
    {"!<PP>", kNoAttribute, 0, "", ""},
    {"!<DET>", kNoAttribute, 0, "", ""},
    {"!<DET1>", kNoAttribute, 0, "", ""},
    {"!<DET1|NP>", kNoAttribute, 0, "", ""},
    {"!<CARD-NUM>", kNoAttribute, 0, "", ""},
    {"!<ADV>", kNoAttribute, 0, "", ""},
    {"!<ADJP>", kNoAttribute, 0, "", ""},
    {"!<ADJ>", kNoAttribute, 0, "", ""},
    {"<VP>", kNoAttribute, 0, "", ""},
    {"<SNT>", ID_MODE, ID_F_INF, "", ""},
    {"<SNT>", ID_MODE, ID_F_IND, "", ""},
    {"<SNT>", kNoAttribute, 0, "", ""},
    {"<REFL-PRON>", kNoAttribute, 0, "oneself", ""},
    {"<PER-PRON>", ID_CASE, ID_F_NOM, "sb", ""},
    {"<PER-PRON>", ID_CASE, ID_F_ACC, "sb/sth", "kogo/co"},
    {"<NP>", ID_SEM, 0x2010004F, "sb", ""},
    {"<NP>", ID_SEM, 0x2010005E, "sth", ""},
    {"<NP>", ID_CASE, ID_F_NOM, "sb/sth", "kto/co"},
    {"<NP>", ID_CASE, ID_F_LOC, "sb/sth", "kim/czym"},
    {"<NP>", ID_CASE, ID_F_INSTR, "sb/sth", "kim/czym"},
    {"<NP>", ID_CASE, ID_F_GEN, "sb/sth", "kogo/czego"},
    {"<NP>", ID_CASE, ID_F_DAT, "sb/sth", "komu/czemu"},
    {"<NP>", ID_CASE, ID_F_ACC, "sb/sth", "kogo/co"},
    {"<NP>", kNoAttribute, 0, "sb/sth", ""},
    {"<DET1|NP>", ID_CASE, ID_F_GEN, "one's", "kogo/czego"},
    {"<DET1|NP>", ID_CASE, ID_F_ACC, "one's", "kogo/co"},
    {"<DET1>", kNoAttribute, 0, "", ""},
    {"<DET>", kNoAttribute, 0, "...", "..."},
    {"<CARD-NUM>", kNoAttribute, ID_F_LOC, "...", "..."},
    {"<CARD-NUM>", ID_CASE, ID_F_GEN, "...", "..."},
    {"<CARD-NUM>", kNoAttribute, 0, "...", "..."},
    {"<ADV>", kNoAttribute, 0, "...", "..."},
    {"<ADJP>", kNoAttribute, 0, "...", "..."},
    {"<ADJ>", ID_CASE, ID_F_GEN, "...", "..."},
    {"<...>", kNoAttribute, 0, "...", "..."},
    {"<.>", kNoAttribute, 0, "", ""},
};

}  // namespace

namespace {

CString GenderMark(int gender, bool polishWord) {
    // For Polish words three further gender values, 0x1010001F to 0x10100021, count as masculine
    // too. A gender matched by no line here gives no mark.
    if (gender == ID_F_MASC || (polishWord && gender >= 0x1010001F && gender <= 0x10100021)) return " m";
    if (gender == ID_F_FEM) return " f";
    if (gender == ID_F_NEUT) return " n";
    return CString();
}

}  // namespace

CString GetGrammarMarks(CParseTree* analysis, bool polishWord, int partOfSpeech, bool& reflexive) {
    reflexive = false;
    if (!analysis) return CString();
    if (partOfSpeech == 0) {
        const int gender = analysis->GetMorphValue(ID_GENDER);
        // A Polish noun is marked by gender alone; the number is looked at only for other nouns.
        if (polishWord) return GenderMark(gender, true);
        const int number = analysis->GetMorphValue(ID_POSSIBLE_NUMB);
        if (number == ID_F_POSSIBLE_BOTH) return GenderMark(gender, false);
        // Both marks bring their own leading space, so a singular-only feminine noun gives " s.
        // f". A plural-only noun gets no gender.
        if (number == ID_F_POSSIBLE_SING) return " s." + GenderMark(gender, false);
        if (number == ID_F_POSSIBLE_PLURAL) return " pl.";
        return CString();
    }
    if (partOfSpeech == 1) {
        const bool isReflexive = analysis->GetMorphValue(ID_REFL) == ID_F_REFL_Y;
        if (polishWord) {
            // For a Polish verb the result is the flag and not a mark: CollectEntryRecords appends
            // the reflexive word to the verb's text when it is set.
            reflexive = isReflexive;
            return CString();
        }
        // Only a verb that is transitive and not reflexive gets " t".
        if (!isReflexive && analysis->GetMorphValue(ID_TRANSITIVE) == ID_F_TRANSITIVE_Y) return " t";
    }
    return CString();
}

// Inner nodes join the texts of their children, called recursively, with single spaces; only
// leaves are looked up in the placeholder table. A null node gives an empty text.
CString FormatPhraseTree(CParseTree* node, bool english) {
    if (!node) return CString();
    if (node->GetChildCount() > 0) {
        CString text;
        bool first = true;
        for (CParseTree* child : node->GetChildren()) {
            if (!first) text += " ";
            text += FormatPhraseTree(child, english);
            first = false;
        }
        return text;
    }
    const CString text = node->GetText();
    // Takes bits 20 to 25 of the lexeme id, the same field DictEntry31.cpp tests for phrases. The
    // unsigned cast keeps a set top bit from being treated as a sign in the shift. An id of
    // 0x20300012 gives 3, so its text is returned unchanged.
    const int subKind = (static_cast<unsigned>(node->GetLexemeId()) >> 20) & 0x3F;
    if (subKind != 0 && subKind != 1) return text;
    for (const PhraseToken& row : kPhraseTokens) {
        if (text.CompareNoCase(row.token) != 0) continue;
        // Rows without an attribute compare 0 with their value, so a value of 0 makes them match
        // on the token alone.
        const int value = row.attribute == kNoAttribute ? 0 : node->GetMorphValue(row.attribute);
        if (value == row.value) return english ? row.english : row.polish;
    }
    // A leaf that no row fits is returned as its own text, which is how ordinary words get
    // through.
    return text;
}

// Gives the index of the first record whose range holds the position, or -1. The end is excluded:
// for a range of 26 to 31, position 30 hits and 31 does not. Records with a negative start are
// passed over.
int HitTestLookupRecord(const std::vector<CLookupRecord>& records, int position) {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].resultStart >= 0 && position >= records[i].resultStart && position < records[i].resultEnd)
            return static_cast<int>(i);
    return -1;
}

}  // namespace Edition31
