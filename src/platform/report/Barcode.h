#pragma once

#include <QImage>
#include <QRectF>
#include <Qt>

class QPainter;

namespace report {

// Draws a barcode picture (dark modules on light) in a box given in the painter's coordinates, as
// a report draws a "barcode" picture object: one bit a pixel, each module the same whole number
// of device pixels, the largest that fits, from a device pixel, rows as many modules tall as in
// the picture. The picture's module is the width, and its row unit the height, that every run of
// one colour is a whole number of. A box too small for one device pixel a module gets the symbol
// fitted into it. The painter's transform may scale and move, not rotate.
void drawBarcode(QPainter &painter, const QRectF &box, Qt::Alignment align, const QImage &picture);

}  // namespace report
