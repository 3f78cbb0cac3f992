#include "report/Picture.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace report {

namespace {

// A barcode picture on its own grid: one pixel a module across, one a row unit down, in black
// (colour 0) and white (colour 1), the one-bit table the PDF writer keeps as such; and how many
// module widths tall a row unit is.
struct Modules {
    QImage grid;
    qreal unitHeight = 1;
};

Modules modulesOf(const QImage &picture)
{
    // Transparent stands for the paper.
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    grey.fill(Qt::white);
    {
        QPainter p(&grey);
        p.drawImage(0, 0, picture);
    }
    const int w = grey.width();
    const int h = grey.height();
    auto dark = [&grey](int x, int y) { return grey.constScanLine(y)[x] < 128; };
    // Every run of one colour, the edges' included, is a whole number of modules: the unit of the
    // runs along `lines` lines of `length` pixels.
    auto runUnit = [](int lines, int length, auto darkAt) {
        int unit = 0;
        for (int l = 0; l < lines; ++l) {
            int run = 1;
            for (int i = 1; i < length; ++i) {
                if (darkAt(l, i) == darkAt(l, i - 1)) {
                    ++run;
                } else {
                    unit = std::gcd(unit, run);
                    run = 1;
                }
            }
            unit = std::gcd(unit, run);
        }
        return std::max(unit, 1);
    };
    const int across = runUnit(h, w, [&dark](int y, int x) { return dark(x, y); });
    const int down = runUnit(w, h, dark);
    Modules m;
    m.unitHeight = qreal(down) / across;
    m.grid = QImage(w / across, h / down, QImage::Format_Mono);
    m.grid.setColorCount(2);
    m.grid.setColor(0, qRgb(0, 0, 0));
    m.grid.setColor(1, qRgb(255, 255, 255));
    m.grid.fill(1);
    for (int y = 0; y < m.grid.height(); ++y)
        for (int x = 0; x < m.grid.width(); ++x)
            if (dark(x * across, y * down))
                m.grid.setPixel(x, y, 0);
    return m;
}

}  // namespace

qreal alignedLeft(qreal left, qreal roomWidth, qreal width, Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return left + (roomWidth - width) / 2;
    if (align & Qt::AlignRight)
        return left + roomWidth - width;
    return left;
}

void drawFitted(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture, const QSizeF &shape)
{
    const QSizeF size = shape.scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(alignedLeft(box.left(), box.width(), size.width(), align), box.top()), size),
                      picture);
}

// One bit a pixel: the PDF writer stores such a picture losslessly (never as JPEG), and nothing
// smooths it.
void drawBarcode(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture, qreal largestModule)
{
    const Modules m = modulesOf(picture);
    const int columns = m.grid.width();
    const int rows = m.grid.height();
    const QTransform toDevice = painter.worldTransform();
    const QRectF area = toDevice.mapRect(box);
    // A row unit in device pixels for a module k pixels wide, on a device whose pixels may not be square.
    const qreal unit = m.unitHeight * std::abs(toDevice.m22() / toDevice.m11());
    auto unitPixels = [unit](int k) { return std::max(1, int(std::lround(k * unit))); };
    int k = int(area.width() / columns);
    if (largestModule > 0 && box.width() > 0)
        k = std::min(k, std::max(1, int(largestModule * area.width() / box.width())));
    while (k > 0 && unitPixels(k) * rows > area.height())
        --k;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Qt's PDF writer may paint a one-bit picture in the pen's colour.
    painter.setPen(Qt::black);
    if (k == 0) {
        drawFitted(painter, box, align, m.grid, QSizeF(columns, rows * m.unitHeight));
    } else {
        const QSize size(columns * k, rows * unitPixels(k));
        const qreal x = alignedLeft(area.left(), area.width(), size.width(), align);
        painter.setWorldTransform(QTransform());
        painter.drawImage(QRect(QPoint(int(std::lround(x)), int(std::lround(area.top()))), size), m.grid);
    }
    painter.restore();
}

}  // namespace report
