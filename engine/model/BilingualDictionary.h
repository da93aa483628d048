// CBilingualDictionary: the interface of a dictionary from one language of the
// pair to the other, and the hook through which the pair creates one.
#pragma once

class CBilingualDictionary {
public:
    virtual ~CBilingualDictionary() = default;

    // Opens the dictionary file of a pair ("EngPol", "PolEng"); 0 on success,
    // non-zero on failure.
    virtual int Open(const char* pairName, const char* path) = 0;
};

// Creates an empty dictionary object for OpenBilingualDictionary to open.
// The dictionary library installs its factory before the language pair is
// set up; without a factory no dictionary is opened.
using BilingualDictionaryFactory = CBilingualDictionary* (*)();
void SetBilingualDictionaryFactory(BilingualDictionaryFactory factory);
BilingualDictionaryFactory GetBilingualDictionaryFactory();
