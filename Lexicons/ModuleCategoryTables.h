// The own category tables of the English and Polish language modules: rows
// {id, name, kind, parent} in the modules' static order, each followed by the
// closing row {377, "!MAXNAMES", 0, 0}.
#pragma once

#include "CategoryTable.h"

constexpr int kEnglishCategoryCount = 97;
constexpr int kPolishCategoryCount = 138;

extern const CCategoryEntry g_englishCategoryTable[kEnglishCategoryCount + 1];
extern const CCategoryEntry g_polishCategoryTable[kPolishCategoryCount + 1];

// Id of a name in the English or the Polish table (English first); 0 when
// neither holds it. For data tools that work without loaded modules.
int FindModuleCategoryId(const char* name);
// Name of an own-table id of either module; null when it is none.
const char* FindModuleCategoryName(int id);
