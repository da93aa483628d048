// Collection and layout of the entry view's records.
#include "EntryLayout.h"

#include "CodePage.h"

namespace {

// Turns looked-up word ids into the text of the entry view and maps a position in that text back
// to a translation. CollectEntryRecords follows the links from source words to target words or
// phrases and builds the records. RenderEntry turns those records into runs and writes each
// laid-out translation's range back into its record. HitTestEntry reads these ranges, so it must
// get the same records after rendering. Positions count view characters as EntryTextLength does,
// not bytes.
struct LabelRow
{
    // The first half of a field's name is the translation direction, the second the interface
    // language. One kind number can mean different classes by direction: row 4 is "num." from
    // English but "det." from Polish.
    const char* engPolEnglish;
    const char* engPolPolish;
    const char* polEngPolish;
    const char* polEngEnglish;
};

// Labels in UTF-8; converted once to code page 1250 when asked for.
const LabelRow kLabels[] = {
    {"noun", "rzecz.", "rzecz.", "noun"},
    {"verb", "czas.", "czas.", "verb"},
    {"adj.", "przym.", "przym.", "adj."},
    {"adv.", "przys.", "przys.", "adv."},
    {"num.", "licz.", "zaim. przym.", "det."},
    {"pers. pron.", "zaim.os.", "licz.", "num."},
    {"pron", "zaim.rzecz.", "zaim. rzecz.", "pron."},
    {"adj.", "zaim.przym.", "zaim. rzecz.", "pron."},
    {"adv.", "zaim.przys.", "zaim. os.", "pers. pron."},
    {"num.", "zaim.licz.", "zaim. zwrot.", "refl. pron."},
    {"prep.", "przyim.", "rodzaj.", "art."},
    {"conj.", "spój.", "przyim.", "prep."},
    {"part.", "part.", "spój.", "conj."},
    {"exclam.", "wykrzyk.", "wykrzyk.", "exclam."},
    {"compund", "zrost", "skrót", "abbr."},
    {"abbr.", "skrót", "part.", "part."},
    {"", "", "zaim. wzg.", "rel. pron."},
};

} // namespace

const char* PartOfSpeechLabel(int kind, bool englishToPolish, bool englishInterface)
{
    // The kind is the row number, so rows cannot be reordered. RenderEntry asks for kinds up to
    // 30, and those past the table get an empty label.
    if (kind < 0 || kind >= static_cast<int>(std::size(kLabels)))
        return "";
    const LabelRow& row = kLabels[kind];
    const char* utf8 = englishToPolish ? (englishInterface ? row.engPolEnglish : row.engPolPolish)
                                       : (englishInterface ? row.polEngEnglish : row.polEngPolish);
    return platform::Cp1250Literal(utf8);
}

std::vector<CEntryRecord> CollectEntryRecords(CDictionarySet& set, const std::vector<uint32_t>& ids)
{
    std::vector<CEntryRecord> records;
    CWordList* source = set.GetWordList(true);
    CWordList* target = set.GetWordList(false);
    CTranslationFile* links = set.GetTranslationFile(true);
    CPhraseList* phrases = set.GetPhraseList(false);
    if (!source)
        return records;
    std::vector<uint32_t> found;
    for (uint32_t id : ids) {
        const std::string headword = GetDisplayForm(*source, id);
        // An id that resolves to no headword is skipped; the ids after it
        // still give their translations.
        if (source->GetForms().empty())
            continue;
        // LastInfo and GetForms describe the word that GetDisplayForm has just resolved, so both
        // are read before the next id is looked up. The mask keeps the kind within 0 to 15.
        const int kind = source->LastInfo() & 0x0F;
        if (!links)
            continue;
        links->FindLinks(id | CTranslationFile::kSourceFlag, found);
        for (uint32_t link : found) {
            std::string translation;
            // Bits 20 to 25 tell the target's type and the low 20 bits its number: 0x300005 is
            // phrase 5, while 0x200005 is word 5.
            if (((link >> 20) & 0x3F) == 3) {
                if (!phrases)
                    continue;
                translation = phrases->GetPhrase(link & 0xFFFFF, target);
            } else {
                if (!target)
                    continue;
                translation = GetDisplayForm(*target, link & 0xFFFFF);
                if (target->GetForms().empty())
                    continue;
            }
            // The headword is not compared, so when two headwords share a kind and a translation,
            // the first one collected keeps it.
            bool duplicate = false;
            for (const CEntryRecord& r : records)
                if (r.kind == kind && r.translation == translation) {
                    duplicate = true;
                    break;
                }
            if (!duplicate)
                records.push_back({kind, headword, translation, 0, 0});
        }
    }
    return records;
}

int EntryTextLength(const std::string& text)
{
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone "\r" or "\n" still counts as one: "a\r\nb" gives 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        ++n;
    }
    return n;
}

std::vector<CEntryRun> RenderEntry(std::vector<CEntryRecord>& records, bool approximate, bool englishToPolish,
                                   bool englishInterface)
{
    std::vector<CEntryRun> runs;
    int position = 0;
    // All text goes through this helper, which keeps position equal to the view length of the runs
    // so far.
    auto add = [&](CEntryRun::Format format, const std::string& text) {
        runs.push_back({format, text});
        position += EntryTextLength(text);
    };
    auto renderKind = [&](int kind) {
        size_t i = 0;
        while (i < records.size()) {
            if (records[i].kind != kind) {
                ++i;
                continue;
            }
            const std::string& headword = records[i].headword;
            add(CEntryRun::Headword, headword);
            if (approximate)
                add(CEntryRun::PartOfSpeech, " ~");
            add(CEntryRun::Headword, " \r\n");
            add(CEntryRun::PartOfSpeech, PartOfSpeechLabel(kind, englishToPolish, englishInterface));
            bool first = true;
            // A group is a stretch of neighbouring records with the same kind and headword. If
            // another record comes between, the headword is printed again.
            while (i < records.size() && records[i].kind == kind && records[i].headword == headword) {
                if (!first)
                    add(CEntryRun::Translation, ", ");
                add(CEntryRun::Translation, " \r\n  ");
                // The range starts after the separator. For "dog", not approximate, labelled
                // "noun", the text before it is 3 + 2 + 4 + 4 characters, so "pies" gets 13 to 17.
                records[i].start = position;
                add(CEntryRun::Translation, records[i].translation);
                records[i].end = position;
                first = false;
                ++i;
            }
            add(CEntryRun::Translation, " \r\n\r\n");
        }
    };
    if (records.empty())
        return runs;
    // The first record's kind leads, and the loop below skips it so that it is not printed twice.
    const int firstKind = records.front().kind;
    renderKind(firstKind);
    for (int kind = 0; kind <= 30; ++kind)
        if (kind != firstKind)
            renderKind(kind);
    return runs;
}

int HitTestEntry(const std::vector<CEntryRecord>& records, int position)
{
    // Both ends count as hits, so 13 to 17 all match in a range of that size. Records not laid out
    // keep 0 and 0 and never match.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].start <= position && position <= records[i].end && records[i].end > records[i].start)
            return static_cast<int>(i);
    return -1;
}
