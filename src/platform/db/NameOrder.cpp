#include "db/NameOrder.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/uversion.h>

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

// Names whose order tells one name order from another: accents, the letters the order reads as
// plain ones (ø ł œ æ ß đ), apostrophes, hyphens, blanks, case, digits. Never change it: its
// fingerprint is what the files record.
// clang-format off
const char16_t *const ProbeNames[] = {
    u"Abel", u"abel", u"ABEL", u"Abèl", u"Abél", u"Abelard", u"Abélard", u"Ab-el", u"Ab el", u"Ab'el",
    u"Aedel", u"Ædel", u"ædel", u"AEDEL", u"Aëdel", u"Aa", u"Å", u"Åsa", u"Asa", u"Ása",
    u"Bélanger", u"Belanger", u"BÉLANGER", u"Bel-Anger", u"Bel Anger", u"Bergeron", u"Berg", u"Bérubé", u"Berube",
    u"Boucher", u"Bouchard", u"Boudreau", u"Brien", u"O'Brien", u"OBrien", u"O Brien", u"O-Brien", u"Obrien",
    u"O’Brien", u"Côté", u"Cote", u"Coté", u"Côte", u"COTE", u"Cœur", u"Coeur", u"CŒUR", u"Cöeur",
    u"Çelik", u"Celik", u"Cyr", u"D'Amour", u"Damour", u"D Amour", u"d'Amour", u"Đuro", u"Duro", u"Ðuro",
    u"đuro", u"Dubé", u"Dube", u"Dubois", u"Dufour", u"Dupont", u"Du Pont", u"Du-Pont", u"Émond", u"Emond",
    u"EMOND", u"émond", u"Ëmond", u"Èmond", u"Êmond", u"Fortin", u"Fréchette", u"Frechette", u"Gagné", u"Gagne",
    u"Gagnon", u"GAGNON", u"Gauthier", u"Gélinas", u"Gelinas", u"Giroux", u"Hébert", u"Hebert", u"Héroux",
    u"Ibáñez", u"Ibanez", u"Ìsola", u"Isola", u"Jean-Baptiste", u"Jean Baptiste", u"Jeanbaptiste", u"Jóhannsdóttir",
    u"Johannsdottir", u"Karlsson", u"Kärlsson", u"L'Heureux", u"Lheureux", u"L Heureux", u"Lachance", u"La Chance",
    u"Lajoie", u"Lavoie", u"Leblanc", u"Le Blanc", u"LeBlanc", u"Le-Blanc", u"Lévesque", u"Levesque", u"Łuczak",
    u"Luczak", u"łuczak", u"ŁUCZAK", u"Lucas", u"MacDonald", u"McDonald", u"Mcdonald", u"Mac Donald", u"Martin",
    u"Martín", u"Müller", u"Muller", u"Mueller", u"Ménard", u"Menard", u"Morin", u"Nguyễn", u"Nguyen", u"Núñez",
    u"Nunez", u"Øberg", u"Oberg", u"øberg", u"ØBERG", u"Öberg", u"Ouellet", u"Ouellette", u"Paré", u"Pare",
    u"Paquette", u"Pelletier", u"Poirier", u"Proulx", u"Saß", u"Sass", u"Sas", u"SASS", u"Sassé", u"Saint-Pierre",
    u"Saint Pierre", u"St-Pierre", u"St Pierre", u"Ste-Marie", u"Sainte-Marie", u"Šimek", u"Simek", u"Søren",
    u"Soren", u"Straße", u"Strasse", u"Strase", u"Tremblay", u"tremblay", u"TREMBLAY", u"Tremblay-Roy",
    u"Tremblay Roy", u"Tremblayroy", u"Trémblay", u"Turcotte", u"Vachon", u"Vachón", u"Van der Berg", u"Vanderberg",
    u"Van Der Berg", u"van der Berg", u"Villeneuve", u"Wójcik", u"Wojcik", u"Yılmaz", u"Yilmaz", u"Zoë", u"Zoe",
    u"Zoé", u"Þór", u"Thor", u"2e", u"10e", u"", u" ", u"-", u"'",
};
// clang-format on

// The names of the probe list in their order, each joined to the one before it by "<" or "=":
// two names that the order makes equal count as much as two that it sorts.
QString probeFingerprint()
{
    QStringList names;
    for (const char16_t *name : ProbeNames)
        names << QString::fromUtf16(name);
    std::vector<int> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compareNames(names[a], names[b]) < 0; });
    QString sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            sorted += compareNames(names[order[i - 1]], names[order[i]]) == 0 ? QLatin1Char('=') : QLatin1Char('<');
        sorted += names[order[i]];
    }
    return QString::fromLatin1(QCryptographicHash::hash(sorted.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString icuVersionText(const UVersionInfo version)
{
    char text[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(version, text);
    return QString::fromLatin1(text);
}

// Qt does not tell its collator's version: ICU, which QCollator rests on, tells its own and that of
// its collation for the locale the names are sorted in.
QString collatorText()
{
    UVersionInfo library;
    u_getVersion(library);
    QString text = QStringLiteral("Qt %1; ICU %2").arg(QLibraryInfo::version().toString(), icuVersionText(library));
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open("fr_CA", &status);
    if (U_SUCCESS(status)) {
        UVersionInfo collation;
        ucol_getVersion(collator, collation);
        text += QStringLiteral("; collation %1").arg(icuVersionText(collation));
    }
    ucol_close(collator);
    return text;
}

QMutex g_identityMutex;
std::optional<NameOrderIdentity> g_identityForTests;

}  // namespace

NameOrderIdentity nameOrderIdentity()
{
    {
        QMutexLocker lock(&g_identityMutex);
        if (g_identityForTests)
            return *g_identityForTests;
    }
    static const NameOrderIdentity own{NameOrderVersion, collatorText(), probeFingerprint()};
    return own;
}

void setNameOrderIdentityForTests(const std::optional<NameOrderIdentity> &identity)
{
    QMutexLocker lock(&g_identityMutex);
    g_identityForTests = identity;
}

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
