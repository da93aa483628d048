// dvmksetupskin: draws the installer's skin pictures into a folder:
// back.png (the window), buttons.png (every button's four states, one row
// each: pressed, normal, over, disabled), progress.png (the copy's bar).
//
//   dvmksetupskin DIR
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

// Paints three pictures of fixed size in memory and saves them as PNG files into the folder given
// on the command line. Each painting function builds and returns its own image and shares nothing
// with the others but the size constants, so main can save the results one after another. It
// reports success, a wrong argument count or a failed save through exit codes 0, 2 and 1.
constexpr int kWidth = 560, kHeight = 380, kButtonWidth = 170, kButtonHeight = 30;

QImage Back()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, QColor(0x16, 0x2d, 0x57));
    g.setColorAt(1, QColor(0x3b, 0x6a, 0xb0));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(0xf2, 0xc9, 0x4c));
    // An outline one pixel wide is drawn one pixel beyond the rectangle's width and height, so -4
    // against 3 leaves the same three-pixel margin on all sides: the frame covers x 3 to 556 of 0
    // to 559.
    p.drawRect(image.rect().adjusted(3, 3, -4, -4));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans"), 26, QFont::Bold));
    p.drawText(QRect(24, 18, 340, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dravolin 3"));
    p.setFont(QFont(QStringLiteral("Sans"), 11));
    p.drawText(QRect(26, 64, 340, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("English \u2194 Polski"));
    // The panels behind the text lines and the progress bar.
    p.fillRect(QRect(20, 262, 520, 20), QColor(0x10, 0x20, 0x40));
    // The fourth value is alpha, so the gradient still shows through this panel, unlike the one
    // above.
    p.fillRect(QRect(20, 292, 520, 62), QColor(0x10, 0x20, 0x40, 160));
    return image;
}

QImage Buttons()
{
    QImage image(kButtonWidth, kButtonHeight * 4, QImage::Format_RGB32);
    QPainter p(&image);
    // Dark faces under the skin's white captions: pressed, normal, over, disabled.
    const QColor faces[4][2] = {{QColor(0x0e, 0x1d, 0x3a), QColor(0x1a, 0x30, 0x5c)},
                                {QColor(0x2c, 0x4f, 0x8c), QColor(0x1b, 0x35, 0x64)},
                                {QColor(0x4d, 0x7f, 0xc9), QColor(0x2f, 0x5c, 0xa3)},
                                {QColor(0x5a, 0x62, 0x70), QColor(0x48, 0x4f, 0x5b)}};
    for (int row = 0; row < 4; ++row) {
        const QRect r(0, row * kButtonHeight, kButtonWidth, kButtonHeight);
        // The gradient is in image coordinates and so is made anew for each row; row 2 shades from
        // y 60 to 89.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, faces[row][0]);
        g.setColorAt(1, faces[row][1]);
        p.fillRect(r, g);
        p.setPen(row == 2 ? QColor(0xf2, 0xc9, 0x4c) : QColor(0x9d, 0xb4, 0xda));
        // One pixel less each way keeps the outline inside its own row of the sheet.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    return image;
}

QImage Progress()
{
    QImage image(520, 20, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0x8a, 0xe2, 0x6a));
    g.setColorAt(1, QColor(0x3c, 0x9a, 0x2c));
    p.fillRect(image.rect(), g);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the application object before any text is drawn. It also takes Qt's own options
    // out of argc, so the count is checked afterwards.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dvmksetupskin DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // The chain stops at the first failure; pictures saved before it stay in the folder.
    if (!Back().save(dir + "/back.png") || !Buttons().save(dir + "/buttons.png")
        || !Progress().save(dir + "/progress.png")) {
        std::fprintf(stderr, "dvmksetupskin: cannot write the pictures in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
