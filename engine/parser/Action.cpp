// Parser actions: application, comparison and archive form of the shift,
// add, empty-category, co-index, mark and reading-pruning actions, the
// primer entries and the action container.
#include "Action.h"

#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "FeatureStrategy.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "Property.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <unordered_set>

// Applies parser actions to a CParseState, whose stack is reached by negative indices (-1 is the
// top) and whose input starts at index 1, and reports the outcome as a kAction code. After its own
// change an action runs the one chained to it, so a chain makes several steps in a single call.
// The shift flag links the steps: shift-in sets it, shift-out may decline while it is set, and
// adding, co-indexing and marking clear it. Actions own their paths, primers and chained actions.
// Copies mostly go through an archive in memory, so the Serialize methods also decide what a copy
// keeps.
IMPLEMENT_SERIAL(CParserAction, CAction, kSchema1)
IMPLEMENT_DYNAMIC(CPathAction, CParserAction)
IMPLEMENT_SERIAL(CShiftInAction, CParserAction, kSchema1)
IMPLEMENT_SERIAL(CShiftOutAction, CParserAction, kSchema1)
IMPLEMENT_SERIAL(CAddAction, CPathAction, kSchema1)
IMPLEMENT_SERIAL(CEmptyCatAction, CPathAction, kSchema1)
IMPLEMENT_SERIAL(CCoIndexAction, CPathAction, kSchema1)
IMPLEMENT_SERIAL(CMarkAction, CPathAction, kSchema1)
IMPLEMENT_SERIAL(CSimpleTagAction, CPathAction, kSchema1)
IMPLEMENT_SERIAL(CCutAction, CSimpleTagAction, kSchema1)
IMPLEMENT_SERIAL(CLeaveAction, CSimpleTagAction, kSchema1)
IMPLEMENT_SERIAL(CIllegalAction, CParserAction, kSchema1)
IMPLEMENT_SERIAL(CActionCont, CObject, kSchema1)

namespace {

constexpr UINT kCopyGrowth = 1024;
constexpr int kCopyBuffer = 4096;

// A copy of an archive object through a memory file.
CObject* CloneObject(const CObject* object, const CRuntimeClass* required) {
    // A null object gives a null copy, so entries without a primer can be cloned without a test at
    // the caller.
    if (!object) return nullptr;
    CMemFile file(kCopyGrowth);
    {
        // The inner scope ends the storing archive before the file is rewound; bytes still in its
        // buffer would otherwise be missing when the second archive reads. The caller owns the
        // object returned.
        CArchive ar(&file, CArchive::store, kCopyBuffer);
        ar.WriteObject(object);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, kCopyBuffer);
    return ar.ReadObject(required);
}

// One call serves both directions, so a Serialize method built on it cannot store its fields in
// one order and load them in another.
template <class T>
void Exchange(CArchive& ar, T& value) {
    if (ar.IsStoring()) ar << value;
    else ar >> value;
}

void ExchangePath(CArchive& ar, CPath*& path) {
    if (ar.IsStoring()) {
        ar.WriteObject(path);
    } else {
        // The pointer is cleared between the delete and the read: if the read throws, the
        // destructor must not find the deleted path again.
        delete path;
        path = nullptr;
        path = ar.ReadOwned<CPath>();
    }
}

bool PathsEqual(const CPath* a, const CPath* b) {
    // Two missing paths are equal; a missing path never equals a present one.
    if (!a || !b) return a == b;
    return a->IsEqual(b);
}

void ReplacePath(CPath*& held, CPath* path) {
    // The holder takes ownership of the path. Passing the path already held changes nothing, where
    // an unconditional delete would leave a dangling pointer.
    if (held != path) delete held;
    held = path;
}

// An action without a path gets null here, just as when the path finds nothing, so callers need
// only one test for a missing node.
CParseTree* ResolvePath(CPath* path, CParseState* state) { return path ? path->Resolve(state) : nullptr; }

}  // namespace

// ---- CParserAction and helpers

CParserAction::~CParserAction() {
    // A chain goes action by action, not by recursion: a long chain cannot
    // overflow the stack, and one that leads back (a cycle built in memory)
    // stops where it repeats.
    CAction* next = m_pChained;
    m_pChained = nullptr;
    if (!next) return;
    // Seeding the set with this object stops a chain that leads back here before it deletes the
    // object under destruction a second time.
    std::unordered_set<const CAction*> seen{this};
    while (next && seen.insert(next).second) {
        CAction* after = nullptr;
        // The link is taken out before the delete, so the nested destructor finds no chain and
        // returns at once. An action of another class has no link to follow: it is deleted and
        // ends the walk.
        if (auto* chained = DYNAMIC_DOWNCAST(CParserAction, next)) {
            after = chained->m_pChained;
            chained->m_pChained = nullptr;
        }
        delete next;
        next = after;
    }
}

void CParserAction::SetChained(CAction* action) {
    // Takes ownership of the action and frees the former chain, unless the same pointer is set
    // again.
    if (action != m_pChained) delete m_pChained;
    m_pChained = action;
}

void CParserAction::Serialize(CArchive& ar) {
    CAction::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_bFlag ? 1 : 0);
        ar.WriteObject(m_pChained);
    } else {
        BYTE flag = 0;
        ar >> flag;
        m_bFlag = flag != 0;
        // Loading into an action that already has a chain replaces it. As with paths, the pointer
        // is null while the read runs, so a throw leaves nothing to delete twice.
        delete m_pChained;
        m_pChained = nullptr;
        m_pChained = ar.ReadOwned<CAction>();
    }
}

bool CParserAction::IsEqual(const CAction* other) const {
    // The exact class must match, not just a common base, because the IsEqualFields overrides
    // below cast their argument without testing it. Whole chains are compared, as ActionsEqual
    // comes back here for each chained action.
    if (!other || other->GetRuntimeClass() != GetRuntimeClass()) return false;
    auto* o = static_cast<const CParserAction*>(other);
    return ActionsEqual(m_pChained, o->m_pChained) && IsEqualFields(o);
}

int CParserAction::ApplyChained(CParseState* state, bool check) {
    // The end of a chain counts as applied. Otherwise the chained action's code becomes the result
    // of the whole action, and a failure there does not take back what the earlier actions did to
    // the state.
    return m_pChained ? ApplyAction(m_pChained, state, check) : kActionApplied;
}

int ApplyAction(CAction* action, CParseState* state, bool check) {
    auto* parserAction = DYNAMIC_DOWNCAST(CParserAction, action);
    // An action outside the CParserAction family leaves the state alone and counts as applied.
    return parserAction ? parserAction->Apply(state, check) : kActionApplied;
}

bool ActionsEqual(const CAction* a, const CAction* b) {
    if (!a || !b) return a == b;
    if (auto* pa = DYNAMIC_DOWNCAST(CParserAction, a)) return pa->IsEqual(b);
    // Actions outside the CParserAction family are told apart by class alone; their fields are not
    // looked at.
    return a->GetRuntimeClass() == b->GetRuntimeClass();
}

namespace {

// A copy of a reduction whose primers are all plain positions (nearly every
// action the parse loop copies), made field by field: what the archive copy
// gives. Null for any other action, which goes through the archive.
bool IsPlainReduction(const CAction* action) {
    // The class must be exactly CReduceAction, since the copy by fields would drop whatever a
    // derived class adds.
    if (!action || action->GetRuntimeClass() != RUNTIME_CLASS(CReduceAction)) return false;
    const auto* reduce = static_cast<const CReduceAction*>(action);
    // CopyPlainReduction copies no chain, so a chained reduction has to take the archive route.
    if (reduce->GetChained()) return false;
    // An entry without a primer still counts as plain; its copy simply stays without one.
    for (const CPrimerEntry& entry : reduce->GetPrimers())
        if (entry.GetPrimer() && entry.GetPrimer()->GetRuntimeClass() != RUNTIME_CLASS(CPosPrimer)) return false;
    return true;
}

CAction* CopyPlainReduction(const CAction* action) {
    if (!IsPlainReduction(action)) return nullptr;
    const auto* reduce = static_cast<const CReduceAction*>(action);
    const std::vector<CPrimerEntry>& primers = reduce->GetPrimers();
    // A field added to CReduceAction must be copied here as well as serialized, or the quick copy
    // and the archive copy would differ.
    auto* copy = new CReduceAction;
    copy->SetFlag(reduce->GetFlag());
    copy->SetLexemeId(reduce->GetLexemeId());
    copy->SetCategory(reduce->GetCategory());
    copy->SetInsertionIndex(reduce->GetInsertionIndex());
    std::vector<CPrimerEntry>& copies = copy->GetPrimers();
    copies.resize(primers.size());
    for (size_t i = 0; i < primers.size(); ++i) {
        if (const auto* primer = static_cast<const CPosPrimer*>(primers[i].GetPrimer()))
            copies[i].SetPrimer(new CPosPrimer(primer->GetPosition()));
        copies[i].GetRoles() = primers[i].GetRoles();
    }
    return copy;
}

}  // namespace

// True for exactly those actions that CloneAction copies field by field, as both rest on the same
// test.
bool AppliesInPlace(const CAction* action) { return IsPlainReduction(action); }

CAction* CloneAction(const CAction* action) {
    if (!action) return nullptr;
    // The quick copy gives null for anything but a plain reduction, and the action then goes
    // through the archive, which keeps its chain and its own class. The caller owns the copy
    // either way.
    if (CAction* copy = CopyPlainReduction(action)) return copy;
    return static_cast<CAction*>(CloneObject(action, RUNTIME_CLASS(CAction)));
}

// ---- CPrimerEntry

CPrimerEntry::CPrimerEntry(const CPrimerEntry& other)
    : m_pPrimer(static_cast<CPrimerPath*>(CloneObject(other.m_pPrimer, RUNTIME_CLASS(CPrimerPath)))),
      m_roles(other.m_roles),
      m_bPosition(m_pPrimer && m_pPrimer->GetRuntimeClass() == RUNTIME_CLASS(CPosPrimer)) {}

CPrimerEntry& CPrimerEntry::operator=(const CPrimerEntry& other) {
    if (this != &other) {
        // The clone is complete before SetPrimer deletes the old primer. SetPrimer also refreshes
        // m_bPosition, which a bare pointer assignment would leave stale.
        SetPrimer(static_cast<CPrimerPath*>(CloneObject(other.m_pPrimer, RUNTIME_CLASS(CPrimerPath))));
        m_roles = other.m_roles;
    }
    return *this;
}

CPrimerEntry::~CPrimerEntry() { delete m_pPrimer; }

void CPrimerEntry::SetPrimer(CPrimerPath* primer) {
    // The entry owns its primer; setting the same pointer again must not delete it.
    if (primer != m_pPrimer) delete m_pPrimer;
    m_pPrimer = primer;
    // Remembers the class test so that LocateInStack can read a plain position straight from the
    // state. The flag has to follow every change of the primer, because LocateInStack casts on its
    // word alone.
    m_bPosition = primer && primer->GetRuntimeClass() == RUNTIME_CLASS(CPosPrimer);
}

// Turns the primer into a stack index, or 1 when there is no primer, no state or no such node on
// the stack. Stack indices are negative, so 1 cannot be mistaken for one. With three entries and
// the node second from the top, k = 1 fails, k = 2 matches and the result is -2. A node found in
// the input also gives 1.
int CPrimerEntry::LocateInStack(CParseState* state) const {
    CParseTree* node = nullptr;
    if (m_pPrimer && state)
        node = m_bPosition ? state->GetAt(static_cast<const CPosPrimer*>(m_pPrimer)->GetPosition())
                           : m_pPrimer->Locate(state);
    if (!node) return 1;
    for (int k = 1; k <= state->GetStackCount(); ++k)
        if (state->GetAt(-k) == node) return -k;
    return 1;
}

// Accepts classes derived from CPosPrimer too, whereas m_bPosition demands the exact class.
bool CPrimerEntry::IsPosPrimer() const { return DYNAMIC_DOWNCAST(CPosPrimer, m_pPrimer) != nullptr; }

bool CPrimerEntry::operator==(const CPrimerEntry& other) const {
    // The order of roles counts: the lists 1, 2 and 2, 1 make two entries unequal.
    if (m_roles != other.m_roles) return false;
    if (!m_pPrimer || !other.m_pPrimer) return m_pPrimer == other.m_pPrimer;
    return m_pPrimer->IsEqual(other.m_pPrimer);
}

void WritePrimerEntries(CArchive& ar, const std::vector<CPrimerEntry>& entries) {
    // The layout is the entry count, then for each entry the primer, the role count and the roles.
    // ReadPrimerEntries must follow the same order.
    ar << static_cast<int>(entries.size());
    for (const auto& entry : entries) {
        ar.WriteObject(entry.GetPrimer());
        ar << static_cast<int>(entry.GetRoles().size());
        for (int role : entry.GetRoles()) ar << role;
    }
}

void ReadPrimerEntries(CArchive& ar, std::vector<CPrimerEntry>& entries) {
    entries.clear();
    // Each entry holds at least an object tag and a role count.
    const UINT count = ar.ReadCount(6);
    entries.resize(count);
    for (auto& entry : entries) {
        entry.SetPrimer(ar.ReadOwned<CPrimerPath>());
        // Each role is stored as an int, hence 4 as the least size of an item.
        const UINT roles = ar.ReadCount(4);
        entry.GetRoles().assign(roles, 0);
        for (UINT i = 0; i < roles; ++i) ar >> entry.GetRoles()[i];
    }
}

// ---- shift in and out

void CShiftInAction::Serialize(CArchive& ar) {
    // The base part comes first in the archive, so the flag and the chained action precede the
    // fields of the derived class.
    CParserAction::Serialize(ar);
    Exchange(ar, m_nId);
}

bool CShiftInAction::IsEqualFields(const CParserAction* other) const {
    return static_cast<const CShiftInAction*>(other)->m_nId == m_nId;
}

int CShiftInAction::Apply(CParseState* state, bool) {
    // The flag is set before any test, so it stays set even when the word cannot be shifted.
    state->SetShiftFlag(true);
    CParseTree* word = state->GetAt(1);
    if (!word) return kActionMissingNode;
    // The kind of m_nId decides what it is compared with: for kind 1 the category of each reading,
    // for kind 2 its lexeme id. Other kinds cannot select a reading.
    const int kind = GetCategoryKind(m_nId);
    if (kind != 1 && kind != 2) return kActionMalformed;
    CSyntForm* chosen = nullptr;
    for (CSyntForm* form : word->GetSyntForms()) {
        if (!form) continue;
        const int id = kind == 1 ? form->GetCategory() : form->GetLexemeId();
        // The first fitting reading in list order wins; later ones are not considered, so the
        // order of the readings matters.
        if (IsCategoryA(id, m_nId)) {
            chosen = form;
            break;
        }
    }
    if (!chosen) return kActionNoReading;
    // A full stack would lose the word: refuse before moving it.
    if (state->GetStackCount() >= 4099) return kActionBadPosition;
    // The word leaves the front of the input and becomes the top of the stack. Its reading is set
    // before CFeatureStrategy::Shift gets the word.
    state->RemoveAt(1);
    word->SetSyntForm(chosen);
    state->InsertAt(word, -1, FALSE);
    CFeatureStrategy::Shift(word, state);
    return ApplyChained(state, true);
}

void CShiftOutAction::Serialize(CArchive& ar) {
    CParserAction::Serialize(ar);
    Exchange(ar, m_nCount);
}

bool CShiftOutAction::IsEqualFields(const CParserAction* other) const {
    return static_cast<const CShiftOutAction*>(other)->m_nCount == m_nCount;
}

int CShiftOutAction::Apply(CParseState* state, bool) {
    // A counted shift-out declines right after a shift-in, while the shift flag is still set,
    // unless m_bFlag overrides this. Count 0 is exempt.
    if (m_nCount != 0 && state->GetShiftFlag() && !m_bFlag) return kActionNothingToDo;
    if (m_nCount < 0 || state->GetStackCount() < m_nCount) return kActionMissingNode;
    // Count 0 stands for the whole stack. On an empty stack nothing moves and the action still
    // succeeds.
    const int n = m_nCount != 0 ? m_nCount : state->GetStackCount();
    // A full input would drop entries half-way: refuse before moving any.
    if (state->GetInputCount() + n > 999) return kActionBadPosition;
    for (int i = 0; i < n; ++i) {
        CParseTree* top = state->RemoveAt(-1);
        // Each top goes to the front of the input, which restores the word order: from a stack A B
        // with B on top, B goes first and then A before it, so the input begins A B.
        state->InsertAt(top, 1, TRUE);
        // The chosen reading is dropped, so a later shift-in selects one afresh and CLeaveAction
        // can prune the readings again.
        top->SetSyntForm(nullptr);
    }
    return ApplyChained(state, true);
}

// ---- path actions

CPathAction::~CPathAction() { delete m_pPath; }
void CPathAction::SetPath(CPath* path) { ReplacePath(m_pPath, path); }

void CPathAction::Serialize(CArchive& ar) {
    CParserAction::Serialize(ar);
    ExchangePath(ar, m_pPath);
}

bool CPathAction::IsEqualFields(const CParserAction* other) const {
    return PathsEqual(m_pPath, static_cast<const CPathAction*>(other)->m_pPath);
}

// ---- add

void CAddAction::Serialize(CArchive& ar) {
    CPathAction::Serialize(ar);
    if (ar.IsStoring()) WritePrimerEntries(ar, m_primers);
    else ReadPrimerEntries(ar, m_primers);
}

bool CAddAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CAddAction*>(other);
    return CPathAction::IsEqualFields(other) && m_primers == o->m_primers;
}

int CAddAction::Apply(CParseState* state, bool check) {
    CParseTree* target = ResolvePath(m_pPath, state);
    // With the check, the target and every primer must be found before anything moves, so a
    // failure here leaves the state as it was. Without it, only the target is required.
    if (check) {
        if (!target) return kActionMissingNode;
        for (const auto& entry : m_primers)
            if (entry.LocateInStack(state) == 1) return kActionMissingNode;
    }
    if (!target) return kActionMissingNode;
    // A leaf cannot take children; the test stands before the first removal, so the stack is still
    // whole.
    if (target->IsLeaf()) return kActionNoReading;
    std::vector<CParseTree*> added;
    for (const auto& entry : m_primers) {
        // Each entry is located on the stack as the earlier removals left it: once the node at -1
        // is out, the one that was at -2 answers to -1.
        const int index = entry.LocateInStack(state);
        if (index == 1) continue;  // only without the check: nothing to attach
        CParseTree* node = state->RemoveAt(index);
        node->SetParent(target);
        auto& roles = node->GetSyntRoles();
        // The entry's roles are added after those the node already has.
        roles.insert(roles.end(), entry.GetRoles().begin(), entry.GetRoles().end());
        added.push_back(node);
    }
    auto& children = target->GetChildren();
    // New children follow the existing ones, in the order of the primers. All of them stand at the
    // end, so the left list handed to Adjoin stays empty.
    children.insert(children.end(), added.begin(), added.end());
    std::vector<CParseTree*> left;
    CFeatureStrategy::Adjoin(target, left, added);
    state->SetShiftFlag(false);
    return ApplyChained(state, true);
}

// ---- empty category and co-indexing

void CoIndexNodes(CParseTree* referrer, CParseTree* antecedent) {
    if (!referrer || !antecedent) return;
    // The link runs both ways: the referrer gets a reference to the antecedent, and the antecedent
    // lists its referrers.
    referrer->AddProperty(new CRefProperty(antecedent));
    // A further referrer joins the list the antecedent already has, so two referrers share one
    // CIndexedProperty.
    if (auto* indexed = DYNAMIC_DOWNCAST(CIndexedProperty, antecedent->FindProperty(ID_IS_INDEXED))) {
        indexed->AddNode(referrer);
        return;
    }
    auto* indexed = new CIndexedProperty;
    indexed->AddNode(referrer);
    antecedent->AddProperty(indexed);
}

void CEmptyCatAction::Serialize(CArchive& ar) {
    CPathAction::Serialize(ar);
    Exchange(ar, m_nIndex);
}

bool CEmptyCatAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CEmptyCatAction*>(other);
    return CPathAction::IsEqualFields(other) && m_nIndex == o->m_nIndex;
}

int CEmptyCatAction::Apply(CParseState* state, bool check) {
    CParseTree* antecedent = ResolvePath(m_pPath, state);
    if (check) {
        if (!antecedent) return kActionMissingNode;
        // Inserting at -3 puts the new node below two others, so the stack needs at least 3 - 1 =
        // 2 entries; at -1 even an empty stack will do.
        if (state->GetStackCount() < -m_nIndex - 1) return kActionBadPosition;
    }
    if (!antecedent) return kActionMissingNode;
    // Index 0 stores nothing: the new node would be lost.
    if (m_nIndex == 0) return kActionBadPosition;
    auto* node = new CParseTree;
    auto* reading = new CSyntForm;
    // The empty node gets its own copy of the antecedent's current reading, so later changes to
    // one do not touch the other. Without a current reading it gets a blank one.
    if (CSyntForm* current = antecedent->GetSyntForm()) reading->CopyFrom(*current);
    node->SetSyntForm(reading);
    // Co-indexing waits until the insert has succeeded; otherwise the antecedent would keep a
    // pointer to the node deleted here.
    if (!state->InsertAt(node, m_nIndex, FALSE)) {
        delete node;
        return kActionBadPosition;
    }
    CoIndexNodes(node, antecedent);
    state->SetShiftFlag(false);
    return ApplyChained(state, check);
}

int CCoIndexAction::Apply(CParseState* state, bool check) {
    CParseTree* antecedent = ResolvePath(m_pPath, state);
    // The referrer is the top of the stack, so an empty stack is refused before it is read.
    if (!antecedent || state->GetStackCount() == 0) return kActionMissingNode;
    CoIndexNodes(state->GetAt(-1), antecedent);
    state->SetShiftFlag(false);
    return ApplyChained(state, check);
}

// ---- mark

void CMarkAction::Serialize(CArchive& ar) {
    CPathAction::Serialize(ar);
    Exchange(ar, m_nType);
    Exchange(ar, m_nValue);
}

bool CMarkAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CMarkAction*>(other);
    return CPathAction::IsEqualFields(other) && m_nType == o->m_nType && m_nValue == o->m_nValue;
}

int CMarkAction::Apply(CParseState* state, bool check) {
    CParseTree* node = ResolvePath(m_pPath, state);
    if (!node) return kActionMissingNode;
    CProperty* property = node->FindProperty(m_nType);
    // Marking twice with the same type overwrites the value instead of adding a second property. A
    // property of that type but of another class is left alone and the action fails.
    if (!property) {
        node->AddProperty(new CSimpleProperty(m_nType, m_nValue));
    } else if (auto* simple = DYNAMIC_DOWNCAST(CSimpleProperty, property)) {
        simple->SetValue(m_nValue);
    } else {
        return kActionNoReading;
    }
    state->SetShiftFlag(false);
    return ApplyChained(state, check);
}

// ---- reading pruning

void CSimpleTagAction::Serialize(CArchive& ar) {
    CPathAction::Serialize(ar);
    Exchange(ar, m_nCategory);
    Exchange(ar, m_nKey);
    Exchange(ar, m_nValue);
}

bool CSimpleTagAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CSimpleTagAction*>(other);
    return CPathAction::IsEqualFields(other) && m_nCategory == o->m_nCategory && m_nKey == o->m_nKey &&
           m_nValue == o->m_nValue;
}

int CSimpleTagAction::FinishPruning(CParseState* state, CParseTree* node, const std::vector<BYTE>& saved,
                                    bool deleted) {
    // Testing this first means that a node that had no readings to begin with reports nothing to
    // do, not a failed pruning.
    if (!deleted) return kActionNothingToDo;
    // Pruning must not leave a node without readings: the saved ones come back and the action
    // fails without running its chain.
    if (node->GetSyntForms().empty()) {
        RestoreReadings(node, saved);
        return kActionMissingNode;
    }
    return ApplyChained(state, true);
}

// Pruning deletes the reading objects themselves, so saving their pointers would not do; the
// contents are stored as a count followed by the objects.
std::vector<BYTE> CSimpleTagAction::SaveReadings(CParseTree* node) {
    CMemFile file(kCopyGrowth);
    {
        CArchive ar(&file, CArchive::store, kCopyBuffer);
        ar << static_cast<int>(node->GetSyntForms().size());
        for (CSyntForm* form : node->GetSyntForms()) ar.WriteObject(form);
        ar.Close();
    }
    return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

void CSimpleTagAction::RestoreReadings(CParseTree* node, const std::vector<BYTE>& saved) {
    // The current reading is cleared before the objects are deleted, or the node would point to
    // freed memory. The restored readings are new objects, so pointers taken before the pruning
    // are no longer valid.
    node->SetSyntForm(nullptr);
    auto& forms = node->GetSyntForms();
    for (CSyntForm* form : forms) delete form;
    forms.clear();
    CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
    CArchive ar(&file, CArchive::load, kCopyBuffer);
    const UINT count = ar.ReadCount(2);
    for (UINT i = 0; i < count; ++i) forms.push_back(ar.ReadOwned<CSyntForm>());
}

namespace {

// Deletes the forms of the reading whose value for the key matches (or, with
// keepMatching, does not match) the value; true when any was deleted.
bool PruneForms(CSyntForm* reading, int key, int value, bool keepMatching) {
    bool removed = false;
    auto& forms = reading->GetMorphForms();
    for (size_t f = 0; f < forms.size();) {
        // A null form counts as not matching, so cutting leaves it and keeping only the matches
        // removes it.
        const bool matches = forms[f] && forms[f]->GetValue(key) == value;
        // For forms with the values 1, 2, 1 and the wanted value 1, keepMatching false leaves just
        // the 2, and true leaves both 1s.
        if (matches != keepMatching) {
            delete forms[f];
            forms.erase(forms.begin() + static_cast<long>(f));
            removed = true;
        } else {
            ++f;
        }
    }
    return removed;
}

void EraseReading(std::vector<CSyntForm*>& readings, size_t i) {
    delete readings[i];
    // The next reading moves into place i, so the caller must look at i again instead of stepping
    // on.
    readings.erase(readings.begin() + static_cast<long>(i));
}

// Prunes the forms of reading i and erases the reading once none is left;
// true when it was erased.
bool PruneOrErase(std::vector<CSyntForm*>& readings, size_t i, int key, int value, bool keep, bool& deleted) {
    if (!PruneForms(readings[i], key, value, keep)) return false;
    // The flag is set even when the reading survives, since losing some forms is already a change.
    // A reading that had no forms from the start loses none and is never erased here.
    deleted = true;
    if (!readings[i]->GetMorphForms().empty()) return false;
    EraseReading(readings, i);
    return true;
}

}  // namespace

int CCutAction::Apply(CParseState* state, bool check) {
    CParseTree* node = ResolvePath(m_pPath, state);
    if (!node) return kActionMissingNode;
    // The snapshot has to come before the first deletion, as FinishPruning may need it to undo the
    // whole pass.
    const std::vector<BYTE> saved = SaveReadings(node);
    CSyntForm* current = node->GetSyntForm();
    auto& readings = node->GetSyntForms();
    bool deleted = false;
    for (size_t i = 0; i < readings.size();) {
        CSyntForm* r = readings[i];
        // The current reading and all others of its category are spared, whatever m_nCategory
        // says. With no current reading only the category decides.
        if (!r || (current && (r == current || r->GetCategory() == current->GetCategory())) ||
            !IsCategoryA(r->GetCategory(), m_nCategory)) {
            ++i;
            continue;
        }
        // Key 0 removes the whole reading; any other key removes just the forms that have m_nValue
        // for it.
        if (m_nKey == 0) {
            EraseReading(readings, i);
            deleted = true;
            continue;
        }
        if (PruneOrErase(readings, i, m_nKey, m_nValue, false, deleted)) continue;
        ++i;
    }
    return FinishPruning(state, node, saved, deleted);
}

int CLeaveAction::Apply(CParseState* state, bool check) {
    CParseTree* node = ResolvePath(m_pPath, state);
    if (!node) return kActionMissingNode;
    // Once a reading is chosen nothing is pruned and the action fails either way; the code tells
    // whether the chosen reading fits the category.
    if (CSyntForm* current = node->GetSyntForm())
        return IsCategoryA(current->GetCategory(), m_nCategory) ? kActionMissingNode : kActionNoReading;
    const std::vector<BYTE> saved = SaveReadings(node);
    auto& readings = node->GetSyntForms();
    bool deleted = false;
    for (size_t i = 0; i < readings.size();) {
        CSyntForm* r = readings[i];
        if (!r) {
            ++i;
            continue;
        }
        // The key shifts the target of the pruning. With key 0 the readings outside the category
        // go and those inside stay whole; with a key the outside ones stay and those inside keep
        // only their matching forms.
        if (IsCategoryA(r->GetCategory(), m_nCategory)) {
            if (m_nKey != 0 && PruneOrErase(readings, i, m_nKey, m_nValue, true, deleted)) continue;
        } else if (m_nKey == 0) {
            EraseReading(readings, i);
            deleted = true;
            continue;
        }
        ++i;
    }
    return FinishPruning(state, node, saved, deleted);
}

// ---- container

CActionCont::~CActionCont() { Clear(); }

void CActionCont::Clear() {
    // The container owns its actions, so pointers handed out by Add end with it, or earlier when
    // it is loaded anew.
    for (CAction* a : m_actions) delete a;
    m_actions.clear();
}

void CActionCont::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_actions.size());
        for (CAction* a : m_actions) ar.WriteObject(a);
    } else {
        // Loading replaces the contents; it does not append to them.
        Clear();
        const UINT count = ar.ReadCount(2);
        m_actions.reserve(count);
        for (UINT i = 0; i < count; ++i) m_actions.push_back(ar.ReadOwned<CAction>());
    }
}

// Takes ownership and keeps equal actions once. Callers must go on with the returned pointer,
// because the one passed in may be deleted: of two shift-in actions with the same m_nId and equal
// chains, the second is freed and the first returned. Each call compares against the whole list.
CAction* CActionCont::Add(CAction* action) {
    for (CAction* held : m_actions) {
        if (held != action && ActionsEqual(held, action)) {
            delete action;
            return held;
        }
    }
    m_actions.push_back(action);
    return action;
}
