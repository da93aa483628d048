// CLexiconCompiler: numbering the lexemes, writing the lexicon files of a
// language and checking them through the language lexicon.
#include "LexiconBuild.h"

#include "CodePage.h"
#include "DerivationIndex.h"
#include "EngLexicon.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildSource.h"
#include "PolLexicon.h"
#include "StrException.h"
#include "Transducer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>

bool CLexiconBuildLanguage::Find(const std::string& name, CLexiconBuildLanguage& language)
{
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (lower == "eng") {
        language = {"Eng", 5, 5, {}, false, {}, 9};
        return true;
    }
    if (lower == "pol") {
        // Polish shares long beginnings among many lexemes (prefixed verbs,
        // negated adjectives). For analysis the lexeme number starts after
        // the fourth letter, so a look-up branches on numbers only once the
        // letters have narrowed the lexemes down. Generation walks from the
        // code: its transducer keeps the lexeme number and the first digit
        // of the form code on the first seven letters, so that the reverse
        // walk is down to the forms of one lexeme before it meets an empty
        // step, and delays only the rest of the form code.
        language = {"Pol", 4, 9, {0, 1, 2, 3}, true, {7}, 0};
        return true;
    }
    return false;
}

std::vector<std::string> CLexiconBuildReport::Format() const
{
    std::vector<std::string> lines;
    auto add = [&](const std::string& line, const std::vector<std::string>& samples) {
        lines.push_back(line);
        for (const auto& s : samples)
            lines.push_back("  " + s);
    };
    lines.push_back("lexemes " + std::to_string(m_lexemes));
    lines.push_back("forms " + std::to_string(m_forms));
    lines.push_back("sets used " + std::to_string(m_setsUsed) + " of " + std::to_string(m_setCount));
    add("skipped words (code page) " + std::to_string(m_skippedWords), m_skippedSamples);
    add("lexemes without a lemma form " + std::to_string(m_withoutLemmaForm), m_withoutLemmaFormSamples);
    add("lemma check mismatches " + std::to_string(m_lemmaMismatches), m_lemmaMismatchSamples);
    add("derivation links resolved " + std::to_string(m_linksResolved) + " skipped " +
            std::to_string(m_linksSkipped),
        m_linkSamples);
    return lines;
}

namespace {

// Characters of a code string.
constexpr int kCodeLength = 9;
// Longest output side: the code string with its empty steps.
constexpr int kMaxOutputLength = 16;

// One transducer word pair: a form and its code string with the empty steps.
struct WordPair {
    uint32_t form;
    uint16_t length;
    uint8_t outputLength;
    char output[kMaxOutputLength];
};

// The order of the pair sequences the transducer builds: position by
// position, input byte then output byte, the shorter side padded with 0x01.
// Sorted this way, every word leaves the graph below the previous word's
// path, so merging never meets a state that is still to change.
struct PairOrder {
    const CLexemeSource* source;
    bool operator()(const WordPair& a, const WordPair& b) const
    {
        const unsigned char* fa = reinterpret_cast<const unsigned char*>(source->GetText(a.form));
        const unsigned char* fb = reinterpret_cast<const unsigned char*>(source->GetText(b.form));
        const int la = std::max<int>(a.length, a.outputLength);
        const int lb = std::max<int>(b.length, b.outputLength);
        const int n = std::max(la, lb);
        for (int i = 0; i < n; ++i) {
            const int ia = i < a.length ? fa[i] : (i < la ? CTransducer::kPad : 0);
            const int ib = i < b.length ? fb[i] : (i < lb ? CTransducer::kPad : 0);
            if (ia != ib)
                return ia < ib;
            const int oa = i < a.outputLength ? static_cast<unsigned char>(a.output[i]) : (i < la ? CTransducer::kPad : 0);
            const int ob = i < b.outputLength ? static_cast<unsigned char>(b.output[i]) : (i < lb ? CTransducer::kPad : 0);
            if (oa != ob)
                return oa < ob;
        }
        return false;
    }
};

std::string Utf8(const char* cp1250) { return platform::ToUtf8(cp1250 ? cp1250 : ""); }

std::string JoinPath(const std::string& dir, const std::string& name) { return dir + "/" + name; }

// The language lexicon of the files in dir; throws when they do not load.
std::unique_ptr<CCachedLexicon> LoadWrittenLexicon(const std::string& code, const std::string& dir)
{
    std::unique_ptr<CCachedLexicon> lexicon;
    bool loaded = false;
    if (code == "Eng") {
        auto eng = std::make_unique<CEngLexicon>(dir.c_str());
        loaded = eng->Load();
        lexicon = std::move(eng);
    } else {
        auto pol = std::make_unique<CPolLexicon>(dir.c_str());
        loaded = pol->Load();
        lexicon = std::move(pol);
    }
    if (!loaded)
        throw new CStrException("%s: the written lexicon does not load", dir.c_str());
    return lexicon;
}

void WriteInt32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw new CStrException("%s: cannot create the file", path.c_str());
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok)
        throw new CStrException("%s: cannot write the file", path.c_str());
}

// Builds the transducer of every (form, code string) pair, with the empty
// steps of delays in the output, and writes it; returns the distinct pairs.
int WriteTransducer(const CLexemeSource& source, const std::vector<uint32_t>& number, const std::vector<int>& delays,
                    const std::string& path)
{
    std::vector<WordPair> pairs;
    pairs.reserve(source.GetForms().size());
    for (const CLexemeFormRecord& f : source.GetForms()) {
        WordPair p;
        p.form = f.m_form;
        p.length = f.m_length;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06u%03X", number[f.m_lexeme], static_cast<unsigned>(f.m_code));
        std::string output(buf, kCodeLength);
        for (int q : delays)
            if (q < static_cast<int>(f.m_length) && q <= static_cast<int>(output.size()) &&
                output.size() < static_cast<size_t>(kMaxOutputLength))
                output.insert(static_cast<size_t>(q), 1, static_cast<char>(CTransducer::kEmpty));
        p.outputLength = static_cast<uint8_t>(output.size());
        std::memcpy(p.output, output.data(), output.size());
        pairs.push_back(p);
    }
    const PairOrder less{&source};
    std::sort(pairs.begin(), pairs.end(), less);
    auto same = [&](const WordPair& a, const WordPair& b) { return !less(a, b) && !less(b, a); };
    pairs.erase(std::unique(pairs.begin(), pairs.end(), same), pairs.end());

    CTransducer transducer;
    transducer.SetReport(nullptr);
    char output[kMaxOutputLength + 1];
    for (const WordPair& p : pairs) {
        std::memcpy(output, p.output, p.outputLength);
        output[p.outputLength] = 0;
        transducer.AddWord(source.GetText(p.form), output, CTransducer::kMerge);
    }
    transducer.Write(path.c_str());
    return static_cast<int>(pairs.size());
}

// Builds the transducer of every (form, code string) pair with the first
// leading characters of the code string on empty input steps and the form
// after them, its letters paired with the rest of the code (the shorter side
// padded); writes it and returns the distinct pairs. The reverse walk of a
// code follows the leading characters along one path before it meets
// letters, and finds the forms of that code in the byte order of the forms.
int WriteCodeFirstTransducer(const CLexemeSource& source, const std::vector<uint32_t>& number, int leading,
                             const std::string& path)
{
    leading = std::clamp(leading, 1, kCodeLength);
    struct CodeForm {
        char code[kCodeLength];
        uint16_t length;
        uint32_t form;
    };
    std::vector<CodeForm> pairs;
    pairs.reserve(source.GetForms().size());
    for (const CLexemeFormRecord& f : source.GetForms()) {
        CodeForm p;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06u%03X", number[f.m_lexeme], static_cast<unsigned>(f.m_code));
        std::memcpy(p.code, buf, kCodeLength);
        p.length = f.m_length;
        p.form = f.m_form;
        pairs.push_back(p);
    }
    // The order of the pair sequences, position by position, input byte then
    // output byte, the shorter side padded with 0x01 and 0 past the end.
    auto compare = [&](const CodeForm& a, const CodeForm& b) {
        const unsigned char* fa = reinterpret_cast<const unsigned char*>(source.GetText(a.form));
        const unsigned char* fb = reinterpret_cast<const unsigned char*>(source.GetText(b.form));
        const int la = std::max(leading + a.length, kCodeLength);
        const int lb = std::max(leading + b.length, kCodeLength);
        const int n = std::max(la, lb);
        for (int i = 0; i < n; ++i) {
            auto input = [&](const CodeForm& p, const unsigned char* f, int l) -> int {
                if (i < leading)
                    return CTransducer::kEmpty;
                if (i - leading < p.length)
                    return f[i - leading];
                return i < l ? CTransducer::kPad : 0;
            };
            auto output = [&](const CodeForm& p, int l) -> int {
                if (i < kCodeLength)
                    return static_cast<unsigned char>(p.code[i]);
                return i < l ? CTransducer::kPad : 0;
            };
            const int ia = input(a, fa, la), ib = input(b, fb, lb);
            if (ia != ib)
                return ia < ib ? -1 : 1;
            const int oa = output(a, la), ob = output(b, lb);
            if (oa != ob)
                return oa < ob ? -1 : 1;
        }
        return 0;
    };
    std::sort(pairs.begin(), pairs.end(), [&](const CodeForm& a, const CodeForm& b) { return compare(a, b) < 0; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [&](const CodeForm& a, const CodeForm& b) { return compare(a, b) == 0; }),
                pairs.end());

    CTransducer transducer;
    transducer.SetReport(nullptr);
    std::string input;
    char output[kCodeLength + 1];
    for (const CodeForm& p : pairs) {
        input.assign(static_cast<size_t>(leading), static_cast<char>(CTransducer::kEmpty));
        input += source.GetText(p.form);
        std::memcpy(output, p.code, kCodeLength);
        output[kCodeLength] = 0;
        transducer.AddWord(input.c_str(), output, CTransducer::kMerge);
    }
    transducer.Write(path.c_str());
    return static_cast<int>(pairs.size());
}

} // namespace

CLexiconBuildReport CLexiconCompiler::Build(const CLexiconBuildLanguage& language, const std::string& morphPath,
                                            const std::vector<std::string>& sourcePaths, const std::string& outDir)
{
    CLexiconBuildReport report;

    // 1. The description, checked against the entry layout.
    CLexiconMorphDescription morph;
    morph.ParseFile(morphPath);
    const int maxSets = std::min(1 << language.m_patternBits, kMaxMorphSets);
    if (morph.GetSetCount() > maxSets) {
        const CMorphSetDesc& set = morph.GetSet(maxSets);
        throw new CStrException("%s:%d: set %s is set number %d; the %s entry holds at most %d sets",
                                morphPath.c_str(), set.m_line, set.m_name.c_str(), maxSets,
                                language.m_code.c_str(), maxSets);
    }
    for (int s = 0; s < morph.GetSetCount(); ++s) {
        const CMorphSetDesc& set = morph.GetSet(s);
        if (set.m_wordClass >= (1 << language.m_classBits))
            throw new CStrException("%s:%d: word class %d of set %s does not fit the %d bits of the %s entry",
                                    morphPath.c_str(), set.m_line, set.m_wordClass, set.m_name.c_str(),
                                    language.m_classBits, language.m_code.c_str());
        if (set.m_lexBits > language.GetLexCodeBits())
            throw new CStrException("%s:%d: the lex fields of set %s need %d bits; the %s entry holds %d",
                                    morphPath.c_str(), set.m_line, set.m_name.c_str(), set.m_lexBits,
                                    language.m_code.c_str(), language.GetLexCodeBits());
    }
    report.m_setCount = morph.GetSetCount();

    // 2. The sources.
    CLexemeSource source(morph);
    for (const std::string& path : sourcePaths)
        source.ReadFile(path);
    report.m_skippedWords = source.GetSkippedWords();
    report.m_skippedSamples = source.GetSkippedSamples();

    const std::vector<CLexemeRecord>& lexemes = source.GetLexemes();
    const size_t lexemeCount = lexemes.size();
    if (lexemeCount > static_cast<size_t>(kMaxLexemes))
        throw new CStrException("%zu lexemes; the lexicon holds at most %d", lexemeCount, kMaxLexemes);

    // A lexeme without F lines has its lemma as its only form.
    {
        std::vector<bool> hasForm(lexemeCount, false);
        for (const CLexemeFormRecord& f : source.GetForms())
            hasForm[f.m_lexeme] = true;
        for (size_t i = 0; i < lexemeCount; ++i)
            if (!hasForm[i])
                source.AddForm(static_cast<uint32_t>(i), source.GetText(lexemes[i].m_lemma), 0);
    }

    // 3. Numbers in (lemma bytes, set, lex code) order.
    std::vector<uint32_t> order(lexemeCount);
    for (size_t i = 0; i < lexemeCount; ++i)
        order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const int c = std::strcmp(source.GetText(lexemes[a].m_lemma), source.GetText(lexemes[b].m_lemma));
        if (c != 0)
            return c < 0;
        if (lexemes[a].m_set != lexemes[b].m_set)
            return lexemes[a].m_set < lexemes[b].m_set;
        return lexemes[a].m_lexCode < lexemes[b].m_lexCode;
    });
    // Fixed numbers first; the other lexemes take the free numbers in order.
    std::vector<uint32_t> number(lexemeCount, 0);
    std::set<uint32_t> taken;
    for (const CLexemeFixedNumber& fixed : source.GetFixedNumbers()) {
        const int64_t lexeme = source.FindLexeme(fixed.m_key);
        if (lexeme < 0)
            throw new CStrException("%s: no lexeme '%s' with that set and those lex values", fixed.m_origin.c_str(),
                                    fixed.m_lemma.c_str());
        uint32_t& n = number[static_cast<size_t>(lexeme)];
        if (n != 0 && n != fixed.m_number)
            throw new CStrException("%s: lexeme '%s' already has the number %u", fixed.m_origin.c_str(),
                                    fixed.m_lemma.c_str(), n);
        if (n == 0 && !taken.insert(fixed.m_number).second)
            throw new CStrException("%s: number %u is given to two lexemes", fixed.m_origin.c_str(), fixed.m_number);
        n = fixed.m_number;
    }
    if (!taken.empty() && *taken.rbegin() > lexemeCount)
        throw new CStrException("fixed lexeme number %u is above the %zu lexemes", *taken.rbegin(), lexemeCount);
    {
        uint32_t next = 1;
        for (size_t r = 0; r < lexemeCount; ++r) {
            if (number[order[r]] != 0)
                continue;
            while (taken.count(next))
                ++next;
            number[order[r]] = next++;
        }
    }
    report.m_lexemes = static_cast<int>(lexemeCount);

    // 4. Entries, used sets, flexion sets (the codes of the lemma forms).
    std::string entries(4 * (lexemeCount + 1), '\0');
    std::vector<bool> setUsed(static_cast<size_t>(morph.GetSetCount()), false);
    for (size_t i = 0; i < lexemeCount; ++i) {
        const CLexemeRecord& lx = lexemes[i];
        const CMorphSetDesc& set = morph.GetSet(lx.m_set);
        const uint32_t entry = static_cast<uint32_t>(set.m_wordClass) |
                               static_cast<uint32_t>(lx.m_set) << language.m_classBits |
                               lx.m_lexCode << (language.m_classBits + language.m_patternBits);
        std::string bytes;
        WriteInt32(bytes, entry);
        entries.replace(4 * static_cast<size_t>(number[i]), 4, bytes);
        setUsed[static_cast<size_t>(lx.m_set)] = true;
    }
    for (bool used : setUsed)
        report.m_setsUsed += used ? 1 : 0;

    int maxClass = -1;
    for (int s = 0; s < morph.GetSetCount(); ++s)
        maxClass = std::max(maxClass, morph.GetSet(s).m_wordClass);
    std::vector<std::set<int>> flexionSets(static_cast<size_t>(maxClass + 1));
    {
        std::vector<int> lemmaCode(lexemeCount, -1);
        for (const CLexemeFormRecord& f : source.GetForms()) {
            if (std::strcmp(source.GetText(f.m_form), source.GetText(lexemes[f.m_lexeme].m_lemma)) != 0)
                continue;
            int& code = lemmaCode[f.m_lexeme];
            if (code < 0 || f.m_code < code)
                code = f.m_code;
        }
        for (size_t i = 0; i < lexemeCount; ++i) {
            if (lemmaCode[i] < 0) {
                ++report.m_withoutLemmaForm;
                if (static_cast<int>(report.m_withoutLemmaFormSamples.size()) < kMaxSamples)
                    report.m_withoutLemmaFormSamples.push_back(source.GetFileName(lexemes[i].m_file) + ":" +
                                                               std::to_string(lexemes[i].m_line) + ": " +
                                                               Utf8(source.GetText(lexemes[i].m_lemma)));
                continue;
            }
            flexionSets[static_cast<size_t>(morph.GetSet(lexemes[i].m_set).m_wordClass)].insert(lemmaCode[i]);
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (!std::filesystem::is_directory(outDir))
        throw new CStrException("%s: cannot create the folder", outDir.c_str());
    const std::string code = language.m_code;

    // 5. The transducer, and the generation transducer when the language
    // has a layout of its own for reverse walks.
    report.m_forms = WriteTransducer(source, number, language.m_codeDelays, JoinPath(outDir, code + ".tdf"));
    if (language.m_generation)
        WriteTransducer(source, number, language.m_generationDelays, JoinPath(outDir, code + "Gen.tdf"));
    if (language.m_codeFirst > 0)
        WriteCodeFirstTransducer(source, number, language.m_codeFirst, JoinPath(outDir, code + "Words.tdf"));

    // 6. Entry table, flexion sets, derivation index, morphology store.
    WriteBytes(JoinPath(outDir, code + ".lxf"), entries);
    {
        std::string bytes;
        WriteInt32(bytes, static_cast<uint32_t>(flexionSets.size()));
        for (const auto& set : flexionSets) {
            WriteInt32(bytes, static_cast<uint32_t>(set.size()));
            for (int c : set)
                WriteInt32(bytes, static_cast<uint32_t>(c));
        }
        WriteBytes(JoinPath(outDir, code + "FlexSet.dat"), bytes);
    }
    {
        // The first lexeme (in sorted order) of each (lemma, set).
        std::unordered_map<std::string, uint32_t> byLemmaSet;
        for (size_t r = 0; r < lexemeCount; ++r) {
            const CLexemeRecord& lx = lexemes[order[r]];
            std::string key = source.GetText(lx.m_lemma);
            key.push_back('\0');
            key += std::to_string(lx.m_set);
            byLemmaSet.emplace(std::move(key), number[order[r]]);
        }
        auto find = [&](const std::string& lemma, int set) -> uint32_t {
            std::string key = lemma;
            key.push_back('\0');
            key += std::to_string(set);
            auto it = byLemmaSet.find(key);
            return it == byLemmaSet.end() ? 0 : it->second;
        };
        const std::string path = JoinPath(outDir, code + ".drv");
        CDerivationIndex index(path.c_str());
        std::set<std::tuple<uint32_t, uint32_t, int>> seen;
        for (const CLexemeLinkRecord& link : source.GetLinks()) {
            const uint32_t base = find(link.m_base, link.m_baseSet);
            const uint32_t derived = find(link.m_derived, link.m_derivedSet);
            if (base == 0 || derived == 0) {
                ++report.m_linksSkipped;
                if (static_cast<int>(report.m_linkSamples.size()) < kMaxSamples)
                    report.m_linkSamples.push_back(link.m_origin + ": no lexeme " +
                                                   Utf8(base == 0 ? link.m_base.c_str() : link.m_derived.c_str()) +
                                                   " " + morph.GetSet(base == 0 ? link.m_baseSet : link.m_derivedSet).m_name);
                continue;
            }
            ++report.m_linksResolved;
            if (seen.insert({base, derived, link.m_kind}).second)
                index.Add({static_cast<int>(base), static_cast<int>(derived), link.m_kind});
        }
        if (!index.Save())
            throw new CStrException("%s: cannot write the file", path.c_str());
    }
    const std::string morphOut = JoinPath(outDir, code + "Morph.dat");
    try {
        morph.GetStore().Write(morphOut.c_str());
    } catch (CStrException*) {
        throw;
    } catch (CException* e) {
        e->Delete();
        throw new CStrException("%s: cannot create the file", morphOut.c_str());
    }

    // 7. Check the files through the language lexicon.
    {
        CMorphStore store;
        try {
            store.Read(morphOut.c_str());
        } catch (CStrException*) {
            throw;
        } catch (CException* e) {
            e->Delete();
            throw new CStrException("%s: cannot read the written file", morphOut.c_str());
        }
        // The lemma index of an earlier build answers for other files: it is
        // removed first, so that the check walks the new transducer.
        const std::string lemmaPath = JoinPath(outDir, code + "Lemma.dat");
        std::filesystem::remove(lemmaPath, ec);
        std::unique_ptr<CCachedLexicon> lexicon = LoadWrittenLexicon(code, outDir);
        // Every lexeme's lemma is found once, for the check and the index.
        const std::vector<std::string> found = lexicon->FindAllLemmasByWalk();
        for (size_t r = 0; r < lexemeCount; ++r) {
            const char* lemma = source.GetText(lexemes[order[r]].m_lemma);
            const uint32_t n = number[order[r]];
            // What GetLemma answers into a 512-byte buffer.
            const std::string text =
                (n < found.size() ? found[n] : lexicon->FindLemmaByWalk(static_cast<int>(n))).substr(0, 511);
            if (text == lemma)
                continue;
            ++report.m_lemmaMismatches;
            if (static_cast<int>(report.m_lemmaMismatchSamples.size()) < kMaxSamples)
                report.m_lemmaMismatchSamples.push_back(std::to_string(n) + " " + Utf8(lemma) + " " +
                                                        morph.GetSet(lexemes[order[r]].m_set).m_name + ": got '" +
                                                        Utf8(text.c_str()) + "'");
        }
        // 8. The lemma index: what the walks of the lexicon give, kept.
        if (!lexicon->WriteLemmaIndex(lemmaPath.c_str(), found))
            throw new CStrException("%s: cannot write the file", lemmaPath.c_str());
    }
    return report;
}

void CLexiconCompiler::WriteLemmaIndex(const CLexiconBuildLanguage& language, const std::string& dir)
{
    const std::string lemmaPath = JoinPath(dir, language.m_code + "Lemma.dat");
    std::error_code ec;
    std::filesystem::remove(lemmaPath, ec);
    std::unique_ptr<CCachedLexicon> lexicon = LoadWrittenLexicon(language.m_code, dir);
    if (!lexicon->WriteLemmaIndex(lemmaPath.c_str(), lexicon->FindAllLemmasByWalk()))
        throw new CStrException("%s: cannot write the file", lemmaPath.c_str());
}
