// The document header for files that also use the rich edit: both name the
// stream formats SF_TEXT and SF_RTF, so the document's copies are renamed here.
#pragma once

#define SF_TEXT DocStream_SF_TEXT
#define SF_RTF DocStream_SF_RTF
#include "TranslatorDoc.h"
#undef SF_TEXT
#undef SF_RTF
