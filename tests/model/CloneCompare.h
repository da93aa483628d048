// Compares the direct copy that CParseTree::Clone makes with the archive round
// trip of its source (through the clone check of ParseTree.h): the archive
// forms of the two copies must be byte for byte the same (shape, every field
// the archive keeps, which reading is current, every link inside the copy),
// and so must what the archive does not keep (the descriptions of the
// properties, lists of alternatives that are absent rather than empty).
#pragma once
#include "CArchive.h"
#include "CFile.h"
#include "ParseTree.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace clonecheck {

// The archive form of a tree whose root has no parent.
inline std::vector<BYTE> ArchiveBytes(CParseTree* root) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(root);
        ar.Close();
    }
    return file.Detach();
}

// The tree a store and load of the subtree gives, the root's parent left
// out as Clone leaves it out.
inline CParseTree* ArchiveRoundTrip(CParseTree* root) {
    CParseTree* parent = root->GetParent();
    root->SetParent(nullptr);
    std::vector<BYTE> bytes = ArchiveBytes(root);
    root->SetParent(parent);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CParseTree* copy = nullptr;
    CArchive ar(&file, CArchive::load);
    ar >> copy;
    return copy;
}

// What the archive form of a tree does not show.
inline std::string Unarchived(CParseTree* root) {
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    std::string text;
    for (CParseTree* node : nodes) {
        text += "{";
        for (CSyntForm* reading : node->GetSyntForms())
            for (CMorphForm* form : reading ? reading->GetMorphForms() : std::vector<CMorphForm*>())
                if (form)
                    for (const CMorphAttribute& a : form->GetAttributes())
                    text += a.m_pAlternatives ? "a" : "-";
        for (CProperty* p : node->GetProperties()) text += std::string(p ? p->Describe().str() : "null") + ";";
        for (CParseTree* child : node->GetChildren())
            if (child && child->GetParent() != node) text += "(bad parent)";
        text += "}";
    }
    return text;
}

inline ::testing::AssertionResult SameTrees(CParseTree* a, CParseTree* b) {
    if (ArchiveBytes(a) != ArchiveBytes(b)) return ::testing::AssertionFailure() << "archive forms differ";
    const std::string ua = Unarchived(a), ub = Unarchived(b);
    if (ua != ub) return ::testing::AssertionFailure() << "fields outside the archive differ:\n" << ua << "\n" << ub;
    return ::testing::AssertionSuccess();
}

// Counts of the copies checked and of those that differed.
struct Counts {
    int checked = 0;
    int differing = 0;
};
inline Counts g_counts;

inline void CheckAgainstArchive(CParseTree* source, CParseTree* copy) {
    ++g_counts.checked;
    std::unique_ptr<CParseTree> expected(ArchiveRoundTrip(source));
    const ::testing::AssertionResult same = SameTrees(expected.get(), copy);
    if (!same) {
        if (++g_counts.differing <= 3) ADD_FAILURE() << same.message();
    }
}

// Installs the check for the lifetime of the object.
class ScopedCloneCheck {
public:
    ScopedCloneCheck() {
        g_counts = {};
        SetCloneCheck(&CheckAgainstArchive);
    }
    ~ScopedCloneCheck() { SetCloneCheck(nullptr); }
};

}  // namespace clonecheck
