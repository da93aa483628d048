// The English language module.
#include "EngLanguageModule.h"

#include "CException.h"
#include "CategoryIds.h"
#include "EngLexicon.h"
#include "ModuleCategoryTables.h"
#include "ModuleFactories.h"

#include <cstring>

namespace {

// Supplies the English tables to the shared module base and loads the English lexicon, semantic
// data and verb frames. Load runs between the base's BeginLoad and FinishLoad, with the flags
// choosing the optional parts. The verb-frame database is owned through a raw pointer and a
// deleter stored beside it, and ReplaceVerbFrames is the one place that changes either.
constexpr int kEnglishWordClassCount = 17;
constexpr int kPronDem = 0x20100002;  // PRONDEM of the own table

const int kEnglishWordClasses[kEnglishWordClassCount] = {
    ID_NOUN0, ID_VERB, ID_ADJ0, ID_ADV0, ID_DET0, ID_NUM, ID_PRON0, kPronDem, ID_PER_PRON,
    ID_REFL_PRON, ID_ART, ID_PREP, ID_CONJ0, ID_EXCLAM, ID_ACRONYM, ID_PART, ID_REL_PRON,
};

// SEM-QUANTITY-Y .. SEM-NATURAL_LANGUAGE-Y and the same -N values.
constexpr int kFirstClassY = 0x20100043;
constexpr int kFirstClassN = 0x20100052;
constexpr int kClassCount = 15;
const char* const kConceptIdents[kClassCount] = {
    "WN-EN-quantity",      "WN-EN-period",        "WN-EN-definite_quantity", "WN-EN-indefinite_quantity",
    "WN-EN-relative_quantity", "WN-EN-linear_measure", "WN-EN-volume",       "WN-EN-time_unit",
    "WN-EN-time_interval", "WN-EN-location",      "WN-EN-way_6",             "WN-EN-building",
    "WN-EN-person",        "WN-EN-inhabitant",    "WN-EN-natural_language",
};

}  // namespace

CEngLanguageModule::CEngLanguageModule()
    : CLanguageModuleBase(kEnglishLanguageId, 'E', "Eng", g_englishCategoryTable, kEnglishCategoryCount,
                          kEnglishWordClasses, kEnglishWordClassCount) {}

CEngLanguageModule::~CEngLanguageModule() { ReplaceVerbFrames(nullptr); }

void CEngLanguageModule::ReplaceVerbFrames(CUnPackDB* db) {
    // Passing the database already held must not delete it. The deleter is fetched when a database
    // is stored, so each one is released by the function that was registered at that time.
    if (m_verbFrames && m_verbFrames != db && m_verbFramesDeleter)
        m_verbFramesDeleter(m_verbFrames);
    m_verbFrames = db;
    m_verbFramesDeleter = db ? GetVerbFrameDbDeleter() : nullptr;
}

CString CEngLanguageModule::GetWordClassName(int lexemeId) {
    const CString ident = IdToName(lexemeId | kSubKindLexeme);
    // For "I-EVERB_believe" the cut is 7, and the four characters from position 3 give "VERB". An
    // ident without '_' gives a negative cut and is rejected by the same test as one that is too
    // short.
    const int cut = ident.ReverseFind('_');
    if (cut < 3 || ident.Left(3) != CString("I-") + m_letter)
        return CString();
    return ident.Mid(3, cut - 3);
}

int CEngLanguageModule::GetSemanticConceptId(int semanticClassId) {
    int i = -1;
    // Both ranges follow the order of kConceptIdents, so 0x20100044 and 0x20100053 both give index
    // 1, "WN-EN-period".
    if (semanticClassId >= kFirstClassY && semanticClassId < kFirstClassY + kClassCount)
        i = semanticClassId - kFirstClassY;
    else if (semanticClassId >= kFirstClassN && semanticClassId < kFirstClassN + kClassCount)
        i = semanticClassId - kFirstClassN;
    if (i < 0)
        return 0;
    return GetConceptIdOfIdent(kConceptIdents[i]);
}

bool CEngLanguageModule::BelongsToSemanticClass(const std::vector<int>& ids, int classId) const {
    // The unsigned subtraction wraps for smaller ids, so one comparison checks both ends of
    // 0x20200000 to 0x202fffff.
    for (int id : ids)
        if (static_cast<unsigned>(id) - 0x20200000u > 0xfffffu)
            return false;
    return m_semanticClasses.BelongsToClass(ids, classId);
}

int CEngLanguageModule::Load(const CString& folder, int flags) {
    BeginLoad(folder);

    if (flags & LOAD_LEXICON) {
        auto* lexicon = new CEngLexicon(m_dataDir);
        // Kept whatever its Load answers: a lexicon without its tables finds
        // nothing. A missing transducer file throws and leaves the load.
        LoadLexiconAndSemantics(lexicon, [lexicon] { return lexicon->Load(); }, "English",
                                [this] { return std::make_unique<CSemantics>(m_dataDir); });
    }

    if (flags & LOAD_VERB_FRAMES) {
        // The old database goes before the new one is opened; if the factory throws, none is left
        // and the error is recorded while loading continues.
        ReplaceVerbFrames(nullptr);
        if (VerbFrameDbFactory factory = GetVerbFrameDbFactory()) {
            const CString phr = m_dataDir + "/Ang.phr";
            const CString idx = m_dataDir + "/Ang.idx";
            const CString quick = m_dataDir + "/Ang_quick.idx";
            try {
                ReplaceVerbFrames(factory(phr, idx, quick));
            } catch (CException* e) {
                AddLoadError(e);
            }
        }
    }

    return FinishLoad(flags);
}
