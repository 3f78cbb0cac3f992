#include "db/NameOrder.h"

#include <QCollator>
#include <QLocale>

namespace db {

namespace {

// Made at the first comparison: a connection that never sorts names (the rate tables) does not
// load the collator's data.
const QCollator &sharedCollator()
{
    static const QCollator *collator = [] {
        auto *c = new QCollator(QLocale(QLocale::French, QLocale::Canada));
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setIgnorePunctuation(false);
        c->setNumericMode(false);
        // Settles the collator's lazy set-up here, before connections on other threads share it.
        c->compare(QStringLiteral("a"), QStringLiteral("b"));
        return c;
    }();
    return *collator;
}

}  // namespace

QString withoutAccents(const QString &name)
{
    bool ascii = true;
    for (QChar c : name)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return name;
    const QString d = name.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

int compareStrippedNames(const QString &a, const QString &b)
{
    return sharedCollator().compare(a, b);
}

int compareNames(const QString &a, const QString &b)
{
    return compareStrippedNames(withoutAccents(a), withoutAccents(b));
}

}  // namespace db
