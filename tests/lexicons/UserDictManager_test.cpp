// Tests of CUserDictionaryManager: loading lists, defaults, the order of the
// dictionaries and contexts in look-ups, global indexes and meaning ids.
#include "UserDictionaryManager.h"

#include "UserDictFakes.h"

#include <gtest/gtest.h>

using namespace userdict_test;

namespace {

const char kHeader[] = "//DV3UserDictionary ver.2.0";

class UserDictManagerTest : public UserDictFixture {
protected:
    // Writes a complete dictionary: format header, direction, description (the file name again), a
    // blank line, then the entry lines. Loading can then fail only in files a test writes by other
    // means.
    std::string Dictionary(const std::string& name, const char* direction, const std::vector<std::string>& entries) {
        std::vector<std::string> lines = {kHeader, std::string("//") + direction, "//" + name, ""};
        lines.insert(lines.end(), entries.begin(), entries.end());
        return WriteLines(name, lines);
    }
    // Passes the paths in the given order, which fixes both the dictionary indexes and the global
    // entry indexes. The two texts become the description of a dictionary with a bad format or a
    // missing file.
    void Load(const std::vector<std::string>& paths) {
        CStringArray list;
        for (const std::string& path : paths)
            list.Add(path.c_str());
        manager.LoadDictionaries(list, {kEnglish, kPolish, 0}, "--- format ---", "--- missing ---");
    }
    // Looks up an English word in the contexts set in g_Contexts. "-" stands for nothing found, so
    // a miss cannot be mistaken for a translation.
    std::string Translate(const char* word, int pos = -1) {
        CUserDictTranslation out;
        return manager.FindTranslation(word, pos, kEnglish, &out) ? out.m_translation.str() : "-";
    }

    CUserDictionaryManager manager;
};

TEST_F(UserDictManagerTest, LoadsEachPathOnceAndKeepsFailures) {
    std::string a = Dictionary("a.dvu", "EngPol", {"cat _ kot"});
    std::string bad = WriteLines("bad.dvu", {"//nothing"});
    // Four paths give three dictionaries: the second "a" is dropped although another path stands
    // between the two, and the failed ones keep their places 1 and 2.
    Load({a, PathOf("missing.dvu"), a, bad});
    ASSERT_EQ(3, manager.GetDictionaryCount());
    CStringArray paths = manager.GetPaths();
    EXPECT_EQ(CString(a.c_str()), paths[0]);
    EXPECT_EQ(udsCannotOpen, manager.GetDictionary(1)->GetStatus());
    EXPECT_EQ(CString("--- missing ---"), manager.GetDictionary(1)->GetDescription());
    EXPECT_EQ(udsBadFormat, manager.GetDictionary(2)->GetStatus());
    // A dictionary that was not read has no language, so it cannot match a look-up by source
    // language.
    EXPECT_EQ(0, manager.GetDictionary(2)->GetSourceLanguage());
}

TEST_F(UserDictManagerTest, DefaultsOnlyAmongLoadedDictionaries) {
    std::string a = Dictionary("a.dvu", "EngPol", {"cat _ kot"});
    std::string b = Dictionary("b.dvu", "PolEng", {"kot _ cat"});
    std::string bad = WriteLines("bad.dvu", {"//nothing"});
    Load({a, b, bad});
    // Variables and not literals, because SetDefaults writes back: a path that cannot be a default
    // is emptied in place.
    CString first = bad.c_str(), second = b.c_str();
    manager.SetDefaults(first, second);
    EXPECT_EQ(CString(""), first);  // failed to load: cleared
    EXPECT_EQ(CString(b.c_str()), second);
    EXPECT_EQ(nullptr, manager.GetFstSndDefault());
    // With a single default set, it answers for the other language as well: b goes from Polish to
    // English and is still returned for English.
    EXPECT_EQ(manager.GetDictionary(1), manager.GetDefaultFor(kEnglish));  // SndFst, whatever its language

    // Once both defaults are set, each language gets its own: a for English, b for Polish.
    manager.SetFstSndDefault(a.c_str());
    EXPECT_EQ(manager.GetDictionary(0), manager.GetDefaultFor(kEnglish));
    EXPECT_EQ(manager.GetDictionary(1), manager.GetDefaultFor(kPolish));
    CStringArray defaults = manager.GetDefaultPaths();
    EXPECT_EQ(CString(a.c_str()), defaults[0]);
    EXPECT_EQ(CString(b.c_str()), defaults[1]);

    // Reloading drops the defaults with the dictionaries they pointed to.
    Load({b});
    EXPECT_EQ(nullptr, manager.GetFstSndDefault());
    EXPECT_EQ(nullptr, manager.GetSndFstDefault());
    EXPECT_EQ(CString(""), manager.GetDefaultPaths()[0]);
}

TEST_F(UserDictManagerTest, ContextsChooseTheWinner) {
    // An entry without CTX is in the general context. So "bank" is general here and economic in
    // the other file, while "desk" exists in one domain only.
    std::string general = Dictionary("general.dvu", "EngPol", {"bank _ brzeg", "desk _ biurko[CTX=+inf]"});
    std::string econ = Dictionary("econ.dvu", "EngPol", {"bank _ bank[CTX=+econ]"});
    Load({general, econ});
    CString first = general.c_str(), second;
    // Makes the general dictionary the default, so that the first row shows a selected domain
    // beating a default that also knows the word.
    manager.SetDefaults(first, second);

    // The steps behind the rows: selected contexts first, then the general one, then any. Context
    // 0 finds "bank" in econ.dvu; context 5 has no entry and falls back to "brzeg"; "desk" is in
    // neither the selected nor the general context, so only the last step finds it.
    struct Row {
        const char* name;
        std::vector<int> contexts;
        const char* word;
        std::string translation;
    } rows[] = {
        {"selected domain wins over the default", {0}, "bank", "bank"},
        {"no context: general", {}, "bank", "brzeg"},
        {"another domain: general through any", {5}, "bank", "brzeg"},
        {"entry of a domain found only in the last step", {}, "desk", "biurko"},
        {"unknown word", {0}, "chair", "-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_Contexts = row.contexts;
        EXPECT_EQ(row.translation, Translate(row.word));
    }
    // Without a place for the result the look-up reports failure, even for a word that exists.
    EXPECT_FALSE(manager.FindTranslation("bank", -1, kEnglish, nullptr));
    CUserDictTranslation out;
    EXPECT_FALSE(manager.FindTranslation("bank", -1, kPolish, &out));  // no dictionary of that source
}

TEST_F(UserDictManagerTest, AutoContextTakesTheActiveDomains) {
    // Sorted by translation, the economic "bank" comes before "brzeg", so getting "brzeg" below
    // depends on the context and not on the order of entries.
    std::string general = Dictionary("general.dvu", "EngPol", {"bank _ brzeg", "bank _ bank[CTX=+econ]"});
    Load({general});
    g_AutoContext = 1;
    // With automatic contexts on, this selection is passed over: context 0 is set, yet the first
    // look-up still gives the general translation.
    g_Contexts = {0};
    SetUserDictActiveDomainsProvider(nullptr);
    EXPECT_EQ("brzeg", Translate("bank"));  // no ranking: general
    // The provider's ranking is taken in its order. Domain 3 has no entry for the word, so the
    // search goes on to 0 and finds the economic one.
    SetUserDictActiveDomainsProvider([] { return std::vector<int>{3, 0}; });
    EXPECT_EQ(std::vector<int>({3, 0}), CUserDictionaryManager::GetContextSequence());
    EXPECT_EQ("bank", Translate("bank"));
    // The provider is set by a free function and not on the manager, so it would stay in force for
    // later tests.
    SetUserDictActiveDomainsProvider(nullptr);
}

TEST_F(UserDictManagerTest, LookupByIdPassesOverADefaultHitOfAnotherContext) {
    std::string a = Dictionary("a.dvu", "EngPol", {"bank[ID=7] _ brzeg[CTX=+econ]"});
    std::string b = Dictionary("b.dvu", "EngPol", {"bank[ID=7] _ bank"});
    Load({a, b});
    CString first = a.c_str(), second;
    manager.SetDefaults(first, second);
    CUserDictTranslation out;
    // The id is kEnglish + 0x200000 + 7. The default dictionary has lexeme 7 only in the economic
    // context, which is not selected, so the general entry of b wins.
    ASSERT_TRUE(manager.FindTranslationById(0x20200007, -1, kEnglish, &out));
    EXPECT_EQ(CString("bank"), out.m_translation);
    g_Contexts = {0};
    // The bare number 7 works like the full id. With context 0 selected, the default's entry now
    // fits and is found first.
    ASSERT_TRUE(manager.FindTranslationById(7, -1, kEnglish, &out));
    EXPECT_EQ(CString("brzeg"), out.m_translation);
    // FindTranslationIn uses the context it is given (40, the general one) and not g_Contexts,
    // which still holds 0. So b answers again.
    EXPECT_TRUE(manager.FindTranslationIn("bank", -1, 40, kEnglish, &out));
    EXPECT_EQ(CString("bank"), out.m_translation);
    EXPECT_FALSE(manager.FindTranslationIn("", -1, 41, kEnglish, &out));
}

TEST_F(UserDictManagerTest, GlobalIndexesRunOverAllDictionaries) {
    std::string a = Dictionary("a.dvu", "PolEng", {"kot _ cat", "pies _ dog"});
    // The line with two translations makes two entries, so b has three and the total is 5. Sorted,
    // "big cat" gets global index 2, "cat" - "kot" 3 and "cat" - "kotek" 4.
    std::string b = Dictionary("b.dvu", "EngPol", {"cat _ kot ; kotek", "big cat _ duzy kot"});
    Load({a, b});
    EXPECT_EQ(5, manager.GetEntryCount());

    std::vector<CUserDictIndexedTranslation> entries = manager.FindEntries("cat", kEnglish);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(3, entries[0].m_globalIndex);  // the second dictionary starts after the first's two entries
    EXPECT_EQ(CString("kot"), entries[0].m_translation);
    EXPECT_EQ(4, entries[1].m_globalIndex);
    EXPECT_TRUE(manager.FindEntries("", kEnglish).empty());
    EXPECT_TRUE(manager.FindEntries("cat", kPolish).empty());

    // The id is language + 0x500000 + global index: 0x10000000 + 0x500000 + 4. GetEntry accepts
    // this id as well as a bare index.
    int id = MakeUserDictMeaningId(kPolish, entries[1].m_globalIndex);
    EXPECT_EQ(0x10500004, id);
    ASSERT_NE(nullptr, manager.GetEntry(id));
    EXPECT_EQ(CString("kotek"), manager.GetEntry(id)->m_translation);
    // Valid global indexes are 0 to 4; one past the end gives null.
    EXPECT_EQ(nullptr, manager.GetEntry(5));
    EXPECT_EQ(0x20200007, MakeUserDictLexemeId(kEnglish, 7));

    CUserDictSourceInfo source;
    ASSERT_TRUE(manager.FindSource("cat", kEnglish, &source));
    // The index is local here: the entry with global index 3 is number 1 in b, after "big cat".
    EXPECT_EQ(1, source.m_index);  // within the holding dictionary
    ASSERT_TRUE(manager.FindSource("big cat", kEnglish, &source));
    EXPECT_EQ(0, source.m_index);
    EXPECT_FALSE(manager.FindSource("cat", kEnglish, nullptr));
}

TEST_F(UserDictManagerTest, ResolvesAllDictionaries) {
    // The entry below states no part of speech, so both its lexeme number 11 and its word class 0
    // must come from this reading.
    english.lexicon.AddReading("cat", 11, 0);
    std::string a = Dictionary("a.dvu", "EngPol", {"cat _ kot"});
    Load({a});
    manager.ResolveLexemeIds();
    EXPECT_EQ(11, manager.GetEntry(0)->m_sourceLexemeId);
    EXPECT_EQ(0, manager.GetEntry(0)->m_partOfSpeech);
}

}  // namespace
