// The interface texts: the loaded library's table over the built-in Polish one.
#include "InterfaceStrings.h"

#include "lang/InterfaceLanguageTable.h"

#include <dlfcn.h>

#include <unordered_map>

namespace {

#define DV_TEXT(id, polish, english) {id, polish},
constexpr DvInterfaceText kBuiltIn[] = {
#include "lang/InterfaceStrings.inc"
};
#undef DV_TEXT

struct Table {
    std::unordered_map<unsigned, const char*> texts;
    void* library = nullptr;
    QString language;
};

Table& Current()
{
    static Table table;
    return table;
}

const std::unordered_map<unsigned, const char*>& BuiltIn()
{
    static const std::unordered_map<unsigned, const char*> texts = [] {
        std::unordered_map<unsigned, const char*> map;
        for (const DvInterfaceText& t : kBuiltIn)
            map.emplace(t.id, t.text);
        return map;
    }();
    return texts;
}

} // namespace

bool InterfaceText::LoadLibrary(const CString& path)
{
    void* library = dlopen(path.GetString(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto language = reinterpret_cast<DvInterfaceLanguageFn>(dlsym(library, "DvInterfaceLanguage"));
    auto texts = reinterpret_cast<DvInterfaceTextsFn>(dlsym(library, "DvInterfaceTexts"));
    if (!language || !texts) {
        dlclose(library);
        return false;
    }
    int count = 0;
    const DvInterfaceText* table = texts(&count);
    Table next;
    next.library = library;
    next.language = QString::fromUtf8(language());
    for (int i = 0; table && i < count; ++i)
        next.texts.emplace(table[i].id, table[i].text);
    Table& current = Current();
    void* previous = current.library;
    current = std::move(next);
    if (previous)
        dlclose(previous);
    return true;
}

void InterfaceText::UseBuiltIn()
{
    Table& current = Current();
    void* previous = current.library;
    current = Table();
    if (previous)
        dlclose(previous);
}

QString InterfaceText::Language() { return Current().language; }

QString InterfaceText::Get(unsigned id)
{
    const Table& current = Current();
    if (auto it = current.texts.find(id); it != current.texts.end())
        return QString::fromUtf8(it->second);
    if (auto it = BuiltIn().find(id); it != BuiltIn().end())
        return QString::fromUtf8(it->second);
    return QString();
}

QString InterfaceText::Format(unsigned id, const QString& argument) { return Get(id).arg(argument); }

QString InterfaceText::MenuText(unsigned command) { return Get(kMenuTextBase + command); }

QString InterfaceText::PopupTitle(unsigned index) { return Get(kPopupBase + index); }

QString InterfaceText::Prompt(unsigned command) { return Get(command).section(QLatin1Char('\n'), 0, 0); }

QString InterfaceText::ToolTip(unsigned command)
{
    const QString text = Get(command);
    const int feed = text.indexOf(QLatin1Char('\n'));
    return feed < 0 ? QString() : text.mid(feed + 1);
}
