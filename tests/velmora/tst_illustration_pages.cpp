// What the two Velmora illustrations print for the sections the form asks for: which sections,
// the product and coverage titles, the order of the coverage line, the refund table's columns,
// the barcode pictures and the print date, checked on the laid-out pages.
#include "FormFixture.h"
#include "IllustrationFlags.h"
#include "TQ_Barcode.h"
#include "VelmoraReports.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QImage>
#include <QRegularExpression>
#include <set>

using namespace velmora_form_test;

namespace {

// Hands out a reference, not a copy, so a caller that asks again after a layout finds the objects
// as the formatting left them; sections() and hiddenTextsDriftAtEachFormatting() count on that. A
// language other than "A" gets the French report.
report::Report &designer(const QString &langue)
{
    return langue == QLatin1String("A") ? VelmoraReports::CRA_Velm() : VelmoraReports::CR_Velm();
}

// The main report's sections on the pages, by number, in ascending order.
QList<int> printed(const report::Layout &layout)
{
    // The set folds a section printed on several pages into one entry and gives the ascending
    // order that the expected lists are compared in.
    std::set<int> numbers;
    // Anchored at both ends, so a subreport's sections, named like SubSommaire_Section5, stay out
    // of the list.
    static const QRegularExpression main(QStringLiteral("^Section(\\d+)$"));
    for (const report::SectionRecord &s : layout.sections) {
        const QRegularExpressionMatch m = main.match(s.name);
        if (m.hasMatch())
            numbers.insert(m.captured(1).toInt());
    }
    return QList<int>(numbers.begin(), numbers.end());
}

// Spells out ranges, both ends included: {15, 20} gives 15, 16, 17, 18, 19, 20 and {31, 31} gives
// 31 alone. Ranges that overlap do no harm, as the set drops duplicates.
QList<int> numbers(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (const auto &r : ranges)
        for (int n = r.first; n <= r.second; ++n)
            out.insert(n);
    return QList<int>(out.begin(), out.end());
}

// Union of two lists, sorted because QCOMPARE on lists also compares the order and printed() is
// ascending. The first list is taken by value, so the shared constants stay as they are:
// plus(ToujoursFr, {10}) gives 6, 7, 8, 9, 10, 18.
QList<int> plus(QList<int> a, const QList<int> &b)
{
    for (int n : b)
        if (!a.contains(n))
            a << n;
    std::sort(a.begin(), a.end());
    return a;
}

// The sections every illustration prints whatever is chosen (no event decides them).
const QList<int> ToujoursFr{6, 7, 8, 9, 18};
const QList<int> ToujoursEn{6, 7, 8, 9, 64, 65};

// The title expected with SectionA4, and also in the rows that set no SectionA flag, even when
// they ask for the 24 or 25 illnesses through Desc24 or Desc25.
const QString Modele4Fr = QStringLiteral("Velmora : 4 maladies");
const QString Modele4En = QStringLiteral("Velmora: 4 illnesses");
// Expected with SectionA25 and in the English rows that set no SectionA flag, where the product
// title speaks of 4 illnesses all the same. The two blanks after the colon belong to the compared
// text.
const QString Couverture25 = QStringLiteral("Comprehensive coverage:  25 illnesses");

}  // namespace

// Each test sets flags on the form, lays out one language's report and checks two things: the
// layout's records, which tell what stands on the pages, and the report's own objects, which keep
// the places and texts the formatting gave them. Qt runs init() and cleanup() around each data
// row, so form and fixture are new each time while the report objects are shared.
class TestIllustrationPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sections_data();
    void sections();
    void barcodePictures_data();
    void barcodePictures();
    void printDate_data();
    void printDate();
    void hiddenTextsDriftAtEachFormatting();

private:
    report::Layout layOut(const QString &langue, const QStringList &flags);
    FormFixture m_fx;
    // Null until init() takes it from the fixture; replaced before each data row, so a test must
    // not keep it for the next one.
    frmCalc_Velmora *m_form = nullptr;
};

void TestIllustrationPages::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestIllustrationPages::init()
{
    m_fx.setUp();
    // Put in before load(), with the same 45 that the client below is given.
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.load();
    m_form = m_fx.handOver(client(1001, 45));
}

void TestIllustrationPages::cleanup()
{
    m_fx.tearDown();
}

// The report of that language on the flags given, from its template, as a new illustration.
report::Layout TestIllustrationPages::layOut(const QString &langue, const QStringList &flags)
{
    // The flags go on the form before the layout, because they are what the formatting goes by to
    // choose sections, titles and columns.
    velmora_test::setFlags(m_form, flags);
    report::Report &r = designer(langue);
    // The report is shared between rows and formatting moves its objects for good, so without this
    // a row would start from the places the row before left and the checks on left() would depend
    // on the order of the rows.
    r.restoreTemplate();
    return r.layOut();
}

// Each row pairs a set of flags with what must come out. The section lists must be ascending,
// hence plus(). An empty coverage line means that part is not checked, and the coverage title is
// left empty in French, where it is not read.
void TestIllustrationPages::sections_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QString>("titre");            // product title
    QTest::addColumn<QStringList>("ligne");        // the coverage line's texts, left to right
    QTest::addColumn<QList<int>>("colonnes");      // main, refund at death, life columns' left
    QTest::addColumn<QString>("titreCouverture");  // English only

    const QStringList sansTexte;
    // The columns' places when no rider is chosen. In the rows below, the column of a rider that
    // is not chosen is likewise expected at 10000.
    const QList<int> colonnesModele{7320, 10000, 10000};
    const QStringList premierSecond{"txtLigne1", "txtLigne2"};

    // French
    QTest::newRow("FR cover only") << "F" << QStringList{"Couverture"} << plus(ToujoursFr, {10}) << Modele4Fr
                                   << sansTexte << colonnesModele << QString();
    QTest::newRow("FR summary") << "F" << QStringList{"Sommaire", "comparatif"} << plus(ToujoursFr, {12, 14, 16, 39})
                                << Modele4Fr << sansTexte << colonnesModele << QString();
    QTest::newRow("FR 24, no rider, 45") << "F"
                                         << QStringList{"SectionA24", "SectionBC_24Sans", "SectionD", "SectionEFG"}
                                         << plus(ToujoursFr, {2, 4, 5, 11, 13, 21, 23, 28, 31, 47})
                                         << "Velmora : 24 maladies" << premierSecond << colonnesModele << QString();
    // Refund at death puts its text between the two fixed ones and its column, at 7540, left of
    // the main one, which moves from 7320 to 9140. The 56 is in the row's name alone: the client
    // is still the one init() hands over.
    QTest::newRow("FR 25, refund at death, 56")
        << "F" << QStringList{"SectionA25", "SectionBC_25Deces", "SectionEFG", "SectionHRembP"}
        << plus(ToujoursFr, {2, 4, 5, 11, 13, 21, 24, 31, 34, 47}) << "Velmora : 25 maladies"
        << QStringList{"txtLigne1", "txtLigneRembDeces", "txtLigne2"} << QList<int>{9140, 7540, 10000} << QString();
    // With the life rider the main column keeps its 7320, the life column stands to its right at
    // 8840, and the rider's text closes the line instead of going in the middle.
    QTest::newRow("FR 4, life and waiver, assistance")
        << "F"
        << QStringList{"SectionA4", "SectionBC_4Vie", "SectionD", "SectionEFG", "SectionHVie", "SectionI", "Assistance"}
        << plus(ToujoursFr, {2, 3, 4, 5, 21, 28, 31, 32, 33, 40, 44, 45, 46, 47}) << Modele4Fr
        << QStringList{"txtLigne1", "txtLigne2", "txtLigneAssVie"} << QList<int>{7320, 10000, 8840} << QString();
    // Shows what the Assistance flag adds by itself: 33, 40, 44 and 46, which are also part of the
    // row above.
    QTest::newRow("FR assistance only") << "F" << QStringList{"Assistance"} << plus(ToujoursFr, {33, 40, 44, 46})
                                        << Modele4Fr << sansTexte << colonnesModele << QString();
    QTest::newRow("FR illnesses, 4") << "F" << QStringList{"Desc4"} << plus(ToujoursFr, {26, 55}) << Modele4Fr
                                     << sansTexte << colonnesModele << QString();
    QTest::newRow("FR illnesses, 24") << "F" << QStringList{"Desc24"} << plus(ToujoursFr, {25, 29, 36, 37, 56, 57})
                                      << Modele4Fr << sansTexte << colonnesModele << QString();
    QTest::newRow("FR illnesses 25, statistics")
        << "F" << QStringList{"Desc25", "Statistiques"} << plus(ToujoursFr, {17, 25, 29, 35, 36, 37, 54, 56, 57, 58})
        << Modele4Fr << sansTexte << colonnesModele << QString();

    // English
    const QList<int> desc4{30, 39, 41, 45, 55};
    // Works out to every section from 30 to 56 but 32 and 48: the ranges fill the gaps between the
    // five of desc4, and 56 is added last.
    const QList<int> desc24 =
        plus(desc4, plus(numbers({{31, 31}, {33, 38}, {40, 40}, {42, 44}, {46, 47}, {49, 54}}), {56}));
    QTest::newRow("EN cover only") << "A" << QStringList{"Couverture"} << plus(ToujoursEn, {10}) << Modele4En
                                   << sansTexte << colonnesModele << Couverture25;
    QTest::newRow("EN summary") << "A" << QStringList{"Sommaire", "comparatif"} << plus(ToujoursEn, numbers({{15, 20}}))
                                << Modele4En << sansTexte << colonnesModele << Couverture25;
    QTest::newRow("EN 04, no rider") << "A" << QStringList{"SectionA4", "SectionBC_4Sans", "SectionD", "SectionEFG"}
                                     << plus(ToujoursEn, {2, 5, 11, 12, 13, 14, 21, 22, 23, 24, 25, 27}) << Modele4En
                                     << premierSecond << colonnesModele << "Basic coverage:  4 illnesses";
    QTest::newRow("EN 24, refund at death")
        << "A" << QStringList{"SectionA24", "SectionBC_24Deces", "SectionEFG", "SectionHRembP"}
        << plus(ToujoursEn, {1, 2, 4, 5, 11, 12, 13, 14, 21, 22, 23, 24, 25, 27, 28}) << "Velmora: 24 illnesses"
        << QStringList{"txtLigne1", "txtLigneRembDeces", "txtLigne2"} << QList<int>{9140, 7140, 10000}
        << "Comprehensive coverage:  24 illnesses";
    QTest::newRow("EN 25, life, assistance")
        << "A" << QStringList{"SectionA25", "SectionBC_25Vie", "SectionEFG", "SectionHVie", "Assistance"}
        << plus(ToujoursEn, {1, 2, 3, 4, 5, 11, 12, 13, 14, 21, 22, 23, 26, 27, 32, 57, 59, 62, 63})
        << "Velmora: 25 illnesses" << QStringList{"txtLigne1", "txtLigne2", "txtLigneAssVie"}
        << QList<int>{7320, 10000, 8540} << Couverture25;
    // The expected list is the bare constant: this flag alone must add no section.
    QTest::newRow("EN waiver without the protection summary")
        << "A" << QStringList{"SectionI"} << ToujoursEn << Modele4En << sansTexte << colonnesModele << Couverture25;
    QTest::newRow("EN illnesses, 04") << "A" << QStringList{"Desc4"} << plus(ToujoursEn, desc4) << Modele4En
                                      << sansTexte << colonnesModele << Couverture25;
    QTest::newRow("EN illnesses, 24") << "A" << QStringList{"Desc24"} << plus(ToujoursEn, desc24) << Modele4En
                                      << sansTexte << colonnesModele << Couverture25;
    // Adds to the 24-illness list 48, which that list leaves out, and 58, 60 and 61.
    QTest::newRow("EN illnesses 25, statistics")
        << "A" << QStringList{"Desc25", "Statistiques"} << plus(ToujoursEn, plus(desc24, {48, 58, 60, 61})) << Modele4En
        << sansTexte << colonnesModele << Couverture25;
}

void TestIllustrationPages::sections()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, flags);
    QFETCH(QList<int>, sections);
    QFETCH(QString, titre);
    QFETCH(QStringList, ligne);
    QFETCH(QList<int>, colonnes);
    QFETCH(QString, titreCouverture);
    const bool anglais = langue == QLatin1String("A");

    // Must come before the object checks below, since formatting is what sets the places they
    // read.
    const report::Layout layout = layOut(langue, flags);

    QCOMPARE(printed(layout), sections);
    // The same report that was just laid out, so its objects show the state after formatting.
    report::Report &r = designer(langue);
    QCOMPARE(r.object(QStringLiteral("txtTitreProduit")).text(), titre);
    if (anglais)
        QCOMPARE(r.object(QStringLiteral("txtTitreCouverture")).text(), titreCouverture);

    // The coverage line reads left to right with each text where the one before it ends.
    if (!ligne.isEmpty()) {
        // Null for the first text, which has no neighbour to be compared with.
        const report::ReportObject *avant = nullptr;
        for (const QString &nom : ligne) {
            const report::ReportObject &o = r.object(nom);
            if (avant) {
                // Neither gap nor overlap is allowed between the objects; the printed texts are
                // measured separately further down.
                QCOMPARE(o.left(), avant->left() + avant->width());
                QCOMPARE(o.top(), avant->top());
            }
            avant = &o;
        }
        // A rider's text that is not part of this row's line must be on no page, wherever
        // formatting put the object.
        for (const char *nom : {"txtLigne2", "txtLigneRembDeces", "txtLigneAssVie"})
            if (!ligne.contains(QLatin1String(nom)))
                QVERIFY(layout.objectsNamed(QLatin1String(nom)).isEmpty());
        QCOMPARE(layout.objectsNamed(QStringLiteral("txtLigne1")).size(), 1);

        // As printed: each text starts where the printed one before it ends, so that the line
        // reads with one blank between its words.
        QString lu;
        QRect avantImprime;
        for (const QString &nom : ligne) {
            const QList<report::ObjectRecord> imprime = layout.objectsNamed(nom);
            QCOMPARE(imprime.size(), 1);
            const QRect texte = imprime.first().textRect;
            // Uses left plus width because QRect::right() is one less: a text at 100, 50 wide,
            // ends at 150 here, but right() gives 149. A difference of 2 units either way is
            // accepted.
            if (!avantImprime.isNull())
                QVERIFY2(qAbs(texte.left() - (avantImprime.left() + avantImprime.width())) <= 2,
                         qPrintable(nom
                                    + QStringLiteral(" at %1, the text before it ends at %2")
                                          .arg(texte.left())
                                          .arg(avantImprime.left() + avantImprime.width())));
            avantImprime = texte;
            // Joined without a separator, so the blanks are those of the texts themselves; a text
            // ending in a blank before one starting with a blank shows up as two.
            lu += imprime.first().text;
        }
        QVERIFY2(!lu.contains(QStringLiteral("  ")), qPrintable(lu));
    }

    // The refund table's columns, values and headings alike.
    const report::Report &remb =
        r.subreport(anglais ? QStringLiteral("SubProgRefund") : QStringLiteral("SubRembPrimes"));
    // In the order of the "colonnes" column, main, refund at death, life, since the loop pairs
    // them by index. With {9140, 7540, 10000}, fldRembDeces and its heading must both stand at
    // 7540.
    const QList<QPair<const char *, const char *>> noms{{"fldRembProgressif", "txtTitreRembProgressif"},
                                                        {"fldRembDeces", "txtTitreRembDeces"},
                                                        {"fldCapitalDeces", "txtTitreCapitalDeces"}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(remb.object(QLatin1String(noms[i].first)).left(), colonnes[i]);
        QCOMPARE(remb.object(QLatin1String(noms[i].second)).left(), colonnes[i]);
    }
}

void TestIllustrationPages::barcodePictures_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("manquante");  // -1: all four there
    QTest::newRow("FR, all four") << "F" << -1;
    QTest::newRow("FR, picture 2 missing") << "F" << 2;
    QTest::newRow("EN, all four") << "A" << -1;
    QTest::newRow("EN, picture 3 missing") << "A" << 3;
}

// One picture that cannot be read leaves the four empty, silently; the summary prints all the same.
void TestIllustrationPages::barcodePictures()
{
    QFETCH(QString, langue);
    QFETCH(int, manquante);
    for (int n = 0; n < 4; ++n) {
        // Clears what an earlier row may have left, so that the missing picture is really missing.
        // The result is ignored because the file need not exist.
        QFile::remove(TQ_Barcode::Fichier_Image(n));
        // With -1 no index matches, and the four files are written.
        if (n != manquante) {
            // Each width is different, 40 to 43, so the check below also proves that each picture
            // reached its own object and not a neighbour's.
            QImage image(40 + n, 10, QImage::Format_Mono);
            image.fill(0);
            QVERIFY(image.save(TQ_Barcode::Fichier_Image(n), "BMP"));
        }
    }
    // Makes the count of message boxes below cover this layout alone.
    MessageBox::clearShown();

    const report::Layout layout = layOut(langue, {"Sommaire", "comparatif"});

    QCOMPARE(MessageBox::shown().size(), 0);
    // One section of the summary stands for it: 20 in English, 12 in French, as in the summary
    // rows of sections_data().
    QVERIFY(printed(layout).contains(langue == QLatin1String("A") ? 20 : 12));
    for (int n = 0; n < 4; ++n) {
        const QList<report::ObjectRecord> image = layout.objectsNamed(QStringLiteral("picCodeBarre%1").arg(n));
        QCOMPARE(image.size(), 1);
        // With one file missing, each of the four objects must be there without a picture,
        // including the three whose files are good.
        QCOMPARE(image.first().picture.isNull(), manquante >= 0);
        if (manquante < 0)
            QCOMPARE(image.first().picture.width(), 40 + n);
    }
    // Silent also means that nothing is written to the log, whether or not a picture is missing.
    QCOMPARE(velmora_test::readLog(), QString());
}

void TestIllustrationPages::printDate_data()
{
    QTest::addColumn<QString>("langue");
    // The program's current language, set apart from the report's: the second row prints the
    // English report while French is current, and the date must still be English.
    QTest::addColumn<QString>("courante");
    QTest::addColumn<QString>("date");
    // 15 June 2024, the fixture's day.
    QTest::newRow("French") << "F"
                            << "F"
                            << "15 juin, 2024";
    QTest::newRow("English, whatever the language") << "A"
                                                    << "F"
                                                    << "June 15, 2024";
}

void TestIllustrationPages::printDate()
{
    QFETCH(QString, langue);
    QFETCH(QString, courante);
    QFETCH(QString, date);
    g_s_Langue = courante;

    const report::Layout layout = layOut(langue, {"Couverture"});

    const QList<report::ObjectRecord> dates = layout.objectsNamed(QStringLiteral("txtDateImpression"));
    // Guards first() below, and keeps an empty list from matching a layout without pages.
    QVERIFY(!dates.isEmpty());
    // As many dates as pages.
    QCOMPARE(dates.size(), layout.pageCount);
    QCOMPARE(dates.first().text, date);
    // Ties the literal to the program's own formatting, asked for the report's language and not
    // the current one.
    QCOMPARE(date, modUtil::FormatDateImpression(langue));
}

// Each formatting moves a hidden rider text a further 10000 twips, out of sight.
void TestIllustrationPages::hiddenTextsDriftAtEachFormatting()
{
    // Works on the report directly, because layOut() of this class restores the template at each
    // call and would wipe out the drift being measured.
    report::Report &r = designer(QStringLiteral("F"));
    r.restoreTemplate();
    const int depart = r.object(QStringLiteral("txtLigneAssVie")).left();
    // Refund at death without the life rider, so txtLigneAssVie is the hidden text.
    velmora_test::setFlags(m_form, {"SectionA24", "SectionBC_24Deces", "SectionEFG", "SectionHRembP"});
    r.layOut();
    const report::Layout pages = r.layOut();
    // Two layouts since the template was restored, 10000 twips each, make 20000.
    QCOMPARE(r.object(QStringLiteral("txtLigneAssVie")).left(), depart + 20000);
    QVERIFY(pages.objectsNamed(QStringLiteral("txtLigneAssVie")).isEmpty());
}

QTEST_MAIN(TestIllustrationPages)
#include "tst_illustration_pages.moc"
