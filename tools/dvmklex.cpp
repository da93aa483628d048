// dvmklex: compiles a morphology description and lexeme sources into the
// lexicon files of a language, or writes the lemma index of lexicon files
// built before.
//   dvmklex --lang eng|pol --morph morph.txt --out DIR FILE.lex...
//   dvmklex --lang eng|pol --lemma-index DIR
#include "CException.h"
#include "LexiconBuild.h"
#include "StrException.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: dvmklex --lang eng|pol --morph morph.txt --out DIR FILE.lex...\n"
                         "       dvmklex --lang eng|pol --lemma-index DIR\n");
    return 2;
}

// Runs a build step, printing its error; returns the exit status.
template <typename Step>
int Run(Step step)
{
    try {
        step();
        return 0;
    } catch (CStrException* e) {
        std::fprintf(stderr, "dvmklex: %s\n", static_cast<const char*>(e->GetMessage()));
        e->Delete();
        return 1;
    } catch (CException* e) {
        char message[512] = "";
        e->GetErrorMessage(message, sizeof message);
        std::fprintf(stderr, "dvmklex: %s\n", message);
        e->Delete();
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string lang, morph, out, lemmaDir;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--lang" || arg == "--morph" || arg == "--out" || arg == "--lemma-index") && i + 1 < argc) {
            (arg == "--lang" ? lang : arg == "--morph" ? morph : arg == "--out" ? out : lemmaDir) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            sources.push_back(arg);
        }
    }
    CLexiconBuildLanguage language;
    if (!lemmaDir.empty()) {
        if (!morph.empty() || !out.empty() || !sources.empty() || !CLexiconBuildLanguage::Find(lang, language))
            return Usage();
        return Run([&] {
            CLexiconCompiler::WriteLemmaIndex(language, lemmaDir);
            std::printf("dvmklex %s lemma index -> %s\n", language.m_code.c_str(), lemmaDir.c_str());
        });
    }
    if (morph.empty() || out.empty() || sources.empty() || !CLexiconBuildLanguage::Find(lang, language))
        return Usage();
    return Run([&] {
        const CLexiconBuildReport report = CLexiconCompiler::Build(language, morph, sources, out);
        std::printf("dvmklex %s -> %s\n", language.m_code.c_str(), out.c_str());
        for (const std::string& line : report.Format())
            std::printf("%s\n", line.c_str());
    });
}
