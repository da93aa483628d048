// The web translator's copy of the English-to-Polish engine: loading in full
// or light mode, mode switches, the mini dictionaries and the word services.
#pragma once
#include "Hint.h"

#include <memory>
#include <string>

class CMiniLexicon;
class CMiniBiDictionary;
namespace Edition31 {
class CTranslatorBase;
}

class CWebEngine {
public:
    CWebEngine();
    ~CWebEngine();
    CWebEngine(const CWebEngine&) = delete;
    CWebEngine& operator=(const CWebEngine&) = delete;

    // Sets up the language pair from dataDirectory (full: with the
    // dictionaries, and the translator initialised), then the mini
    // dictionaries. Errors of the engine and CMiniFileError pass through.
    void LoadEngine(const std::string& dataDirectory, bool full);
    void SwitchToLightMode();
    void SwitchToFullMode();
    // Deletes the translator and releases the language pair.
    void UnloadEngine();

    Edition31::CTranslatorBase* GetTranslator() const { return m_translator.get(); }
    bool IsFull() const { return m_full; }

    // Reads the two mini lexicons and the mini bilingual dictionary of the
    // data folder (replacing any loaded before).
    void LoadMiniDictionaries(const std::string& dataDirectory);
    CMiniDictionaries GetMiniDictionaries() const;

    // The alternatives buffer of a word (a block of zero-terminated
    // strings) built by the translator for the source word; taken out with
    // GetAlternativesLength and TakeAlternatives. An empty source word gives
    // length 0; without a translator nothing is built.
    void ListWordAlternatives(const std::string& pageWord, const std::string& sourceWord);
    int GetAlternativesLength() const { return static_cast<int>(m_alternatives.size()); }
    // Copies the buffer out (GetAlternativesLength bytes) and frees it.
    std::string TakeAlternatives();
    // The lemma of the English lexeme with that index ("" when none).
    std::string GetLexemeText(int index) const;

    bool IsWordNotTranslated(const std::string& word) const;
    // Adds the word to the not-translated list, or takes it out when it is there.
    void ToggleNotTranslatedWord(const std::string& word);

private:
    void SetUp(bool full);

    std::string m_dataDirectory;
    bool m_full = false;
    std::unique_ptr<Edition31::CTranslatorBase> m_translator;
    std::string m_alternatives;
    std::unique_ptr<CMiniLexicon> m_english;
    std::unique_ptr<CMiniLexicon> m_polish;
    std::unique_ptr<CMiniBiDictionary> m_dictionary;
};
