// Packing interfaces: CPackable (a whole object flattened into one block),
// CPackedTree (one node of a packable tree) and CPackedItem (a part stored
// inside a node's own data). Blocks begin with a 32-bit size word with bit 31
// set; every integer is 32-bit little-endian, without padding.
#pragma once
#include "WinTypes.h"

#include <cstddef>
#include <cstring>
#include <vector>

// Memory of the model's small objects (nodes, readings, forms, properties):
// every sentence builds and drops them by the thousand, so freed blocks are
// kept per thread, by size in steps of kGrain bytes, for the next allocation
// of that size.
struct CModelBlockLists {
    static constexpr size_t kGrain = 16;
    static constexpr size_t kClasses = 16;  // sizes up to kClasses * kGrain
    struct Block {
        Block* next;
    };
    Block* head[kClasses + 1];
    // Blocks each list may still take: 0 before the thread's first kept
    // block and once the thread ends (the out-of-line part decides then).
    unsigned room[kClasses + 1];
};
extern constinit thread_local CModelBlockLists g_modelBlocks [[gnu::tls_model("initial-exec")]];
void* AllocateModelBlockSlow(size_t size);
void FreeModelBlockSlow(void* block, size_t size) noexcept;

inline void* AllocateModelBlock(size_t size) {
    const size_t c = (size + CModelBlockLists::kGrain - 1) / CModelBlockLists::kGrain;
    if (c <= CModelBlockLists::kClasses) {
        CModelBlockLists& lists = g_modelBlocks;
        if (CModelBlockLists::Block* b = lists.head[c]) {
            lists.head[c] = b->next;
            ++lists.room[c];
            return b;
        }
    }
    return AllocateModelBlockSlow(size);
}

inline void FreeModelBlock(void* block, size_t size) noexcept {
    const size_t c = (size + CModelBlockLists::kGrain - 1) / CModelBlockLists::kGrain;
    CModelBlockLists& lists = g_modelBlocks;
    if (c <= CModelBlockLists::kClasses && lists.room[c] != 0 && block) {
        auto* b = static_cast<CModelBlockLists::Block*>(block);
        b->next = lists.head[c];
        lists.head[c] = b;
        --lists.room[c];
        return;
    }
    FreeModelBlockSlow(block, size);
}

// In a class body: its objects (and those of its subclasses) take their
// memory from the blocks above.
#define DECLARE_MODEL_BLOCKS                                                   \
public:                                                                        \
    static void* operator new(size_t size) { return AllocateModelBlock(size); } \
    static void operator delete(void* block, size_t size) noexcept { FreeModelBlock(block, size); }

// Bit 31 of a block's size word marks a packed tree.
constexpr DWORD kPackedSizeMark = 0x80000000u;

// Little-endian 32-bit access to packed bytes.
inline void PutPackedInt(BYTE* dest, int value) {
    const DWORD v = static_cast<DWORD>(value);
    dest[0] = static_cast<BYTE>(v);
    dest[1] = static_cast<BYTE>(v >> 8);
    dest[2] = static_cast<BYTE>(v >> 16);
    dest[3] = static_cast<BYTE>(v >> 24);
}
inline int GetPackedInt(const BYTE* src) {
    return static_cast<int>(static_cast<DWORD>(src[0]) | static_cast<DWORD>(src[1]) << 8 |
                            static_cast<DWORD>(src[2]) << 16 | static_cast<DWORD>(src[3]) << 24);
}

// Throws CStrException* with a message naming what is damaged in a packed block.
[[noreturn]] void ThrowPackedFormatError(const char* what);

// A bounded reader over packed bytes: every read checks that the bytes are
// there and throws CStrException* (ThrowPackedFormatError) otherwise.
class CPackedCursor {
public:
    CPackedCursor(const BYTE* data, size_t size) : m_begin(data), m_pos(data), m_end(data + size) {}
    // An unbounded cursor, for the unchecked ReadPacked entry points that
    // trust their caller to hand over a complete item.
    explicit CPackedCursor(const BYTE* data) : m_begin(data), m_pos(data), m_end(nullptr) {}

    size_t GetRemaining() const { return m_end ? static_cast<size_t>(m_end - m_pos) : kUnbounded; }
    size_t GetConsumed() const { return static_cast<size_t>(m_pos - m_begin); }
    const BYTE* GetPos() const { return m_pos; }

    // Inline: the readers of packed trees call these for every field.
    int ReadInt() { return GetPackedInt(Take(4)); }
    BYTE ReadByte() { return *Take(1); }
    // Reads a non-negative count of elements of at least minElementSize bytes
    // each and checks that that many can still follow.
    int ReadCount(size_t minElementSize)
    {
        const int n = ReadInt();
        if (n < 0)
            ThrowPackedFormatError("negative count");
        if (minElementSize > 0 && static_cast<size_t>(n) > GetRemaining() / minElementSize)
            ThrowPackedFormatError("count larger than the data that follows");
        return n;
    }
    // Skips n bytes after checking that they are there.
    const BYTE* Take(size_t n)
    {
        if (n > GetRemaining())
            ThrowPackedFormatError("data ends inside an item");
        const BYTE* p = m_pos;
        m_pos += n;
        return p;
    }

private:
    static constexpr size_t kUnbounded = static_cast<size_t>(0x7fffffff);
    const BYTE* m_begin;
    const BYTE* m_pos;
    const BYTE* m_end;
};

// An object that can be flattened into one newly allocated block.
class CPackable {
public:
    // Allocates a block (new BYTE[]; the caller frees it with delete[]),
    // stores it in *block and returns its size in bytes. The option comes
    // from the archive file; trees ignore it.
    virtual int Pack(BYTE** block, int option) = 0;
    // Rebuilds the object from a block; returns the bytes consumed.
    virtual int Unpack(const BYTE* block) = 0;
    virtual ~CPackable() = default;
};

// One node of a packable tree. Pack and Unpack work on the whole subtree.
class CPackedTree : public CPackable {
public:
    CPackedTree() = default;

    // Block layout: size word (S | bit 31), then S bytes of tree data holding
    // the node records in pre-order. Returns S + 4.
    int Pack(BYTE** block, int option) override;
    // Reads the tree of a block into this (empty) node, trusting the size
    // word for the block's length; returns S + 4. A damaged block throws
    // CStrException*.
    int Unpack(const BYTE* block) override;
    ~CPackedTree() override = default;

    // The node's own data (everything but the child list).
    virtual int GetOwnPackedSize() = 0;
    virtual int PackOwnData(BYTE* dest) = 0;
    // Reads the own data from at most `available` bytes; throws
    // CStrException* rather than read past them. Returns the bytes read.
    virtual int UnpackOwnData(const BYTE* src, size_t available) = 0;
    virtual int GetPackedChildCount() = 0;
    // Child i, null when there is none.
    virtual CPackedTree* GetPackedChild(int i) = 0;
    // Appends a new empty child and returns it.
    virtual CPackedTree* AddPackedChild() = 0;

    // Unpack of a block of blockSize bytes: the size word must carry bit 31,
    // the tree data must fit in the block and be used exactly, every child
    // offset must point inside the tree data at a record not read before
    // (so no loop and no sharing). Damage throws CStrException*.
    int Unpack(const BYTE* block, size_t blockSize);

    // Records the offset in this node and every descendant (pre-order from
    // offset) and returns the size of the subtree's records.
    int ComputeLayout(int offset);
    // Writes the subtree's records (ComputeLayout must have run); returns
    // the bytes written.
    int WriteTree(BYTE* dest);
    // Reads the record at nodeData and the subtrees it names, relative to
    // treeStart (nodeData itself when null), all within treeSize bytes from
    // treeStart. Returns the bytes read by the node and its subtrees.
    int ReadTree(const BYTE* nodeData, const BYTE* treeStart, size_t treeSize);

    int GetPackedOffset() const { return m_nPackedOffset; }
    void SetPackedOffset(int offset) { m_nPackedOffset = offset; }

    // Deepest tree a reader accepts.
    static constexpr int kMaxPackedDepth = 4096;

protected:
    // Position of the node's record in the tree data; -1 until laid out.
    int m_nPackedOffset = -1;

private:
    // visited holds a mark for every byte offset of the tree data whose
    // record has been read.
    int ReadTreeChecked(const BYTE* treeStart, size_t treeSize, int offset, std::vector<bool>& visited, int depth);
};

// A part stored inside a node's own data.
class CPackedItem {
public:
    virtual int GetPackedSize() const = 0;
    // Writes exactly GetPackedSize() bytes; returns that count.
    virtual int WritePacked(BYTE* dest) const = 0;
    // Reads the item; returns the bytes read.
    virtual int ReadPacked(const BYTE* src) = 0;
    // Reads the item from at most `available` bytes, throwing CStrException*
    // rather than reading past them. The default suits items of a fixed size
    // (GetPackedSize() before reading is the size that will be read).
    virtual int ReadPackedChecked(const BYTE* src, size_t available);

protected:
    CPackedItem() = default;
    CPackedItem(const CPackedItem&) = default;
    CPackedItem& operator=(const CPackedItem&) = default;
    ~CPackedItem() = default;
};
