// The options the shared windows edit reach the 3.1 store and back,
// including those the shared store keeps in its option blocks.
#include "ShellSettings31.h"

#include "Settings31.h"

#include "AppSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellSettings31, SharedOptionsGoBothWays)
{
    Edition31::CAppSettings edition;
    edition.m_translateYou = 7;
    edition.m_translateI = 2;
    edition.m_dontTranslateAllCapitalized = 0;
    edition.m_translateFirstCapitalizedPron = 1;
    edition.m_defaultSuffix = "_x";
    edition.m_contexts[5] = 1;
    edition.m_keepFormat = 0;
    ::CAppSettings shared;
    Edition31::CopyToShellSettings(edition, shared);
    EXPECT_EQ(shared.m_grammarParams.m_translateYou, 7);
    EXPECT_EQ(shared.m_grammarParams.m_translateI, 2);
    EXPECT_EQ(shared.m_translationParams.m_dontTranslateAllCapitalized, 0);
    EXPECT_EQ(shared.m_translationParams.m_translateFirstCapitalizedPron, 1);
    EXPECT_EQ(shared.m_defaultSuffix, "_x");
    EXPECT_EQ(shared.m_contexts[5], 1);
    EXPECT_EQ(shared.m_contexts[Edition31::kContextFlagCount], 0);  // the shared store's extra flag
    EXPECT_EQ(shared.m_keepFormat, 0);

    // A page of the shared windows changes them; the 3.1 store takes them.
    shared.m_grammarParams.m_translateYou = 12;
    shared.m_translationParams.m_dontTranslateFirstCapitalized = 1;
    shared.m_wndWidth = 777;
    Edition31::CAppSettings back;
    Edition31::CopyFromShellSettings(shared, back);
    EXPECT_EQ(back.m_translateYou, 12);
    EXPECT_EQ(back.m_translateI, 2);
    EXPECT_EQ(back.m_dontTranslateFirstCapitalized, 1);
    EXPECT_EQ(back.m_wndWidth, 777);
    EXPECT_EQ(back.m_contexts[5], 1);
}

}  // namespace
