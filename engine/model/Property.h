// Node properties: CProperty, the typed facts the stages attach to parse-tree
// nodes, and every class of the family, with their archive, packed and text
// forms and the upkeep of the links between REF and IS-INDEXED properties.
#pragma once
#include "CObject.h"
#include "CString.h"
#include "Packable.h"

#include <memory>
#include <set>
#include <vector>

class CArchive;
class CParseTree;
class CReqPattern;
struct CReqFrame;

// Base of the family: a type id (an id of the category table, normally a
// property id). The packed form of every class is the type id alone (4
// bytes); value fields keep their default values after packed reading.
//
// Ownership: a node owns its properties. Delete a property while it is still
// in its node's property list and take it out afterwards (DeleteProperty
// below): the destructors of REF and IS-INDEXED properties look for the node
// that holds them through the property lists, and they edit other nodes'
// lists (possibly the holder's own). To drop a REF without touching the link,
// clear its target first.
class CProperty : public CObject, public CPackedItem {
    DECLARE_SERIAL(CProperty)
    DECLARE_MODEL_BLOCKS
public:
    // The type is left to the creator (0).
    CProperty() = default;
    explicit CProperty(int type) : m_nType(type) {}
    ~CProperty() override = default;
    CProperty(const CProperty&) = delete;
    CProperty& operator=(const CProperty&) = delete;

    // The type id as int32.
    void Serialize(CArchive& ar) override;

    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }

    // Packed payload of every class: the type id, 4 bytes little-endian.
    int GetPackedSize() const override;
    int WritePacked(BYTE* dest) const override;
    int ReadPacked(const BYTE* src) override;
    int ReadPackedChecked(const BYTE* src, size_t available) override;

    // A new property of the same class with the archived contents (through a
    // store and load on a memory file). Links to nodes the property does not
    // own are not copied: a clone of a REF has no target and a clone of an
    // IS-INDEXED property an empty list; a TRANS-VAR clone has no variant
    // node; a BLOCK-DATA clone keeps only the two leading values.
    CProperty* Clone() const;

    // One line describing the property, for diagnostics.
    virtual CString Describe() const;

protected:
    int m_nType = 0;
};

// Boolean value; REMOVE-MARK (289) with true marks a node for removal.
class CBoolProperty : public CProperty {
    DECLARE_SERIAL(CBoolProperty)
public:
    CBoolProperty() = default;
    CBoolProperty(int type, bool value) : CProperty(type), m_bValue(value) {}
    ~CBoolProperty() override = default;
    // Value as int32 1 or 0; reading takes any non-zero value as true.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    bool GetValue() const { return m_bValue; }
    void SetValue(bool value) { m_bValue = value; }

private:
    bool m_bValue = false;
};

// An id as value (MARKED-CAPITALIZATION, ORIG-ID, TRANSFER-TRANSLATE, ...).
class CSimpleProperty : public CProperty {
    DECLARE_SERIAL(CSimpleProperty)
public:
    CSimpleProperty() = default;
    CSimpleProperty(int type, int value) : CProperty(type), m_nValue(value) {}
    ~CSimpleProperty() override = default;
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }

private:
    int m_nValue = 0;
};

// A number as value (PHRASE-TREE, BLOCK-POS, REF-HANDLE, ...).
class CIntProperty : public CProperty {
    DECLARE_SERIAL(CIntProperty)
public:
    CIntProperty() = default;
    CIntProperty(int type, int value) : CProperty(type), m_nValue(value) {}
    ~CIntProperty() override = default;
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }

private:
    int m_nValue = 0;
};

// A text as value (TRAMONSKI-MATCH).
class CStringProperty : public CProperty {
    DECLARE_SERIAL(CStringProperty)
public:
    CStringProperty() = default;
    CStringProperty(int type, const CString& value) : CProperty(type), m_sValue(value) {}
    ~CStringProperty() override = default;
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    const CString& GetValue() const { return m_sValue; }
    void SetValue(const CString& value) { m_sValue = value; }

private:
    CString m_sValue;
};

// A whole tree, owned (objects of this class come only from archives).
class CTreeProperty : public CProperty {
    DECLARE_SERIAL(CTreeProperty)
public:
    CTreeProperty() = default;
    // Takes over the tree.
    CTreeProperty(int type, CParseTree* tree) : CProperty(type), m_pTree(tree) {}
    // Deletes the tree.
    ~CTreeProperty() override;
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    CParseTree* GetTree() const { return m_pTree; }
    // Deletes the old tree and takes over the new one.
    void SetTree(CParseTree* tree);
    // Hands the tree to the caller; the property keeps none.
    CParseTree* DetachTree();

private:
    CParseTree* m_pTree = nullptr;  // owned
};

// A gap of a tree-pattern phrase (SOURCE-GAP-PHRASE, DESTINATION-GAP-PHRASE):
// the phrase number, a copy of the phrase node, its number among the gaps and
// a copy of the phrase node's parent. Both nodes are owned.
class CGapProperty : public CProperty {
    DECLARE_SERIAL(CGapProperty)
public:
    CGapProperty() = default;
    // Takes over both nodes; the gap number starts at -1.
    CGapProperty(int type, CParseTree* gapNode, CParseTree* contextNode, int value)
        : CProperty(type), m_nValue(value), m_pGapNode(gapNode), m_pContextNode(contextNode) {}
    // Deletes the gap node and the context node.
    ~CGapProperty() override;
    // Gap node, context node (objects), value, gap number.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }
    CParseTree* GetGapNode() const { return m_pGapNode; }
    CParseTree* GetContextNode() const { return m_pContextNode; }
    int GetGapNumber() const { return m_nGapNumber; }
    void SetGapNumber(int number) { m_nGapNumber = number; }
    // Delete the old node and take over the new one.
    void SetGapNode(CParseTree* node);
    void SetContextNode(CParseTree* node);

private:
    int m_nValue = 0;
    CParseTree* m_pGapNode = nullptr;      // owned
    int m_nGapNumber = -1;                 // -1 until numbered
    CParseTree* m_pContextNode = nullptr;  // owned
};

// REF (276): the node that holds it refers to the target (its antecedent),
// which lists the referring nodes in its IS-INDEXED property. The target is
// not owned. Destroying a REF with a target takes the holder out of the
// target's IS-INDEXED list and deletes that property when its list becomes
// empty.
class CRefProperty : public CProperty {
    DECLARE_SERIAL(CRefProperty)
public:
    CRefProperty();
    // Sets the target only; registering the holder in the target's
    // IS-INDEXED list is the creator's task.
    explicit CRefProperty(CParseTree* target);
    ~CRefProperty() override;
    // Target as an object.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    CParseTree* GetTarget() const { return m_pTarget; }
    // Sets the pointer only; the IS-INDEXED side is not touched.
    void SetTarget(CParseTree* target) { m_pTarget = target; }

private:
    CParseTree* m_pTarget = nullptr;  // not owned
};

// IS-INDEXED (274): the nodes that refer to the holder through their REF
// properties (not owned). Destroying it deletes, on every listed node, the
// first REF whose target's IS-INDEXED property is this one.
class CIndexedProperty : public CProperty {
    DECLARE_SERIAL(CIndexedProperty)
public:
    CIndexedProperty();
    ~CIndexedProperty() override;
    // Referring nodes as a counted vector of objects.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    // Appends a referring node.
    void AddNode(CParseTree* node) { m_nodes.push_back(node); }
    // Removes the first entry naming the node; false when there is none.
    bool RemoveNode(CParseTree* node);
    // Replaces the first entry naming `from` by `to`; false when there is none.
    bool ReplaceNode(CParseTree* from, CParseTree* to);
    bool ContainsNode(const CParseTree* node) const;
    std::vector<CParseTree*>& GetNodes() { return m_nodes; }
    const std::vector<CParseTree*>& GetNodes() const { return m_nodes; }
    int GetCount() const { return static_cast<int>(m_nodes.size()); }

private:
    std::vector<CParseTree*> m_nodes;  // not owned
};

// The block information of a word: the record that travels from the source
// token through the nodes to the output word.
struct BlockInfo {
    int nFirst = 0;   // set by the block's creator; kept by the archive form
    int nSecond = 0;  // likewise
    CString sSrc;
    CString sDst;
    int ForseTranslate = 0;  // flag: the user's translation is forced
    int NoTranslate = 0;     // flag: the word stays untranslated
    int idSrc = 0;
    int idDst = 0;
    int idPhrSrc = 0;
    int idPhrDst = 0;
};

// BLOCK-DATA (282) by default: one BlockInfo record.
class CBlockInfoProperty : public CProperty {
    DECLARE_SERIAL(CBlockInfoProperty)
public:
    CBlockInfoProperty();
    explicit CBlockInfoProperty(int type);
    CBlockInfoProperty(int type, const BlockInfo& info);
    ~CBlockInfoProperty() override = default;
    // Only the two leading values of the record.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    // Copies all ten fields of the record.
    void SetBlockInfo(const BlockInfo& info) { m_info = info; }
    const BlockInfo& GetBlockInfo() const { return m_info; }
    BlockInfo& GetBlockInfo() { return m_info; }

private:
    BlockInfo m_info;
};

// TRANSLATE-HINT: the meaning chosen for a word (id) and its form (FlexInfo,
// -1 for none).
class CAdvancedProperty : public CProperty {
    DECLARE_SERIAL(CAdvancedProperty)
public:
    CAdvancedProperty() = default;
    CAdvancedProperty(int type, int id, int flexInfo) : CProperty(type), m_nId(id), m_nFlexInfo(flexInfo) {}
    ~CAdvancedProperty() override = default;
    // Id, FlexInfo.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    // The id under the setter name the other value classes use.
    int GetValue() const { return m_nId; }
    void SetValue(int id) { m_nId = id; }
    int GetFlexInfo() const { return m_nFlexInfo; }
    void SetFlexInfo(int flexInfo) { m_nFlexInfo = flexInfo; }

private:
    int m_nId = 0;
    int m_nFlexInfo = 0;
};

// A list of ids (type 370, the transfer's lexeme choice).
class CIdVectorProperty : public CProperty {
    DECLARE_SERIAL(CIdVectorProperty)
public:
    CIdVectorProperty() = default;
    explicit CIdVectorProperty(int type) : CProperty(type) {}
    CIdVectorProperty(int type, const std::vector<int>& ids) : CProperty(type), m_ids(ids) {}
    ~CIdVectorProperty() override = default;
    // Counted vector of int32.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    std::vector<int>& GetIds() { return m_ids; }
    const std::vector<int>& GetIds() const { return m_ids; }

private:
    std::vector<int> m_ids;
};

// TRANS-VAR (280): a translation variant, optional or not. The variant node is
// not owned and not stored.
class CTransVarProperty : public CProperty {
    DECLARE_SERIAL(CTransVarProperty)
public:
    CTransVarProperty();
    CTransVarProperty(CParseTree* variant, bool optional);
    // Leaves the variant node alone.
    ~CTransVarProperty() override = default;
    // Optional flag as one byte; reading takes any non-zero byte as true and
    // leaves no variant node.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    bool IsOptional() const { return m_bOptional; }
    void SetOptional(bool optional) { m_bOptional = optional; }
    CParseTree* GetVariant() const { return m_pVariant; }
    void SetVariant(CParseTree* variant) { m_pVariant = variant; }

private:
    bool m_bOptional = false;
    CParseTree* m_pVariant = nullptr;  // not owned, not stored
};

// REQ-DATA (283): the valency patterns of a verb node, owned, in the order
// they were added.
class CEngReqProperty : public CProperty {
    DECLARE_SERIAL(CEngReqProperty)
public:
    CEngReqProperty();
    // Deletes every pattern.
    ~CEngReqProperty() override;
    // Counted vector of CReqPattern objects.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    // Appends a new pattern, which takes over the frame tree.
    void AddPattern(int lexemeId, CParseTree* frameTree, int entryIndex);
    // Appends a new pattern sharing the frame.
    void AddPattern(int lexemeId, std::shared_ptr<const CReqFrame> frame, int entryIndex);
    // Appends a pattern and takes it over.
    void AppendPattern(CReqPattern* pattern);
    int GetPatternCount() const { return static_cast<int>(m_patterns.size()); }
    // Pattern i; null for an index outside the vector.
    CReqPattern* GetPattern(int i) const;
    // Deletes pattern i and closes the gap; a bad index is ignored.
    void RemovePattern(int i);
    // Appends pattern i to the other property and removes it here without
    // deleting it; a bad index (or no other property) is ignored.
    void MovePattern(int i, CEngReqProperty* other);
    // The slots of pattern i (left empty for a bad index).
    void GetPatternSlots(int i, std::vector<CParseTree*>& slots) const;
    const std::vector<CReqPattern*>& GetPatterns() const { return m_patterns; }

private:
    std::vector<CReqPattern*> m_patterns;  // owned
};

// REQ-TRACE (284): an ordered set of ids.
class CReqTraceProperty : public CProperty {
    DECLARE_SERIAL(CReqTraceProperty)
public:
    CReqTraceProperty();
    ~CReqTraceProperty() override = default;
    // int32 count, then the ids in ascending order.
    void Serialize(CArchive& ar) override;
    CString Describe() const override;

    bool Contains(int id) const { return m_ids.count(id) != 0; }
    void Add(int id) { m_ids.insert(id); }
    const std::set<int>& GetIds() const { return m_ids; }

private:
    std::set<int> m_ids;
};

// ---- helpers for nodes' property lists -------------------------------------

// A new property holding exactly what a store and load through an archive
// keeps of the given one, for the classes whose archive form names no other
// object (the value classes, TRANS-VAR, BLOCK-DATA, REQ-TRACE, a plain
// CProperty); null for every other class (the REF and IS-INDEXED links, owned
// trees, requirement patterns, classes defined elsewhere), which only the
// archive copies. The deep copy of trees uses it to skip the archive.
CProperty* CopyArchivedProperty(const CProperty* property);

// The first value field of a property as an int: the value of the bool
// (0/1), simple, int and gap classes, the first leading value of a block
// record, the id of an advanced property, the optional flag of a
// translation variant. False (value 0) for classes whose first field is not
// a number (texts, nodes, vectors, sets) and for a plain CProperty.
bool GetPropertyIntValue(const CProperty* property, int& value);

// The first IS-INDEXED property of a node as a CIndexedProperty, or null.
CIndexedProperty* FindIndexedProperty(const CParseTree* node);
// The first REF property of a node as a CRefProperty, or null.
CRefProperty* FindRefProperty(const CParseTree* node);

// Deletes the property while it is still in the list, then removes it from
// the list wherever it then stands (the destructor may have edited the list).
// False, nothing deleted, when the property is not in the list.
bool DeleteProperty(std::vector<CProperty*>& properties, CProperty* property);
// Deletes every property of a list, last first, each while it is still in the
// list (REF and IS-INDEXED destructors edit lists as they go); the list ends
// empty. Null entries are dropped.
void DeletePropertyList(std::vector<CProperty*>& properties);
