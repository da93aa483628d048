// The derivation index: file reading and writing, ordering and binary search.
#include "DerivationIndex.h"

#include "ByteIo.h"
#include "CException.h"
#include "FileMapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr long kRecordSize = 12;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;


// count records from the bytes (which hold them all).
void ReadTriples(const unsigned char* bytes, long count, std::vector<DerivationTriple>& out)
{
    out.reserve(out.size() + static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        const unsigned char* b = bytes + static_cast<size_t>(i) * kRecordSize;
        out.push_back({ReadInt32(b), ReadInt32(b + 4), ReadInt32(b + 8)});
    }
}

bool WriteTriples(FILE* f, const std::vector<DerivationTriple>& triples)
{
    for (const DerivationTriple& t : triples)
        if (!WriteFileInt32(f, t.base) || !WriteFileInt32(f, t.derived) || !WriteFileInt32(f, t.kind))
            return false;
    return true;
}

// Lexeme numbers compare unsigned, kinds signed.
bool BaseLess(const DerivationTriple& a, const DerivationTriple& b)
{
    if (a.base != b.base)
        return static_cast<uint32_t>(a.base) < static_cast<uint32_t>(b.base);
    return a.kind < b.kind;
}

bool DerivedLess(const DerivationTriple& a, const DerivationTriple& b)
{
    if (a.derived != b.derived)
        return static_cast<uint32_t>(a.derived) < static_cast<uint32_t>(b.derived);
    return a.kind < b.kind;
}

} // namespace

CDerivationIndex::CDerivationIndex(const char* path) : m_path(path) {}

bool CDerivationIndex::Load()
{
    // The records are read from the file mapped, without a copy of it.
    platform::FileMapping file;
    try {
        file.Open(m_path);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    const long size = static_cast<long>(file.size());
    const unsigned char* bytes = file.data();

    // A count that the file cannot hold means the split between the two
    // arrays is unknown: take nothing rather than misread the records.
    const int32_t count = size >= 4 ? ReadInt32(bytes) : 0;
    if (size < 4 || count < 0 || count > (size - 4) / (2 * kRecordSize))
        return false;

    std::vector<DerivationTriple> byBase, byDerived;
    ReadTriples(bytes + 4, count, byBase);
    ReadTriples(bytes + 4 + static_cast<size_t>(count) * kRecordSize, count, byDerived);

    // The file is written sorted; a hand-made or damaged one that is not would
    // make the binary searches miss links.
    if (!std::is_sorted(byBase.begin(), byBase.end(), BaseLess))
        std::stable_sort(byBase.begin(), byBase.end(), BaseLess);
    if (!std::is_sorted(byDerived.begin(), byDerived.end(), DerivedLess))
        std::stable_sort(byDerived.begin(), byDerived.end(), DerivedLess);

    // An index loaded once (the usual case) takes the arrays as they are.
    if (m_byBase.empty())
        m_byBase.swap(byBase);
    else
        m_byBase.insert(m_byBase.end(), byBase.begin(), byBase.end());
    if (m_byDerived.empty())
        m_byDerived.swap(byDerived);
    else
        m_byDerived.insert(m_byDerived.end(), byDerived.begin(), byDerived.end());
    return true;
}

void CDerivationIndex::Add(const DerivationTriple& triple)
{
    m_byBase.push_back(triple);
    m_byDerived.push_back(triple);
}

void CDerivationIndex::Sort()
{
    std::stable_sort(m_byBase.begin(), m_byBase.end(), BaseLess);
    std::stable_sort(m_byDerived.begin(), m_byDerived.end(), DerivedLess);
}

bool CDerivationIndex::Save()
{
    Sort();
    FilePtr f(std::fopen(m_path, "w+b"));
    if (!f)
        return false;
    bool ok = WriteFileInt32(f.get(), static_cast<int32_t>(m_byBase.size())) && WriteTriples(f.get(), m_byBase) &&
              WriteTriples(f.get(), m_byDerived);
    ok = std::fflush(f.get()) == 0 && ok;
    return ok;
}

int CDerivationIndex::FindDerived(int base, int kind) const
{
    const uint32_t key = static_cast<uint32_t>(base);
    auto it = std::lower_bound(m_byBase.begin(), m_byBase.end(), key, [](const DerivationTriple& t, uint32_t k) {
        return static_cast<uint32_t>(t.base) < k;
    });
    for (; it != m_byBase.end() && static_cast<uint32_t>(it->base) == key; ++it)
        if (it->kind == kind)
            return it->derived;
    return 0;
}

int CDerivationIndex::FindBase(int derived) const
{
    const uint32_t key = static_cast<uint32_t>(derived);
    auto it = std::lower_bound(m_byDerived.begin(), m_byDerived.end(), key,
                               [](const DerivationTriple& t, uint32_t k) { return static_cast<uint32_t>(t.derived) < k; });
    if (it != m_byDerived.end() && static_cast<uint32_t>(it->derived) == key)
        return it->base;
    return 0;
}
