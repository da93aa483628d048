// Read-only segments of the loaded images, and the store of converted
// literals, for IsConstantText.
#include "ConstantText.h"

#include <link.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Range = std::pair<uintptr_t, uintptr_t>;  // [begin, end)

struct Segments {
    std::mutex mutex;
    // Sorted by start address because InRanges searches by halves.
    std::vector<Range> images;  // read-only PT_LOAD segments, sorted
    bool taken = false;
    std::vector<std::unique_ptr<char[]>> blocks;  // converted literals
    std::vector<Range> blockRanges;                // sorted
    char* current = nullptr;                       // block being filled
    size_t used = 0;                               // bytes used in it
};

Segments& TheSegments() {
    static Segments* segments = new Segments;  // outlives every static user
    return *segments;
}

// Callback that dl_iterate_phdr runs for each loaded image; it collects the segments whose bytes
// cannot be written.
int AddImage(dl_phdr_info* info, size_t, void* data) {
    auto* images = static_cast<std::vector<Range>*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_memsz == 0) continue;
        // Header addresses are relative to where the image was loaded, so the load address is
        // added.
        const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        images->emplace_back(begin, begin + ph.p_memsz);
    }
    // Zero tells dl_iterate_phdr to go on to the next image.
    return 0;
}

bool InRanges(const std::vector<Range>& ranges, uintptr_t address) {
    // UINTPTR_MAX places a range that starts exactly at the address before the found position.
    // With [100,200) and [300,400), 300 is inside the second, while 250 falls to the first and
    // fails against its end 200.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), Range(address, UINTPTR_MAX));
    return it != ranges.begin() && address < std::prev(it)->second;
}

constexpr size_t kBlockSize = 16384;

}  // namespace

bool IsConstantText(const char* text) {
    if (!text) return false;
    Segments& s = TheSegments();
    const auto address = reinterpret_cast<uintptr_t>(text);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.taken) {
        s.images.clear();
        dl_iterate_phdr(AddImage, &s.images);
        std::sort(s.images.begin(), s.images.end());
        s.taken = true;
    }
    return InRanges(s.images, address) || InRanges(s.blockRanges, address);
}

// Sets a flag only; the walk over the images waits until IsConstantText is asked.
void RefreshConstantSegments() {
    Segments& s = TheSegments();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.taken = false;
}

char* AllocateConstantText(unsigned long size) {
    Segments& s = TheSegments();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto newBlock = [&s](size_t bytes) {
        s.blocks.push_back(std::make_unique<char[]>(bytes));
        const auto begin = reinterpret_cast<uintptr_t>(s.blocks.back().get());
        // Inserts at the sorted place, so InRanges can search without a new sort.
        s.blockRanges.insert(std::upper_bound(s.blockRanges.begin(), s.blockRanges.end(), Range(begin, 0)),
                             Range(begin, begin + bytes));
        return s.blocks.back().get();
    };
    // A long text gets a block of its own.
    if (size > kBlockSize / 4) return newBlock(size);
    // Texts of up to 4096 bytes share blocks. With 16000 bytes used, a text of 500 does not fit in
    // 16384, so a new block starts and the old tail stays unused.
    if (!s.current || s.used + size > kBlockSize) {
        s.current = newBlock(kBlockSize);
        s.used = 0;
    }
    char* text = s.current + s.used;
    s.used += size;
    return text;
}

}  // namespace platform
