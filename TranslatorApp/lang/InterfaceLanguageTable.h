// The entry points of an interface-language library and its text record.
#pragma once

// One interface text: its string id and its UTF-8 text.
struct DvInterfaceText {
    unsigned id;
    const char* text;
};

// What a library holds: its language's name ("polish", "english") and its
// texts.
struct DvInterfaceModule {
    const char* language;
    const DvInterfaceText* texts;
    int count;
};

// Each library exports one entry point named after its file, so that no two
// libraries export one name: dv_polish.so exports "dv_polish_interface".
using DvInterfaceModuleFn = const DvInterfaceModule* (*)();
