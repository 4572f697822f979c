// Writes the application icon for the hicolor theme at 32, 64, 128 and 256 pixels. The larger sizes
// repeat every pixel by a whole factor, so the 32 × 32 pixel art stays crisp.
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QString>

#include "form/pictures/mainicon.xpm"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT-DIR ICON-NAME\n");
        return 2;
    }
    const QImage icon(mainicon_xpm);
    for (const int factor : {1, 2, 4, 8}) {
        const int size = icon.width() * factor;
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(argv[1]).arg(size);
        const QString file = QString("%1/%2.png").arg(folder, argv[2]);
        if (!QDir().mkpath(folder) || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
