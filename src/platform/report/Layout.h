#pragma once

#include "report/ReportObject.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace report {

// What one formatting of a report put on its pages, so that the program and its tests can
// read the result without looking at paper. Rectangles are in twips from the paper's top-left
// corner; pages count from 1.
struct SectionRecord {
    QString name;  // qualified: "Section5", "SubRembPrimes_Section5"
    int page = 0;
    QRect rect;  // one record per page a section runs over
};

struct ObjectRecord {
    QString section;  // qualified name of its section
    QString name;
    ObjectKind kind = ObjectKind::Text;
    int page = 0;
    QRect rect;      // a line runs from the top-left to the bottom-right corner
    QString text;    // text, field and page-number objects: the text printed
    QImage picture;  // picture objects: null when the object has no picture
    const Style *style = nullptr;
};

struct Layout {
    int pageCount = 0;
    QSize paper;  // twips
    QList<SectionRecord> sections;
    QList<ObjectRecord> objects;  // in drawing order, pages ascending

    QList<SectionRecord> sectionsNamed(const QString &qualifiedName) const;
    QList<ObjectRecord> objectsNamed(const QString &name) const;
    QList<ObjectRecord> objectsOnPage(int page) const;
};

}  // namespace report
