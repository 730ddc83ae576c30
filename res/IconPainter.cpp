// Draws the application icon's bitmaps (32 x 32 and 16 x 16, and the Windows .ico that holds
// both) from the same shapes as rtf2qastor11.svg. Run once after changing the picture:
//   cmake --build --preset dev --target rtf_draw_icon && build/dev/res/rtf_draw_icon res
// The images are committed; the build never runs this tool.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <cstdio>
#include <vector>

namespace
{
// A 16-colour palette, as the classic icon format has.
const QColor kOutline(0x40, 0x40, 0x40);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFold(0xC0, 0xC0, 0xC0);
const QColor kText(0x80, 0x80, 0x80);
const QColor kBar(0x00, 0x00, 0xC0);
const QColor kCurve(0xC0, 0x00, 0x00);

// Left and top edge, then width and height in pixels. It stays a plain aggregate so that the shape
// tables can fill it from four numbers.
struct Bar
{
    int x, y, w, h;
};

// The shapes of one size, in that size's pixels.
struct IconShapes
{
    // The shape functions fill these fields by position, so their order must match the braces
    // there.
    QPolygon page;
    QPolygon fold;
    std::vector<QLine> textLines;
    std::vector<Bar> bars;
    QPolygon curve;
};

// Coordinates run from 0 to 31. Each bar's y and h add up to 28 (22 + 6, 17 + 11, 19 + 9, 24 + 4),
// which gives the bars a common foot; keep that sum when changing a height.
IconShapes Shapes32()
{
    return {
        QPolygon({QPoint(6, 1), QPoint(19, 1), QPoint(26, 8), QPoint(26, 30), QPoint(6, 30)}),
        QPolygon({QPoint(19, 1), QPoint(19, 8), QPoint(26, 8)}),
        {QLine(9, 5, 16, 5), QLine(9, 8, 16, 8), QLine(9, 11, 23, 11)},
        {{9, 22, 3, 6}, {13, 17, 3, 11}, {17, 19, 3, 9}, {21, 24, 3, 4}},
        QPolygon({QPoint(8, 24), QPoint(11, 19), QPoint(14, 14), QPoint(17, 15), QPoint(20, 19), QPoint(24, 23)}),
    };
}

// Drawn for its own grid rather than halved from the larger one, with fewer text lines and bars.
// Here y and h add up to 14, and the page reaches row 15, the last one.
IconShapes Shapes16()
{
    return {
        QPolygon({QPoint(2, 0), QPoint(10, 0), QPoint(13, 3), QPoint(13, 15), QPoint(2, 15)}),
        QPolygon({QPoint(10, 0), QPoint(10, 3), QPoint(13, 3)}),
        {QLine(4, 3, 8, 3), QLine(4, 5, 11, 5)},
        {{4, 11, 2, 3}, {7, 8, 2, 6}, {10, 10, 2, 4}},
        QPolygon({QPoint(4, 10), QPoint(6, 8), QPoint(8, 6), QPoint(10, 8), QPoint(12, 10)}),
    };
}

// Paints from back to front, so later shapes cover earlier ones: page, fold, text, bars, curve.
QImage Draw(int size, const IconShapes& shapes)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this the area around the page would hold garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Smoothed edges would bring in blended colours outside the palette.
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(kOutline);
    painter.setBrush(kPaper);
    painter.drawPolygon(shapes.page);
    painter.setBrush(kFold);
    painter.drawPolygon(shapes.fold);

    painter.setPen(kText);
    for (const QLine& line : shapes.textLines)
        painter.drawLine(line);

    // With a pen, drawRect would cover one more pixel each way: a bar of 3 x 6 would become 4 x 7.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBar);
    for (const Bar& bar : shapes.bars)
        painter.drawRect(bar.x, bar.y, bar.w, bar.h);

    painter.setPen(kCurve);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shapes.curve);
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", path.toLocal8Bit().constData(),
                 writer.errorString().toLocal8Bit().constData());
    return false;
}

// An .ico file whose frames are PNG images (read by Windows Vista and later), one per size.
bool SaveIco(const std::vector<QImage>& images, const QString& path)
{
    // The frames are encoded before anything else is laid out, because the directory needs their
    // byte sizes.
    std::vector<QByteArray> frames;
    for (const QImage& image : images)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "png"))
            return false;
        frames.push_back(png);
    }
    QByteArray ico;
    // Appends the low byte first, as the format demands, whatever the machine's byte order: 0x0120
    // becomes 20 01.
    const auto put16 = [&ico](unsigned value) {
        ico.append(static_cast<char>(value & 0xFFu));
        ico.append(static_cast<char>((value >> 8) & 0xFFu));
    };
    const auto put32 = [&](unsigned value) {
        put16(value & 0xFFFFu);
        put16(value >> 16);
    };
    put16(0); // reserved
    put16(1); // type: icon
    put16(static_cast<unsigned>(frames.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per frame: 6 + 2 * 16 = 38
    // for two frames.
    unsigned offset = 6u + 16u * static_cast<unsigned>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        // One byte each for width and height; the format writes 256 as 0, which this cast also
        // yields.
        ico.append(static_cast<char>(images[i].width()));
        ico.append(static_cast<char>(images[i].height()));
        ico.append('\0'); // no palette
        ico.append('\0'); // reserved
        put16(1);         // colour planes
        put16(32);        // bits per pixel
        put32(static_cast<unsigned>(frames[i].size()));
        put32(offset);
        // A first frame of 500 bytes at 38 puts the second at 538. This holds only while the
        // frames are appended in the order of their entries.
        offset += static_cast<unsigned>(frames[i].size());
    }
    for (const QByteArray& frame : frames)
        ico.append(frame);

    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size())
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", path.toLocal8Bit().constData(),
                 file.errorString().toLocal8Bit().constData());
    return false;
}
} // namespace

// Exits with 0 when all three files were written, 1 when one failed and 2 on wrong usage. The
// output folder must already exist.
int main(int argc, char** argv)
{
    // Comes before the argument count is checked, since Qt removes the options it recognises from
    // argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: rtf_draw_icon OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]) + QLatin1Char('/');
    const QImage big = Draw(32, Shapes32());
    const QImage small = Draw(16, Shapes16());
    bool ok = Save(big, folder + QStringLiteral("rtf2qastor11-32.png"), "png");
    // The call stands before "&& ok" so that it runs even after an earlier failure.
    ok = Save(small, folder + QStringLiteral("rtf2qastor11-16.png"), "png") && ok;

    ok = SaveIco({big, small}, folder + QStringLiteral("rtf2qastor11.ico")) && ok;
    return ok ? 0 : 1;
}
