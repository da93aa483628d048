// The interface texts: the loaded library's table over the built-in Polish one.
#include "InterfaceStrings.h"

#include "lang/InterfaceLanguageTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <vector>

#include <dlfcn.h>
#include <filesystem>
#include <string>

#include <unordered_map>

namespace {

// Each entry of the included list becomes an {id, polish} pair and its English text is dropped, so
// kBuiltIn holds the Polish texts alone.
#define DV_TEXT(id, polish, english) {id, polish},
constexpr DvInterfaceText kBuiltIn[] = {
#include "lang/InterfaceStrings.inc"
};
#undef DV_TEXT

// The map holds bare pointers into the loaded library's memory, so library must stay open as long
// as texts is in use. A null library with an empty language means the built-in texts.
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
    // Built on the first call and kept for the run. emplace leaves an existing key alone, so the
    // first text of a repeated id wins.
    static const std::unordered_map<unsigned, const char*> texts = [] {
        std::unordered_map<unsigned, const char*> map;
        for (const DvInterfaceText& t : kBuiltIn)
            map.emplace(t.id, t.text);
        return map;
    }();
    return texts;
}

// Built-in Polish text -> its id. The first id of a text wins, so a text
// that two windows share is written once.
const std::unordered_map<std::string, unsigned>& IdsByText()
{
    static const std::unordered_map<std::string, unsigned> ids = [] {
        std::unordered_map<std::string, unsigned> map;
        for (const DvInterfaceText& t : kBuiltIn)
            map.emplace(t.text, t.id);
        return map;
    }();
    return ids;
}

// Qt's own texts (file dialogs, context menus) follow the interface: the
// Polish ones come from Qt's translations, the English ones are Qt's own.
void UseQtTexts(const QString& language)
{
    static QTranslator* translator = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // The old translator is taken out of the application before it is deleted, whatever the new
    // language is. For a language other than Polish none is installed afterwards.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (language != QLatin1String("polish"))
        return;
    auto* polish = new QTranslator;
    if (polish->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(polish);
        translator = polish;
    } else {
        delete polish;
    }
}

} // namespace

bool InterfaceText::LoadLibrary(const CString& path)
{
    void* library = dlopen(path.GetString(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    // The entry point is named after the file: dv_polish.so -> dv_polish_interface.
    std::string entry = std::filesystem::path(path.GetString()).filename().string();
    if (const size_t dot = entry.find('.'); dot != std::string::npos)
        entry.erase(dot);
    entry += "_interface";
    // A library without the entry point leaves get null and so module null, and it is closed
    // again. Up to here the current table is untouched, which is how a failed load changes
    // nothing.
    auto get = reinterpret_cast<DvInterfaceModuleFn>(dlsym(library, entry.c_str()));
    const DvInterfaceModule* module = get ? get() : nullptr;
    if (!module || !module->language) {
        dlclose(library);
        return false;
    }
    Table next;
    next.library = library;
    next.language = QString::fromUtf8(module->language);
    for (int i = 0; module->texts && i < module->count; ++i)
        next.texts.emplace(module->texts[i].id, module->texts[i].text);
    // The new table takes over before the old library is closed, because the old texts point into
    // that library. Loading the same file twice works too: dlopen counts its openings, so closing
    // the previous handle does not unload the texts just taken.
    Table& current = Current();
    void* previous = current.library;
    current = std::move(next);
    if (previous)
        dlclose(previous);
    UseQtTexts(current.language);
    return true;
}

void InterfaceText::UseBuiltIn()
{
    Table& current = Current();
    void* previous = current.library;
    current = Table();
    if (previous)
        dlclose(previous);
    UseQtTexts(QStringLiteral("polish"));
}

QString InterfaceText::Language() { return Current().language; }

QString InterfaceText::Get(unsigned id)
{
    // The library's text comes first, then the built-in one. Both are copied into a QString, so a
    // result stays valid after the library is changed.
    const Table& current = Current();
    if (auto it = current.texts.find(id); it != current.texts.end())
        return QString::fromUtf8(it->second);
    if (auto it = BuiltIn().find(id); it != BuiltIn().end())
        return QString::fromUtf8(it->second);
    return QString();
}

QString InterfaceText::Format(unsigned id, const QString& argument) { return Get(id).arg(argument); }

// Menu texts share the id space with the commands, moved up by the offset: command 100 has its
// menu text at 0x100064.
QString InterfaceText::MenuText(unsigned command) { return Get(kMenuTextBase + command); }

QString InterfaceText::PopupTitle(unsigned index) { return Get(kPopupBase + index); }

QString InterfaceText::Prompt(unsigned command) { return Get(command).section(QLatin1Char('\n'), 0, 0); }

// For "Save the text\nSave" the prompt is "Save the text" and the tooltip "Save". Without a line
// feed the whole text is the prompt and the tooltip is empty.
QString InterfaceText::ToolTip(unsigned command)
{
    const QString text = Get(command);
    const int feed = text.indexOf(QLatin1Char('\n'));
    return feed < 0 ? QString() : text.mid(feed + 1);
}

unsigned InterfaceText::IdOf(const char* polish)
{
    if (!polish)
        return 0;
    const auto it = IdsByText().find(polish);
    return it == IdsByText().end() ? 0 : it->second;
}

QString InterfaceText::Ui(const char* polish)
{
    // 0 means that no id was found, and the caller's own text is then shown as it is.
    const unsigned id = IdOf(polish);
    return id != 0 ? Get(id) : QString::fromUtf8(polish);
}

namespace {

// The built-in Polish texts as windows show them (UTF-16) -> their ids.
const QHash<QString, unsigned>& IdsByShownText()
{
    static const QHash<QString, unsigned> ids = [] {
        QHash<QString, unsigned> map;
        for (const DvInterfaceText& t : kBuiltIn)
            if (!map.contains(QString::fromUtf8(t.text)))
                map.insert(QString::fromUtf8(t.text), t.id);
        return map;
    }();
    return ids;
}

// The placeholders of a text: printf's %s, %d, %ld and Qt's %1 .. %9.
const QRegularExpression& PlaceholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("%(?:l?[sd]|[1-9])"));
    return pattern;
}

struct TextPattern {
    QRegularExpression match; // the Polish text with each placeholder as a group
    unsigned id;
};

const std::vector<TextPattern>& TextPatterns()
{
    static const std::vector<TextPattern> patterns = [] {
        std::vector<TextPattern> list;
        for (const DvInterfaceText& t : kBuiltIn) {
            const QString text = QString::fromUtf8(t.text);
            if (!text.contains(PlaceholderPattern()))
                continue;
            // The literal pieces are escaped and each placeholder becomes a group: Brak pliku
            // "%s"! turns into Brak pliku "(.*)"!. The pattern is anchored, so it must cover the
            // shown text from end to end.
            QString expression;
            qsizetype at = 0;
            for (auto it = PlaceholderPattern().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                expression += QRegularExpression::escape(text.mid(at, m.capturedStart() - at));
                expression += QStringLiteral("(.*)");
                at = m.capturedEnd();
            }
            expression += QRegularExpression::escape(text.mid(at));
            list.push_back({QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                               QRegularExpression::DotMatchesEverythingOption),
                            t.id});
        }
        return list;
    }();
    return patterns;
}

} // namespace

QString InterfaceText::Translate(const QString& shown, unsigned* id)
{
    if (id)
        *id = 0;
    if (shown.isEmpty())
        return shown;
    // The exact lookup goes first: it is a single hash access, and a plain text cannot then be
    // caught by a pattern. Patterns are tried in table order and the first match wins.
    if (const auto it = IdsByShownText().constFind(shown); it != IdsByShownText().constEnd()) {
        if (id)
            *id = it.value();
        return Get(it.value());
    }
    for (const TextPattern& pattern : TextPatterns()) {
        const QRegularExpressionMatch m = pattern.match.match(shown);
        if (!m.hasMatch())
            continue;
        // The arguments go into the placeholders of the translation in order.
        QString text = Get(pattern.id);
        // The result is joined from pieces instead of using QString::arg, so a "%1" inside a
        // captured argument, such as a file name, is copied and not replaced in turn.
        QString result;
        qsizetype at = 0;
        int argument = 1;
        for (auto it = PlaceholderPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch p = it.next();
            result += text.mid(at, p.capturedStart() - at);
            result += m.captured(argument++);
            at = p.capturedEnd();
        }
        result += text.mid(at);
        if (id)
            *id = pattern.id;
        return result;
    }
    return shown;
}
