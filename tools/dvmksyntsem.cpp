// dvmksyntsem: compiles the valency frames of Polish verbs (the text language
// of the syntactic-semantic database) into Pol/PolReq.phr.
//
//   dvmksyntsem --data DIR --source FILE [--out FILE] [--dump FILE]
//
// DIR is the data folder (the Polish lexicon in DIR/Pol); FILE is UTF-8 and
// is converted to code page 1250, the compiler's input. The compiler's
// reports go to standard output; the exit status is 1 when it stops at an
// error or reports any.
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "PolLanguageModule.h"
#include "StrException.h"
#include "SyntSemantic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string data, source, out, dump;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--data") data = argv[i + 1];
        else if (key == "--source") source = argv[i + 1];
        else if (key == "--out") out = argv[i + 1];
        else if (key == "--dump") dump = argv[i + 1];
    }
    if (data.empty() || source.empty()) {
        std::printf("usage: dvmksyntsem --data DIR --source FILE [--out FILE] [--dump FILE]\n");
        return 2;
    }
    if (out.empty()) out = data + "/Pol/PolReq.phr";
    try {
        // Polish as the target, as the generator has it; restriction words are
        // analysed by the source module (English).
        SetUpLanguagePair(CString(data.c_str()), new CEngLanguageModule, new CPolLanguageModule, LOAD_LEXICON);
        CLanguageModule* pol = GetTargetLanguageModule();
        if (!pol->GetTagger() || !pol->GetLexicon()) {
            std::printf("dvmksyntsem: the Polish lexicon in %s/Pol could not be loaded\n", data.c_str());
            return 1;
        }
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::printf("dvmksyntsem: cannot open %s\n", source.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        char temp[] = "/tmp/dvmksyntsem-XXXXXX";
        const int fd = ::mkstemp(temp);
        if (fd < 0) {
            std::printf("dvmksyntsem: cannot create a temporary file\n");
            return 1;
        }
        const std::string converted = platform::FromUtf8(text.str());
        const bool written = ::write(fd, converted.data(), converted.size()) == static_cast<ssize_t>(converted.size());
        ::close(fd);

        std::FILE* report = std::tmpfile();
        CSyntSemanticDB db(pol->GetTagger(), pol->GetLexicon());
        db.SetReportStream(report);
        // The Polish lexicon has more lexemes than the compiler's default table.
        db.SetTableSize(CSyntSemanticDB::kMaxTableSize);
        const int rc = written ? db.CompileText(temp) : 10;
        std::remove(temp);
        // The reports are in code page 1250: show them in UTF-8.
        int reports = 0;
        std::rewind(report);
        char line[4096];
        while (std::fgets(line, sizeof line, report)) {
            if (std::strncmp(line, "Error in line", 13) == 0 || std::strncmp(line, "Error:", 6) == 0) ++reports;
            std::fputs(platform::ToUtf8(line).c_str(), stdout);
        }
        std::fclose(report);
        int entries = 0, expressions = 0;
        for (CSyntSemanticEntry* e : db.GetEntryTable())
            if (e) {
                ++entries;
                expressions += e->GetExpressionCount();
            }
        if (!db.Save(out.c_str())) {
            std::printf("dvmksyntsem: cannot write %s\n", out.c_str());
            return 1;
        }
        if (!dump.empty()) {
            CSyntSemanticDB reread(nullptr, pol->GetLexicon());
            reread.SetTableSize(CSyntSemanticDB::kMaxTableSize);
            reread.Open(out.c_str());
            reread.DumpText(dump.c_str());
        }
        std::printf("dvmksyntsem: %d verbs, %d frames, %d reports, result %d -> %s\n", entries, expressions, reports, rc,
                    out.c_str());
        ReleaseLanguagePair();
        return rc == 0 && reports == 0 ? 0 : 1;
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        std::printf("dvmksyntsem: %s\n", platform::ToUtf8(text).c_str());
        return 1;
    }
}
