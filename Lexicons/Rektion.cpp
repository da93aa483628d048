// The verb valency lexicon: preposition tables, the text source and its line
// grammar, the binary cache, and the rewriting of a clause's complements.
#include "Rektion.h"

#include "ByteIo.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Path.h"
#include "Property.h"
#include "StrException.h"
#include "Tagger.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// Keeps verb valency records, which pair a source verb and up to two complements with a target
// verb and its complements, and rewrites clauses by them. Records come from a text file, parsed
// line by line into a pending list, or from a binary cache, which the destructor writes again
// after a text import. Two sorted indexes point into the record list, one for each direction, and
// must be rebuilt whenever that list changes. Applying a record searches the index for the
// clause's verb, compares prepositions and cases, rewrites the complements and then replaces the
// verb.
constexpr int kPolish = 0x10000000;
constexpr int kEnglish = 0x20000000;
constexpr int kGerman = 0x30000000;
constexpr int kFrench = 0x40000000;
// Added to a case value by SetCaseLocked, so that the value is stored together with its lock.
constexpr int kLockBit = 0x400000;
// A case value that stands for either of two cases; CaseMatches accepts it for both the dative and
// the accusative.
constexpr int kGermanCaseAccOrDat = 0x30100018;

// The literals are UTF-8, while the words compared with them are in the language's 8-bit code
// page, so each is converted once here.
std::vector<CString> MakeTable(std::initializer_list<const char*> words, platform::CodePage cp) {
    std::vector<CString> table;
    for (const char* w : words) table.emplace_back(platform::FromUtf8(w, cp));
    return table;
}

// Preposition fields are stored as int32 and read as signed bytes.
int Prep(int32_t field) { return static_cast<signed char>(static_cast<BYTE>(field)); }

// Prepositions sort in descending order, so that within one verb the records with a preposition
// come before those without one, whose field reads as negative. ApplyDirection takes the first
// record that fits and therefore tries the more specific ones first.
bool SourceLess(const CRektionRecord* a, const CRektionRecord* b) {
    if (a->sourceVerb != b->sourceVerb) return a->sourceVerb < b->sourceVerb;
    if (Prep(a->sourcePrep1) != Prep(b->sourcePrep1)) return Prep(a->sourcePrep1) > Prep(b->sourcePrep1);
    return Prep(a->sourcePrep2) > Prep(b->sourcePrep2);
}

// The same order as SourceLess over the target fields, for the backward direction.
bool TargetLess(const CRektionRecord* a, const CRektionRecord* b) {
    if (a->targetVerb != b->targetVerb) return a->targetVerb < b->targetVerb;
    if (Prep(a->targetPrep1) != Prep(b->targetPrep1)) return Prep(a->targetPrep1) > Prep(b->targetPrep1);
    return Prep(a->targetPrep2) > Prep(b->targetPrep2);
}

const char* ReflexiveParticle(int languageId) {
    switch (languageId) {
    case kGerman: return "sich";
    case kFrench: return "se";
    case kPolish: return CP1250("się");
    default: return nullptr;  // English has no reflexive particle
    }
}

CLanguageModule* SideModule(int side) { return side == 1 ? GetSourceLanguageModule() : GetTargetLanguageModule(); }
int SideLanguage(int side) {
    CLanguageModule* module = SideModule(side);
    return module ? module->GetLanguageId() : 0;
}

// Splits at blanks, tabs and line ends. "a +F-ACC =b +F-DAT" gives "a", "+F-ACC", "=", "b",
// "+F-DAT"; an "=" that stands alone is kept as it is.
std::vector<std::string> Tokens(const char* line) {
    std::vector<std::string> tokens;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        std::string token(start, p);
        // "=" glued to the target verb still separates the sides.
        if (token.size() > 1 && token[0] == '=') {
            tokens.emplace_back("=");
            token.erase(0, 1);
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The lexeme id of a preposition of a side's language, through the module's
// identifier of the word with category PREP.
int PrepositionId(int side, int prepField) {
    // The field is a position in the language's table: with English on the side, 3 is "for". A
    // negative field, a position past the end, a side without a module and an unknown ident all
    // give 0.
    const int prep = Prep(prepField);
    CLanguageModule* module = SideModule(side);
    const std::vector<CString>* table = module ? GetPrepositionTable(module->GetLanguageId()) : nullptr;
    if (prep < 0 || !table || prep >= static_cast<int>(table->size())) return 0;
    char ident[256];
    module->FormatIdent(ident, sizeof ident, "PREP", (*table)[static_cast<size_t>(prep)]);
    const int id = GetCategoryId(ident);
    return id == ID_ERROR ? 0 : id;
}

void SetCaseLocked(CParseTree* node, int caseValue) {
    // The case goes to the node and down its chain of PRED children, so that the phrase and its
    // head word agree. A null node is left alone.
    for (CParseTree* x = node; x; x = x->FindChildByRole(ID_PRED)) x->SetMorphValue(ID_CASE, caseValue | kLockBit);
}

void MakeDirs(const std::string& path) {
    // Each leading part of the path is made in turn: "/a/b" makes "/a", then "/a/b". The result of
    // mkdir is ignored, because a folder that already exists also counts as an error there.
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

}  // namespace

// A word's position in its table is the number stored in the records and in the binary cache, so
// reordering a table or inserting a word changes what existing caches mean. The tables are built
// on the first call and live until the program ends, so the pointer may be kept. Null for any
// other language.
const std::vector<CString>* GetPrepositionTable(int languageId) {
    using platform::CodePage;
    static const std::vector<CString> polish = MakeTable(
        {"dla", "do", "jako", "koło", "ku", "między", "mimo", "na", "nad", "naokoło", "o", "od", "około", "oprócz", "po",
         "pod", "podczas", "pomiędzy", "pomimo", "ponad", "poprzez", "poza", "przeciw", "przeciwko", "przed", "przede",
         "przez", "przy", "spod", "u", "w", "we", "warunkiem", "wkoło", "wobec", "wokoło", "wokół", "wskutek", "wśród",
         "wzdłuż", "względem", "z", "za", "zamiast", "ze", "znad", "zza"},
        CodePage::Cp1250);
    static const std::vector<CString> english =
        MakeTable({"against", "from", "at", "for", "in", "on", "with", "to"}, CodePage::Cp1250);
    static const std::vector<CString> german = MakeTable(
        {"zu", "von", "durch", "ohne", "an", "anstatt", "auf", "aus", "außer", "bei", "bis", "entlang", "für", "gegen",
         "gegenüber", "hinter", "in", "jenseits", "mit", "nach", "neben", "pro", "seit", "statt", "über", "um", "unter",
         "vor", "während", "wegen", "zwischen", "als"},
        CodePage::Cp1252);
    // "selon" stands at 18 and again at 30; PrepIndex finds the first, so 18 is what a text import
    // stores.
    static const std::vector<CString> french = MakeTable(
        {"à", "de", "en", "dans", "chez", "sur", "sous", "devant", "derrière", "pour", "contre", "vers", "avant",
         "après", "pendant", "avec", "sans", "par", "selon", "dès", "durant", "entre", "envers", "excepté", "hormis",
         "hors", "malfré", "outre", "parmi", "sauf", "selon"},
        CodePage::Cp1252);
    switch (languageId) {
    case kPolish: return &polish;
    case kEnglish: return &english;
    case kGerman: return &german;
    case kFrench: return &french;
    default: return nullptr;
    }
}

CRektion::CRektion(const char* cachePath) : m_cachePath(cachePath) {}

CRektion::~CRektion() {
    // The cache must be written before Free, which empties the records it is written from. Only a
    // text import sets the flag.
    if (m_bChanged) WriteBinary(m_cachePath);
    m_bChanged = false;
    Free();
    m_pending.clear();
}

void CRektion::Free() {
    m_records.clear();
    m_sourceIndex.clear();
    m_targetIndex.clear();
}

// The indexes hold pointers into m_records, so this runs only once the list is complete; adding a
// record afterwards could move the others and leave the pointers dangling. The sorts are stable,
// so records that compare equal keep the order of the list.
void CRektion::BuildIndexes() {
    m_sourceIndex.clear();
    m_targetIndex.clear();
    for (CRektionRecord& r : m_records) {
        m_sourceIndex.push_back(&r);
        m_targetIndex.push_back(&r);
    }
    std::stable_sort(m_sourceIndex.begin(), m_sourceIndex.end(), SourceLess);
    std::stable_sort(m_targetIndex.begin(), m_targetIndex.end(), TargetLess);
}

// ---- binary cache ----------------------------------------------------------------

void CRektion::ReadBinary(const char* path) {
    // The old records go first, so a path that is null or cannot be opened leaves an empty lexicon
    // and no error.
    Free();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return;
    // Closes the file on every way out, the throws below included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    int32_t n = 0;
    if (!ReadFileInt32(file, n)) return;  // an empty file: no records
    // The count must agree with the file: a damaged cache is an error, not
    // an allocation of whatever the count says.
    if (n < 0 || static_cast<long long>(n) * kRecordSize > static_cast<long long>(size) - 4)
        throw new CStrException("valency cache %s: %d records do not fit the file (%ld bytes)", path, n, size);
    std::vector<BYTE> bytes(static_cast<size_t>(n) * kRecordSize);
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw new CStrException("valency cache %s: short read", path);
    m_records.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < m_records.size(); ++i) {
        const BYTE* p = &bytes[i * kRecordSize];
        CRektionRecord& r = m_records[i];
        int32_t* fields[10] = {&r.sourceVerb, &r.sourcePrep1, &r.sourceCase1, &r.sourcePrep2, &r.sourceCase2,
                               &r.targetVerb, &r.targetPrep1, &r.targetCase1, &r.targetPrep2, &r.targetCase2};
        // The ten fields lie one after another as 4-byte integers, in the order of the array
        // above. WriteBinary uses the same order, and the two must change together.
        for (int f = 0; f < 10; ++f) *fields[f] = ReadInt32(p + 4 * f);
    }
    BuildIndexes();
}

// Writes the count and then ten integers for each record: three records take 4 + 3 * 40 = 124
// bytes. A file that cannot be opened is skipped silently, as the destructor calls this and has
// nobody to report to.
void CRektion::WriteBinary(const char* path) {
    std::FILE* file = path ? std::fopen(path, "w+b") : nullptr;
    if (!file) return;
    WriteFileInt32(file, static_cast<int32_t>(m_records.size()));
    for (const CRektionRecord& r : m_records) {
        const int32_t fields[10] = {r.sourceVerb, r.sourcePrep1, r.sourceCase1, r.sourcePrep2, r.sourceCase2,
                                    r.targetVerb, r.targetPrep1, r.targetCase1, r.targetPrep2, r.targetCase2};
        for (int32_t f : fields) WriteFileInt32(file, f);
    }
    std::fclose(file);
}

// ---- text source ----------------------------------------------------------------------

void CRektion::ReadText(const char* path) {
    // Marks the records as newer than the cache, so that the destructor writes them out.
    m_bChanged = true;
    Free();
    m_pending.clear();
    std::FILE* file = path ? std::fopen(path, "rt") : nullptr;
    if (!file) throw new CStrException("<CRektion::ReadText> could not open '%s'", path ? path : "");
    char line[1024];
    try {
        while (std::fgets(line, sizeof line, file)) ParseLine(line);
    } catch (...) {
        // ParseLine throws on a faulty line; the file is closed here and the exception goes on to
        // the caller, which ends the import at that line.
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    // The records move over only after the last line, so a failed import leaves no half-filled
    // list behind.
    m_records = std::move(m_pending);
    m_pending.clear();
    BuildIndexes();
}

// Expects the name without its leading '+', which ParseLine skips. An unknown name throws and does
// not fall back to a default case.
int CRektion::ConvertCase(const char* name, int side) {
    const int id = GetCategoryId(name);
    if (id == ID_ERROR)
        throw new CStrException(
            "<CRektion::ConvertCase> case='%s'\nPossible values: F-NOM, F-GEN, F-DAT, F-ACC, F-INSTR, F-LOC", name);
    return id;
}

// Searches without regard to capitals and returns the first position that fits. A word outside the
// table, or a side whose language has no table, gives kNoPreposition and no error.
int CRektion::PrepIndex(const char* word, int side) {
    const std::vector<CString>* table = GetPrepositionTable(SideLanguage(side));
    if (!table || !word) return kNoPreposition;
    for (size_t i = 0; i < table->size() && i < 255; ++i)
        if ((*table)[i].CompareNoCase(word) == 0) return static_cast<int>(i);
    return kNoPreposition;
}

// The first variable that is set and not empty decides the folder, with one under /tmp as the last
// resort. The folder is made on each call, so the log can be opened straight away.
CString CRektion::GetUnknownVerbLogPath() {
    std::string folder;
    if (const char* dir = std::getenv("DRAVOLIN_USER_DIR"); dir && *dir) folder = dir;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) folder = std::string(xdg) + "/dravolin";
    else if (const char* home = std::getenv("HOME"); home && *home) folder = std::string(home) + "/.local/share/dravolin";
    else folder = "/tmp/dravolin";
    MakeDirs(folder);
    return platform::JoinPath(CString(folder), "NieMaWSlowniku.txt");
}

// Appends the line with a note on which verb was missing. A log that cannot be opened is ignored,
// so that the import goes on. A last line without a line end gets one, to keep the next entry
// apart.
void CRektion::LogUnknownVerb(const char* line, bool sourceMissing) {
    std::FILE* log = std::fopen(GetUnknownVerbLogPath(), "a+t");
    if (!log) return;
    std::fprintf(log, "%s w linii: %s", sourceMissing ? "czasownik bazowy" : "czasownik docelowy", line);
    const size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n') std::fputc('\n', log);
    std::fclose(log);
}

// With German as source and Polish as target, "warten auf +F-ACC = czekać na +F-ACC" gives source
// preposition 6 and target preposition 7, both with the accusative. The second complement of each
// side keeps the record's initial values. Blank lines are skipped.
void CRektion::ParseLine(const char* line) {
    CRektionRecord record;
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) return;
    size_t pos = 0;
    auto at = [&](size_t i) -> const std::string* { return i < tokens.size() ? &tokens[i] : nullptr; };

    // One side: verb [particle] [prep] +CASE [[prep] +CASE]. Returns the
    // verb's lexeme id (0 when no reading qualifies).
    auto readSide = [&](int side, int32_t& prep1, int32_t& case1, int32_t& prep2, int32_t& case2) {
        CLanguageModule* module = SideModule(side);
        const std::string verb = tokens[pos++];
        const char* particle = ReflexiveParticle(module ? module->GetLanguageId() : 0);
        bool reflexive = false;
        // The particle belongs to the verb and must be taken before the complements, where it
        // would be read as a preposition. It also decides which reading is wanted below.
        if (particle && at(pos) && *at(pos) == particle) {
            reflexive = true;
            ++pos;
        }
        CParseTree node;
        CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
        const int status = tagger ? tagger->AnalyseWord(verb.c_str(), &node) : tsNoReading;
        // Only the source side is this strict: a source verb that cannot be analysed throws, while
        // a target verb without a reading leads to a log entry.
        if (side == 1 && status != tsOk)
            throw new CStrException("<CRektion::ParseLine> AnalyseWord('%s') != tsOk", verb.c_str());
        int lexemeId = 0;
        // The first reading whose reflexive value agrees with the particle wins, so a verb written
        // without its particle does not get the lexeme of the reflexive one.
        for (const CSyntForm* r : node.GetSyntFormsConst())
            if (r && r->HasMorphValue(ID_REFL, reflexive ? ID_F_REFL_Y : ID_F_REFL_N)) {
                lexemeId = r->GetLexemeId();
                break;
            }
        // A language without reflexive verbs marks none: its first verb
        // reading is the verb.
        if (!lexemeId && !particle)
            for (const CSyntForm* r : node.GetSyntFormsConst())
                if (r && IsCategoryA(r->GetCategory(), ID_VERB)) {
                    lexemeId = r->GetLexemeId();
                    break;
                }
        auto readComplement = [&](int32_t& prep, int32_t& caseValue) {
            // The end of the side is no error here, because a verb may have one complement or
            // none.
            if (!at(pos) || *at(pos) == "=") return false;
            // A token without '+' is the preposition of the case that follows; a case with no such
            // token before it leaves the preposition field as it was.
            if ((*at(pos))[0] != '+') {
                prep = PrepIndex(at(pos)->c_str(), side);
                ++pos;
            }
            if (!at(pos) || *at(pos) == "=")
                throw new CStrException("<CRektion::ParseLine> missing case after '%s'", tokens[pos - 1].c_str());
            caseValue = ConvertCase(at(pos)->c_str() + 1, side);
            ++pos;
            return true;
        };
        // The second complement is tried only when there was a first one, so the fields fill in
        // order.
        if (readComplement(prep1, case1)) readComplement(prep2, case2);
        return lexemeId;
    };

    record.sourceVerb = readSide(1, record.sourcePrep1, record.sourceCase1, record.sourcePrep2, record.sourceCase2);
    if (at(pos) && *at(pos) == "=") ++pos;
    if (at(pos))
        record.targetVerb = readSide(2, record.targetPrep1, record.targetCase1, record.targetPrep2, record.targetCase2);
    // A record needs both verbs. When both are missing, the log names the source verb.
    if (record.sourceVerb && record.targetVerb) m_pending.push_back(record);
    else LogUnknownVerb(line, record.sourceVerb == 0);
}

// ---- queries and application ------------------------------------------------------------

int CRektion::FindFirst(const std::vector<CRektionRecord*>& index, int lexemeId, int side) const {
    auto verbOf = [side](const CRektionRecord* r) { return side == 1 ? r->sourceVerb : r->targetVerb; };
    auto it = std::lower_bound(index.begin(), index.end(), lexemeId,
                               [&](const CRektionRecord* r, int id) { return verbOf(r) < id; });
    if (it == index.end() || verbOf(*it) != lexemeId) return -1;
    return static_cast<int>(it - index.begin());
}

bool CRektion::HasSourceRecord(int verb, int prepIndex) const {
    for (const CRektionRecord* r : m_sourceIndex)
        if (r->sourceVerb == verb && Prep(r->sourcePrep1) == Prep(prepIndex)) return true;
    return false;
}

// With French as the source language nothing is compared, and even a null node matches. Otherwise
// a node without a reading never matches.
bool CRektion::CaseMatches(CParseTree* node, int caseValue) const {
    if (SideLanguage(1) == kFrench) return true;
    if (!node || !node->GetSyntForm()) return false;
    const int value = node->GetMorphValue(ID_CASE);
    if (value == caseValue) return true;
    return value == kGermanCaseAccOrDat && (caseValue == ID_F_DAT || caseValue == ID_F_ACC);
}

// Direction 1 applies the records from source to target, 2 from target to source, and any other
// value changes nothing. The node passed in is also the one returned.
CParseTree* CRektion::Apply(CParseTree* node, int direction) {
    if (!node) return node;
    CParseTree* head = node->FollowRoleChain(ID_PRED);
    const int initial = head ? head->GetLexemeId() : 0;
    if (direction == 1) ApplyDirection(node, true);
    else if (direction == 2) ApplyDirection(node, false);
    head = node->FollowRoleChain(ID_PRED);
    // The top four bits of a lexeme id are its language. When they changed, say from 0x3 to 0x1,
    // the readings of the head still belong to the old verb, so the target tagger analyses the new
    // one.
    if (head && head->GetLexemeId() != initial && (head->GetLexemeId() & 0xF0000000) != (initial & 0xF0000000)) {
        CLanguageModule* target = GetTargetLanguageModule();
        if (CAbstractTagger* tagger = target ? target->GetTagger() : nullptr) tagger->AnalyseLexeme(head->GetLexemeId(), head);
    }
    return node;
}

void CRektion::ReplaceVerb(CParseTree* node, int lexemeId) {
    // The new verb is analysed in a node of its own, to get the morphological values of its first
    // form without disturbing the clause. The form is used in the loop below, so scratch must live
    // until then.
    CParseTree scratch;
    CLanguageModule* module = GetLanguageModule(lexemeId & 0xF0000000);
    if (CAbstractTagger* tagger = module ? module->GetTagger() : nullptr) tagger->AnalyseLexeme(lexemeId, &scratch);
    const CMorphForm* form = nullptr;
    if (CSyntForm* reading = scratch.GetSyntForm(); reading && !reading->GetMorphForms().empty())
        form = reading->GetMorphForms().front();
    // Every node of the PRED chain carries the verb's id, so all of them change. The text is
    // emptied because it belongs to the old verb, and the old id is kept as a property.
    for (CParseTree* x = node; x; x = x->FindChildByRole(ID_PRED)) {
        const int old = x->GetLexemeId();
        x->SetLexemeId(lexemeId);
        x->SetText("");
        x->AddProperty(new CIntProperty(ID_ORIG_ID, old));
        if (form) x->FillMorphValues(form->GetAttributes());
    }
}

// Forward: source fields are the conditions, target fields are written;
// backward the other way round.
void CRektion::ApplyDirection(CParseTree* node, bool forward) {
    if (m_records.empty() || !node) return;
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (!pred) return;
    const std::vector<CRektionRecord*>& index = forward ? m_sourceIndex : m_targetIndex;
    const int conditionSide = forward ? 1 : 2;
    const int outputSide = forward ? 2 : 1;
    // The index and the side must go together, as FindFirst relies on the order of that side's
    // verbs.
    int first = FindFirst(index, pred->GetLexemeId(), conditionSide);
    if (first < 0) return;

    CParseTree* object = nullptr;
    CParseTree* phrase1 = nullptr;
    CParseTree* phrase2 = nullptr;
    // The complements are collected before anything is rewritten, since rewriting changes this
    // list of children. The first noun phrase with an object role is the object; of the
    // prepositional phrases the first is phrase1 and the last of the others is phrase2.
    for (CParseTree* child : node->GetChildren()) {
        if (!child) continue;
        CParseTree* c = child;
        // A prepositional phrase without children that refers to another node stands for that
        // node, so the one with the content is compared and rewritten.
        if (c->IsCategoryA(ID_PP) && c->IsLeaf() && c->GetRefTarget()) c = c->GetRefTarget();
        if (!object && child->GetCategory() == ID_NP && (child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)))
            object = child;
        else if (child->IsCategoryA(ID_PP)) {
            if (!phrase1) phrase1 = c;
            else phrase2 = c;
        }
    }
    // In a prepositional phrase the preposition is the first child and the noun phrase the second;
    // with fewer than two children there is no noun phrase to give.
    auto secondChild = [](CParseTree* p) { return p && p->GetChildCount() >= 2 ? p->GetChildren()[1] : nullptr; };

    // A phrase takes the new preposition and case, or dissolves into its
    // noun phrase when there is no preposition.
    auto rewritePhrase = [&](CParseTree* phrase, int32_t prepField, int caseValue) {
        const int prepId = PrepositionId(outputSide, prepField);
        CParseTree* np = secondChild(phrase);
        if (Prep(prepField) < 0 || !prepId) {
            CParseTree* parent = phrase->GetParent();
            // Without a noun phrase to keep, or a parent to hang it on, the phrase stays as it is.
            if (!np || !parent) return;
            // The noun phrase is taken out before it replaces the phrase it was part of, so that
            // it is never in two places of the tree.
            phrase->RemoveChild(np, false);
            np->SetParent(nullptr);
            parent->ReplaceChild(phrase, np, true);
            SetCaseLocked(np, caseValue);
            return;
        }
        CParseTree* prep = phrase->GetChildCount() ? phrase->GetChildren()[0] : nullptr;
        for (CParseTree* x : {phrase, prep}) {
            if (!x) continue;
            // The old id must be saved before SetLexemeId overwrites it.
            x->AddProperty(new CIntProperty(ID_ORIG_ID, x->GetLexemeId()));
            x->SetLexemeId(prepId);
            x->SetText("");
        }
        if (prep) prep->SetMorphValue(ID_CASE, caseValue | kLockBit);
        SetCaseLocked(np, caseValue);
    };
    auto rewriteObject = [&](CParseTree* obj, int32_t prepField, int caseValue) {
        const int prepId = PrepositionId(outputSide, prepField);
        if (Prep(prepField) < 0 || !prepId) {
            SetCaseLocked(obj, caseValue);
            return;
        }
        CParseTree* parent = obj->GetParent();
        if (!parent) return;
        // An object that gets a preposition is wrapped: a new prepositional phrase takes its
        // place, then receives the preposition and after it the object. This order makes the
        // object the second child, where secondChild looks for it.
        CParseTree* pp = CreateTreeNode(prepId, ID_PP, ID_MOD, nullptr);
        parent->ReplaceChild(obj, pp, false);
        CreateTreeNode(prepId, ID_PREP, ID_PRED, pp);
        pp->InsertChild(obj);
        SetCaseLocked(obj, caseValue);
    };

    for (size_t i = static_cast<size_t>(first); i < index.size(); ++i) {
        CRektionRecord* r = index[i];
        const int verb = forward ? r->sourceVerb : r->targetVerb;
        // Records of one verb lie together in the index, so the first other verb ends the search.
        if (verb != pred->GetLexemeId()) break;
        const int32_t condPrep1 = forward ? r->sourcePrep1 : r->targetPrep1;
        const int32_t condPrep2 = forward ? r->sourcePrep2 : r->targetPrep2;
        const int condCase1 = forward ? r->sourceCase1 : r->targetCase1;
        const int condCase2 = forward ? r->sourceCase2 : r->targetCase2;
        const int32_t outPrep1 = forward ? r->targetPrep1 : r->sourcePrep1;
        const int32_t outPrep2 = forward ? r->targetPrep2 : r->sourcePrep2;
        const int outCase1 = forward ? r->targetCase1 : r->sourceCase1;
        const int outCase2 = forward ? r->targetCase2 : r->sourceCase2;
        const bool hasPrep1 = Prep(condPrep1) >= 0;
        const bool hasPrep2 = Prep(condPrep2) >= 0;
        // The ids are looked up in the language of the condition side, because the clause still
        // has its old prepositions at this point.
        const int prep1Id = hasPrep1 ? PrepositionId(conditionSide, condPrep1) : 0;
        const int prep2Id = hasPrep2 ? PrepositionId(conditionSide, condPrep2) : 0;

        bool applied = false;
        // The two phrases must stand in the order of the record's prepositions; nothing here tries
        // them the other way round.
        if (phrase1 && phrase2 && hasPrep1 && hasPrep2 && phrase1->GetLexemeId() == prep1Id &&
            phrase2->GetLexemeId() == prep2Id && CaseMatches(phrase1, condCase1) && CaseMatches(phrase2, condCase2)) {
            rewritePhrase(phrase1, outPrep1, outCase1);
            rewritePhrase(phrase2, outPrep2, outCase2);
            applied = true;
        } else if (phrase1 && phrase1->GetChildCount() >= 2 && hasPrep1 && phrase1->GetLexemeId() == prep1Id &&
                   CaseMatches(secondChild(phrase1), condCase1)) {
            rewritePhrase(phrase1, outPrep1, outCase1);
            applied = true;
        } else if (object && phrase1 && hasPrep2 && CaseMatches(object, condCase1) &&
                   phrase1->GetLexemeId() == prep2Id && CaseMatches(secondChild(phrase1), condCase2)) {
            // Tried before the object alone, which would otherwise take
            // every such record and leave the phrase unchanged.
            rewriteObject(object, outPrep1, outCase1);
            rewritePhrase(phrase1, outPrep2, outCase2);
            applied = true;
        } else if (object && !hasPrep1 && CaseMatches(object, condCase1)) {
            rewriteObject(object, outPrep1, outCase1);
            applied = true;
        }
        if (applied) {
            ReplaceVerb(pred, forward ? r->targetVerb : r->sourceVerb);
            // One record at most is applied. The loop must not go on, as its verb test reads the
            // id that ReplaceVerb has just changed.
            return;
        }
    }
}
