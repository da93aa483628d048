// The tag-class map: class definitions, their archive and text forms, the
// candidate classes of a word and the narrowing of a word node to its class.
#include "TagClassMap.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryTable.h"
#include "ModuleCategoryTables.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "StrException.h"
#include "SyntForm.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// ---- CTaggedWord -------------------------------------------------------------

CTaggedWord::CTaggedWord(const CTaggedWord& other) : m_candidates(other.m_candidates) {
    // A copy takes the candidates and its own duplicate of the text, because each word frees its
    // text in the destructor. The chosen tag and the link to the memo entry are not copied from
    // the other word.
    if (other.m_text != nullptr) {
        m_text = new char[std::strlen(other.m_text) + 1];
        std::strcpy(m_text, other.m_text);
    }
}

CTaggedWord::~CTaggedWord() { delete[] m_text; }

// The word takes the buffer over. It must come from new char[], since delete[] frees it here and
// in the destructor, and it must not be the buffer the word already holds.
void CTaggedWord::SetText(char* text) {
    delete[] m_text;
    m_text = text;
}

// A tag is accepted only when it is among the candidates; on FALSE the former tag stays. So the
// candidates have to be filled in before a tag is set.
BOOL CTaggedWord::SetTag(BYTE tag) {
    if (std::find(m_candidates.begin(), m_candidates.end(), tag) == m_candidates.end())
        return FALSE;
    m_tag = tag;
    return TRUE;
}

// ---- CTagClassDef, CTagClassMap: classes ------------------------------------

CTagClassDef::~CTagClassDef() { delete m_node; }

// One counter serves the maps of the whole process, so two maps, or one map before and after a
// change, do not share a generation. The first number given is 1.
unsigned long CTagClassMap::NextGeneration() {
    static std::atomic<unsigned long> last{0};
    return ++last;
}

// The name index holds views into the names of the definitions and the layout holds pointers to
// them, so both have to go together with the classes.
void CTagClassMap::Clear() {
    for (auto& [id, def] : m_classes)
        delete def;
    m_classes.clear();
    m_idsByName.clear();
    m_layout.reset();
    m_generation = NextGeneration();
}

// The map owns the node from the moment of the call: even when the map is full, the node is
// deleted before the exception leaves. A caller must therefore not delete it after a failure.
BYTE CTagClassMap::AddClass(const CString& name, CParseTree* node) {
    if (GetCount() >= kMaxClasses) {
        delete node;
        throw new CStrException("Tag class map is full: class %s would need an id above %d", name.GetString(),
                                kMaxClasses);
    }
    // Ids start at 1, which leaves 0 to mean "no class". A taken id moves the search on by one,
    // from kMaxClasses back to 1. The check above guarantees a free id, so the search ends.
    int id = GetCount() + 1;
    while (m_classes.count(static_cast<BYTE>(id)) != 0)
        id = id >= kMaxClasses ? 1 : id + 1;
    // The index key below views the name kept in the definition, not the caller's string, which
    // may be gone before the class is.
    CTagClassDef* def = new CTagClassDef(name, node);
    m_classes[static_cast<BYTE>(id)] = def;
    // The text up to its first NUL, as the names are compared.
    const auto [it, added] = m_idsByName.try_emplace(std::string_view(def->GetName().GetString()), static_cast<BYTE>(id));
    // Several classes may share a name; the index then keeps the lowest id, whatever order they
    // came in. With ids 4 and 9 under one name, GetClassId answers 4.
    if (!added && static_cast<BYTE>(id) < it->second)
        it->second = static_cast<BYTE>(id);
    // The layout lists the definitions by position, so a new class makes it stale. The next
    // GetLayout builds it again.
    m_layout.reset();
    m_generation = NextGeneration();
    return static_cast<BYTE>(id);
}

// A null name is looked up as the empty one. The result is 0 when no class has the name.
BYTE CTagClassMap::GetClassId(const char* name) const {
    const auto it = m_idsByName.find(std::string_view(name ? name : ""));
    return it == m_idsByName.end() ? 0 : it->second;
}

CTagClassDef* CTagClassMap::GetClassDef(BYTE id) const {
    auto it = m_classes.find(id);
    return it == m_classes.end() ? nullptr : it->second;
}

// The classes are added to those already in the map, which is not cleared first. The file holds no
// ids: each class gets its id from AddClass, in the order of the file.
void CTagClassMap::LoadBinary(const char* path) {
    CFile file(path, CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    const UINT count = ar.ReadCount(5);
    for (UINT i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        // A stored null becomes an empty tree, because the matching and writing code uses the node
        // of a definition without testing it.
        CParseTree* node = ar.ReadOwned<CParseTree>();
        if (node == nullptr)
            node = new CParseTree;
        AddClass(name, node);
    }
}

// The count goes first so that LoadBinary knows how many pairs of name and node follow. Ids are
// not written; loaded into an empty map, the classes are numbered from 1 without gaps.
void CTagClassMap::SaveBinary(const char* path) const {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<UINT>(m_classes.size());
    for (const auto& [id, def] : m_classes) {
        ar << def->GetName();
        ar.WriteObject(def->GetNode());
    }
    ar.Close();
}

// ---- text form --------------------------------------------------------------

namespace {

// A name of the built-in table or of a loaded module; without modules (data
// tools) the modules' own tables answer.
int ClassNameToId(const std::string& name) {
    // An id of 1 is taken as "name not found here", and the modules' own tables are asked next. If
    // they answer 0 as well, the result stays 1.
    const int id = GetCategoryId(name.c_str());
    if (id != 1)
        return id;
    const int own = FindModuleCategoryId(name.c_str());
    return own != 0 ? own : id;
}

} // namespace

// Replaces the classes by those of the text, read as blank-separated tokens. In "X %a% { SYNT=S {
// K=V } }", X opens a class, %a% sets its text, the first brace makes the depth 1, SYNT opens a
// reading, the second brace opens a form and K=V fills it. Back at depth 0, the next bare word
// opens the next class.
void CTagClassMap::ParseText(const std::string& text) {
    Clear();
    std::istringstream in(text);
    std::string token;
    int depth = 0;
    CParseTree* node = nullptr;
    CString name;
    CSyntForm* reading = nullptr;
    CMorphForm* form = nullptr;
    // Closes the class being built, if there is one, and adds it to the map. It runs when the next
    // class name appears and once more at the end of the text.
    auto finish = [&]() {
        if (node == nullptr)
            return;
        // The text "0" is a marker, not a word: the class gets no text and its first reading gets
        // lexeme 0, which matches just readings without a lexeme. WriteText writes the same
        // marker.
        if (node->GetOwnText() == "0") {
            node->SetText("");
            if (!node->GetSyntForms().empty())
                node->GetSyntForms().front()->SetLexemeId(0);
        }
        // The pointer is cleared before AddClass because that call owns the node even when it
        // throws. Otherwise the handler below would delete it a second time.
        CParseTree* n = node;
        node = nullptr;
        reading = nullptr;
        form = nullptr;
        AddClass(name, n);
    };
    // Until finish hands it over, the node belongs to this function, so an exception in the middle
    // of a class must free it here.
    try {
        while (in >> token) {
            // The order of the tests decides what a token is. A token with a brace anywhere in it
            // counts as that brace and the rest of it is dropped, so braces must stand apart from
            // other text. SYNT= and CLASS= are tested before the general '=' case, which would
            // take them too.
            if (token.find('{') != std::string::npos) {
                ++depth;
                // Depth 1 is the body of a reading and depth 2 a form inside it. A brace at depth
                // 2 before any SYNT= opens no form.
                if (depth == 2 && reading != nullptr) {
                    form = new CMorphForm;
                    reading->GetMorphForms().push_back(form);
                }
            } else if (token.find('}') != std::string::npos) {
                // A surplus closing brace does not take the depth below 0, so the class names that
                // follow are still recognized.
                if (depth > 0)
                    --depth;
            } else if (size_t at = token.find("SYNT="); at != std::string::npos) {
                if (node == nullptr)
                    continue;
                // A reading starts with lexeme -1, which accepts any lexeme, and keeps it unless a
                // CLASS= follows. The form is reset so that attributes cannot land in a form of
                // the previous reading.
                reading = new CSyntForm;
                reading->SetCategory(ClassNameToId(token.substr(at + 5)));
                reading->SetLexemeId(-1);
                node->GetSyntForms().push_back(reading);
                form = nullptr;
            } else if (size_t at2 = token.find("CLASS="); at2 != std::string::npos) {
                if (reading != nullptr)
                    reading->SetLexemeId(ClassNameToId(token.substr(at2 + 6)));
            } else if (size_t eq = token.find('='); eq != std::string::npos) {
                // The key and the value are both names and are turned into ids the same way. An
                // attribute before the first form of a reading is skipped.
                if (form != nullptr)
                    form->SetValue(ClassNameToId(token.substr(0, eq)), ClassNameToId(token.substr(eq + 1)));
            } else if (token.find('%') != std::string::npos) {
                // The first and last characters are cut off as the percent signs: "%dog%" gives
                // "dog". The text can hold no blank, which would split the token, and no brace or
                // '=', which the earlier tests would claim.
                if (node != nullptr && token.size() >= 2)
                    node->SetText(token.substr(1, token.size() - 2).c_str());
            } else if (depth == 0) {
                // A bare word names a class just outside all braces; inside them it is skipped.
                finish();
                node = new CParseTree;
                name = token.c_str();
            }
        }
        // The last class has no following name to close it.
        finish();
    } catch (...) {
        delete node;
        throw;
    }
}

// When the file cannot be opened the map keeps its classes; otherwise ParseText replaces them.
bool CTagClassMap::ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    ParseText(all.str());
    return true;
}

// Writes the layout that ParseText reads, with blanks around the braces so that each one is a
// token of its own. The result is false when the file cannot be opened.
bool CTagClassMap::WriteText(const char* path) const {
    FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return false;
    for (const auto& [id, def] : m_classes) {
        CParseTree* node = def->GetNode();
        std::fprintf(f, "%s", def->GetName().GetString());
        if (!node->GetOwnText().IsEmpty())
            std::fprintf(f, " %%%s%%", node->GetOwnText().GetString());
        else if (!node->GetSyntFormsConst().empty() && node->GetSyntFormsConst().front()->GetLexemeId() == 0)
            std::fprintf(f, " %%0%%");  // read back as "readings without lexeme"
        std::fprintf(f, "\n");
        for (const CSyntForm* r : node->GetSyntFormsConst()) {
            std::fprintf(f, "{\n \tSYNT=%s", GetCategoryName(r->GetCategory()).GetString());
            // Lexemes 0 and -1 are not written as names: -1 is what the parser assumes without a
            // CLASS=, and 0 on the first reading is expressed by the %0% marker.
            if (r->GetLexemeId() != 0 && r->GetLexemeId() != -1)
                std::fprintf(f, " \tCLASS=%s", GetCategoryName(r->GetLexemeId()).GetString());
            std::fprintf(f, "\n");
            for (const CMorphForm* form : r->GetMorphForms()) {
                std::fprintf(f, "\t{ ");
                for (const CMorphAttribute& a : form->GetAttributes())
                    std::fprintf(f, "%s=%s ", GetCategoryName(a.GetKey()).GetString(),
                                 GetCategoryName(a.GetValue()).GetString());
                std::fprintf(f, "}\n");
            }
            std::fprintf(f, "}\n");
        }
        std::fprintf(f, "\n");
    }
    std::fclose(f);
    return true;
}

// ---- matching ---------------------------------------------------------------

namespace {

// The test goes one way: each attribute of the pattern must have the same value in the form, and
// further attributes of the form do not matter. The pattern {A=1} agrees with {A=1, B=2} but not
// with {A=2, B=2}. A pattern without attributes agrees with every form.
bool FormAgrees(const CMorphForm* pattern, const CMorphForm* form) {
    for (const CMorphAttribute& a : pattern->GetAttributes())
        if (form->GetValue(a.GetKey()) != a.GetValue())
            return false;
    return true;
}

bool HasText(const CParseTree* d) { return !d->GetOwnText().IsEmpty(); }

// Takes the forms that agree with a form of p out of forms (all of them when
// p has none), handing each to drop; true when any went.
template <class Form, class Drop>
bool RemoveFormsAgreeing(const CSyntForm* p, std::vector<Form*>& forms, Drop drop) {
    // A pattern without forms claims the whole list. The answer is then true even when the list
    // was already empty.
    if (p->GetMorphForms().empty()) {
        for (Form* f : forms)
            drop(f);
        forms.clear();
        return true;
    }
    bool removed = false;
    for (const CMorphForm* pf : p->GetMorphForms()) {
        if (forms.empty())
            break;
        // Going backwards keeps the indices of the forms still to be tested right after an erase.
        for (size_t k = forms.size(); k-- > 0;)
            if (FormAgrees(pf, forms[k])) {
                // The form is handed over while the list still holds it, since drop may delete it.
                drop(forms[k]);
                forms.erase(forms.begin() + static_cast<long>(k));
                removed = true;
            }
    }
    return removed;
}

// RemoveMatchingForms on a working list of a reading's forms: the forms
// leave the list, the reading keeps them.
bool RemoveAgreeingForms(const CSyntForm* p, std::vector<const CMorphForm*>& forms) {
    // Nothing is deleted here, because the pointers are borrowed from the reading.
    return RemoveFormsAgreeing(p, forms, [](const CMorphForm*) {});
}

} // namespace

// The pattern's lexeme decides first: -1 accepts any, 0 just a reading with lexeme 0, and another
// value just the same one. Then the reading's category must fall under the pattern's; the
// arguments are not interchangeable.
BOOL CTagClassMap::MatchCategory(const CSyntForm* p, const CSyntForm* r) {
    if (p->GetLexemeId() == 0 && r->GetLexemeId() != 0)
        return FALSE;
    if (p->GetLexemeId() != -1 && p->GetLexemeId() != r->GetLexemeId())
        return FALSE;
    return IsCategoryA(r->GetCategory(), p->GetCategory()) ? TRUE : FALSE;
}

// The result is a rank as well as a yes or no: 0 for no match, 1 for a pattern without forms, 2
// when some form of the pattern agrees with some form of the reading. ChooseClassByReading prefers
// the higher one.
int CTagClassMap::MatchReading(const CSyntForm* p, const CSyntForm* r) {
    if (!MatchCategory(p, r))
        return 0;
    if (p->GetMorphForms().empty())
        return 1;
    for (const CMorphForm* pf : p->GetMorphForms())
        for (const CMorphForm* rf : r->GetMorphForms())
            if (FormAgrees(pf, rf))
                return 2;
    return 0;
}

// Unlike RemoveAgreeingForms, this changes the reading itself and deletes the forms it takes out.
BOOL CTagClassMap::RemoveMatchingForms(const CSyntForm* p, CSyntForm* r) {
    return RemoveFormsAgreeing(p, r->GetMorphForms(), [](CMorphForm* f) { delete f; }) ? TRUE : FALSE;
}

// Builds the lookup tables once and keeps them until the classes or the category tables change.
// The epoch is compared because the pattern lists and the remembered words rest on IsCategoryA.
// Const calls change this cache, so threads that share one map need a lock around it.
const CTagClassMap::Layout& CTagClassMap::GetLayout() const {
    if (m_layout != nullptr && m_layout->epoch == GetCategoryEpoch())
        return *m_layout;
    m_layout = std::make_unique<Layout>();
    m_layout->epoch = GetCategoryEpoch();
    m_layout->serial = NextMemoSerial();
    for (const auto& [id, def] : m_classes) {
        // An ordinal is the position of a class in the id order. The bit sets use ordinals, and
        // ids turns them back into class ids.
        const int ordinal = static_cast<int>(m_layout->ids.size());
        m_layout->ids.push_back(id);
        m_layout->defs.push_back(def);
        m_layout->byId[id] = def;
        (HasText(def->GetNode()) ? m_layout->wordClasses : m_layout->patternClasses).push_back(ordinal);
        for (const CSyntForm* p : def->GetNode()->GetSyntFormsConst())
            if (p->GetLexemeId() != 0 && p->GetLexemeId() != -1)
                m_layout->classLexemes.push_back(p->GetLexemeId());
    }
    // WordKey looks lexemes up here by binary search, which needs the list sorted.
    std::sort(m_layout->classLexemes.begin(), m_layout->classLexemes.end());
    m_layout->classLexemes.erase(std::unique(m_layout->classLexemes.begin(), m_layout->classLexemes.end()),
                                 m_layout->classLexemes.end());
    // The texts FindCandidates matches a word class by: its own, and its own
    // with the first character 32 lower (a capital) for a non-empty word.
    std::map<std::string, std::array<uint64_t, 4>> matched;
    // For each text, a mask of the word classes it matches, one bit per ordinal in four 64-bit
    // words. Ordinal 70 is bit 6 of word 1.
    for (int ordinal : m_layout->wordClasses) {
        const char* ts = m_layout->defs[static_cast<size_t>(ordinal)]->GetNode()->GetOwnText().GetString();
        auto mark = [&](const std::string& t) {
            matched[t][static_cast<size_t>(ordinal) / 64] |= uint64_t{1} << (ordinal % 64);
        };
        mark(ts);
        // Class text "the" is also entered as "The": 't' is 116, and 116 - 32 = 84 is 'T'. A text
        // that begins with a blank (32) would give a NUL there, so it gets no second entry.
        std::string capital = ts;
        capital[0] = static_cast<char>(static_cast<unsigned char>(ts[0]) - 32);
        if (capital[0] != '\0')
            mark(capital);
    }
    // Texts that match exactly the same word classes share a group number, so they can share
    // remembered results as well. The numbers start at 1.
    std::map<std::array<uint64_t, 4>, int> groups;
    m_layout->classTexts.reserve(matched.size());
    for (const auto& [t, mask] : matched)
        m_layout->classTexts.push_back(t);
    // This loop walks the same ordered map as the one that filled classTexts, so entry k is the
    // text of the current mask.
    size_t k = 0;
    for (const auto& [t, mask] : matched) {
        const int group = groups.emplace(mask, static_cast<int>(groups.size()) + 1).first->second;
        m_layout->textGroups.emplace(m_layout->classTexts[k++], group);
    }
    return *m_layout;
}

const std::vector<CTagClassMap::PatternRef>& CTagClassMap::PatternsOfCategory(const Layout& layout,
                                                                              int category) const {
    // The patterns that cover a category are collected on its first use and then kept in m_layout.
    // The layout passed in must therefore be the current one. A class may occur several times,
    // once per matching pattern.
    auto found = m_layout->byCategory.find(category);
    if (found != m_layout->byCategory.end())
        return found->second;
    std::vector<PatternRef> refs;
    for (int ordinal : layout.patternClasses)
        for (const CSyntForm* p : layout.defs[static_cast<size_t>(ordinal)]->GetNode()->GetSyntFormsConst())
            if (IsCategoryA(category, p->GetCategory()))
                refs.push_back({ordinal, p});
    return m_layout->byCategory.emplace(category, std::move(refs)).first->second;
}

namespace {

// What MakeTaggedWord's result depends on: the word classes the text
// matches and whether it is empty, the category, lexeme (as the classes tell
// it apart) and forms (their attributes in order) of each reading, and which
// reading is current. False when the current reading is none of the word's
// readings. The numbers are 4-byte values; the key is sized once.
bool WordKey(const CParseTree* node, const CString& text, int textGroup, const std::vector<int>& classLexemes,
             std::string& key) {
    const CSyntForm* current = node->GetSyntForm();
    // -1 stands for no current reading and -2 for one not yet found among the node's readings. If
    // -2 is left at the end, the key cannot describe the node and the caller must not use it.
    int currentIndex = current == nullptr ? -1 : -2;
    const auto& readings = node->GetSyntFormsConst();
    // Four numbers for the word, four per reading, and one per form plus two per attribute. One
    // reading with two forms of 1 and 3 attributes takes 4 + 4 + 3 + 7 = 18 numbers, or 72 bytes.
    size_t numbers = 4;  // the text's group, its emptiness, the reading count and the current reading
    for (const CSyntForm* r : readings) {
        numbers += 4;
        for (const CMorphForm* f : r->GetMorphForms())
            numbers += 1 + 2 * f->GetAttributes().size();
    }
    // put writes without checking the end, so the count above and the calls below must be changed
    // together.
    key.resize(numbers * sizeof(int));
    char* out = key.data();
    auto put = [&out](int v) {
        std::memcpy(out, &v, sizeof v);
        out += sizeof v;
    };
    put(textGroup);
    put(text.GetString()[0] == '\0' ? 1 : 0);
    put(static_cast<int>(readings.size()));
    for (size_t i = 0; i < readings.size(); ++i) {
        const CSyntForm* r = readings[i];
        if (r == current && currentIndex == -2)
            currentIndex = static_cast<int>(i);
        put(r->GetCategory());
        const int lexeme = r->GetLexemeId();
        // A lexeme that no class names affects the result like any other such lexeme, so all of
        // them are written as 0 with the flag 0. The flag tells them from a true lexeme 0, and
        // words with different unnamed lexemes can share an entry.
        const bool named = lexeme == 0 || lexeme == -1 ||
                           std::binary_search(classLexemes.begin(), classLexemes.end(), lexeme);
        put(named ? 1 : 0);
        put(named ? lexeme : 0);
        // Each list is preceded by its length, so two different nodes cannot give the same row of
        // numbers by a shift between forms and attributes.
        put(static_cast<int>(r->GetMorphForms().size()));
        for (const CMorphForm* f : r->GetMorphForms()) {
            put(static_cast<int>(f->GetAttributes().size()));
            for (const CMorphAttribute& a : f->GetAttributes()) {
                put(a.GetKey());
                put(a.GetValue());
            }
        }
    }
    put(currentIndex);
    return currentIndex != -2;
}

} // namespace

// Serials are unique in the process, so a word can tell whether the memo entry it points to still
// exists, even when the layout was rebuilt or its table emptied.
unsigned long CTagClassMap::NextMemoSerial() {
    static std::atomic<unsigned long> last{0};
    return ++last;
}

// The caller owns the new word. The candidates and the first choice of a class are looked up by
// WordKey, and worked out by FindCandidates when no equal word was seen before.
CTaggedWord* CTagClassMap::MakeTaggedWord(CParseTree* node) const {
    CTaggedWord* word = new CTaggedWord;
    const CString text = node->GetText();
    char* copy = new char[static_cast<size_t>(text.GetLength()) + 1];
    std::strcpy(copy, text.GetString());
    word->SetText(copy);
    const Layout& layout = GetLayout();
    // The key string lives in the layout so that its memory is used again from word to word.
    std::string& key = m_layout->key;
    // Without a usable key the result is worked out directly and not remembered.
    if (!WordKey(node, text, layout.GroupOfText(text), layout.classLexemes, key)) {
        FindCandidates(layout, node, text, word);
        return word;
    }
    if (auto hit = m_layout->words.find(key); hit != m_layout->words.end()) {
        // The candidates come before the tag, because SetTag refuses a class that is not among
        // them. Tag 0 means that no class was chosen.
        word->GetCandidates() = hit->second.candidates;
        if (hit->second.tag != 0)
            word->SetTag(hit->second.tag);
        word->m_madeEntry = &hit->second;
        word->m_madeSerial = layout.serial;
        return word;
    }
    FindCandidates(layout, node, text, word);
    // A full table is emptied as a whole. The new serial tells words made earlier that their entry
    // pointers no longer hold, so they fall back to RestrictReadingsToClass.
    if (m_layout->words.size() >= Layout::kWordsKept) {
        m_layout->words.clear();
        m_layout->serial = NextMemoSerial();
    }
    auto made = m_layout->words.emplace(key, Layout::WordResult{word->GetCandidates(), word->GetTag(), {}}).first;
    word->m_madeEntry = &made->second;
    // The layout is the object m_layout points to, so this is the new serial if the table was just
    // emptied.
    word->m_madeSerial = layout.serial;
    return word;
}

void CTagClassMap::FindCandidates(const Layout& layout, CParseTree* node, const CString& text,
                                  CTaggedWord* word) const {
    const CSyntForm* current = node->GetSyntForm();
    // A class is a candidate when its text is the word's (or the word's with
    // a capital first letter), or, for a class without a text, when one of
    // its patterns matches one of the word's readings (MatchReading); an
    // empty word is every class without a text. The candidates go in id order.
    uint64_t hit[4] = {};
    auto mark = [&hit](int ordinal) { hit[ordinal / 64] |= uint64_t{1} << (ordinal % 64); };
    auto marked = [&hit](int ordinal) { return ((hit[ordinal / 64] >> (ordinal % 64)) & 1) != 0; };
    const char* xs = text.GetString();
    for (int ordinal : layout.wordClasses) {
        const CString& t = layout.defs[static_cast<size_t>(ordinal)]->GetNode()->GetOwnText();
        const char* ts = t.GetString();
        if (t == text || (xs[0] != '\0' && static_cast<char>(static_cast<unsigned char>(ts[0]) - 32) == xs[0] &&
                          std::strcmp(ts + 1, xs + 1) == 0))
            mark(ordinal);
    }
    // An empty word takes all classes without a text here, but AssignCandidateClasses still thins
    // them out by the node's readings.
    if (xs[0] == '\0') {
        for (int ordinal : layout.patternClasses)
            mark(ordinal);
    } else {
        for (const CSyntForm* r : node->GetSyntFormsConst()) {
            const int lexemeOfReading = r->GetLexemeId();
            for (const PatternRef& ref : PatternsOfCategory(layout, r->GetCategory())) {
                // One matching pattern is enough, and a class can have several in the list.
                if (marked(ref.ordinal))
                    continue;
                const int lexeme = ref.pattern->GetLexemeId();
                // This is the lexeme rule of MatchCategory; its category test was already made
                // when the list of patterns was built.
                if ((lexeme == 0 && lexemeOfReading != 0) || (lexeme != -1 && lexeme != lexemeOfReading))
                    continue;
                const auto& patternForms = ref.pattern->GetMorphForms();
                bool match = patternForms.empty();
                for (size_t i = 0; i < patternForms.size() && !match; ++i)
                    for (const CMorphForm* rf : r->GetMorphForms())
                        if (FormAgrees(patternForms[i], rf)) {
                            match = true;
                            break;
                        }
                if (match)
                    mark(ref.ordinal);
            }
        }
    }
    for (size_t ordinal = 0; ordinal < layout.ids.size(); ++ordinal)
        if (marked(static_cast<int>(ordinal)))
            word->GetCandidates().push_back(layout.ids[ordinal]);
    // The candidates are thinned out before the choice, so that the class chosen is one that
    // remains.
    AssignCandidateClasses(node, word);
    if (current != nullptr)
        ChooseClassByReading(word, current);
}

// One word per node, in the same order; the caller owns them.
std::vector<CTaggedWord*> CTagClassMap::MakeTaggedWords(const std::vector<CParseTree*>& nodes) const {
    std::vector<CTaggedWord*> words;
    for (CParseTree* n : nodes)
        words.push_back(MakeTaggedWord(n));
    return words;
}

// Lets the candidates compete for the forms of each reading. The steps run from the closest kind
// of match to the loosest, and forms claimed in one step are gone for the next. A candidate stays
// if it was kept for at least one reading; a node without readings ends with no candidates.
void CTagClassMap::AssignCandidateClasses(CParseTree* node, CTaggedWord* word) const {
    const Layout& layout = GetLayout();
    std::vector<CParseTree*> defs;
    defs.reserve(word->GetCandidates().size());
    for (BYTE k : word->GetCandidates()) {
        const CTagClassDef* def = layout.byId[k];
        // A null keeps its place, so that defs[k] still belongs to candidate k when the list is
        // filtered at the end.
        defs.push_back(def != nullptr ? def->GetNode() : nullptr);
    }
    // The node is only read: each reading's forms are claimed from a working
    // list of them. The kept definitions are few: a list does.
    struct KeptSet {
        std::vector<const CParseTree*> items;
        void insert(const CParseTree* d) {
            if (count(d) == 0)
                items.push_back(d);
        }
        size_t count(const CParseTree* d) const { return std::find(items.begin(), items.end(), d) != items.end() ? 1 : 0; }
    } kept;
    kept.items.reserve(defs.size());
    std::vector<const CMorphForm*> F;
    std::vector<CParseTree*> L;
    L.reserve(defs.size());
    for (const CSyntForm* R : node->GetSyntFormsConst()) {
        const int c = R->GetCategory();
        F.assign(R->GetMorphForms().begin(), R->GetMorphForms().end());
        // A reading that came without forms passes over the claiming steps, which need forms left,
        // and gets its definitions in step 10.
        const bool none = F.empty();
        L.clear();
        for (CParseTree* d : defs) {
            if (d == nullptr)
                continue;
            // Just definitions with a pattern whose category covers that of the reading take part.
            for (const CSyntForm* p : d->GetSyntFormsConst())
                if (IsCategoryA(c, p->GetCategory())) {
                    L.push_back(d);
                    break;
                }
        }
        auto take = [&](size_t& i) {
            // The erase moves the next definition to position i, so callers do not advance i after
            // a take.
            kept.insert(L[i]);
            L.erase(L.begin() + static_cast<long>(i));
        };
        // While R has forms left: every definition with a reading of a
        // matching category (a reading with forms in the first pass, any in
        // the second) is kept and leaves L; its first such reading claims
        // its forms of R.
        auto takeFirstOfCategory = [&](auto matches) {
            for (int withForms = 1; withForms >= 0; --withForms) {
                for (size_t i = 0; i < L.size() && !F.empty();) {
                    const CSyntForm* first = nullptr;
                    for (const CSyntForm* p : L[i]->GetSyntFormsConst())
                        if (matches(p->GetCategory()) && (!withForms || !p->GetMorphForms().empty())) {
                            first = p;
                            break;
                        }
                    if (first == nullptr) {
                        ++i;
                        continue;
                    }
                    // The definition is kept even if its pattern takes no form out of the list.
                    RemoveAgreeingForms(first, F);
                    take(i);
                }
            }
        };
        // 1. Word classes.
        for (size_t i = 0; i < L.size() && !F.empty();) {
            if (!HasText(L[i])) {
                ++i;
                continue;
            }
            // A word class gets one try and leaves L either way. It is kept when one of its
            // patterns accepts the lexeme, even if no form was taken.
            bool any = false;
            for (const CSyntForm* p : L[i]->GetSyntFormsConst())
                if (p->GetLexemeId() == -1 || p->GetLexemeId() == R->GetLexemeId()) {
                    RemoveAgreeingForms(p, F);
                    any = true;
                }
            if (any)
                kept.insert(L[i]);
            L.erase(L.begin() + static_cast<long>(i));
        }
        // 2. Lexeme classes.
        for (size_t i = 0; i < L.size() && !F.empty();) {
            bool claimed = false;
            bool hasLexeme = false;
            for (const CSyntForm* p : L[i]->GetSyntFormsConst()) {
                if (p->GetLexemeId() == -1 || p->GetLexemeId() == 0)
                    continue;
                // A definition that names a lexeme leaves L in this step even when the reading has
                // another one, so the later steps cannot keep it for this reading on its category
                // alone.
                hasLexeme = true;
                if (p->GetLexemeId() == R->GetLexemeId()) {
                    RemoveAgreeingForms(p, F);
                    claimed = true;
                }
            }
            if (claimed)
                kept.insert(L[i]);
            if (hasLexeme)
                L.erase(L.begin() + static_cast<long>(i));
            else
                ++i;
        }
        // 3./4. Exact category, with forms first.
        takeFirstOfCategory([c](int category) { return category == c; });
        // 5. More specific definitions first.
        for (size_t i = 0; i < L.size(); ++i)
            for (size_t n = i + 1; n < L.size(); ++n) {
                // For [noun, proper noun], where the second category falls under the first, the
                // pair is swapped so that the narrower definition claims its forms first. Both
                // inner loops stop after a swap, because L[i] and L[n] have changed places.
                bool swapped = true;
                while (swapped) {
                    swapped = false;
                    for (const CSyntForm* a : L[i]->GetSyntFormsConst()) {
                        for (const CSyntForm* b : L[n]->GetSyntFormsConst())
                            if (b->GetCategory() != a->GetCategory() && IsCategoryA(b->GetCategory(), a->GetCategory())) {
                                std::swap(L[i], L[n]);
                                swapped = true;
                                break;
                            }
                        if (swapped)
                            break;
                    }
                    // One swap per pair is enough to order it; a second
                    // would only undo the first for mutual descendants.
                    break;
                }
            }
        // 6. Word classes first.
        for (size_t i = 0, j = 0; i < L.size(); ++i)
            if (HasText(L[i]))
                std::swap(L[i], L[j++]);
        // 7./8. Descendant category, with forms first.
        takeFirstOfCategory([c](int category) { return IsCategoryA(c, category); });
        // 9. Any claim.
        for (size_t i = 0; i < L.size() && !F.empty();) {
            // The category of the reading no longer matters here: the first pattern that takes a
            // form makes its definition kept.
            const CSyntForm* claimer = nullptr;
            for (const CSyntForm* p : L[i]->GetSyntFormsConst())
                if (RemoveAgreeingForms(p, F)) {
                    claimer = p;
                    break;
                }
            if (claimer == nullptr) {
                ++i;
                continue;
            }
            take(i);
            // Definitions after the claimer stay with it when one of their patterns would match
            // the claimer as a reading, even if no forms are left for them. The scan starts at i
            // because the take moved the next definition there.
            for (size_t n = i; n < L.size();) {
                bool related = false;
                for (const CSyntForm* p : L[n]->GetSyntFormsConst())
                    if (MatchReading(claimer, p) != 0) {
                        related = true;
                        break;
                    }
                if (related)
                    take(n);
                else
                    ++n;
            }
        }
        // 10. The rest: the first definition's category group.
        if (!L.empty() && (!F.empty() || none) && !L.front()->GetSyntFormsConst().empty()) {
            // Runs when forms are left over or the reading had none. If the first patterns of the
            // definitions in L have the categories A, B, A, the first and third are kept and the
            // second is not.
            const int c0 = L.front()->GetSyntFormsConst().front()->GetCategory();
            for (size_t i = 0; i < L.size();) {
                const auto& rs = L[i]->GetSyntFormsConst();
                if (!rs.empty() && rs.front()->GetCategory() == c0)
                    take(i);
                else
                    ++i;
            }
        }
    }
    // The filter keeps the order, so the candidates stay in the order of their ids.
    std::vector<BYTE>& candidates = word->GetCandidates();
    std::vector<BYTE> remaining;
    for (size_t k = 0; k < candidates.size(); ++k)
        if (defs[k] != nullptr && kept.count(defs[k]) != 0)
            remaining.push_back(candidates[k]);
    candidates = remaining;
}

// A class with a text wins at once if it has no patterns or one that matches, even over a class
// noted before it. Among the others the highest MatchReading rank wins, and the first of equals:
// ranks 1, 2, 2 for classes 3, 5, 8 choose 5. Without a match the tag is not touched.
void CTagClassMap::ChooseClassByReading(CTaggedWord* word, const CSyntForm* R) const {
    if (R == nullptr)
        return;
    int best = 0;
    for (BYTE k : word->GetCandidates()) {
        const CTagClassDef* def = GetClassDef(k);
        if (def == nullptr)
            continue;
        const CParseTree* d = def->GetNode();
        if (d->GetSyntFormsConst().empty() && HasText(d)) {
            word->SetTag(k);
            return;
        }
        if (HasText(d))
            for (const CSyntForm* p : d->GetSyntFormsConst())
                if (MatchReading(p, R) != 0) {
                    word->SetTag(k);
                    return;
                }
        for (const CSyntForm* p : d->GetSyntFormsConst()) {
            const int s = MatchReading(p, R);
            if (s > best) {
                word->SetTag(k);
                best = s;
            }
        }
    }
}

// A tag that belongs to no class leaves the node as it is.
void CTagClassMap::RestrictReadingsToClass(CParseTree* node, const CTaggedWord* word) const {
    const CTagClassDef* def = GetClassDef(word->GetTag());
    if (def == nullptr)
        return;
    Narrow(node, def, nullptr);
}

// Does the work of RestrictReadingsToClass, but repeats the recorded deletions when an equal word
// was narrowed to the same class before. The steps are plain indices, so the node must still have
// the readings and forms it had when the word was made.
void CTagClassMap::RestrictMadeWordToClass(CParseTree* node, const CTaggedWord* word) const {
    // The serial must be compared before the entry is touched: after a rebuild or an emptied table
    // the pointer leads to freed memory.
    if (word->m_madeEntry == nullptr || m_layout == nullptr || m_layout->epoch != GetCategoryEpoch() ||
        word->m_madeSerial != m_layout->serial) {
        RestrictReadingsToClass(node, word);
        return;
    }
    const BYTE tag = word->GetTag();
    const CTagClassDef* def = m_layout->byId[tag];
    if (def == nullptr)
        return;
    auto& narrowings = static_cast<Layout::WordResult*>(word->m_madeEntry)->narrowings;
    for (const auto& [narrowedTag, steps] : narrowings) {
        if (narrowedTag != tag)
            continue;
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        // The steps are pairs of a reading index and a form index, with -1 for the whole reading.
        // (2,-1), (0,1) deletes reading 2 and then form 1 of reading 0. They must run in the
        // recorded order, as each index counts the positions left by the deletions before it.
        for (size_t i = 0; i + 1 < steps.size(); i += 2) {
            const size_t k = static_cast<size_t>(steps[i]);
            if (steps[i + 1] < 0) {
                // The current reading must not be left pointing at the one about to be deleted.
                if (node->GetSyntForm() == readings[k])
                    node->SetSyntForm(nullptr);
                delete readings[k];
                readings.erase(readings.begin() + static_cast<long>(k));
            } else {
                std::vector<CMorphForm*>& forms = readings[k]->GetMorphForms();
                const size_t f = static_cast<size_t>(steps[i + 1]);
                delete forms[f];
                forms.erase(forms.begin() + static_cast<long>(f));
            }
        }
        return;
    }
    // The first narrowing to this class is done in full and recorded. An empty list is kept too,
    // so that "nothing to delete" is also remembered.
    std::vector<int16_t> steps;
    Narrow(node, def, &steps);
    narrowings.emplace_back(tag, std::move(steps));
}

// Narrows in three stages: readings that fit no pattern go, then forms that do not agree, and at
// last all readings but one. A node that had readings keeps at least one. Each deletion is noted
// just before it is made, with the index valid at that moment, which is what the replay relies on.
void CTagClassMap::Narrow(CParseTree* node, const CTagClassDef* def, std::vector<int16_t>* record) const {
    auto note = [record](size_t k, int f) {
        if (record != nullptr) {
            // Indices are stored in 16 bits, so a reading or form index must not exceed 32767.
            record->push_back(static_cast<int16_t>(k));
            record->push_back(static_cast<int16_t>(f));
        }
    };
    const std::vector<CSyntForm*>& patterns = def->GetNode()->GetSyntFormsConst();
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    auto dropReading = [&](size_t k) {
        note(k, -1);
        // The current reading must never point at a deleted reading.
        if (node->GetSyntForm() == readings[k])
            node->SetSyntForm(nullptr);
        delete readings[k];
        readings.erase(readings.begin() + static_cast<long>(k));
    };
    // Goes backwards so that an erase does not shift the readings still to be tested. For a class
    // without patterns nothing fits, and the first reading is the one left.
    for (size_t k = readings.size(); k-- > 0;) {
        bool fits = false;
        for (const CSyntForm* p : patterns)
            fits = fits || MatchCategory(p, readings[k]);
        if (fits)
            continue;
        // The last reading stays even when it fits no pattern, so the node does not lose its
        // readings altogether.
        if (readings.size() == 1)
            break;
        dropReading(k);
    }
    for (const CSyntForm* p : patterns) {
        if (p->GetMorphForms().empty())
            continue;
        // Each pattern with forms filters in turn, so a form has to agree with some form of every
        // such pattern to stay.
        for (size_t k = readings.size(); k-- > 0;) {
            std::vector<CMorphForm*>& forms = readings[k]->GetMorphForms();
            for (size_t f = forms.size(); f-- > 0;) {
                bool agrees = false;
                for (const CMorphForm* pf : p->GetMorphForms())
                    agrees = agrees || FormAgrees(pf, forms[f]);
                if (agrees)
                    continue;
                // The last form of a sole reading is spared. With two or more readings, a reading
                // may lose all its forms here.
                if (forms.size() == 1 && readings.size() == 1)
                    break;
                note(k, static_cast<int>(f));
                delete forms[f];
                forms.erase(forms.begin() + static_cast<long>(f));
            }
        }
    }
    // The reading with the most forms stays, the first one among equals: with 2, 3 and 3 forms,
    // index 1 is kept and indices 2 and 0 are deleted, in that order. Going down keeps the smaller
    // indices valid.
    if (readings.size() >= 2) {
        size_t best = 0;
        for (size_t k = 1; k < readings.size(); ++k)
            if (readings[k]->GetMorphForms().size() > readings[best]->GetMorphForms().size())
                best = k;
        for (size_t k = readings.size(); k-- > 0;)
            if (k != best)
                dropReading(k);
    }
}
