#include "report/Barcode.h"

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
    // Every run of one colour, the edges' included, is a whole number of modules.
    int across = 0;
    for (int y = 0; y < h; ++y) {
        int run = 1;
        for (int x = 1; x < w; ++x) {
            if (dark(x, y) == dark(x - 1, y)) {
                ++run;
            } else {
                across = std::gcd(across, run);
                run = 1;
            }
        }
        across = std::gcd(across, run);
    }
    int down = 0;
    for (int x = 0; x < w; ++x) {
        int run = 1;
        for (int y = 1; y < h; ++y) {
            if (dark(x, y) == dark(x, y - 1)) {
                ++run;
            } else {
                down = std::gcd(down, run);
                run = 1;
            }
        }
        down = std::gcd(down, run);
    }
    across = std::max(across, 1);
    down = std::max(down, 1);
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

// One bit a pixel: the PDF writer stores such a picture losslessly (never as JPEG), and nothing
// smooths it.
void drawBarcode(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture)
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
    while (k > 0 && unitPixels(k) * rows > area.height())
        --k;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Qt's PDF writer may paint a one-bit picture in the pen's colour.
    painter.setPen(Qt::black);
    if (k == 0) {
        const QSizeF size = QSizeF(columns, rows * m.unitHeight).scaled(box.size(), Qt::KeepAspectRatio);
        qreal x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - size.width()) / 2;
        else if (align & Qt::AlignRight)
            x += box.width() - size.width();
        painter.drawImage(QRectF(QPointF(x, box.top()), size), m.grid);
        painter.restore();
        return;
    }
    const QSize size(columns * k, rows * unitPixels(k));
    qreal x = area.left();
    if (align & Qt::AlignHCenter)
        x += (area.width() - size.width()) / 2;
    else if (align & Qt::AlignRight)
        x += area.width() - size.width();
    painter.setWorldTransform(QTransform());
    painter.drawImage(QRect(QPoint(int(std::lround(x)), int(std::lround(area.top()))), size), m.grid);
    painter.restore();
}

}  // namespace report
