// An interface-language library of the translator: the program loads
// dv_polish.so or dv_english.so by name; the texts themselves are built into
// the program, so the library only names its language.
extern "C" const char* DvInterfaceLanguage() { return DV_INTERFACE_LANGUAGE; }
