// An interface-language library of the translator (dv_polish.so or
// dv_english.so): its language's texts of menus, bars, prompts and messages,
// which the program loads by name and asks for by string id.
#include "InterfaceLanguageTable.h"

namespace {

#if defined(DV_INTERFACE_ENGLISH)
#define DV_TEXT(id, polish, english) {id, english},
#else
#define DV_TEXT(id, polish, english) {id, polish},
#endif

constexpr DvInterfaceText kTexts[] = {
#include "InterfaceStrings.inc"
};

#undef DV_TEXT

} // namespace

extern "C" const char* DvInterfaceLanguage() { return DV_INTERFACE_LANGUAGE; }

extern "C" const DvInterfaceText* DvInterfaceTexts(int* count)
{
    if (count)
        *count = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);
    return kTexts;
}
