// CPolLexicon: the Polish lexicon, read from Pol.tdf, Pol.lxf, Pol.drv and
// PolFlexSet.dat in the module's data folder.
#pragma once

#include "LexiconCached.h"

#include "CString.h"

#include <memory>

class CTransducer;

class CPolLexicon : public CCachedLexicon {
public:
    // Keeps the folder; nothing is read until Load.
    explicit CPolLexicon(const char* folder);
    ~CPolLexicon() override;

    // Opens the transducer (states in memory when TranslateMemory is 1, else
    // mapped), the entry table, the derivation index and the flexion sets.
    // True when the entry table and the flexion sets were read. A transducer
    // file that cannot be opened throws CStrException*.
    virtual bool Load();

    const CString& GetFolder() const { return m_folder; }

private:
    CString m_folder;
    std::unique_ptr<CTransducer> m_ownTransducer;
};
