// The two option groups that steer the engine: grammar options (pronoun
// renderings) and translation options (capitalised words, line breaks).
#pragma once
#include "SettingsBlock.h"

class CGrammarParams : public CSettingsBlock {
public:
    void Save() override;
    void Load() override;
    // Sets g_TranslateI and g_TranslateYou.
    void Apply() override;

    int m_translateI = 0;   // 0 automatic, 1 "ja (on)", 2 "ja (ona)"
    int m_translateYou = 0; // 0..14, the grammar page's choices
};

class CTranslationParams : public CSettingsBlock {
public:
    void Save() override;
    void Load() override;
    // Sets the five switches of the same names.
    void Apply() override;

    int m_dontTranslateFirstCapitalized = 0;
    int m_dontTranslateAllCapitalized = 1;
    int m_translateFirstCapitalizedPron = 0;
    int m_polReqOn = 0; // no control edits it; kept as loaded
    int m_newLineBreak = 1;
};
