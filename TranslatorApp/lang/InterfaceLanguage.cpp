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

// DV_INTERFACE_ENTRY is the library's entry point name, "dv_<language>_interface".
extern "C" const DvInterfaceModule* DV_INTERFACE_ENTRY()
{
    static constexpr DvInterfaceModule module{DV_INTERFACE_LANGUAGE, kTexts,
                                              static_cast<int>(sizeof kTexts / sizeof kTexts[0])};
    return &module;
}
