// Edition31::CMeaningsLookup: the meanings list of DV's manual translation,
// filled with the edition 3.1 dictionary lookup and its part-of-speech labels.
#pragma once
#include "DictEntry31.h"
#include "MeaningsCtrl.h"

#include <functional>

class CAppSettings;

namespace Edition31 {

class CMeaningsLookup : public IMeaningsLookup {
public:
    // polishInterface: asked at every lookup (the interface may switch).
    CMeaningsLookup(const CAppSettings& settings, std::function<bool()> polishInterface);

    // The word's readings with their translations, grouped by part of
    // speech; a word not found that holds an apostrophe is looked up by its
    // part after the last apostrophe.
    std::vector<CLookupResult> WriteMeanings(CMeaningsCtrl& control, const CString& word,
                                             bool englishToPolish) override;

private:
    const CAppSettings& m_settings;
    std::function<bool()> m_polishInterface;
    CLookupServices31 m_services;
};

}  // namespace Edition31
