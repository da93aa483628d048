// CPolWordList: a fixed list of Polish words, given in UTF-8 and kept in
// code page 1250, for the rules that compare a word with many: most words
// are answered from their first byte and length.
#pragma once

#include "CString.h"
#include "CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CPolWordList {
public:
    CPolWordList(std::initializer_list<const char*> utf8) {
        for (const char* word : utf8) {
            m_words.emplace_back(CP1250(word));
            const std::string& added = m_words.back();
            if (!added.empty() && added.size() < 32) m_lengths[static_cast<unsigned char>(added[0])] |= 1u << added.size();
        }
        std::sort(m_words.begin(), m_words.end());
    }
    // Whether the text is one of the words, as CString compares with a
    // literal: up to the text's first null.
    bool Contains(const CString& text) const {
        const std::string_view word(text.GetString());
        if (!word.empty() && word.size() < 32 && !(m_lengths[static_cast<unsigned char>(word[0])] >> word.size() & 1u))
            return false;
        return std::binary_search(m_words.begin(), m_words.end(), word);
    }

private:
    std::vector<std::string> m_words;
    // Per first byte, a bit for each length of a word of the list below 32.
    std::array<uint32_t, 256> m_lengths{};
};
