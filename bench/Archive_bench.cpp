// Speed of storing and loading an object graph through a memory archive, the
// path every deep copy of a tree or grammar object takes.
#include "CArchive.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds a tree of nodes and times storing it to a memory file and loading it back as a second
// tree; a separate benchmark times upper-casing a string. Serialize recurses through the archive's
// pointer operators, so one call on the root carries the whole tree. Loading must read the fields
// in the order storing wrote them.
class BenchNode : public CObject {
    DECLARE_SERIAL(BenchNode)
public:
    int value = 0;
    CString text;
    std::vector<BenchNode*> children;
    ~BenchNode() override {
        for (auto* c : children) delete c;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << value << text << static_cast<int>(children.size());
            for (auto* c : children) ar << c;
        } else {
            ar >> value >> text;
            UINT n = ar.ReadCount(2);
            for (UINT i = 0; i < n; ++i) {
                BenchNode* c = nullptr;
                ar >> c;
                children.push_back(c);
            }
        }
    }
};
IMPLEMENT_SERIAL(BenchNode, CObject, 1)

std::unique_ptr<BenchNode> MakeTree(int depth, int fanout) {
    auto n = std::make_unique<BenchNode>();
    n->value = depth;
    n->text = "word";
    // At fanout 3, depth 3 gives 1 + 3 + 9 + 27 = 40 nodes. release() hands each child to its
    // parent, whose destructor deletes it.
    if (depth > 0)
        for (int i = 0; i < fanout; ++i) n->children.push_back(MakeTree(depth - 1, fanout).release());
    return n;
}

void BM_ArchiveRoundTrip(benchmark::State& state) {
    auto tree = MakeTree(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        CMemFile f;
        {
            // The inner block ends this archive, flushing its buffer to the file before the
            // rewind.
            CArchive ar(&f, CArchive::store);
            ar << tree.get();
        }
        f.SeekToBegin();
        CArchive ar(&f, CArchive::load);
        BenchNode* back = nullptr;
        ar >> back;
        benchmark::DoNotOptimize(back);
        delete back;
    }
}
BENCHMARK(BM_ArchiveRoundTrip)->Arg(3)->Arg(6);

void BM_CaseMapping(benchmark::State& state) {
    CString s(std::string(1000, '\xB3'));
    for (auto _ : state) {
        // A fresh copy gives each pass unconverted input.
        CString t = s;
        t.MakeUpper();
        benchmark::DoNotOptimize(t.GetString());
    }
}
BENCHMARK(BM_CaseMapping);

}  // namespace
