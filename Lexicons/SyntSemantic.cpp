// The syntactic-semantic database: expression classes, printing, the binary
// file (index and expression area) and the decoding of entries.
#include "SyntSemantic.h"

#include "ByteIo.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "Lexicon.h"
#include "StrException.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The index is the slot code, and Encode writes that code into the file, so moving a name would
// change the meaning of stored databases. ParseSemanticLine also has the bounds 1 and 47 written
// out.
const char* const kSlotNames[CSyntSemanticDB::kSlotCodeCount + 1] = {
    "[MIN]", ";", "---", "NP_Nsg", "NP_Gsg", "NP_Dsg", "NP_Asg", "NP_Isg", "NP_Lsg", "NP_Npl",
    "NP_Gpl", "NP_Dpl", "NP_Apl", "NP_Ipl", "NP_Lpl", "NP_n", "NP_g", "NP_d", "NP_a", "NP_i",
    "NP_l", "Ts_n", "Ts_g", "Ts_d", "Ts_a", "Ts_i", "Ts_l", "Adv", "Adj", "IP",
    "K", "NA", "OR", "S", "NP_Abl", "NP_Adl", "NP_Akc", "NP_Caus", "NP_Cond", "NP_Cons",
    "NP_Dest", "NP_Grad", "NP_Loc", "NP_Mod", "NP_Perl", "NP_Td", "NP_Tl", "NP_Temp", "[MAX]"};

constexpr int kLexemeSubKind = 2;
// Decode calls itself for children and restrictions; the limit keeps a damaged area from
// exhausting the stack.
constexpr int kMaxDecodeDepth = 512;

// The kind is held in the six bits from bit 20 upwards: 0x200005 >> 20 is 2, so that id is a
// lexeme, with index 5.
bool IsLexemeId(int id) { return ((id >> 20) & 0x3F) == kLexemeSubKind; }

// The lexicon's word of a lexeme (its lemma form); empty when none.
CString WordOf(CLexicon* lexicon, int lexemeId) {
    if (!lexicon) return CString();
    char buffer[200] = "";
    // The word may lie in the local buffer, so it is copied into a CString before the function
    // returns.
    const char* word = lexicon->GetWord(lexemeId & 0xFFFFF, 0, buffer, sizeof buffer, false);
    return word ? CString(word) : CString();
}

}  // namespace

// ---- expressions -----------------------------------------------------------------

CSyntSemExpr* CSyntSemExpr::Clone() const {
    // A deep copy that shares no node with the original. The copied root gets no parent from here;
    // AddChild sets the parents below it.
    switch (m_nNodeType) {
    case kGroup: {
        auto* group = static_cast<const CSyntSemGroup*>(this);
        auto* copy = new CSyntSemGroup(group->GetKind());
        for (CSyntSemExpr* child : group->GetChildren()) copy->AddChild(child ? child->Clone() : nullptr);
        return copy;
    }
    case kSlot: {
        auto* slot = static_cast<const CSyntSemSlot*>(this);
        auto* copy = new CSyntSemSlot(slot->m_nLexemeId, slot->m_nSlotCode);
        copy->m_pRestriction = slot->m_pRestriction ? slot->m_pRestriction->Clone() : nullptr;
        return copy;
    }
    case kClass: return new CSyntSemClass(static_cast<const CSyntSemClass*>(this)->m_nClassId);
    default: return nullptr;
    }
}

CSyntSemExpr* CSyntSemExpr::GetRoot() {
    // Restrictions are hung on their slot without setting a parent, so from inside a restriction
    // the climb ends at the restriction's own root and not at the syntax expression.
    CSyntSemExpr* x = this;
    while (x->m_pParent) x = x->m_pParent;
    return x;
}

CSyntSemGroup* CSyntSemExpr::FindEmptyGroup() {
    // Searches depth first and returns the first group with no children, testing a group before
    // its descendants. A group holding only null children does not count as empty, and
    // restrictions of slots are not searched.
    if (m_nNodeType != kGroup) return nullptr;
    auto* group = static_cast<CSyntSemGroup*>(this);
    if (group->GetChildCount() == 0) return group;
    for (CSyntSemExpr* child : group->GetChildren())
        if (child)
            if (CSyntSemGroup* found = child->FindEmptyGroup()) return found;
    return nullptr;
}

void CSyntSemExpr::CollectLeaves(std::vector<CSyntSemExpr*>& leaves) {
    // Leaves are appended from left to right, and ParseSemanticLine counts occurrences in that
    // order. A slot is itself a leaf, so the classes of its restriction are not collected.
    if (m_nNodeType != kGroup) {
        leaves.push_back(this);
        return;
    }
    for (CSyntSemExpr* child : static_cast<CSyntSemGroup*>(this)->GetChildren())
        if (child) child->CollectLeaves(leaves);
}

CSyntSemGroup::~CSyntSemGroup() {
    for (CSyntSemExpr* child : m_children) delete child;
}

bool CSyntSemGroup::AddChild(CSyntSemExpr* child) {
    // On false the child still belongs to the caller, who must delete it. Null is accepted and
    // takes up a place. The limit must not exceed 255, because Encode stores the number of
    // children in one byte.
    if (static_cast<int>(m_children.size()) >= kMaxChildren) return false;
    if (child) child->SetParent(this);
    m_children.push_back(child);
    return true;
}

void CSyntSemGroup::ReplaceChild(CSyntSemExpr* oldChild, CSyntSemExpr* newChild) {
    // The new child takes the position of the old one, which is not deleted but passes to the
    // caller. If the old child is not found, nothing changes and the caller keeps the new one.
    auto it = std::find(m_children.begin(), m_children.end(), oldChild);
    if (it == m_children.end()) return;
    *it = newChild;
    if (oldChild) oldChild->SetParent(nullptr);
    if (newChild) newChild->SetParent(this);
}

std::vector<CSyntSemExpr*> CSyntSemGroup::DetachChildren() {
    std::vector<CSyntSemExpr*> children;
    // The swap leaves the group empty, so its destructor no longer deletes the children; they now
    // belong to the caller.
    children.swap(m_children);
    for (CSyntSemExpr* child : children)
        if (child) child->SetParent(nullptr);
    return children;
}

void CSyntSemGroup::Print(CString& out, CLexicon* lexicon) const {
    // One-of and required groups share the braces and differ by the "; " between alternatives.
    // Sets and sequences print no brackets of their own, only " + " or " * " between their
    // children.
    const char* open = m_nKind == kOneOf || m_nKind == kRequired ? "{" : m_nKind == kOptional ? "(" : m_nKind == kAllOf ? "[" : "";
    const char* close = m_nKind == kOneOf || m_nKind == kRequired ? "}" : m_nKind == kOptional ? ")" : m_nKind == kAllOf ? "]" : "";
    const char* separator = m_nKind == kAllOf || m_nKind == kOneOf ? "; " : m_nKind == kSequence ? " * " : m_nKind == kSet ? " + " : "";
    out += open;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (i) out += separator;
        if (m_children[i]) m_children[i]->Print(out, lexicon);
    }
    out += close;
}

void CSyntSemSlot::Print(CString& out, CLexicon* lexicon) const {
    // A lexeme id of 0 means that the slot code is the valid field, the same rule as in Encode.
    if (m_nLexemeId == 0) {
        if (const char* name = CSyntSemanticDB::GetSlotName(m_nSlotCode)) out += name;
    } else if (IsLexemeId(m_nLexemeId)) {
        out += WordOf(lexicon, m_nLexemeId);
    } else if (m_nLexemeId == ID_COMMA) {
        out += ",";
    }
    // A restriction follows in square brackets. One made by ParseSemantics is a one-of group, so
    // the output looks like "NP_Asg[{...}]".
    if (m_pRestriction) {
        out += "[";
        m_pRestriction->Print(out, lexicon);
        out += "]";
    }
}

void CSyntSemClass::Print(CString& out, CLexicon* lexicon) const {
    if (m_nClassId & kNegated) out += "!";
    // The negation flag has been printed as "!" and is masked off, since it is not part of the
    // concept's id.
    if (m_nClassId & kConceptBit)
        out += GetCategoryName((m_nClassId & ~kNegated) | 0x100000);
    else if (IsLexemeId(m_nClassId))
        out += WordOf(lexicon, m_nClassId);
}

CSyntSemanticEntry::~CSyntSemanticEntry() {
    for (CSyntSemExpr* e : m_expressions) delete e;
}

bool CSyntSemanticEntry::AddExpression(CSyntSemExpr* expr) {
    // On false the expression still belongs to the caller. WriteBody stores the number of
    // expressions in one byte, so the limit has to fit into it.
    if (static_cast<int>(m_expressions.size()) >= kMaxExpressions) return false;
    m_expressions.push_back(expr);
    return true;
}

void CSyntSemanticEntry::Print(CString& out, CLexicon* lexicon) const {
    // Replaces the content of out. The lines follow the definition layout that CompileText
    // recognises: a "<<verb>>" header, a lone "<<", one line per expression and a closing ">>".
    out = "<<";
    out += m_nLexemeId == 0 ? CString("[Error]") : WordOf(lexicon, m_nLexemeId);
    out += ">>\n<<\n";
    for (CSyntSemExpr* e : m_expressions) {
        if (e) e->Print(out, lexicon);
        out += "\n";
    }
    out += ">>";
}

// ---- the database ------------------------------------------------------------------

CSyntSemanticDB::CSyntSemanticDB(CAbstractTagger* tagger, CLexicon* lexicon)
    : m_pTagger(tagger), m_pLexicon(lexicon) {}

CSyntSemanticDB::~CSyntSemanticDB() { ClearEntries(); }

void CSyntSemanticDB::ClearEntries() {
    // Frees only the decoded entries. The index and the area stay, which lets LoadAllEntries clear
    // first and then decode from them again.
    for (CSyntSemanticEntry* e : m_entries) delete e;
    m_entries.clear();
}

const char* CSyntSemanticDB::GetSlotName(int code) {
    // Null for a code out of range; a slot decoded from a file can carry any byte, and its Print
    // tests for null.
    return code >= 0 && code < kSlotCodeCount ? kSlotNames[code] : nullptr;
}

int CSyntSemanticDB::GetSlotCode(const char* name) {
    if (!name) return 0;
    // The comparison is exact, including case. 0 stands for "not found" and is also the index of
    // "[MIN]", so callers treat 0 as no slot name.
    for (int code = 0; code < kSlotCodeCount; ++code)
        if (std::strcmp(kSlotNames[code], name) == 0) return code;
    return 0;
}

CString CSyntSemanticDB::GetIdText(int id) {
    CString name = GetCategoryName(id);
    return name.IsEmpty() ? CString("Error") : name;
}

bool CSyntSemanticDB::Open(const char* path) {
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    m_header.Set(kDataFileMaker, "Syntactic and Semantic DB", "2.0", "Pol");
    const bool ok = ReadBody(file);
    std::fclose(file);
    return ok;
}

bool CSyntSemanticDB::ReadBody(std::FILE* file) {
    if (!file) return false;
    m_index.clear();
    m_area.clear();
    // The header's comparison does not decide anything: a foreign header
    // is read over.
    (void)m_header.Read(file);
    // The counts are bounded by what the file still holds: a count beyond
    // it leaves the database empty instead of allocating for it.
    const long bodyStart = std::ftell(file);
    // The distance to the end of the file is measured once, and the position is restored before
    // the first count is read.
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::fseek(file, bodyStart, SEEK_SET);
    const long long remaining = bodyStart >= 0 && end >= bodyStart ? end - bodyStart : 0;

    int32_t n = 0;
    size_t got = 0;
    // A file that ends directly after the header is a valid empty database, the form WriteBody
    // produces for an empty index. A count cut off in the middle is a failure.
    if (!ReadFileInt32(file, n, &got)) return got == 0;  // the header alone: empty
    if (n == 0) return true;
    // An index record takes 12 bytes, and the 4 subtracted are the count itself. Multiplying as
    // long long keeps a large count from overflowing before it is compared.
    if (n < 0 || static_cast<long long>(n) * 12 > remaining - 4) return false;
    std::vector<BYTE> raw(static_cast<size_t>(n) * 12);
    if (std::fread(raw.data(), 1, raw.size(), file) != raw.size()) return false;
    int32_t m = 0;
    if (!ReadFileInt32(file, m)) return false;
    // The 8 are the two counts. With 2 records and 42 bytes after the header, 42 - 8 - 24 leaves
    // at most 10 bytes for the area.
    if (m < 0 || static_cast<long long>(m) > remaining - 8 - static_cast<long long>(raw.size())) return false;
    std::vector<BYTE> area(static_cast<size_t>(m));
    if (m && std::fread(area.data(), 1, area.size(), file) != area.size()) return false;

    // The members are filled only after all reads have succeeded; on failure they stay empty from
    // the clearing at the top.
    m_index.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < m_index.size(); ++i) {
        const BYTE* p = &raw[i * 12];
        // Record layout: lexeme id in bytes 0 to 3, offset into the area in bytes 4 to 7, number
        // of expressions in byte 8. Bytes 9 to 11 are ignored here and written as zero.
        m_index[i] = {ReadInt32(p), ReadInt32(p + 4), p[8]};
    }
    m_area = std::move(area);
    return true;
}

bool CSyntSemanticDB::Save(const char* path) {
    std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
    if (!file) return false;
    m_header.Set(kDataFileMaker, "Syntactic and Semantic DB", "2.0", "Pol");
    // Entries are encoded only while the area is empty; an area that was read from a file or
    // encoded by an earlier Save is written as it stands.
    if (!m_entries.empty() && m_area.empty()) EncodeAll();
    const bool ok = WriteBody(file);
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, because buffered data may fail to be written only then.
    return std::fclose(file) == 0 && ok;
}

bool CSyntSemanticDB::WriteBody(std::FILE* file) {
    if (!file) return false;
    if (!m_header.Write(file)) return false;
    if (m_index.empty()) return true;
    if (!WriteFileInt32(file, static_cast<int32_t>(m_index.size()))) return false;
    for (const IndexRecord& r : m_index) {
        BYTE record[12] = {};
        std::vector<BYTE> bytes;
        AppendInt32(bytes, r.lexemeId);
        AppendInt32(bytes, r.offset);
        std::copy(bytes.begin(), bytes.end(), record);
        record[8] = static_cast<BYTE>(r.count);
        if (std::fwrite(record, 1, 12, file) != 12) return false;
    }
    if (!WriteFileInt32(file, static_cast<int32_t>(m_area.size()))) return false;
    return m_area.empty() || std::fwrite(m_area.data(), 1, m_area.size(), file) == m_area.size();
}

void CSyntSemanticDB::EncodeAll() {
    // The slot order of m_entries becomes the order of the index. GetEntry searches it by halving,
    // so the lexeme ids have to come out ascending.
    for (CSyntSemanticEntry* entry : m_entries)
        if (entry) AppendEntry(entry);
}

void CSyntSemanticDB::AppendEntry(CSyntSemanticEntry* entry) {
    // The offset must be taken before encoding, while the area still ends where this entry begins.
    // Expressions follow each other without lengths, so they can only be decoded in order from the
    // first.
    m_index.push_back({entry->m_nLexemeId, static_cast<int>(m_area.size()), entry->GetExpressionCount()});
    for (CSyntSemExpr* e : entry->GetExpressions()) Encode(e);
}

void CSyntSemanticDB::Encode(const CSyntSemExpr* expr) {
    if (!expr) {
        // The placeholder keeps the stored counts correct: a null child or expression still takes
        // one position when read back.
        m_area.push_back(0);  // decodes as no expression
        return;
    }
    switch (expr->GetNodeType()) {
    case CSyntSemExpr::kGroup: {
        auto* group = static_cast<const CSyntSemGroup*>(expr);
        // The high four bits give the node type and the low four the group kind. Decode compares
        // type >> 4 with the node type constants, so these must agree with the leading digits 1, 2
        // and 3 written here.
        m_area.push_back(static_cast<BYTE>(0x10 | (group->GetKind() & 0x0F)));
        m_area.push_back(static_cast<BYTE>(group->GetChildCount()));
        for (CSyntSemExpr* child : group->GetChildren()) Encode(child);
        break;
    }
    case CSyntSemExpr::kSlot: {
        auto* slot = static_cast<const CSyntSemSlot*>(expr);
        m_area.push_back(0x20);
        // The byte after 0x20 tells what follows: 0 for a four-byte lexeme id, 1 for a one-byte
        // slot code. The slot NP_Asg, code 6, without a restriction becomes the bytes 20 01 06 00
        // in hexadecimal, the last one meaning that no restriction follows.
        if (slot->m_nLexemeId != 0) {
            m_area.push_back(0);
            AppendInt32(m_area, slot->m_nLexemeId);
        } else {
            m_area.push_back(1);
            m_area.push_back(static_cast<BYTE>(slot->m_nSlotCode));
        }
        m_area.push_back(slot->m_pRestriction ? 1 : 0);
        if (slot->m_pRestriction) Encode(slot->m_pRestriction);
        break;
    }
    case CSyntSemExpr::kClass:
        m_area.push_back(0x30);
        AppendInt32(m_area, static_cast<const CSyntSemClass*>(expr)->m_nClassId);
        break;
    default: m_area.push_back(0); break;
    }
}

CSyntSemExpr* CSyntSemanticDB::Decode(size_t& pos, int depth) {
    auto need = [&](size_t n) {
        // Written as a subtraction so that the sum of pos and n cannot overflow; the first test
        // keeps the subtraction from wrapping.
        if (pos > m_area.size() || n > m_area.size() - pos)
            throw new CStrException("syntactic-semantic database: expression runs past the area (offset %zu)", pos);
    };
    if (depth > kMaxDecodeDepth) throw new CStrException("syntactic-semantic database: expression nested too deep");
    need(1);
    const BYTE type = m_area[pos++];
    switch (type >> 4) {
    case CSyntSemExpr::kGroup: {
        need(1);
        const int count = m_area[pos++];
        // unique_ptr frees the part built so far if a nested Decode throws; the slot below is held
        // the same way.
        auto group = std::make_unique<CSyntSemGroup>(type & 0x0F);
        for (int i = 0; i < count; ++i) group->AddChild(Decode(pos, depth + 1));
        return group.release();
    }
    case CSyntSemExpr::kSlot: {
        auto slot = std::make_unique<CSyntSemSlot>();
        need(1);
        if (m_area[pos++] == 1) {
            need(1);
            slot->m_nSlotCode = m_area[pos++];
        } else {
            need(4);
            slot->m_nLexemeId = ReadInt32(&m_area[pos]);
            pos += 4;
        }
        need(1);
        // pos is shared through the whole recursion, so after the nested call it stands behind the
        // restriction, where the next expression begins.
        if (m_area[pos++] == 1) slot->m_pRestriction = Decode(pos, depth + 1);
        return slot.release();
    }
    case CSyntSemExpr::kClass: {
        need(4);
        auto* cls = new CSyntSemClass(ReadInt32(&m_area[pos]));
        pos += 4;
        return cls;
    }
    // The 0 byte written for a null expression ends here, as does any other unknown type.
    default: return nullptr;
    }
}

CSyntSemanticEntry* CSyntSemanticDB::GetEntry(int lexemeId) {
    // Needs the index sorted by ascending lexeme id. An unknown id gives null; otherwise a new
    // entry is decoded on each call, and the caller owns it.
    auto it = std::lower_bound(m_index.begin(), m_index.end(), lexemeId,
                               [](const IndexRecord& r, int id) { return r.lexemeId < id; });
    if (it == m_index.end() || it->lexemeId != lexemeId) return nullptr;
    // An offset equal to the size of the area is allowed: an entry without expressions at the end
    // has it.
    if (it->offset < 0 || static_cast<size_t>(it->offset) > m_area.size())
        throw new CStrException("syntactic-semantic database: entry offset %d outside the area", it->offset);
    auto entry = std::make_unique<CSyntSemanticEntry>();
    entry->m_nLexemeId = lexemeId;
    size_t pos = static_cast<size_t>(it->offset);
    for (int i = 0; i < it->count; ++i) entry->AddExpression(Decode(pos, 0));
    return entry.release();
}

void CSyntSemanticDB::LoadAllEntries() {
    ClearEntries();
    m_entries.assign(static_cast<size_t>(m_nTableSize), nullptr);
    for (const IndexRecord& r : m_index) {
        const int slot = r.lexemeId & 0xFFFFF;
        // Indexes outside the table are passed over, and of several records for the same slot the
        // first one is kept.
        if (slot >= m_nTableSize || m_entries[static_cast<size_t>(slot)]) continue;
        m_entries[static_cast<size_t>(slot)] = GetEntry(r.lexemeId);
    }
}

void CSyntSemanticDB::DumpText(const char* path) {
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    // Entries already in memory, such as freshly compiled ones, are printed as they are; the index
    // is decoded only when there are none.
    if (m_entries.empty()) LoadAllEntries();
    for (CSyntSemanticEntry* entry : m_entries) {
        if (!entry) continue;
        CString text;
        entry->Print(text, m_pLexicon);
        std::fputs(text, file);
        std::fputs("\n", file);
    }
    std::fclose(file);
}
