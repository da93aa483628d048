// The edition 3.1 bilingual dictionary: category bounds, per-domain entry
// counts, active text domains, translation choice and the domain table.
#include "BilingualDictionary31.h"

#include "CodePage.h"
#include "EngineHost31.h"
#include "EngineUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Edition31 {

namespace {

// Answers dictionary queries by category and picks a translation that suits the subject of the
// text. Open fills the entry counts per category; GetActiveDomains divides the shared text domain
// counters by them to find the leading domains, and ChooseTranslation tries the user's contexts
// and then those domains before the plain category. The domain table stands apart from the open
// file and maps labels to codes and codes to rows.
bool IsQueryCategory(int category) { return category >= 0 && category < kDictionaryCategoryCount; }

// Row position equals the code, since GetDomainEntry indexes the vector by code: a new row must go
// where its code says, and reordering would return the wrong names.
const std::vector<CDomainEntry>& DomainTable() {
    static const std::vector<CDomainEntry> table = {
        {0, "Ekonomiczny", "Economical", "Wirtschaft", CP1250("Économie"), "+ekon"},
        {1, "Biologiczny", "Biological", "Biologie", "Biologie", "+biol"},
        {2, "Historyczny", "Historical", "Geschichte", "Histoire", "+hist"},
        {3, "Informatyczny", "Informatical", "Informatik", "Informatique", "+inf"},
        {4, "Medyczny", "Medical", "Medizin", CP1250("Médecine"), "+med"},
        {5, "Techniczny", "Technical", "Technik", "Technique", "+tech"},
        {6, "Potoczny", "Colloquial", "Umgangssprache", "Familier", "+pot"},
        {7, "Geograficzny", "Geographical", "Geografie", CP1250("Géographie"), "+geogr"},
        {8, "Fizyczny", "Physics", "Physik", "Physique", "+fiz"},
        {9, "Prawniczy", "Legal", "Jura", "Droit", "+praw"},
        {10, "Militarny", "Military", CP1250("Militär"), "Militaire", CP1250("+żoł")},
        {11, "Architektoniczny", "Architectural", "Architektur", "Architecture", "+bud"},
        {12, "Muzyczny", "Musical", "Musik", "Musique", "+muz"},
        {13, "Matematyczny", "Mathematical", "Mathematik", CP1250("Mathématiques"), "+mat"},
        {14, "Sportowy", "Sports", "Sport", "Sport", "+sport"},
        {15, "Wulgarny", "Vulgar", CP1250("Vulgär"), "Vulgaire", "+wulgar"},
        {16, CP1250("Językowy"), "Linguistic", "Sprachkunde", "Linguistique", CP1250("+jęz")},
        {17, "Astronomiczny", "Astronomical", "Astronomie", "Astronomie", "+astr"},
        {18, "Geologiczny", "Geological", "Geologie", CP1250("Géologie"), "+geolog"},
        {19, "Chemiczny", "Chemical", "Chemie", "Chimie", "+chem"},
        {20, "Archeologiczny", "Archchaeological", CP1250("Archäologie"), CP1250("Archéologie"), "+archeol"},
        {21, "Biblijny", "Biblical", "Bibel", "Bible", "+bibl"},
        {22, "Filozoficzny", "Philosophical", "Philosophie", "Philosophie", "+filoz"},
        {23, "Handlowy", "Trading", "Handel", "Commerce", "+handl"},
        {24, "Pogardliwy", "Contemptuous", CP1250("Verächtlich"), CP1250("Péjoratif"), "+pogard"},
        {25, CP1250("Żartobliwy"), "Playful", "Schertzlich", "Ironique", CP1250("+żart")},
        {26, "Kulinarny", "Culinary", "Kochkunst", "Cuisine", "+kulin"},
        {27, "Pieszczotliwy", "Tender", CP1250("Zärtlicher"), "Diminutif", "+pieszcz"},
        {28, "Poetycki", "Poetical", "Gehoben", CP1250("Poétique"), "+poet"},
        {29, "Religijny", "Religious", "Religion", "Religieux", "+rel"},
        {30, "Rolniczy", "Agricultural", "Landwirtschaft", "Agriculture", "+rol"},
        {31, CP1250("Przenośny"), "Indirect", CP1250("Figürlich"), CP1250("Figurément"), "+przen"},
        {32, "Artystyczny", "Artistic", "Artistisch", "Artistique", "+art"},
        {33, CP1250("Amerykański"), "American", "", "", "+amer"},
        {34, "---", "---", "---", "---", ""},
        {35, "Tranzytywny", "Transitive", "", "", "+t"},
        {36, "Nietranzytywny", "Intransitive", "", "", "+n"},
        {37, "Zwrotny", "Reflexive", "", "", "+r"},
        {38, "Alternatywny", "Alternative", "Alternativ", "alternative", "+alt"},
        {39, CP1250("Złożony"), "Compound", "Zusammensetztung", CP1250("Composé"), CP1250("+złoż")},
        {40, "Typowy", "Typical", "Typisch", "Typique", ""},
    };
    return table;
}

// Case-insensitive equality in code page 1250.
bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (::ToLowerChar(*a) != ::ToLowerChar(*b)) return false;
    // The loop stops at the first terminator, so the texts match only if both end there: "+po"
    // against "+pot" leaves 0 against 't' and gives false.
    return *a == *b;
}

}  // namespace

int LookupDomainCategory(const char* label) {
    const char* text = label ? label : "";
    for (const CDomainEntry& row : DomainTable())
        if (EqualNoCase(row.label, text)) return row.code;
    return kGeneralCategory;
}

const CDomainEntry& GetDomainEntry(int code) {
    const auto& table = DomainTable();
    // An outside code such as 41 or -1 becomes 40 before the indexing. The table is static, so the
    // returned reference stays valid.
    if (!IsQueryCategory(code)) code = kGeneralCategory;
    return table[static_cast<size_t>(code)];
}

::CBilingualDictionary* CreateBilingualDictionary() { return new CBilingualDictionary(); }

CBilingualDictionary::CBilingualDictionary() = default;

int CBilingualDictionary::Open(const char* pairName, const char* path) {
    // Cleared before the file is read, so that a failed Open leaves zeros and not the counts of
    // the previous dictionary.
    std::fill(std::begin(m_domainEntryCounts), std::end(m_domainEntryCounts), 0);
    const int result = CBilingualDictionaryFile::Open(pairName, path);
    if (result != 0) return result;
    for (const CBilingualEntry& entry : GetEntries())
        if (entry.category < kDictionaryCategoryCount) ++m_domainEntryCounts[entry.category];
    return 0;
}

int CBilingualDictionary::GetTranslationCount(DWORD sourceId, int category) const {
    // The qualified call goes to the file's version; an unqualified one would come back to this
    // override and recurse without end.
    return IsQueryCategory(category) ? CBilingualDictionaryFile::GetTranslationCount(sourceId, category) : 0;
}

DWORD CBilingualDictionary::GetTranslation(DWORD sourceId, int index, int category) const {
    return IsQueryCategory(category) ? CBilingualDictionaryFile::GetTranslation(sourceId, index, category) : 0;
}

CBilingualTranslation CBilingualDictionary::GetTranslationEntry(DWORD sourceId, int index, int category) const {
    if (!IsQueryCategory(category)) return {0, kGeneralCategory};
    return CBilingualDictionaryFile::GetTranslationEntry(sourceId, index, category);
}

int CBilingualDictionary::GetDomainEntryCount(int category) const {
    return IsQueryCategory(category) ? m_domainEntryCounts[category] : 0;
}

void CBilingualDictionary::SetDomainEntryCount(int category, int count) {
    if (IsQueryCategory(category)) m_domainEntryCounts[category] = count;
}

void CBilingualDictionary::GetActiveDomains(int& first, int& second, int& third) const {
    first = second = third = -1;
    std::vector<std::pair<double, int>> shares;
    double sum = 0.0;
    int positive = 0;
    for (int d = 0; d < kSubjectDomainCount; ++d) {
        // A domain's hits are weighed against its size in the dictionary: 6 hits with 100 entries
        // give 0.03, 6 with 300 give 0.01. An empty domain counts as one entry to avoid dividing
        // by zero.
        const double entries = m_domainEntryCounts[d] == 0 ? 1.0 : static_cast<double>(m_domainEntryCounts[d]);
        const double share = static_cast<double>(g_textDomainCounts[d]) / (2.0 * entries);
        sum += share;
        if (share > 0.0) ++positive;
        shares.emplace_back(share, d);
    }
    // With fewer than three domains that have hits, all outputs stay -1. The return also keeps a
    // zero sum from reaching the division below.
    if (positive < 3) return;
    std::sort(shares.begin(), shares.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int mode = GetEngineSettings().autoContextMode;
    // The threshold is a fraction of the sum of all shares. Shares of 0.03, 0.015 and 0.005 are
    // 0.6, 0.3 and 0.1 of their sum: mode 1 keeps two domains, mode 2 only the first, another mode
    // all three.
    const double threshold = mode == 1 ? 0.15 : mode == 2 ? 0.35 : 0.0;
    int* outs[3] = {&first, &second, &third};
    for (int k = 0; k < 3; ++k) {
        // The sort is ascending, so the largest shares are read from the end: of 34 entries,
        // positions 33, 32 and 31.
        const auto& pair = shares[shares.size() - 1 - static_cast<size_t>(k)];
        *outs[k] = pair.first / sum > threshold ? pair.second : -1;
    }
}

DWORD CBilingualDictionary::ChooseTranslation(DWORD sourceId, int index, int category) {
    if (sourceId == 0) return 0;
    const CEngineSettings& settings = GetEngineSettings();
    // A copy, so that adding the active domains below does not change the user's settings.
    std::vector<int> preferred = settings.translationContexts;
    if (settings.autoContext) {
        int active[3];
        GetActiveDomains(active[0], active[1], active[2]);
        for (int d : active)
            if (d != -1) preferred.push_back(d);
    }
    for (int d : preferred) {
        if (d < 0 || d >= kSubjectDomainCount) continue;
        const DWORD t = GetTranslation(sourceId, index, d);
        if (t == 0) continue;
        // A domain's translation must also fit the requested category: 40 accepts any, the same
        // domain fits by itself, and otherwise IsTranslation has to confirm it. After a rejection
        // the next domain is tried with the same index.
        if (category == kGeneralCategory || category == d || IsTranslation(sourceId, t, category)) return t;
    }
    const DWORD t = GetTranslation(sourceId, index, category);
    // A category outside 0..40 gives 0 above and so ends in this query for 40.
    return t != 0 ? t : GetTranslation(sourceId, index, kGeneralCategory);
}

}  // namespace Edition31
