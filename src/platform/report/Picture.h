#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <Qt>

class QPainter;

namespace report {

// The left edge of something `width` wide placed by `align` in a room `roomWidth` wide from `left`.
qreal alignedLeft(qreal left, qreal roomWidth, qreal width, Qt::Alignment align);

// Draws a picture to fit a box in the painter's coordinates, keeping the proportions of `shape`,
// placed by `align` at the box's top, as a report draws a picture object.
void drawFitted(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture, const QSizeF &shape);

// Draws a barcode picture (dark modules on light) in a box given in the painter's coordinates, as
// a report draws a "barcode" picture object: one bit a pixel, each module the same whole number
// of device pixels, the largest that fits, from a device pixel, rows as many modules tall as in
// the picture. The picture's module is the width, and its row unit the height, that every run of
// one colour is a whole number of. A box too small for one device pixel a module gets the symbol
// fitted into it, and a module never prints wider than `largestModule` (in the box's units; 0: no
// limit). The painter's transform may scale and move, not rotate.
void drawBarcode(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture,
                 qreal largestModule = 0);

}  // namespace report
