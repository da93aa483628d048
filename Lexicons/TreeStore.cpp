// The paged tree store: writing archived trees with a key table, reading
// them one by one or a group of equal keys at a time, and tree comparison.
#include "TreeStore.h"

#include "ByteIo.h"
#include "CArchive.h"
#include "CFile.h"
#include "ParseTree.h"
#include "StrException.h"

#include <algorithm>

namespace {

// A null tree yields 0, the key that FindKeyRange and Get treat as absent. Such a record can still
// be reached in file order through ReadNextTree, but not by key.
int RootLexeme(CParseTree* tree) { return tree ? tree->GetLexemeId() : 0; }

// Writes the low byte first whatever the host's byte order, so 0x01020304 is stored as 04 03 02
// 01. The cast to DWORD makes the shifts of a negative value well defined and unsigned.
void WriteInt(CFile& file, int value) {
    BYTE b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
    file.Write(b, 4);
}

}  // namespace

CTreePageStore::CTreePageStore(const char* path) : m_path(path) {}

// m_bOpened is set at the end of a successful Open, so it tells a reading store, whose window
// trees are its own, from a writing one.
CTreePageStore::~CTreePageStore() {
    if (m_bOpened) ClearWindow();
    delete m_pFile;
}

// The window bounds and the current key are left as they are. Get notices the emptied vector
// because its size no longer matches those bounds.
void CTreePageStore::ClearWindow() {
    for (CParseTree* t : m_trees) delete t;
    m_trees.clear();
    m_pCurrentTree = nullptr;
}

// Trees are written in the order they were added, without sorting. Lookups by key use binary
// search, so the caller has to add trees in ascending order of root lexeme for them to work after
// Open.
bool CTreePageStore::Save() {
    delete m_pFile;
    m_pFile = nullptr;
    CFile file;
    CFileException error;
    if (!file.Open(m_path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, m_path);
    const int n = static_cast<int>(m_trees.size());
    WriteInt(file, n);
    // Reserves the key table, since the offsets are not known until the records are written. With
    // 3 trees the table takes 24 bytes and the first record starts at 28.
    for (int i = 0; i < 2 * n; ++i) WriteInt(file, 0);
    std::vector<KeyEntry> keys;
    keys.reserve(m_trees.size());
    for (CParseTree* tree : m_trees) {
        keys.push_back({RootLexeme(tree), static_cast<int>(file.GetPosition())});
        // One archive per record makes each record readable on its own from its offset. Close
        // flushes the buffer, so the position taken for the next tree is the true end of this
        // record.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree);
        ar.Close();
    }
    // Skips the count and overwrites the reserved zeros with the real keys and offsets.
    file.Seek(4, CFile::begin);
    for (const KeyEntry& k : keys) {
        WriteInt(file, k.key);
        WriteInt(file, k.offset);
    }
    file.Close();
    m_keys = std::move(keys);
    return true;
}

// On success the file stands right behind the key table, where the first record begins, and
// ReadNextTree relies on that. A file shorter than four bytes counts as an empty store.
bool CTreePageStore::Open() {
    delete m_pFile;
    m_pFile = new CFile;
    CFileException error;
    if (!m_pFile->Open(m_path, CFile::modeRead | CFile::typeBinary, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, m_path);
    const ULONGLONG length = m_pFile->GetLength();
    BYTE b[4];
    if (length < 4 || m_pFile->Read(b, 4) != 4) {
        m_keys.clear();
    } else {
        const int n = ReadInt32(b);
        // Dividing the file length avoids overflow in 8 * n and bounds the allocation below: a
        // file of 100 bytes admits at most (100 - 4) / 8 = 12 trees.
        if (n < 0 || static_cast<ULONGLONG>(n) > (length - 4) / 8)
            throw new CStrException("tree store %s: %d trees do not fit the file", m_path.GetString(), n);
        std::vector<BYTE> table(static_cast<size_t>(n) * 8);
        if (n && m_pFile->Read(table.data(), static_cast<UINT>(table.size())) != table.size())
            throw new CStrException("tree store %s: short key table", m_path.GetString());
        m_keys.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            m_keys[static_cast<size_t>(i)] = {ReadInt32(&table[static_cast<size_t>(i) * 8]),
                                              ReadInt32(&table[static_cast<size_t>(i) * 8 + 4])};
            const int offset = m_keys[static_cast<size_t>(i)].offset;
            if (offset < 4 + 8 * n || static_cast<ULONGLONG>(offset) >= length)
                throw new CStrException("tree store %s: tree %d lies outside the file", m_path.GetString(), i);
        }
    }
    m_bOpened = true;
    return true;
}

CParseTree* CTreePageStore::ReadTreeAtCurrentPosition() {
    // A fresh archive per record; afterwards the file stands right behind
    // what the archive consumed (the archive reads ahead into its buffer).
    CArchive ar(m_pFile, CArchive::load);
    CParseTree* tree = ar.ReadOwned<CParseTree>();
    const ULONGLONG next = m_pFile->GetLength() - ar.GetRemaining();
    ar.Close();
    m_pFile->Seek(static_cast<LONGLONG>(next), CFile::begin);
    ++m_nTreesRead;
    return tree;
}

CParseTree* CTreePageStore::ReadNextTree() {
    if (!m_pFile || !m_pFile->IsOpen()) return nullptr;
    if (m_pFile->GetPosition() >= m_pFile->GetLength()) return nullptr;
    return ReadTreeAtCurrentPosition();
}

// Needs m_keys in ascending key order. The absent result -1 and -2 makes last - first + 1 equal 0,
// so a loop over the range does nothing.
void CTreePageStore::FindKeyRange(int key, int& first, int& last) {
    first = -1;
    last = -2;
    if (key == 0) return;
    auto range = std::equal_range(m_keys.begin(), m_keys.end(), KeyEntry{key, 0},
                                  [](const KeyEntry& a, const KeyEntry& b) { return a.key < b.key; });
    if (range.first == range.second) return;
    first = static_cast<int>(range.first - m_keys.begin());
    last = static_cast<int>(range.second - m_keys.begin()) - 1;
    // Only the bounds move here; the loaded trees stay. Get also compares the key and the number
    // of trees, so it reloads when they do not belong together.
    m_nWindowFirst = first;
    m_nWindowLast = last;
}

// The returned pointer is valid until another load replaces the window. Loading moves the file
// position, so a following ReadNextTree continues behind the last record loaded here.
CParseTree* CTreePageStore::Get(int index, bool wholeGroup) {
    if (!m_pFile || index < 0 || index >= GetCount()) return nullptr;
    const int key = m_keys[static_cast<size_t>(index)].key;
    if (key == 0) return nullptr;
    // The loaded trees are reused only if they came from a group request, match the key and
    // bounds, and are complete. A load cut short by an exception fails the size test and is
    // repeated.
    const bool haveGroup = m_bWholeGroup && key == m_nCurrentKey && index >= m_nWindowFirst &&
                           index <= m_nWindowLast &&
                           static_cast<int>(m_trees.size()) == m_nWindowLast - m_nWindowFirst + 1;
    if (!haveGroup) {
        ClearWindow();
        m_nCurrentKey = key;
        if (wholeGroup) {
            int first = 0, last = 0;
            FindKeyRange(key, first, last);
            if (first < 0 || index < first || index > last) {
                // The table is not sorted around this entry: the entry alone.
                m_nWindowFirst = m_nWindowLast = index;
            }
        } else {
            m_nWindowFirst = m_nWindowLast = index;
        }
        m_bWholeGroup = wholeGroup;
        for (int i = m_nWindowFirst; i <= m_nWindowLast; ++i) {
            m_pFile->Seek(m_keys[static_cast<size_t>(i)].offset, CFile::begin);
            m_trees.push_back(ReadTreeAtCurrentPosition());
        }
    }
    // Trees are loaded in table order, so with a window of 5 to 7 entry 6 is element 1.
    m_pCurrentTree = m_trees[static_cast<size_t>(index - m_nWindowFirst)];
    return m_pCurrentTree;
}

void CTreePageStore::GetTreesOfKey(std::vector<CParseTree*>& trees, int key) {
    trees.clear();
    int first = 0, last = 0;
    FindKeyRange(key, first, last);
    if (first < 0) return;
    Get(first, true);
    trees = m_trees;
}

// Each id is tried as a root key, so a tree is found only if its root lexeme is among the ids.
// Whole groups are loaded, which spares reading a record again for each candidate.
int CTreePageStore::FindTreeByLeaves(const std::vector<int>& ids) {
    for (int id : ids) {
        int first = 0, last = 0;
        FindKeyRange(id, first, last);
        for (int i = first; i >= 0 && i <= last; ++i) {
            CParseTree* tree = Get(i, true);
            if (!tree) continue;
            std::vector<CParseTree*> leaves;
            CollectLeaves(tree, leaves);
            if (leaves.size() != ids.size()) continue;
            bool same = true;
            for (size_t k = 0; k < leaves.size() && same; ++k) same = leaves[k]->GetLexemeId() == ids[k];
            if (same) return i;
        }
    }
    return -1;
}

// Scans backwards and stops at the first different root lexeme, so equal roots must have been
// added next to each other. On a miss index is the position the tree would take if added next.
bool CTreePageStore::FindDuplicate(CParseTree* tree, int& index) {
    const int lexeme = RootLexeme(tree);
    for (int i = static_cast<int>(m_trees.size()) - 1; i >= 0 && RootLexeme(m_trees[static_cast<size_t>(i)]) == lexeme; --i) {
        if (TreesEqual(m_trees[static_cast<size_t>(i)], tree)) {
            index = i;
            return true;
        }
    }
    index = static_cast<int>(m_trees.size());
    return false;
}

void CTreePageStore::CollectLeaves(CParseTree* tree, std::vector<CParseTree*>& leaves) {
    if (tree) tree->CollectLeaves(leaves);
}

// Leaves are compared by lexeme id alone; the category counts only for nodes with children.
// Children must match in order, and two null trees are equal.
bool CTreePageStore::TreesEqual(CParseTree* a, CParseTree* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (a->GetChildCount() != b->GetChildCount() || a->GetLexemeId() != b->GetLexemeId()) return false;
    if (a->IsLeaf()) return true;
    if (a->GetCategory() != b->GetCategory()) return false;
    for (size_t i = 0; i < a->GetChildren().size(); ++i)
        if (!TreesEqual(a->GetChildren()[i], b->GetChildren()[i])) return false;
    return true;
}

void CollectAllNodes(CParseTree* tree, std::vector<CParseTree*>& nodes) {
    if (tree) tree->CollectNodes(nodes);
}

// Null entries stay in the vector. Removed nodes are dropped from it but not deleted, as they
// still belong to their tree.
void KeepLeavesOnly(std::vector<CParseTree*>& nodes) {
    std::erase_if(nodes, [](CParseTree* n) { return n && !n->IsLeaf(); });
}

bool ContainsEqualTree(const std::vector<CParseTree*>& trees, CParseTree* tree) {
    return std::any_of(trees.begin(), trees.end(), [&](CParseTree* t) { return CTreePageStore::TreesEqual(t, tree); });
}
