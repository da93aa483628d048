// Dictionary hints: page run text annotated with the mini dictionaries'
// translations of its words and phrases.
#pragma once
#include <atomic>
#include <functional>
#include <string>

class CMiniLexicon;
class CMiniBiDictionary;

struct CMiniDictionaries {
    const CMiniLexicon* english = nullptr;
    const CMiniLexicon* polish = nullptr;
    const CMiniBiDictionary* dictionary = nullptr;
};

using HintProgress = std::function<void(int percent)>;

// The text (code page 1252 with separator bytes 2 and 3) with every known
// word and phrase wrapped in an Acronym element; codes 2 and 3 give the
// status-bar form, 4 and 5 the tooltip form. A set stop flag ends the word
// loop early.
std::string BuildHintHtml(std::string text, int code, const CMiniDictionaries& dicts,
                          const HintProgress& progress = {}, const std::atomic<unsigned char>* stop = nullptr);

// Clears the stop flag, builds the hint text into result and answers false
// when a stop was requested meanwhile.
bool HintText(const std::string& text, int code, const CMiniDictionaries& dicts, std::string& result,
              std::atomic<unsigned char>& stop, const HintProgress& progress = {});
