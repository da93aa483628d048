// Node properties: archive, packed and text forms, copying and the REF /
// IS-INDEXED link upkeep.
#include "Property.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ReqPattern.h"

#include <algorithm>
#include <iterator>
#include <memory>

// Implements the typed property objects that parse-tree nodes carry and the links that REF and
// IS-INDEXED properties form between nodes. A derived class archives its type id through the base
// first and its own contents after it, while the packed form stops at the type id. A REF points at
// a target node, whose IS-INDEXED property lists the referring nodes; the destructor of either
// side repairs the other by searching the nodes' property lists, so a linked property must still
// be in its holder's list when it is deleted. DeleteProperty and DeletePropertyList keep to that
// order. Copies are made either by a store and load in memory (Clone) or field by field for the
// simple classes (CopyArchivedProperty).
IMPLEMENT_SERIAL(CProperty, CObject, kSchema1)
IMPLEMENT_SERIAL(CBoolProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CSimpleProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CIntProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CStringProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CTreeProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CGapProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CRefProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CIndexedProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CBlockInfoProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CAdvancedProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CIdVectorProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CTransVarProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CEngReqProperty, CProperty, kSchema1)
IMPLEMENT_SERIAL(CReqTraceProperty, CProperty, kSchema1)

namespace {

// Smallest archive form of an object reference (a 16-bit tag).
constexpr UINT kMinObjectRefSize = 2;

// Gives an empty text for a null node, so the Describe methods can print properties whose tree,
// target or variant is not set.
CString NodeText(const CParseTree* node) { return node ? node->GetText() : CString(); }

// A node read as an object reference; any other class is damage.
CParseTree* ReadNode(CArchive& ar) {
    return static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree)));
}

// A node the property will own: a node that belongs to a tree (has a parent)
// would be deleted twice, so it is damage.
CParseTree* ReadOwnedNode(CArchive& ar) {
    // A null result passes the check below and is returned as it is; the callers accept an absent
    // node.
    CParseTree* node = ar.ReadOwned<CParseTree>();
    if (node && node->GetParent())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "owned node belongs to a tree");
    return node;
}

}  // namespace

// ---- CProperty -------------------------------------------------------------

void CProperty::Serialize(CArchive& ar) {
    // The derived classes call this before they touch their own fields, so the type id comes ahead
    // of the value in the archive. Changing that order would make existing archives unreadable.
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nType;
    else
        ar >> m_nType;
}

// Must agree with the count that WritePacked and ReadPacked return. No class in this family
// overrides the packed methods, so a value field does not change the size.
int CProperty::GetPackedSize() const { return 4; }

int CProperty::WritePacked(BYTE* dest) const {
    PutPackedInt(dest, m_nType);
    return 4;
}

// Reads four bytes without looking at the buffer length; callers that cannot vouch for the length
// go through ReadPackedChecked. Value fields are left as they were.
int CProperty::ReadPacked(const BYTE* src) {
    m_nType = GetPackedInt(src);
    return 4;
}

int CProperty::ReadPackedChecked(const BYTE* src, size_t available) {
    // The length has to be tested before ReadPacked, which has no length to test. With 3 bytes
    // available the call fails here, and with 4 or more exactly 4 are consumed.
    if (!src || available < 4) ThrowPackedFormatError("property type");
    return ReadPacked(src);
}

// Stores this object to a memory file and loads a new one from it, so the copy has the same class
// and whatever that class's Serialize keeps. A field left out of Serialize therefore comes back
// with its default value. The caller owns the result.
CProperty* CProperty::Clone() const {
    // The link classes copy without their links: the archive form of a target
    // or a referring node drags in a copy of the whole tree around it, and
    // the copy would then sit in the copied holder's property list as well.
    if (IsKindOf(RUNTIME_CLASS(CRefProperty))) {
        auto* copy = new CRefProperty;
        // The default constructor sets ID_REF, so the source's type is put back in case SetType
        // changed it. The target stays null, which makes the copy's destructor return at once.
        copy->SetType(m_nType);
        return copy;
    }
    if (IsKindOf(RUNTIME_CLASS(CIndexedProperty))) {
        auto* copy = new CIndexedProperty;
        // The list stays empty, so destroying the copy deletes no REF on the nodes the original
        // lists.
        copy->SetType(m_nType);
        return copy;
    }
    CMemFile file(1024);
    {
        CArchive store(&file, CArchive::store, 4096);
        store.WriteObject(this);
        // The archive buffers its output; closing it puts the last bytes into the file before the
        // position is reset and the loading archive starts.
        store.Close();
    }
    // Storing leaves the file position at the end, so without this the load would find nothing to
    // read.
    file.SeekToBegin();
    CObject* obj = nullptr;
    {
        CArchive load(&file, CArchive::load, 4096);
        obj = load.ReadObject(RUNTIME_CLASS(CProperty));
        load.Close();
    }
    file.Close();
    return static_cast<CProperty*>(obj);
}

CString CProperty::Describe() const { return "CProperty: " + GetCategoryName(m_nType); }

// ---- value classes ---------------------------------------------------------

void CBoolProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bValue ? 1 : 0);
    } else {
        int v = 0;
        ar >> v;
        // Any non-zero number is folded to true: a stored 5 loads as true and would be written
        // back as 1.
        m_bValue = v != 0;
    }
}

CString CBoolProperty::Describe() const {
    return "CBoolProperty: " + GetCategoryName(m_nType) + " = " + (m_bValue ? "true" : "false");
}

void CSimpleProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

CString CSimpleProperty::Describe() const {
    // The value is an id here, so it is shown through the category table like the type.
    // CIntProperty prints its number in decimal instead.
    return "CSimpleProperty: " + GetCategoryName(m_nType) + " = " + GetCategoryName(m_nValue);
}

void CIntProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

CString CIntProperty::Describe() const {
    CString value;
    value.Format("%d", m_nValue);
    return "CIntProperty: " + GetCategoryName(m_nType) + " = " + value;
}

void CStringProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_sValue;
    else
        ar >> m_sValue;
}

CString CStringProperty::Describe() const {
    return "CStringProperty: " + GetCategoryName(m_nType) + " = " + m_sValue;
}

// ---- owned trees -----------------------------------------------------------

CTreeProperty::~CTreeProperty() { delete m_pTree; }

void CTreeProperty::SetTree(CParseTree* tree) {
    // Setting the tree already held must do nothing, otherwise the delete below would destroy the
    // tree that is then kept.
    if (tree == m_pTree) return;
    delete m_pTree;
    m_pTree = tree;
}

CParseTree* CTreeProperty::DetachTree() {
    CParseTree* tree = m_pTree;
    // Clearing the field passes ownership on: the destructor then deletes null, which does
    // nothing, and the caller has to delete the tree.
    m_pTree = nullptr;
    return tree;
}

void CTreeProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pTree);
    } else {
        // SetTree deletes a tree held before the load, so reading into a used property leaves no
        // old tree behind. The node is checked for a parent before it gets here.
        SetTree(ReadOwnedNode(ar));
    }
}

CString CTreeProperty::Describe() const {
    return "CTreeProperty: " + GetCategoryName(m_nType) + " = " + NodeText(m_pTree);
}

CGapProperty::~CGapProperty() {
    // The two nodes are separate copies; guard against one node held twice.
    if (m_pContextNode != m_pGapNode) delete m_pContextNode;
    delete m_pGapNode;
}

// The old node is deleted only when the context field does not hold it too. If both fields hold X
// and Y is set here, X survives as the context node, and a later SetContextNode deletes it because
// the fields then differ.
void CGapProperty::SetGapNode(CParseTree* node) {
    if (node == m_pGapNode) return;
    if (m_pGapNode != m_pContextNode) delete m_pGapNode;
    m_pGapNode = node;
}

// Mirror of SetGapNode: the old context node is spared while the gap field still holds it.
void CGapProperty::SetContextNode(CParseTree* node) {
    if (node == m_pContextNode) return;
    if (m_pContextNode != m_pGapNode) delete m_pContextNode;
    m_pContextNode = node;
}

void CGapProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pGapNode);
        ar.WriteObject(m_pContextNode);
        ar << m_nValue << m_nGapNumber;
    } else {
        // The gap node is handed over before the context node is read, so the property already
        // owns it if the second read throws.
        SetGapNode(ReadOwnedNode(ar));
        CParseTree* context = ReadOwnedNode(ar);
        // Both fields own their node: one object stored for both (a damaged
        // or hand-made archive) must not be deleted twice.
        if (context && context == m_pGapNode) AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "gap and context node are one object");
        // Reached only with a context that is null or differs from the gap node, so the destructor
        // deletes two separate objects.
        SetContextNode(context);
        ar >> m_nValue >> m_nGapNumber;
    }
}

CString CGapProperty::Describe() const {
    CString number;
    number.Format("%d", m_nGapNumber);
    return "CGapProperty: " + GetCategoryName(m_nType) + " = " + NodeText(m_pGapNode) + " = " +
           NodeText(m_pContextNode) + " = " + number;
}

// ---- REF and IS-INDEXED ------------------------------------------------------

CRefProperty::CRefProperty() : CProperty(ID_REF) {}

CRefProperty::CRefProperty(CParseTree* target) : CProperty(ID_REF), m_pTarget(target) {}

// Finds the holder by looking through the nodes listed in the target's IS-INDEXED property for the
// one whose property list contains this object. If this property was taken out of its node's list
// beforehand, no node matches and the holder's entry stays in the index. The target node must
// still exist at this point, because its properties are read.
CRefProperty::~CRefProperty() {
    // Covers a REF that never had a target, a clone, and a REF whose target ~CIndexedProperty has
    // cleared.
    if (!m_pTarget) return;
    CParseTree* target = m_pTarget;
    m_pTarget = nullptr;
    CIndexedProperty* indexed = FindIndexedProperty(target);
    if (!indexed) return;
    // The holder is the listed node whose property list holds this property.
    std::vector<CParseTree*>& nodes = indexed->GetNodes();
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        CParseTree* node = *it;
        // Null entries are possible, since AddNode takes any pointer, and must be skipped before
        // the property list is read.
        if (!node) continue;
        const std::vector<CProperty*>& props = node->GetProperties();
        if (std::find(props.begin(), props.end(), this) != props.end()) {
            // Erasing invalidates the iterator, so the loop has to end here. One REF accounts for
            // one entry: a node listed twice keeps its second entry.
            nodes.erase(it);
            break;
        }
    }
    // The last referring node is gone, so the index has no purpose. With entries {A, B},
    // destroying A's REF leaves {B} and the property stays; destroying B's REF then deletes it.
    if (nodes.empty()) {
        std::vector<CProperty*>& targetProps = target->GetProperties();
        auto it = std::find(targetProps.begin(), targetProps.end(), indexed);
        // The index leaves the target's list before it is deleted, so no dangling pointer remains
        // there. When a node refers to itself, this is the holder's own list, which is why callers
        // look their entry up again after a delete.
        if (it != targetProps.end()) targetProps.erase(it);
        // Its node list is empty by now, so ~CIndexedProperty does nothing further and does not
        // come back to this REF.
        delete indexed;
    }
}

// Loading sets the pointer only. The matching entry in the target's IS-INDEXED list is not created
// here; it comes from that property's own archived list.
void CRefProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteObject(m_pTarget);
    else
        m_pTarget = ReadNode(ar);
}

CString CRefProperty::Describe() const {
    return GetCategoryName(m_nType) + " \"" + NodeText(m_pTarget) + "\" \"";
}

CIndexedProperty::CIndexedProperty() : CProperty(ID_IS_INDEXED) {}

// Deletes one REF per list entry, so that no node keeps a reference to a holder that has lost its
// index. A REF counts as a match only if its target's first IS-INDEXED property is this object, so
// REFs to other targets on the same node are left alone. If this property was removed from its
// holder's list first, nothing matches and the REFs stay.
CIndexedProperty::~CIndexedProperty() {
    // Take the list first: deleting the REF properties below must not find
    // this property's entries again.
    std::vector<CParseTree*> nodes;
    nodes.swap(m_nodes);
    for (CParseTree* node : nodes) {
        if (!node) continue;
        std::vector<CProperty*>& props = node->GetProperties();
        for (auto it = props.begin(); it != props.end(); ++it) {
            CProperty* p = *it;
            if (!p || p->GetType() != ID_REF) continue;
            auto* ref = DYNAMIC_DOWNCAST(CRefProperty, p);
            if (!ref || !ref->GetTarget()) continue;
            // With the list taken, the target's IS-INDEXED property is this
            // one exactly when it is still in the target's list.
            if (FindIndexedProperty(ref->GetTarget()) != this) continue;
            // Without a target ~CRefProperty returns at once and does not try to edit the index
            // that is being destroyed.
            ref->SetTarget(nullptr);
            // The REF is removed before its deletion, so the node's list holds no dangling
            // pointer. The iterator is invalid afterwards, hence the break; a node listed twice
            // has a second matching REF removed on its second entry.
            props.erase(it);
            delete ref;
            break;
        }
    }
}

// Changes the list only. The node's REF keeps its target, and the property stays even when the
// list becomes empty, unlike in ~CRefProperty.
bool CIndexedProperty::RemoveNode(CParseTree* node) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it == m_nodes.end()) return false;
    m_nodes.erase(it);
    return true;
}

// Keeps the entry's position in the list. The REF itself is not moved: the caller must see that
// `to` holds a REF to this holder, or the destructors will not find the link.
bool CIndexedProperty::ReplaceNode(CParseTree* from, CParseTree* to) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), from);
    if (it == m_nodes.end()) return false;
    *it = to;
    return true;
}

bool CIndexedProperty::ContainsNode(const CParseTree* node) const {
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

void CIndexedProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nodes.size());
        for (CParseTree* node : m_nodes) ar.WriteObject(node);
    } else {
        m_nodes.clear();
        // The count was written as an int32; the argument is the fewest bytes one entry can take
        // in the archive.
        UINT count = ar.ReadCount(kMinObjectRefSize);
        m_nodes.reserve(count);
        // The nodes are linked, not owned, so they are read with ReadNode, which accepts nodes
        // that have a parent.
        for (UINT i = 0; i < count; ++i) m_nodes.push_back(ReadNode(ar));
    }
}

CString CIndexedProperty::Describe() const {
    CString text;
    text.Format(CP1250("IS-INDEXED liczba obiektów: %d"), static_cast<int>(m_nodes.size()));
    return text;
}

// ---- block information -------------------------------------------------------

CBlockInfoProperty::CBlockInfoProperty() : CProperty(ID_BLOCK_DATA) {}

CBlockInfoProperty::CBlockInfoProperty(int type) : CProperty(type) {}

CBlockInfoProperty::CBlockInfoProperty(int type, const BlockInfo& info) : CProperty(type), m_info(info) {}

// The other eight fields of the record are not archived, and loading does not reset them: a new
// object shows their defaults, a reused one its earlier values.
void CBlockInfoProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_info.nFirst << m_info.nSecond;
    else
        ar >> m_info.nFirst >> m_info.nSecond;
}

// Leaves out nFirst and nSecond, the two values that the archive keeps. The ids are printed as
// unsigned hex, so -1 appears as 0xffffffff.
CString CBlockInfoProperty::Describe() const {
    CString text;
    text.Format("CBlockInfoProperty: ForseTranslate=%s, NoTranslate=%s, idSrc=0x%x, idDst=0x%x, "
                "idPhrSrc=0x%x, idPhrDst=0x%x, sSrc=%s, sDst=%s",
                m_info.ForseTranslate ? "TRUE" : "FALSE", m_info.NoTranslate ? "TRUE" : "FALSE",
                static_cast<unsigned>(m_info.idSrc), static_cast<unsigned>(m_info.idDst),
                static_cast<unsigned>(m_info.idPhrSrc), static_cast<unsigned>(m_info.idPhrDst),
                m_info.sSrc.GetString(), m_info.sDst.GetString());
    return text;
}

// ---- advanced, id vector, translation variant ------------------------------------

void CAdvancedProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nId << m_nFlexInfo;
    else
        ar >> m_nId >> m_nFlexInfo;
}

CString CAdvancedProperty::Describe() const {
    return "CAdvancedProperty: " + GetCategoryName(m_nType) + " = id:" + GetCategoryName(m_nId) +
           ", FlexInfo:" + GetCategoryName(m_nFlexInfo);
}

void CIdVectorProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_ids.size());
        for (int id : m_ids) ar << id;
    } else {
        UINT count = ar.ReadCount(4);
        // The vector is sized first and its elements are then read in place; earlier contents are
        // replaced.
        m_ids.assign(count, 0);
        for (UINT i = 0; i < count; ++i) ar >> m_ids[i];
    }
}

CString CIdVectorProperty::Describe() const {
    CString text = "CIdVectorProperty: " + GetCategoryName(m_nType) + " = ";
    for (int id : m_ids) text += " " + GetCategoryName(id);
    return text;
}

CTransVarProperty::CTransVarProperty() : CProperty(ID_TRANS_VAR) {}

CTransVarProperty::CTransVarProperty(CParseTree* variant, bool optional)
    : CProperty(ID_TRANS_VAR), m_bOptional(optional), m_pVariant(variant) {}

void CTransVarProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_bOptional ? 1 : 0);
    } else {
        BYTE b = 0;
        ar >> b;
        m_bOptional = b != 0;
        // The variant node is not in the archive, so a pointer from before the load is dropped
        // rather than paired with the newly read flag.
        m_pVariant = nullptr;
    }
}

CString CTransVarProperty::Describe() const {
    CString text = GetCategoryName(m_nType);
    if (m_bOptional) text += " OPTIONAL";
    text += " \"" + NodeText(m_pVariant) + "\"";
    return text;
}

// ---- requirement data --------------------------------------------------------

CEngReqProperty::CEngReqProperty() : CProperty(ID_REQ_DATA) {}

CEngReqProperty::~CEngReqProperty() {
    for (CReqPattern* pattern : m_patterns) delete pattern;
}

void CEngReqProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_patterns.size());
        for (CReqPattern* pattern : m_patterns) ar.WriteObject(pattern);
    } else {
        // Old patterns are deleted and the vector cleared before anything is read, so if a read
        // throws, the destructor finds only patterns that were read completely.
        for (CReqPattern* pattern : m_patterns) delete pattern;
        m_patterns.clear();
        UINT count = ar.ReadCount(kMinObjectRefSize);
        m_patterns.reserve(count);
        for (UINT i = 0; i < count; ++i) {
            auto* pattern = ar.ReadOwned<CReqPattern>();
            // The patterns are owned: a back-reference to one read before
            // would be deleted twice.
            if (pattern && std::find(m_patterns.begin(), m_patterns.end(), pattern) != m_patterns.end())
                AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "pattern stored twice");
            // A null pattern is kept as an entry, so the indexes match those of the stored
            // property. Code that walks the vector has to allow for null, as Describe does.
            m_patterns.push_back(pattern);
        }
    }
}

// The separator is written before each pattern except the first, so two patterns give two lines,
// the second indented by a tab. A null entry shows as empty parentheses.
CString CEngReqProperty::Describe() const {
    CString text = "CEngReqProperty : ";
    bool first = true;
    for (const CReqPattern* pattern : m_patterns) {
        if (!first) text += "\r\n\t";
        first = false;
        text += "(";
        if (pattern) text += pattern->Describe();
        text += ") , Grupy : <Niedostepne>";
    }
    return text;
}

void CEngReqProperty::AddPattern(int lexemeId, CParseTree* frameTree, int entryIndex) {
    m_patterns.push_back(new CReqPattern(lexemeId, frameTree, entryIndex));
}

void CEngReqProperty::AddPattern(int lexemeId, std::shared_ptr<const CReqFrame> frame, int entryIndex) {
    m_patterns.push_back(new CReqPattern(lexemeId, std::move(frame), entryIndex));
}

void CEngReqProperty::AppendPattern(CReqPattern* pattern) { m_patterns.push_back(pattern); }

// Null can mean a bad index or a null entry; compare with GetPatternCount to tell them apart.
CReqPattern* CEngReqProperty::GetPattern(int i) const {
    // The test is made on the signed index, because -1 cast to size_t would become a huge
    // position.
    if (i < 0 || i >= GetPatternCount()) return nullptr;
    return m_patterns[static_cast<size_t>(i)];
}

void CEngReqProperty::RemovePattern(int i) {
    if (i < 0 || i >= GetPatternCount()) return;
    CReqPattern* pattern = m_patterns[static_cast<size_t>(i)];
    // The entry goes before the object, so the vector does not hold a deleted pattern. Later
    // patterns move down by one, and a loop that removes as it goes must not advance past i.
    m_patterns.erase(m_patterns.begin() + i);
    delete pattern;
}

// Transfers ownership without copying. Moving index 1 of {A, B, C} leaves {A, C} here and puts B
// last in the other property. A move to the same property is ignored, so the pattern keeps its
// place.
void CEngReqProperty::MovePattern(int i, CEngReqProperty* other) {
    if (i < 0 || i >= GetPatternCount() || !other || other == this) return;
    CReqPattern* pattern = m_patterns[static_cast<size_t>(i)];
    // Appended before it is erased: if growing the other vector throws, the pattern is still owned
    // here.
    other->AppendPattern(pattern);
    m_patterns.erase(m_patterns.begin() + i);
}

void CEngReqProperty::GetPatternSlots(int i, std::vector<CParseTree*>& slots) const {
    // Cleared before the index is checked, so a bad index does not leave slots from an earlier
    // call.
    slots.clear();
    if (const CReqPattern* pattern = GetPattern(i)) pattern->GetSlots(slots);
}

// ---- requirement trace -------------------------------------------------------

CReqTraceProperty::CReqTraceProperty() : CProperty(ID_REQ_TRACE) {}

void CReqTraceProperty::Serialize(CArchive& ar) {
    CProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_ids.size());
        for (int id : m_ids) ar << id;
    } else {
        m_ids.clear();
        UINT count = ar.ReadCount(4);
        for (UINT i = 0; i < count; ++i) {
            int id = 0;
            ar >> id;
            // The set sorts the ids and drops repeats: an archived 7, 5, 5 loads as {5, 7}, fewer
            // than the count read.
            m_ids.insert(id);
        }
    }
}

CString CReqTraceProperty::Describe() const {
    CString text = "CReqTraceProperty: " + GetCategoryName(m_nType) + " =";
    for (int id : m_ids) {
        CString one;
        one.Format(" %d", id);
        text += one;
    }
    return text;
}

// ---- helpers -----------------------------------------------------------------

CProperty* CopyArchivedProperty(const CProperty* property) {
    // Null is also the answer for a class not handled here, so a caller has to test its argument
    // itself if the difference matters.
    if (!property) return nullptr;
    const CRuntimeClass* cls = property->GetRuntimeClass();
    const int type = property->GetType();
    // The exact class: a subclass may archive more than its base.
    if (cls == RUNTIME_CLASS(CIntProperty))
        return new CIntProperty(type, static_cast<const CIntProperty*>(property)->GetValue());
    if (cls == RUNTIME_CLASS(CSimpleProperty))
        return new CSimpleProperty(type, static_cast<const CSimpleProperty*>(property)->GetValue());
    if (cls == RUNTIME_CLASS(CBoolProperty))
        return new CBoolProperty(type, static_cast<const CBoolProperty*>(property)->GetValue());
    if (cls == RUNTIME_CLASS(CBlockInfoProperty)) {
        // The archive keeps the two leading values only.
        const BlockInfo& from = static_cast<const CBlockInfoProperty*>(property)->GetBlockInfo();
        // Starts from a default record, so the eight fields not set below come out as after a load
        // into a new object.
        auto* copy = new CBlockInfoProperty(type);
        copy->GetBlockInfo().nFirst = from.nFirst;
        copy->GetBlockInfo().nSecond = from.nSecond;
        return copy;
    }
    if (cls == RUNTIME_CLASS(CStringProperty))
        return new CStringProperty(type, static_cast<const CStringProperty*>(property)->GetValue());
    if (cls == RUNTIME_CLASS(CAdvancedProperty)) {
        auto* from = static_cast<const CAdvancedProperty*>(property);
        return new CAdvancedProperty(type, from->GetId(), from->GetFlexInfo());
    }
    if (cls == RUNTIME_CLASS(CIdVectorProperty))
        return new CIdVectorProperty(type, static_cast<const CIdVectorProperty*>(property)->GetIds());
    if (cls == RUNTIME_CLASS(CTransVarProperty)) {
        // The variant node is not stored.
        auto* copy = new CTransVarProperty(nullptr, static_cast<const CTransVarProperty*>(property)->IsOptional());
        // The constructor fixes the type to ID_TRANS_VAR; the source may have been given another
        // one.
        copy->SetType(type);
        return copy;
    }
    if (cls == RUNTIME_CLASS(CReqTraceProperty)) {
        auto* copy = new CReqTraceProperty;
        copy->SetType(type);
        for (int id : static_cast<const CReqTraceProperty*>(property)->GetIds()) copy->Add(id);
        return copy;
    }
    if (cls == RUNTIME_CLASS(CProperty)) {
        auto* copy = new CProperty(type);
        return copy;
    }
    // Subclasses of the classes above end here too, since the comparisons are exact; the caller
    // then has to copy through the archive.
    return nullptr;
}

// Tests the classes with DYNAMIC_DOWNCAST, so an object of a derived class is read through its
// base, in contrast to the exact comparison in CopyArchivedProperty.
bool GetPropertyIntValue(const CProperty* property, int& value) {
    // Set before any return, so the caller gets 0 whenever the result is false. A 0 with true is a
    // real value, such as a false CBoolProperty.
    value = 0;
    if (!property) return false;
    if (auto* p = DYNAMIC_DOWNCAST(CBoolProperty, property)) {
        value = p->GetValue() ? 1 : 0;
    } else if (auto* p = DYNAMIC_DOWNCAST(CSimpleProperty, property)) {
        value = p->GetValue();
    } else if (auto* p = DYNAMIC_DOWNCAST(CIntProperty, property)) {
        value = p->GetValue();
    } else if (auto* p = DYNAMIC_DOWNCAST(CGapProperty, property)) {
        value = p->GetValue();
    } else if (auto* p = DYNAMIC_DOWNCAST(CBlockInfoProperty, property)) {
        value = p->GetBlockInfo().nFirst;
    } else if (auto* p = DYNAMIC_DOWNCAST(CAdvancedProperty, property)) {
        value = p->GetId();
    } else if (auto* p = DYNAMIC_DOWNCAST(CTransVarProperty, property)) {
        value = p->IsOptional() ? 1 : 0;
    } else {
        return false;
    }
    return true;
}

// The search ends at the first non-null property with this type id. If that object is of another
// class the downcast gives null, and later entries are not tried.
CIndexedProperty* FindIndexedProperty(const CParseTree* node) {
    if (!node) return nullptr;
    for (CProperty* p : node->GetProperties())
        if (p && p->GetType() == ID_IS_INDEXED) return DYNAMIC_DOWNCAST(CIndexedProperty, p);
    return nullptr;
}

CRefProperty* FindRefProperty(const CParseTree* node) {
    if (!node) return nullptr;
    for (CProperty* p : node->GetProperties())
        if (p && p->GetType() == ID_REF) return DYNAMIC_DOWNCAST(CRefProperty, p);
    return nullptr;
}

// The first search proves that the list holds the property before it is deleted. The second is
// needed because the destructor may erase other entries and so shift positions or invalidate
// iterators: in {index, REF} on a node that refers to itself, deleting the REF also erases the
// index, and the REF moves from position 1 to 0.
bool DeleteProperty(std::vector<CProperty*>& properties, CProperty* property) {
    if (!property) return false;
    if (std::find(properties.begin(), properties.end(), property) == properties.end()) return false;
    delete property;
    // The pointer is only compared from here on.
    auto it = std::find(properties.begin(), properties.end(), property);
    if (it != properties.end()) properties.erase(it);
    return true;
}

// Looks at the list afresh on each pass, since a destructor may remove other entries. For {REF,
// index} on a node that refers to itself, deleting the index erases and deletes the REF, the index
// is then the only entry and is popped, and the loop ends without touching the REF again.
void DeletePropertyList(std::vector<CProperty*>& properties) {
    while (!properties.empty()) {
        CProperty* p = properties.back();
        if (!p) {
            properties.pop_back();
            continue;
        }
        // As DeleteProperty, which would find p first: a list holds each
        // property once, so the one entry is looked for from the back, where
        // it stays unless the destructor changes the list.
        delete p;
        // Nearly always the entry is still the last one.
        if (!properties.empty() && properties.back() == p) {
            properties.pop_back();
            continue;
        }
        auto it = std::find(properties.rbegin(), properties.rend(), p);
        // A reverse iterator's base() is one position past the element it names. With p at
        // position 1, it.base() is position 2 and std::next(it).base() is position 1, the entry to
        // erase.
        if (it != properties.rend()) properties.erase(std::next(it).base());
    }
}
