// The preposition a Polish verb needs before what English says as its direct
// object ("give up smoking": "zrezygnować z palenia"), as the dictionary's
// collocations give it ("sth - z czegoś").
#include "EngPolTransfer.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "BilingualDictionary.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kGerundForm = 0x20100009;  // F-GER-FORM

using PT = ParseTreeTools;

struct ObjectPreposition {
    std::string preposition;  // CP1250
    int objectCase;
};

// The case a Polish preposition takes for a former direct object; the
// prepositions whose case the collocation does not settle are left out.
int CaseOfPreposition(const std::string& utf8) {
    if (utf8 == "z" || utf8 == "do" || utf8 == "od") return ID_F_GEN;
    return 0;
}

// The fields of each line of the pair's collocations (English word, its
// preposition, Polish word, its preposition), comments left out.
using Collocations = std::vector<std::vector<std::string>>;

Collocations ReadCollocations(const std::string& dataDir) {
    Collocations rows;
    std::ifstream in(dataDir + "/EngPol/Collocations.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Split at the tabs as getline would: no field after a final tab.
        std::vector<std::string> f;
        for (size_t from = 0; from < line.size();) {
            const size_t tab = std::min(line.find('\t', from), line.size());
            f.emplace_back(line, from, tab - from);
            from = tab + 1;
        }
        rows.push_back(std::move(f));
    }
    return rows;
}

// One row of the pair's own table of verb prepositions (UTF-8 words): the
// Polish verb, the English preposition ("-": a direct object), the Polish
// preposition (empty: none), the case of the object and, marked "się", a
// verb that is reflexive with this complement ("focus on": "skupić się na").
struct VerbPreposition {
    std::string verb, english, polish;
    int objectCase = 0;
    bool reflexive = false;
};

std::vector<VerbPreposition> ReadVerbPrepositions(const std::string& dataDir) {
    std::vector<VerbPreposition> rows;
    std::ifstream in(dataDir + "/EngPol/VerbPrepositions.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        VerbPreposition row;
        std::string caseName;
        if (!(fields >> row.verb >> row.english >> row.polish >> caseName)) continue;
        if (row.polish == "-") row.polish.clear();
        row.objectCase = GetCategoryId(caseName.c_str(), nullptr);
        if (row.objectCase == kCategoryError || row.objectCase == 0) continue;
        std::string mark;
        row.reflexive = fields >> mark && platform::FromUtf8(mark) == CP1250("się");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The Polish verb lexeme of a collocation's word (UTF-8); both tables ask
// for the same words, and each is looked up once.
class VerbLexemes {
public:
    int Of(const std::string& utf8) {
        const auto found = m_known.find(utf8);
        if (found != m_known.end()) return found->second;
        int lexeme = PT::LookupLexeme(platform::FromUtf8(utf8).c_str(), ID_VERB, 0, 0, false);
        if (lexeme == kCategoryError) lexeme = 0;
        m_known.emplace(utf8, lexeme);
        return lexeme;
    }

private:
    std::map<std::string, int> m_known;
};

// Polish verb lexeme -> preposition, from the pair's collocations.
std::map<int, ObjectPreposition> BuildVerbPrepositions(const Collocations& rows, const std::vector<VerbPreposition>& own,
                                                       VerbLexemes& verbs) {
    std::map<int, ObjectPreposition> table;
    for (const std::vector<std::string>& f : rows) {
        if (f.size() < 4 || f[1] != "sth" || f[2].find(' ') != std::string::npos) continue;
        const int objectCase = CaseOfPreposition(f[3]);
        if (objectCase == 0) continue;
        const int lexeme = verbs.Of(f[2]);
        if (lexeme != 0 && lexeme != kCategoryError)
            table.emplace(lexeme, ObjectPreposition{platform::FromUtf8(f[3]), objectCase});
    }
    // The pair's own rows for frequent verbs ("call him": "zadzwonić do niego").
    for (const VerbPreposition& row : own)
        if (row.english == "-")
            if (const int lexeme = verbs.Of(row.verb))
                table.emplace(lexeme, ObjectPreposition{platform::FromUtf8(row.polish), row.objectCase});
    return table;
}

// What a Polish verb needs where English has a verb and a preposition
// ("depend on": "zależeć od", "listen to": "słuchać" with a genitive object):
// the Polish preposition, or none and the object's case.
struct PrepositionChange {
    std::string preposition;  // CP1250; empty: the object goes without one
    int objectCase;           // 0: the preposition's own (the generator's table)
    bool reflexive = false;   // the verb takes "się" with this complement
};

// The case of the object after a Polish preposition of a collocation, by the
// English preposition it replaces; 0 where the generator's table is right.
int CaseAfter(const std::string& polish, const std::string& english) {
    if (polish == "do" || polish == "od" || polish == "dla" || polish == "u" || polish == "bez") return ID_F_GEN;
    if (polish == "o" || polish == "przy") return ID_F_LOC;
    if (polish == "za") return ID_F_ACC;  // "na" and "w" take either case: the table's stays
    if (polish == "nad" || polish == "przed" || polish == "pod") return ID_F_INSTR;
    if (polish == "z") return english == "with" ? ID_F_INSTR : ID_F_GEN;
    return 0;
}

// The case a collocation's pronoun stands for ("kogoś", "czegoś", "komuś").
int CaseOfPronoun(const std::string& utf8) {
    if (utf8 == "kogoś" || utf8 == "czegoś") return ID_F_GEN;
    if (utf8 == "komuś" || utf8 == "czemuś") return ID_F_DAT;
    if (utf8 == "kimś" || utf8 == "czymś") return ID_F_INSTR;
    if (utf8 == "coś") return ID_F_ACC;
    return 0;
}

bool IsPolishPreposition(const std::string& utf8) {
    static const char* const kPrepositions[] = {"do", "z", "na", "w", "o", "od", "za", "dla", "nad", "przed",
                                                "po", "przy", "przez", "pod", "u", "wobec", "przeciwko"};
    for (const char* p : kPrepositions)
        if (utf8 == p) return true;
    return false;
}

// (Polish verb lexeme, English preposition) -> change, the first collocation
// of each pair.
std::map<std::pair<int, std::string>, PrepositionChange> BuildVerbPrepositionChanges(
    const Collocations& rows, const std::vector<VerbPreposition>& own, VerbLexemes& verbs) {
    std::map<std::pair<int, std::string>, PrepositionChange> table;
    static const char* const kEnglish[] = {"for", "to", "on", "at", "about", "of", "with", "from", "in",
                                           "into", "after", "over", "upon"};
    for (const std::vector<std::string>& f : rows) {
        if (f.size() < 4 || f[0].find(' ') != std::string::npos || f[2].find(' ') != std::string::npos) continue;
        bool english = false;
        for (const char* e : kEnglish) english = english || f[1] == e;
        if (!english) continue;
        PrepositionChange change;
        if (IsPolishPreposition(f[3])) {
            change = {platform::FromUtf8(f[3]), CaseAfter(f[3], f[1])};
        } else if (const int objectCase = CaseOfPronoun(f[3])) {
            change = {std::string(), objectCase};
        } else {
            continue;
        }
        const int lexeme = verbs.Of(f[2]);
        if (lexeme != 0 && lexeme != kCategoryError) table.emplace(std::make_pair(lexeme, f[1]), change);
    }
    // The pair's own rows for frequent verbs the collocations lack or give
    // another preposition; they win over the collocations.
    for (const VerbPreposition& row : own)
        if (row.english != "-")
            if (const int lexeme = verbs.Of(row.verb))
                table.insert_or_assign(std::make_pair(lexeme, row.english),
                                       PrepositionChange{platform::FromUtf8(row.polish), row.objectCase, row.reflexive});
    return table;
}

// The English word of a translated leaf ("for" of "I-EPREP_for").
std::string EnglishWord(CParseTree* leaf) {
    const std::string ident = GetCategoryName(PT::GetOriginalLexeme(leaf)).GetString();
    const size_t cut = ident.rfind('_');
    return ident.rfind("I-E", 0) == 0 && cut != std::string::npos ? ident.substr(cut + 1) : std::string();
}

// The phrase says when ("on Monday", "in May", "at night"), not what the verb
// is about: its English head is a day, a month or (unless only names are
// asked for) a stretch of time.
bool SaysWhen(CParseTree* object, bool namesOnly) {
    CParseTree* head = PT::FindHeadLeaf(object);
    if (!head) return false;
    static const char* const kNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                         "Sunday", "January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    const std::string word = EnglishWord(head);
    for (const char* name : kNames)
        if (word == name) return true;
    if (namesOnly) return false;
    // A year ("in 1945": "w 1945 roku").
    std::vector<CParseTree*> leaves;
    object->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        const std::string text = leaf && !PT::IsRemoved(leaf) ? leaf->GetOwnText().GetString() : "";
        if (text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            return true;
    }
    const int english = PT::GetOriginalLexeme(head);
    for (const char* className : {"WN-EN-period", "WN-EN-time_unit", "WN-EN-time_interval"}) {
        const int id = GetCategoryId(className, nullptr);
        if (english > 0 && id > 0 && id != kCategoryError && IsCategoryA(english, id)) return true;
    }
    return false;
}

// The verb's prepositional phrases take the preposition or the case that the
// Polish verb needs for the English preposition.
void ChangePrepositions(CParseTree* vp, int verb, bool passive,
                        const std::map<std::pair<int, std::string>, PrepositionChange>& table) {
    const std::vector<CParseTree*> children = vp->GetChildren();
    // Only the first phrase of each English preposition completes the verb
    // ("headed for the city for the concert": the second says what for).
    std::vector<std::string> seen;
    for (CParseTree* pp : children) {
        if (!pp || PT::IsRemoved(pp) || !pp->GetSyntForm() || pp->GetCategory() != ID_PP) continue;
        CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
        CParseTree* object = PT::FindChild(pp, ID_NP, ID_MOD);
        // A compound noun may stand as a single Polish noun ("heart attack":
        // "zawał").
        if (!object && prep && prep->IsLeaf())
            if (CParseTree* next = PT::GetLiveSibling(prep, 1); next && next->IsLeaf() && next->IsCategoryA(ID_NOUN))
                object = next;
        // A gerund ("thanked us for coming", "blamed him for losing"): its
        // verbal noun takes the preposition and case a noun would.
        CParseTree* gerund = nullptr;
        if (!object && prep && prep->IsLeaf())
            if (CParseTree* vpMod = PT::FindChild(pp, ID_VP, ID_MOD);
                vpMod && vpMod->HasMorphValue(ID_VB_FORM, kGerundForm) && PT::GetLiveSibling(prep, 1) == vpMod)
                object = gerund = vpMod;
        if (!prep || !object || !prep->IsLeaf()) continue;
        const auto found = table.find({verb, EnglishWord(prep)});
        if (found == table.end()) continue;
        if (gerund && found->second.preposition.empty()) continue;
        // "for" that already says how long ("waited for two hours": "przez
        // dwie godziny", "have waited for an hour": "od godziny") is no object
        // of the verb.
        const int duration = GetCategoryId("I-PPREP-przez", nullptr);
        const int since = GetCategoryId("I-PPREP-od", nullptr);
        // Nor is "for" of a meal or an outing one goes for ("left for a
        // walk": "na spacer").
        const int purpose = GetCategoryId("I-PPREP-na", nullptr);
        if (EnglishWord(prep) == "for" && ((duration > 0 && prep->GetLexemeId() == duration) ||
                                           (since > 0 && prep->GetLexemeId() == since) ||
                                           (purpose > 0 && prep->GetLexemeId() == purpose)))
            continue;
        const std::string english = EnglishWord(prep);
        // A preposition an earlier rule chose for the participle stays
        // ("prepared for the worst": "przygotowany na najgorsze").
        if (passive) {
            CBilingualDictionary* dictionary = GetCurrentDictionary();
            const int source = PT::GetOriginalLexeme(prep);
            const int usual = dictionary && source > 0 ? static_cast<int>(dictionary->ChooseTranslation(
                                                             static_cast<DWORD>(source), 0, kBilingualGeneralCategory))
                                                       : 0;
            if (usual && usual != prep->GetLexemeId()) continue;
        }
        // "for" of a day a thing is planned for keeps the "na" of its own rule.
        if (((english == "on" || english == "in" || english == "at") && SaysWhen(object, false)) ||
            (english == "for" && SaysWhen(object, true)))
            continue;
        if (std::find(seen.begin(), seen.end(), english) != seen.end()) continue;
        seen.push_back(english);
        const PrepositionChange& change = found->second;
        // A verb reflexive with this complement is so only without an object
        // of its own ("prepare for the exam": "przygotować się do egzaminu",
        // "prepare a meal for the guests" keeps its object).
        const bool hasObject = PT::FindChild(vp, ID_NP, ID_OBJ) != nullptr;
        if (change.reflexive && hasObject) continue;
        if (change.preposition.empty()) {
            if (!hasObject) {
                // "listen to the radio": "słuchać radia", the object without a preposition.
                CParseTree* moved = object;
                PT::MoveSubtree(moved, vp, vp->GetChildIndex(pp));
                moved->SetSyntRole(ID_OBJ);
                PT::MarkSubtreeRemoved(pp, false);
                PT::SetAttributeDown(moved, ID_CASE, change.objectCase | kLockMark);
            } else {
                // Beside an object the phrase becomes a noun phrase in its
                // case ("gave the money to the church": "dał pieniądze
                // kościołowi").
                PT::MarkSubtreeRemoved(prep, false);
                PT::SetAttributeDown(object, ID_CASE, change.objectCase | kLockMark);
                pp->SetCategory(ID_NP);
                PT::CopyMorphForms(object, pp);
            }
            if (change.reflexive && !passive) PT::SetAttributeDown(vp, ID_REFL, ID_F_REFL_Y | kLockMark);
            continue;
        }
        const int wanted = GetCategoryId(("I-PPREP-" + change.preposition).c_str(), nullptr);
        if (wanted == kCategoryError || wanted == 0) continue;
        if (prep->GetLexemeId() != wanted) PT::ReplaceLexeme(prep, false, change.preposition.c_str(), wanted);
        if (prep->GetLexemeId() != wanted) continue;
        if (change.objectCase) PT::SetAttributeDown(object, ID_CASE, change.objectCase | kLockMark);
        if (gerund && change.objectCase)
            if (CParseTree* noun = PT::FindHeadLeaf(gerund)) noun->SetMorphValue(ID_CASE, change.objectCase | kLockMark);
        // A passive takes no "się" ("został skierowany do").
        if (change.reflexive && !passive) PT::SetAttributeDown(vp, ID_REFL, ID_F_REFL_Y | kLockMark);
    }
}

// Both tables of one data folder.
struct ObjectPrepositionTables {
    std::string dataDir;
    bool built = false;
    std::map<int, ObjectPreposition> objects;
    std::map<std::pair<int, std::string>, PrepositionChange> changes;
};

// The tables of the current data folder: the collocations are read once per
// folder, when the transfer loads its data (or at the first use where a
// caller skipped that).
const ObjectPrepositionTables& Tables() {
    static ObjectPrepositionTables tables;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const std::string dir(GetDataDirectory().GetString());
    if (!tables.built || tables.dataDir != dir) {
        const Collocations rows = ReadCollocations(dir);
        const std::vector<VerbPreposition> own = ReadVerbPrepositions(dir);
        VerbLexemes verbs;
        tables.objects = BuildVerbPrepositions(rows, own, verbs);
        tables.changes = BuildVerbPrepositionChanges(rows, own, verbs);
        tables.dataDir = dir;
        tables.built = true;
    }
    return tables;
}

// The Polish verb of a passive verb phrase's participle that has a row for
// one of the phrase's English prepositions, or for the one given (0 for
// none). The participle is the first word after the auxiliary that stands
// for an English verb, translated or not.
int VerbOfPassive(CParseTree* vp, const std::map<std::pair<int, std::string>, PrepositionChange>& table,
                  const char* given = nullptr) {
    std::vector<CParseTree*> leaves;
    vp->CollectLeaves(leaves);
    CParseTree* participle = nullptr;
    std::vector<std::string> prepositions;
    if (given) prepositions.emplace_back(given);
    for (CParseTree* leaf : leaves) {
        if (!leaf || PT::IsRemoved(leaf) || !leaf->GetSyntForm()) continue;
        if (participle) {
            if (!given && leaf->IsCategoryA(ID_PREP)) prepositions.push_back(EnglishWord(leaf));
            continue;
        }
        // The Polish passive participle, or before the transfer of the verb
        // group the English verb of a passive phrase; the name of its English
        // lexeme is read only then.
        const bool passive = leaf->IsCategoryA(ID_IMSB_ADJ) ||
                             (!leaf->IsCategoryA(ID_AUX) && vp->GetMorphValue(ID_PASSIVE) == ID_F_PASSIVE_Y);
        if (!passive) continue;
        const int english = PT::GetOriginalLexeme(leaf);
        if (english > 0 && std::strncmp(GetCategoryName(english).GetString(), "I-EVERB_", 8) == 0) participle = leaf;
    }
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    const int english = participle ? PT::GetOriginalLexeme(participle) : 0;
    if (!dictionary || english <= 0 || prepositions.empty()) return 0;
    const DWORD source = static_cast<DWORD>(english);
    // The verb the active voice would take.
    const int verb = static_cast<int>(dictionary->ChooseTranslation(source, 0, kBilingualGeneralCategory));
    for (const std::string& word : prepositions)
        if (verb && table.count({verb, word})) return verb;
    return 0;
}

void Walk(CParseTree* node, const ObjectPrepositionTables& tables) {
    if (!node || node->IsLeaf()) return;
    for (size_t i = 0; i < node->GetChildren().size(); ++i)
        Walk(node->GetChildren()[i], tables);
    if (!node->GetSyntForm() || node->GetCategory() != ID_VP) return;
    CParseTree* head = PT::FindHeadLeaf(node);
    if (head && head->GetSyntForm() && head->IsCategoryA(ID_AUX)) {
        // A passive ("was warned of the danger"): the participle's verb, one
        // of the Polish verbs the dictionary gives its English verb.
        const int verb = VerbOfPassive(node, tables.changes);
        ChangePrepositions(node, verb ? verb : head->GetLexemeId(), verb != 0, tables.changes);
    } else if (head && head->GetSyntForm() && head->IsCategoryA(ID_VERB)) {
        ChangePrepositions(node, head->GetLexemeId(), false, tables.changes);
    }
    CParseTree* object = PT::FindChild(node, ID_NP, ID_OBJ);
    if (!head || !object || !head->GetSyntForm() || !head->IsCategoryA(ID_VERB)) return;
    const auto found = tables.objects.find(head->GetLexemeId());
    // Only an object in the plain accusative (the case a phrase locks on its
    // object too), or in the nominative that "you" keeps from its first
    // reading; a case some rule chose stays.
    const int objectCase = object->GetMorphValueRaw(ID_CASE) & ~kLockMark;
    if (found == tables.objects.end() || (objectCase != 0 && objectCase != ID_F_ACC && objectCase != ID_F_NOM))
        return;
    // A case alone ("learn English": "uczyć się angielskiego").
    if (found->second.preposition.empty()) {
        PT::SetAttributeDown(object, ID_CASE, found->second.objectCase | kLockMark);
        return;
    }
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    CParseTree* prep = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
    // The preposition's own reading ("do" is a noun too).
    const char* word = found->second.preposition.c_str();
    PT::ReplaceLexeme(prep, false, word, PT::LookupLexeme(word, ID_PREP, 0, 0, false));
    if (prep->GetLexemeId() == 0) prep->SetText(found->second.preposition.c_str());
    node->InsertChild(pp, object->GetIndexInParent());
    pp->InsertChild(prep);
    PT::MoveSubtree(object, pp, -1);
    object->SetSyntRole(ID_MOD);
    PT::SetAttributeDown(object, ID_CASE, found->second.objectCase | kLockMark);
    // A pronoun after the new preposition takes its n-form ("zadzwoń do niego").
    const int formKey = GetCategoryId("ZAIM-OS-FORMA", nullptr);
    const int nForm = GetCategoryId("F-ZOF-NI", nullptr);
    CParseTree* pronoun = PT::FindHeadLeaf(object);
    if (formKey > ID_ERROR && nForm > ID_ERROR && pronoun && pronoun->IsCategoryA(ID_PER_PRON) &&
        PT::CountLiveChildren(object) <= 1) {
        PT::SetAttributeDown(object, formKey, nForm | kLockMark);
        PT::AddSimplePropertyToSubtree(object, formKey, nForm);
    }
}

} // namespace

void CEngPolTransfer::ApplyObjectPrepositions(CParseTree* tree) {
    Walk(tree, Tables());
}

bool CEngPolTransfer::VerbGovernsPreposition(CParseTree* vp, const char* english) {
    if (!vp || !vp->GetSyntForm() || vp->GetCategory() != ID_VP || !english) return false;
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!head || !head->GetSyntForm() || !head->IsCategoryA(ID_VERB)) return false;
    if (head->IsCategoryA(ID_AUX) && VerbOfPassive(vp, Tables().changes, english)) return true;
    // A verbal expression of the dictionary, not expanded yet, by its verb
    // ("consist of": "składać się").
    int verb = head->GetLexemeId();
    if ((verb & kSubKindPhrase) == kSubKindPhrase) {
        std::unique_ptr<CParseTree> phrase(PhraseTransferTools::ReadTargetPhraseTree(verb));
        std::vector<CParseTree*> words;
        if (phrase) phrase->CollectLeaves(words);
        verb = 0;
        for (CParseTree* word : words)
            if (!verb && word->IsCategoryA(ID_VERB)) verb = word->GetLexemeId();
    }
    const auto& changes = Tables().changes;
    return verb && changes.count({verb, std::string(english)}) > 0;
}

void CEngPolTransfer::LoadObjectPrepositions() {
    Tables();
}
