// The pop-up dictionary's real window on the built data folder: words typed
// in both directions find their headwords and translations.
#if __has_include("PopupDictDlg.h")
#include "PopupDictDlg.h"

#include "DictFileBuilder.h"
#include "Registry.h"
#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PopupDictEndToEnd, TypedWordsFindTheirTranslationsInTheBuiltData)
{
    const std::filesystem::path data(DATA_DIR);
    for (const char* f : {"Eng/Eng.str", "Pol/Pol.str", "EngPol/EngPol.str", "PolEng/PolEng.str", "Eng/Eng.lex"})
        if (!std::filesystem::exists(data / f))
            GTEST_SKIP() << "no pop-up dictionary files in " << data << " (make data)";
    TestApp();
    dictfixture::TempDir settingsRoot;
    platform::Registry::SetRoot(settingsRoot.File("registry").c_str());

    // As the program does: the set of the program's folder, then the window.
    CPopupDictSettings settings;
    settings.Load();
    CDictionarySet set;
    set.SetProgramFolder(data.parent_path().string() + "/");
    set.Load(2, 1);
    CPopupDictDlg dlg(settings, set);
    dlg.SetHideOnDeactivate(false);
    dlg.InitDialog();

    struct Row {
        const char* name;
        bool englishToPolish;
        const char* typed;
        const char* headword;    // what the entry starts with
        const char* translation; // one of the translations shown
    };
    const Row rows[] = {
        {"english headword", true, "house", "house", "dom"},
        {"english inflected form", true, "houses", "house", "dom"},
        {"capitalised word", true, "House", "house", "dom"},
        {"polish headword", false, "kot", "kot", "cat"},
        {"polish inflected form", false, "kota", "kot", "cat"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dlg.SetDirection(row.englishToPolish);
        dlg.SetSearchText(QString::fromUtf8(row.typed));
        EXPECT_FALSE(dlg.IsApproximate());
        dlg.ShowEntryNow();
        const QString entry = dlg.GetEntryView()->toPlainText();
        EXPECT_TRUE(entry.startsWith(QString::fromUtf8(row.headword))) << entry.left(200).toStdString();
        EXPECT_TRUE(entry.contains(QString::fromUtf8(row.translation))) << entry.left(400).toStdString();
    }
    platform::Registry::SetRoot(nullptr);
}

} // namespace

#endif
