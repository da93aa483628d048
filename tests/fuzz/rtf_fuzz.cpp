// RTF: a stream read into a text document and written back.
#include "Rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace platform;

// Reads the bytes as RTF into a fresh document and writes that back, once for each value of
// dropFinalPar.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QGuiApplication* app = [] {
        // The 0 leaves a platform already chosen in the environment alone.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QGuiApplication keeps referring to argc and argv, so they must outlive this lambda.
        static int argc = 1;
        static char name[] = "rtf_fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (bool dropFinalPar : {false, true}) {
        QTextDocument document;
        QTextCursor cursor(&document);
        ReadRtf(rtf, cursor, dropFinalPar);
        WriteRtf(document);
    }
    return 0;
}
