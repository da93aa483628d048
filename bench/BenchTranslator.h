// What the translation benchmarks share: the data and evaluation folders
// (DRAVOLIN_DATA_DIR and DRAVOLIN_EVAL_DIR override the build's) and the
// start of a translator object as the programs start it.
#pragma once

#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

inline std::string FromEnv(const char* name, const char* fallback)
{
    if (const char* env = std::getenv(name))
        if (*env)
            return env;
    return fallback;
}

inline std::string DataDir() { return FromEnv("DRAVOLIN_DATA_DIR", DATA_DIR); }
inline std::string EvalDir() { return FromEnv("DRAVOLIN_EVAL_DIR", EVAL_DIR); }

// The language pair and the translator object of one direction, with every
// datum loaded; null when the data folder is missing or does not load.
inline std::unique_ptr<CTranslatorBase> StartTranslator(bool englishToPolish)
{
    if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf"))
        return nullptr;
    try {
        RegisterBilingualDictionary();
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        const CString dir(DataDir().c_str());
        SetUpLanguagePair(dir, englishToPolish ? eng : pol, englishToPolish ? pol : eng, LOAD_ALL);
        std::unique_ptr<CTranslatorBase> translator;
        if (englishToPolish)
            translator = std::make_unique<FstSndTrans>(dir);
        else
            translator = std::make_unique<SndFstTrans>(dir);
        translator->Init();
        translator->BeginTranslation();
        return translator;
    } catch (CException* e) {
        e->Delete();
        ReleaseLanguagePair();
        return nullptr;
    }
}

} // namespace bench
