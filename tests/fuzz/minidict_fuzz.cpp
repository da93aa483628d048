// Mini dictionaries: the input split into the three files of a folder
// (two little-endian 16-bit lengths first, the rest the third file), read
// and looked up.
#include "MiniDictionary.h"
#include "MiniLexiconError.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = fs::temp_directory_path() / ("dravolin-fuzz-mini-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    size_t lengths[2] = {0, 0};
    size_t at = 0;
    for (size_t& n : lengths) {
        if (at + 2 <= size) n = data[at] | data[at + 1] << 8;
        at += 2;
    }
    const char* names[] = {"MiniBiDictWords.mbd", "MiniBiDictPhrases.mbd", "MiniBiDictAddons.mbd"};
    for (int i = 0; i < 3; ++i) {
        const size_t begin = at < size ? at : size;
        const size_t n = i < 2 ? std::min(lengths[i], size - begin) : size - begin;
        std::ofstream(folder / names[i], std::ios::binary).write(reinterpret_cast<const char*>(data + begin), static_cast<std::streamsize>(n));
        at = begin + n;
    }
    try {
        CMiniBiDictionary dictionary(folder.string());
        for (int id = -1; id < 16; ++id) dictionary.GetTranslations(id);
        dictionary.GetPhraseTranslations({1, 2});
    } catch (const CMiniFileError&) {
    }
    return 0;
}
