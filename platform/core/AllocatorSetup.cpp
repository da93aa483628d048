// AllocatorSetup: settings of the allocator made before the engine allocates.
//
// The sentence loop walks trees, readings and properties spread over tens of
// megabytes of heap; with 4 KiB pages much of its time goes to address
// translation misses and page faults. mimalloc is asked to back its segments
// with 2 MiB (transparent huge) pages. MIMALLOC_LARGE_OS_PAGES, when set in
// the environment, still decides.
#ifdef DRAVOLIN_LARGE_PAGES
#include <mimalloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>

namespace {

// The segment that the C++ run-time's own start-up allocations opened was
// mapped before this setting: the mapping that holds a fresh small block is
// advised to use huge pages where it is not yet touched.
void AdviseFirstSegment()
{
    void* probe = std::malloc(16);
    if (!probe)
        return;
    const auto address = reinterpret_cast<uintptr_t>(probe);
    if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            unsigned long long begin = 0, end = 0;
            if (std::sscanf(line, "%llx-%llx", &begin, &end) != 2)
                continue;
            if (address >= begin && address < end) {
                madvise(reinterpret_cast<void*>(begin), static_cast<size_t>(end - begin), MADV_HUGEPAGE);
                break;
            }
        }
        std::fclose(maps);
    }
    std::free(probe);
}

// Runs while platform_core loads: after mimalloc, before the libraries and
// programs that depend on platform_core make their objects.
const bool kLargePages = [] {
    if (std::getenv("MIMALLOC_LARGE_OS_PAGES"))
        return false;
    mi_option_set_enabled(mi_option_large_os_pages, true);
    AdviseFirstSegment();
    return true;
}();

} // namespace
#endif
