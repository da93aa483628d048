// CTreePageStore: a file of archived parse trees with a key table, read a
// group of equal keys at a time; the input of the verb-frame database builder.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <vector>

class CArchive;
class CFile;
class CParseTree;

class CTreePageStore : public CObject {
public:
    struct KeyEntry {
        int key;     // lexeme id of the tree root's current reading
        int offset;  // file position of the tree's record
    };

    explicit CTreePageStore(const char* path);
    // Deletes the trees of the loaded window, then the archive and the file
    // (pending trees of a store being written belong to the caller).
    ~CTreePageStore() override;
    CTreePageStore(const CTreePageStore&) = delete;
    CTreePageStore& operator=(const CTreePageStore&) = delete;

    // Reads the key table; throws CFileException* when the file cannot be
    // opened, CStrException* when the table does not fit the file.
    bool Open();
    // Writes the pending trees; throws CFileException* when the file cannot
    // be created.
    bool Save();
    void AddTree(CParseTree* tree) { m_trees.push_back(tree); }
    void ClearPending() { m_trees.clear(); }
    const std::vector<CParseTree*>& GetPending() const { return m_trees; }

    int GetCount() const { return static_cast<int>(m_keys.size()); }
    const std::vector<KeyEntry>& GetKeys() const { return m_keys; }
    // The next tree in file order; the caller owns it; null at the end.
    CParseTree* ReadNextTree();
    // Range of table entries with the key (it becomes the window); -1 and -2
    // when absent or for key 0.
    void FindKeyRange(int key, int& first, int& last);
    // Tree of entry i, owned by the store; with wholeGroup the whole group of
    // its key is loaded. Null outside the table or for key 0.
    CParseTree* Get(int index, bool wholeGroup);
    // Copies of the pointers of the key's group (owned by the store).
    void GetTreesOfKey(std::vector<CParseTree*>& trees, int key);
    // Entry whose tree has exactly these leaf lexeme ids, left to right; -1.
    int FindTreeByLeaves(const std::vector<int>& ids);
    // A trailing pending tree with the same root lexeme equal to the tree.
    bool FindDuplicate(CParseTree* tree, int& index);
    static void CollectLeaves(CParseTree* tree, std::vector<CParseTree*>& leaves);
    static bool TreesEqual(CParseTree* a, CParseTree* b);

    // How many tree records have been read from the file (for tests of the
    // group window).
    int GetTreesRead() const { return m_nTreesRead; }

private:
    CParseTree* ReadTreeAtCurrentPosition();
    void ClearWindow();

    CString m_path;
    CFile* m_pFile = nullptr;  // owned
    std::vector<CParseTree*> m_trees;  // pending (writing) or window (reading)
    std::vector<KeyEntry> m_keys;
    CParseTree* m_pCurrentTree = nullptr;
    int m_nCurrentKey = -1;
    int m_nWindowFirst = -1;
    int m_nWindowLast = -1;
    bool m_bOpened = false;
    bool m_bWholeGroup = false;
    int m_nTreesRead = 0;
};

// Every node of a tree: the root, then each child's nodes in order.
void CollectAllNodes(CParseTree* tree, std::vector<CParseTree*>& nodes);
// Removes every node that has children.
void KeepLeavesOnly(std::vector<CParseTree*>& nodes);
// Whether the vector holds a tree equal (TreesEqual) to the tree.
bool ContainsEqualTree(const std::vector<CParseTree*>& trees, CParseTree* tree);
