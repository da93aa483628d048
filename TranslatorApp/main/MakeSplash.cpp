// dvmksplash3: writes the translator's start picture into a data folder
// (splash.bmp).
//
//   dvmksplash3 DIR
#include "SplashWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dvmksplash3 DIR\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/splash.bmp");
    if (!WriteSplashPicture(path)) {
        std::fprintf(stderr, "dvmksplash3: cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
