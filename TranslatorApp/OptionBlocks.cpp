// Load, save and apply of the grammar and translation option groups.
#include "OptionBlocks.h"

#include "EngineSwitches.h"

// Each option group moves its values in two separate steps: Load and Save exchange the members
// with the stored settings, and Apply copies the members into the engine's global switches. Load
// alone leaves the engine unchanged, so a loaded value takes effect only once Apply has run. The
// key names must be the same in Save and Load, or a saved option would not be found again.
void CGrammarParams::Save()
{
    WriteInt("TranslateI", m_translateI);
    WriteInt("TranslateYou", m_translateYou);
}

void CGrammarParams::Load()
{
    ReadInt("TranslateI", m_translateI);
    ReadInt("TranslateYou", m_translateYou);
}

void CGrammarParams::Apply()
{
    g_TranslateI = m_translateI;
    g_TranslateYou = m_translateYou;
}

void CTranslationParams::Save()
{
    WriteInt("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    WriteInt("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    WriteInt("NewLineBreak", m_newLineBreak);
    WriteInt("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    // Saved although no control edits it, so that the loaded value survives a save.
    WriteInt("PolReqOn", m_polReqOn);
}

void CTranslationParams::Load()
{
    ReadInt("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    ReadInt("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    ReadInt("NewLineBreak", m_newLineBreak);
    ReadInt("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    ReadInt("PolReqOn", m_polReqOn);
}

void CTranslationParams::Apply()
{
    g_DontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized;
    g_TranslateFirstCapitalizedPron = m_translateFirstCapitalizedPron;
    g_NewLineBreak = m_newLineBreak;
    g_DontTranslateAllCapitalized = m_dontTranslateAllCapitalized;
    g_PolReqOn = m_polReqOn;
}
