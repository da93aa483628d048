// Packed tree blocks: layout, writing and the checked reader.
#include "Packable.h"

#include "StrException.h"

#include <limits>
#include <new>

// Holds the less frequent paths of the per-thread store of small blocks, and the writing and
// checked reading of packed trees. The inline AllocateModelBlock and FreeModelBlock work on these
// lists directly and come here when a list is empty or takes no more, or when a block is too big.
// Packing makes two passes: ComputeLayout gives each node its offset, then WriteTree writes the
// records with those offsets. Unpacking checks the size word and follows the offsets recursively,
// and damage it finds is raised through ThrowPackedFormatError.
constinit thread_local CModelBlockLists g_modelBlocks [[gnu::tls_model("initial-exec")]]{};

namespace {

// A thread keeps at most kKeptBlocks freed blocks of each size.
constexpr unsigned kKeptBlocks = 1u << 15;

// Rounds up to steps of 16 bytes: 40 gives class 3, 256 gives 16, the last one kept, and 257 gives
// 17. The inline functions compute the same formula and must stay in step with it.
size_t BlockClass(size_t size) { return (size + CModelBlockLists::kGrain - 1) / CModelBlockLists::kGrain; }

// The size a block of the size was allocated with.
size_t BlockSize(size_t size) {
    // Allocation and release both use this size, so the sized delete is given the number that new
    // was. 40 becomes 48, while 300 is beyond the classes and stays 300.
    const size_t c = BlockClass(size);
    return c <= CModelBlockLists::kClasses ? c * CModelBlockLists::kGrain : size;
}

// Kept apart from BlockDrainer because it has no destructor: it can still be read by frees that
// happen after the drainer has run.
struct BlockState {
    bool keeping;  // the thread keeps blocks; its drainer is registered
    bool ended;    // the thread is ending: blocks go straight back
};
thread_local BlockState t_blockState [[gnu::tls_model("initial-exec")]];

// Gives the kept blocks back when the thread ends.
struct BlockDrainer {
    ~BlockDrainer() {
        if (!live) return;
        CModelBlockLists& lists = g_modelBlocks;
        // With ended set and the room at 0, a block freed later in the thread's end goes through
        // FreeModelBlockSlow straight back to the heap instead of onto a list nobody empties
        // again.
        t_blockState.ended = true;
        for (size_t c = 1; c <= CModelBlockLists::kClasses; ++c) {
            lists.room[c] = 0;
            while (CModelBlockLists::Block* b = lists.head[c]) {
                // The link is stored inside the block itself, so it must be read before the block
                // is deleted.
                lists.head[c] = b->next;
                ::operator delete(b, c * CModelBlockLists::kGrain);
            }
        }
    }
    bool live = false;
};
thread_local BlockDrainer t_drainer;

}  // namespace

// The size is rounded up to its class so that the block can later serve any request of that class.
void* AllocateModelBlockSlow(size_t size) { return ::operator new(BlockSize(size)); }

void FreeModelBlockSlow(void* block, size_t size) noexcept {
    if (!block) return;
    const size_t c = BlockClass(size);
    BlockState& state = t_blockState;
    // With keeping already set, a block of a listed size gets here only because its list has no
    // room left.
    if (c == 0 || c > CModelBlockLists::kClasses || state.keeping || state.ended) {
        // Too big, the list is full, or the thread is ending.
        ::operator delete(block, BlockSize(size));
        return;
    }
    // The thread's first block to keep: its lists open.
    state.keeping = true;
    // This first use of t_drainer in the thread also arranges for its destructor to run at the
    // thread's end. A thread that never keeps a block skips that.
    t_drainer.live = true;
    CModelBlockLists& lists = g_modelBlocks;
    for (size_t k = 1; k <= CModelBlockLists::kClasses; ++k) lists.room[k] = kKeptBlocks;
    // Now that there is room, the inline function puts the block on its list and does not come
    // back here. From then on a list's length and its room add up to kKeptBlocks until the thread
    // ends.
    FreeModelBlock(block, size);
}

void ThrowPackedFormatError(const char* what) {
    throw new CStrException("damaged packed tree: %s", what);
}

int CPackedItem::ReadPackedChecked(const BYTE* src, size_t available) {
    const int size = GetPackedSize();
    if (size < 0 || static_cast<size_t>(size) > available) ThrowPackedFormatError("item reaches past its node");
    const int read = ReadPacked(src);
    if (read != size) ThrowPackedFormatError("item size differs from its reading");
    return read;
}

// A record is the own data, a count and one offset per child, followed by the children's records.
// A root with 8 bytes of own data and two such leaves lies at 0, the leaves at 20 and 32, and the
// result is 44.
int CPackedTree::ComputeLayout(int offset) {
    m_nPackedOffset = offset;
    const int n = GetPackedChildCount();
    int size = GetOwnPackedSize() + 4 + 4 * n;
    for (int i = 0; i < n; ++i) {
        CPackedTree* child = GetPackedChild(i);
        if (child) size += child->ComputeLayout(offset + size);
    }
    return size;
}

// Must visit the nodes in the order ComputeLayout did, since the offsets are written before the
// records they point at. The tree must not change between the two passes.
int CPackedTree::WriteTree(BYTE* dest) {
    BYTE* p = dest;
    p += PackOwnData(p);
    const int n = GetPackedChildCount();
    PutPackedInt(p, n);
    p += 4;
    for (int i = 0; i < n; ++i) {
        CPackedTree* child = GetPackedChild(i);
        PutPackedInt(p, child ? child->m_nPackedOffset : 0);
        p += 4;
    }
    for (int i = 0; i < n; ++i) {
        CPackedTree* child = GetPackedChild(i);
        if (child) p += child->WriteTree(p);
    }
    return static_cast<int>(p - dest);
}

int CPackedTree::Pack(BYTE** block, int /*option*/) {
    const int size = ComputeLayout(0);
    BYTE* buf = new BYTE[static_cast<size_t>(size) + 4];
    // The size word counts only the tree data, not itself: 44 bytes of records give 0x8000002C and
    // a block of 48. Offsets are counted from the byte after it.
    PutPackedInt(buf, static_cast<int>(static_cast<DWORD>(size) | kPackedSizeMark));
    WriteTree(buf + 4);
    *block = buf;
    return size + 4;
}

int CPackedTree::Unpack(const BYTE* block) {
    if (!block) ThrowPackedFormatError("no block");
    // Only strips the mark to get the length; whether the mark is present is tested by the
    // overload called below.
    const DWORD size = static_cast<DWORD>(GetPackedInt(block)) & ~kPackedSizeMark;
    return Unpack(block, static_cast<size_t>(size) + 4);
}

int CPackedTree::Unpack(const BYTE* block, size_t blockSize) {
    if (!block || blockSize < 4) ThrowPackedFormatError("block shorter than its size word");
    const DWORD word = static_cast<DWORD>(GetPackedInt(block));
    if (!(word & kPackedSizeMark)) ThrowPackedFormatError("size word without the packed-tree mark");
    const size_t size = word & ~kPackedSizeMark;
    // A block longer than its size word says is accepted, and the result tells the caller how much
    // of it was used.
    if (size > blockSize - 4) ThrowPackedFormatError("block shorter than its size word says");
    const size_t read = static_cast<size_t>(ReadTree(block + 4, block + 4, size));
    // The records' sizes must add up to the size word, which catches tree data that no node
    // accounts for.
    if (read != size) ThrowPackedFormatError("size word disagrees with the node records");
    return static_cast<int>(size + 4);
}

int CPackedTree::ReadTree(const BYTE* nodeData, const BYTE* treeStart, size_t treeSize) {
    if (!treeStart) treeStart = nodeData;
    if (nodeData < treeStart || static_cast<size_t>(nodeData - treeStart) >= treeSize)
        ThrowPackedFormatError("node record outside the tree data");
    // Offsets are stored as int, so this limit keeps the cast below exact.
    if (treeSize > static_cast<size_t>(std::numeric_limits<int>::max()))
        ThrowPackedFormatError("tree data too large");
    std::vector<bool> visited(treeSize);
    return ReadTreeChecked(treeStart, treeSize, static_cast<int>(nodeData - treeStart), visited, 0);
}

int CPackedTree::ReadTreeChecked(const BYTE* treeStart, size_t treeSize, int offset, std::vector<bool>& visited,
                                 int depth) {
    // The root has depth 0. The limit bounds the recursion, since a long chain of single children
    // could otherwise exhaust the stack.
    if (depth > kMaxPackedDepth) ThrowPackedFormatError("tree nested too deeply");
    // A record is read once: an offset met again points back into an
    // ancestor (a loop) or at a record already used by another node.
    if (offset < 0 || static_cast<size_t>(offset) >= treeSize) ThrowPackedFormatError("child offset outside the block");
    if (visited[static_cast<size_t>(offset)]) ThrowPackedFormatError("child offset names a record read before");
    // Marked before the children are read, so that a child naming one of its ancestors is caught
    // while that ancestor is still being read.
    visited[static_cast<size_t>(offset)] = true;
    m_nPackedOffset = offset;

    const BYTE* node = treeStart + offset;
    // A record does not store its own length, so the bound is the end of the tree data rather than
    // the end of the record.
    const size_t available = treeSize - static_cast<size_t>(offset);
    const int own = UnpackOwnData(node, available);
    // The returned size is checked before it is used to move the pointer to the child list.
    if (own < 0 || static_cast<size_t>(own) > available) ThrowPackedFormatError("node data reaches past the block");
    CPackedCursor cur(node + own, available - static_cast<size_t>(own));
    const int n = cur.ReadCount(4);
    // The child offsets stay where they are in the block: the count above
    // checked that they are all there.
    const BYTE* offsets = cur.Take(4 * static_cast<size_t>(n));
    size_t total = static_cast<size_t>(own) + cur.GetConsumed();
    for (int i = 0; i < n; ++i) {
        const int childOffset = GetPackedInt(offsets + 4 * static_cast<size_t>(i));
        // The child is added before its record is read, so after an exception this node may hold a
        // partly read tree.
        CPackedTree* child = AddPackedChild();
        child->m_nPackedOffset = childOffset;
        // Adds up whole subtrees for the check in Unpack: in the example at ComputeLayout, 20 + 12
        // + 12 = 44.
        total += static_cast<size_t>(child->ReadTreeChecked(treeStart, treeSize, childOffset, visited, depth + 1));
    }
    return static_cast<int>(total);
}
