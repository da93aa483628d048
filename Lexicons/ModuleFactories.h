// Hooks through which the language modules create what lives in
// later libraries (taggers, feature strategies, the verb-frame database).
// Each library installs its factory from a static initialiser; without one
// the module simply has no such part.
#pragma once

class CAbstractTagger;
class CFeatureStrategy;
class CUnPackDB;

// languageId: 0x20000000 English, 0x10000000 Polish. A factory may throw
// CStrException* (the module catches it and keeps no tagger).
using TaggerFactory = CAbstractTagger* (*)(int languageId);
using FeatureStrategyFactory = CFeatureStrategy* (*)(int languageId);
// Opens the verb-frame database over the three files; may throw
// CFileException* (the module catches it and keeps none).
using VerbFrameDbFactory = CUnPackDB* (*)(const char* phrPath, const char* idxPath, const char* quickIdxPath);
// Delete what the factories made (the classes are incomplete here; taggers
// have a virtual destructor and are deleted directly).
using FeatureStrategyDeleter = void (*)(CFeatureStrategy*);
using VerbFrameDbDeleter = void (*)(CUnPackDB*);

void SetTaggerFactory(TaggerFactory factory);
void SetFeatureStrategyFactory(FeatureStrategyFactory factory, FeatureStrategyDeleter deleter);
void SetVerbFrameDbFactory(VerbFrameDbFactory factory, VerbFrameDbDeleter deleter);

TaggerFactory GetTaggerFactory();
FeatureStrategyFactory GetFeatureStrategyFactory();
FeatureStrategyDeleter GetFeatureStrategyDeleter();
VerbFrameDbFactory GetVerbFrameDbFactory();
VerbFrameDbDeleter GetVerbFrameDbDeleter();
