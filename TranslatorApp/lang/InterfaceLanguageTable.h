// The entry points of an interface-language library and its text record.
#pragma once

// One interface text: its string id and its UTF-8 text.
struct DvInterfaceText {
    unsigned id;
    const char* text;
};

// Name of the library's language ("polish", "english").
using DvInterfaceLanguageFn = const char* (*)();
// The library's texts; *count receives their number.
using DvInterfaceTextsFn = const DvInterfaceText* (*)(int* count);
