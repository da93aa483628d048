// The conversion of older user dictionaries: header, file types and the copy
// of an older user dictionary into the current format.
#include "Converter31.h"

#include "CodePage.h"
#include "UserDict31.h"

namespace Edition31 {

CString MakeConvertedHeader(bool englishPolish) {
    CString header = kUserDictHeaderCurrent;
    header += "\r\n//";
    header += englishPolish ? "EngPol" : "PolEng";
    header += "\r\n//";
    header += CP1250("Nowy słownik...");
    header += "\r\n\r\n";
    return header;
}

std::vector<CString> MakeSourceFileTypes(int kind) {
    std::vector<CString> types;
    if (kind == kConvertKindOldDictionary) types.emplace_back(CP1250(".dct/nSłownik użytkownika DV 2  (*.dct)"));
    if (kind == kConvertKindOldTranslator)
        types.emplace_back(CP1250(".dct/nSłownik użytkownika WR - Angielski (*.dct)"));
    if (kind == kConvertKindOlderUserDictionary)
        types.emplace_back(CP1250(".wra/nSłownik użytkownika WR 2 - Angielski (*.wra)"));
    types.emplace_back(".*/nWszystkie pliki (*.*)");
    return types;
}

std::vector<CString> MakeTargetFileTypes() {
    static const std::vector<CString> types = {CString(CP1250(".dvu/nSłownik użytkownika DV 3 (*.dvu)"))};
    return types;
}

int ConvertedPartOfSpeech(int oldCode) {
    switch (oldCode) {
    case 18: return 0;
    case 12: return 1;
    case 28: return 2;
    case 35: return 3;
    default: return -1;
    }
}

bool ConvertOlderUserDictionary(const CString& sourcePath, const CString& targetPath, CConvertProgress* progress) {
    CUserDictionary source;
    CUserDictionary target;
    source.Load(sourcePath, kUserDictOlderFormat);
    source.ResolveLexemeIds();
    target.SetDirection(source.GetDirection());
    target.SetDescription(source.GetDescription());
    target.SetFormat(kUserDictCurrentFormat);
    target.SetPath(targetPath);
    if (progress) progress->SetRange(source.GetEntryCount());
    int added = 0;
    for (const CUserDictEntry& entry : source.GetEntries()) {
        if (target.AddEntry(entry, true)) ++added;
        if (progress) {
            progress->SetPosition(added);
            if (progress->IsCancelled()) return false;
        }
    }
    // A source that did not load leaves the target without a direction, which
    // Save refuses.
    return target.Save(targetPath, kUserDictCurrentFormat) == ud31Ok;
}

}  // namespace Edition31
