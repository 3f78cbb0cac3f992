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

// Letters that canonical decomposition leaves whole and that the collator orders, at its first
// level, as a plain letter or as two; the others (þ, ı, ŋ...) are letters of their own to it.
QLatin1String plainLetters(char16_t c)
{
    switch (c) {
    case u'Æ':
        return QLatin1String("AE");
    case u'æ':
        return QLatin1String("ae");
    case u'Ð':
    case u'Đ':
        return QLatin1String("D");
    case u'ð':
    case u'đ':
        return QLatin1String("d");
    case u'Ħ':
        return QLatin1String("H");
    case u'ħ':
        return QLatin1String("h");
    case u'Ĳ':
        return QLatin1String("IJ");
    case u'ĳ':
        return QLatin1String("ij");
    case u'Ŀ':
    case u'Ł':
        return QLatin1String("L");
    case u'ŀ':
    case u'ł':
        return QLatin1String("l");
    case u'Ø':
        return QLatin1String("O");
    case u'ø':
        return QLatin1String("o");
    case u'Œ':
        return QLatin1String("OE");
    case u'œ':
        return QLatin1String("oe");
    case u'ß':
        return QLatin1String("ss");
    case u'ẞ':
        return QLatin1String("SS");
    case u'ſ':
        return QLatin1String("s");
    case u'Ǆ':
    case u'Ǳ':
        return QLatin1String("DZ");
    case u'ǅ':
    case u'ǲ':
        return QLatin1String("Dz");
    case u'ǆ':
    case u'ǳ':
        return QLatin1String("dz");
    case u'Ǉ':
        return QLatin1String("LJ");
    case u'ǈ':
        return QLatin1String("Lj");
    case u'ǉ':
        return QLatin1String("lj");
    case u'Ǌ':
        return QLatin1String("NJ");
    case u'ǋ':
        return QLatin1String("Nj");
    case u'ǌ':
        return QLatin1String("nj");
    default:
        return QLatin1String();
    }
}

}  // namespace

QString foldedName(const QString &name)
{
    bool ascii = true;
    for (QChar c : name)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return name;
    // "ǿ" is "ø" and an accent: the letter is folded once its accent is gone.
    const QString d = name.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QLatin1String plain = plainLetters(c.unicode());
        if (plain.isEmpty())
            out += c;
        else
            out += plain;
    }
    return out;
}

int compareFoldedNames(const QString &a, const QString &b)
{
    return sharedCollator().compare(a, b);
}

int compareNames(const QString &a, const QString &b)
{
    return compareFoldedNames(foldedName(a), foldedName(b));
}

}  // namespace db
