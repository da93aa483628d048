// dvmksplash: draws the pop-up dictionary's splash pictures into a data
// folder (splash_pl.png, splash_en.png).
//
//   dvmksplash DIR
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

// Paints the two splash pictures, equal but for their text, and saves them as PNG files in the
// folder named on the command line. Draw makes one picture and returns whether its save worked;
// main calls it for the Polish file, then the English one, and turns the outcome into the exit
// code.
bool Draw(const QString& path, const QString& title, const QString& subtitle, const QString& wait)
{
    QImage image(360, 200, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x6e));
    g.setColorAt(1, QColor(0x4f, 0x7c, 0xc0));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(0xff, 0xd8, 0x60));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence 5 on the
    // right and bottom: it runs from x 4 to x 355 and leaves 4 pixels on each side.
    p.drawRect(image.rect().adjusted(4, 4, -5, -5));
    p.setPen(Qt::white);
    QFont big(QStringLiteral("Sans"), 26, QFont::Bold);
    p.setFont(big);
    p.drawText(QRect(0, 40, 360, 50), Qt::AlignCenter, title);
    QFont small(QStringLiteral("Sans"), 11);
    p.setFont(small);
    p.drawText(QRect(0, 95, 360, 30), Qt::AlignCenter, subtitle);
    p.setPen(QColor(0xdd, 0xe6, 0xf5));
    p.drawText(QRect(0, 150, 360, 30), Qt::AlignCenter, wait);
    p.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the argument check because it takes Qt's own options out of argc and argv, and
    // because text drawing needs it.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dvmksplash DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // When the Polish picture fails, the English one is not tried.
    const bool ok = Draw(dir + "/splash_pl.png", QStringLiteral("Pomirek"),
                         QString::fromUtf8("Słownik angielsko-polski i polsko-angielski"),
                         QString::fromUtf8("Wczytywanie słowników..."))
                    && Draw(dir + "/splash_en.png", QStringLiteral("Pomirek"),
                            QStringLiteral("English-Polish and Polish-English dictionary"),
                            QStringLiteral("Loading the dictionaries..."));
    if (!ok) {
        std::fprintf(stderr, "dvmksplash: cannot write the pictures in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
