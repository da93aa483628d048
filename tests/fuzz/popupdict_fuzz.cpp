// Pop-up dictionary files: the input read as a word list, a translation
// file, a phrase list and a lexicon list.
#include "DictionaryFiles.h"
#include "WordList.h"

#include "FuzzSupport.h"

// Gives one file to four readers in turn. The last three each catch CDictFileError for themselves,
// so an input that one of them rejects still reaches the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".dic");
    CWordList::SetMessageSink([](const std::string&, const std::string&) {});
    CWordList words;
    const bool wordsOpen = words.Open(file.Path()) == 0;
    // The packet count comes from the input, so at most 8 packets are decoded.
    if (wordsOpen)
        for (int packet = 0; packet < words.GetPacketCount() && packet < 8; ++packet) words.DecodePacket(packet);
    try {
        CTranslationFile translations;
        if (translations.Read(file.Path()) == 0) {
            std::vector<uint32_t> links;
            for (uint32_t id = 0; id < 16; ++id) translations.FindLinks(id, links);
        }
    } catch (const CDictFileError&) {
    }
    try {
        // Phrases are read with the word list if it opened and with null if not.
        CPhraseList phrases;
        if (phrases.Read(file.Path()) == 0)
            for (uint32_t number = 0; number < phrases.GetPhraseCount() && number < 16; ++number)
                phrases.GetPhrase(number, wordsOpen ? &words : nullptr);
    } catch (const CDictFileError&) {
    }
    try {
        std::vector<uint32_t> ids;
        ReadLexiconList(file.Path(), ids);
    } catch (const CDictFileError&) {
    }
    return 0;
}
