// Writers of tiny lexicon files for the lexicon tests: a packed transducer of
// word/code pairs, entry tables, flexion sets and derivation indexes, each in
// its own temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lextest {

inline void PutInt32(std::string& out, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline std::string Int32s(const std::vector<int32_t>& values)
{
    std::string out;
    for (int32_t v : values)
        PutInt32(out, v);
    return out;
}

// The code string of a lexeme number and form code: 6 decimal digits and 3
// upper-case hexadecimal digits.
inline std::string Code(int lexeme, int form)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06d%03X", lexeme, form);
    return buf;
}

// Packs word/code pairs into transducer-file bytes: the shorter side of each
// pair is padded with 0x01; the paths share a trie; every path's last arc
// leads to the final state, which follows the start state.
class TransducerBytes {
public:
    void Add(const std::string& word, const std::string& code) { m_pairs.emplace_back(word, code); }

    std::string Build(const std::string& header = "Korvalen Transducer             version 2.0") const
    {
        // Trie nodes; node 0 is the start state.
        struct Arc {
            int pair;
            bool final;
            int target;  // node index when not final
        };
        std::vector<std::vector<Arc>> nodes(1);
        std::map<std::pair<char, char>, int> pairIndex;
        std::vector<std::pair<char, char>> pairs;
        for (const auto& [word, code] : m_pairs) {
            const size_t len = std::max(word.size(), code.size());
            int node = 0;
            for (size_t i = 0; i < len; ++i) {
                const char in = i < word.size() ? word[i] : '\x01';
                const char out = i < code.size() ? code[i] : '\x01';
                auto [it, added] = pairIndex.emplace(std::make_pair(in, out), static_cast<int>(pairs.size()));
                if (added)
                    pairs.emplace_back(in, out);
                const bool last = i + 1 == len;
                int next = -1;
                for (const Arc& a : nodes[static_cast<size_t>(node)])
                    if (a.pair == it->second && a.final == last)
                        next = a.target;
                if (last) {
                    if (next == -1)
                        nodes[static_cast<size_t>(node)].push_back({it->second, true, -1});
                    break;
                }
                if (next == -1) {
                    next = static_cast<int>(nodes.size());
                    nodes[static_cast<size_t>(node)].push_back({it->second, false, next});
                    nodes.emplace_back();
                }
                node = next;
            }
        }
        // Layout: start state, final state (one byte 0), then nodes 1.. in
        // index order; children always have larger indexes than parents, so
        // every distance is positive. Sizes depend on distances, so iterate.
        std::vector<long> pos(nodes.size(), 0);
        std::string area;
        for (int round = 0; round < 8; ++round) {
            area.clear();
            std::vector<long> newPos(nodes.size(), 0);
            for (size_t n = 0; n < nodes.size(); ++n) {
                newPos[n] = static_cast<long>(area.size());
                area += static_cast<char>(nodes[n].size());
                for (const Arc& a : nodes[n]) {
                    const long arcStart = static_cast<long>(area.size());
                    if (a.pair < 128) {
                        area += static_cast<char>(a.pair);
                    } else {
                        area += static_cast<char>((a.pair & 0x7F) | 0x80);
                        area += static_cast<char>(a.pair >> 7);
                    }
                    if (a.final) {
                        area += '\0';
                    } else {
                        unsigned long d = static_cast<unsigned long>(pos[static_cast<size_t>(a.target)] - arcStart);
                        if (pos[static_cast<size_t>(a.target)] <= arcStart)
                            d = 1;  // first round: any positive placeholder
                        do {
                            unsigned char b = d & 0x7F;
                            d >>= 7;
                            if (d != 0)
                                b |= 0x80;
                            area += static_cast<char>(b);
                        } while (d != 0);
                    }
                }
                if (n == 0)
                    area += '\0';  // the final state
            }
            if (newPos == pos)
                break;
            pos = newPos;
        }
        std::string file(256, '\0');
        file.replace(0, header.size(), header);
        PutInt32(file, static_cast<int32_t>(pairs.size()));
        for (const auto& [in, out] : pairs) {
            file += in;
            file += out;
        }
        return file + area;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
};

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("lexicon_") + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "y") + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        FILE* f = std::fopen(File(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

private:
    std::filesystem::path m_path;
};

} // namespace lextest
