// The submission's barcode pictures: the field list read from the rate database, the text built
// from the client and the submission, its three segments, the four pictures and the clean-up after
// a failure.

#include "Clock.h"
#include "MessageBox.h"
#include "TQ_Barcode.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <ZXing/ReadBarcode.h>
#include <zint.h>

using TestSupport::FixtureDb;

namespace {

// Stands in sProd2 or sProd3 when that segment is empty or holds nothing but blanks. An empty
// first segment stays an empty string instead, as the row "no definition row" shows.
const QString Vide = QStringLiteral("BARCODE_VIDE|");
// Version text of this build, joined with dots from the three build macros. Definition rows carry
// a product version, and rows of another version are ignored, so test rows must be stored under
// this text to be read.
const QString Version = QString::number(BREVIO_VERSION_MAJOR) + '.' + QString::number(BREVIO_VERSION_MINOR) + '.'
                        + QString::number(BREVIO_VERSION_PATCH);
// Fixed "today" for the encoder. A payor birth date equal to it is written as an empty field, so
// payorBirthDate() can give the same result on whatever day the tests run.
const QDateTime Now(QDate(2015, 6, 15), QTime(10, 30));

// Client whose values show the conversions made on the way to the text: "G1A 1A1" comes out as
// "G1A1A1", the birth date as "19750304", and "Québec" must keep its accent.
ReportIdentity marie()
{
    ReportIdentity c;
    c.Prenom = "Marie";
    c.Nom = "Tremblay";
    c.Adresse = "12 rue Principale";
    c.Ville = "Québec";
    c.Prov = "QC";
    c.CdPostal = "G1A 1A1";
    c.Tel = "418-555-0101";
    c.DtNais = QDate(1975, 3, 4);
    c.Sexe = "F";
    c.Re_Code = "R042";
    c.Re_Nom = "Gagnon";
    c.Re_Prenom = "Luc";
    return c;
}

// Submission with some flags true and others false, so that both "1" and "0" appear in the text.
// Tests that need another value change one member of a copy and leave the rest alone.
BarcodeSubmission soumission()
{
    BarcodeSubmission s;
    s.m_Fumeur = "Oui";
    s.m_s_Cd_MalGrave = "24Mal";
    s.m_cur_MtMalGrave = Currency::fromUnits(100000);
    s.m_s_CdPaiement = "20ans";
    s.m_bGar_AssVie = true;
    s.m_bGar_RPDeces = false;
    s.m_bGar_ExoPrimes = true;
    s.m_b_Rabais = true;
    s.m_sRabaisProg = "Programme A";
    s.m_b_Preneur = true;
    s.m_b_Preneur_CIE = false;
    s.m_PrNom = "Jean Roy";
    s.m_PrDtNais = QDate(1970, 12, 25);
    s.m_Total_Ann = Currency::fromRaw(12345000);  // 1 234.50
    return s;
}

// The symbol the text must give, drawn independently of the class: the file must hold exactly it.
QImage reference(const QString &text, bool header)
{
    if (text.isEmpty())
        return {};
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_PDF417;
    s->input_mode = UNICODE_MODE;
    // For PDF417, option_2 is the number of data columns: the header symbol is fixed at four,
    // while 0 leaves the choice to zint. The pixel comparison holds only if the pictures are drawn
    // with the same settings.
    s->option_2 = header ? 4 : 0;
    s->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = text.toUtf8();
    QImage out;
    // The length passed is in UTF-8 bytes, not characters. Results below ZINT_ERROR are warnings
    // and still leave a usable bitmap; from ZINT_ERROR up, the returned image stays null and
    // verifyPicture() reports it.
    if (ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0)
        < ZINT_ERROR) {
        // zint packs its rows at three bytes a pixel without padding, so the stride is given
        // explicitly: a width of 101 makes rows of 303 bytes, where QImage would otherwise expect
        // 304. The QImage only wraps the zint buffer; converting to another format makes the copy
        // that is returned.
        out = QImage(s->bitmap, s->bitmap_width, s->bitmap_height, s->bitmap_width * 3, QImage::Format_RGB888)
                  .convertToFormat(QImage::Format_RGB32);
    }
    // Frees the bitmap as well, so it must come after the conversion above has copied the pixels.
    ZBarcode_Delete(s);
    return out;
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    // A null image has no pixels and skips both loops, so without this test a picture that could
    // not be loaded would pass as blank.
    return !image.isNull();
}

}  // namespace

class TestBarcode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests, and init() and cleanup() around each test and
    // each data row. A slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void fields_data();
    void fields();
    void smoker_data();
    void smoker();
    void amounts_data();
    void amounts();
    void payorBirthDate_data();
    void payorBirthDate();
    void entryWithoutActiveSubFieldsUsesItsOwnName();
    void onlyActiveRowsOfTheListInTheirOrder();
    void otherProductWritesNoProductFieldAndNoHeader();
    void segments_data();
    void segments();
    void header_data();
    void header();
    void shippedListForThisVersion();
    void secondEncodingOverwritesThePictures();
    void failure_data();
    void failure();

private:
    void clearDefinitions();
    // The defaults describe a row that encode() will pick up: active, product 8, the version of
    // this build and encoding version 1. A test overrides one of them to make a row that must be
    // left out.
    void entry(int seq, const QVariant &name, const QVariant &group = QVariant(), bool actif = true, int product = 8,
               const QString &version = Version, int enc = 1);
    // The list number is a QVariant so that a test can store a null, or a number written as text.
    void sub(int group, int seq, const QString &name, const QVariant &dict, bool actif = true);
    // The data text the last encoding cut into segments.
    static QString dataText(const TQ_Barcode &bc);
    // Hands over the standard client and submission, then encodes. Tests that alter the submission
    // make the three calls themselves.
    void encode(TQ_Barcode &bc, const QString &product = "8");
    // Picture 0 is the header; 1 to 3 hold the segments sProd1 to sProd3.
    static QString picture(int n) { return TQ_Barcode::Fichier_Image(n); }
    void verifyPicture(int n, const QString &text, bool header);
    int errorRecords() const;

    // Shared by all the tests of the run, which is why init() has to remove the log and the
    // pictures left by the previous row.
    QTemporaryDir m_dir;
    std::unique_ptr<FixtureDb> m_taux;
};

void TestBarcode::initTestCase()
{
    // With testing on, boxes are recorded rather than left waiting for a user, and the tests can
    // read them through MessageBox::shown().
    MessageBox::enableTesting(true);
    QVERIFY(m_dir.isValid());
    // The pictures are written in this folder: failure() blocks picture 2 by creating a directory
    // named image2.bmp here.
    g_s_Chemin_App = m_dir.path() + '/';
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
}

void TestBarcode::init()
{
    // Several tests end by checking that no box was shown, so the record must start empty.
    MessageBox::clearShown();
    Clock::setNow(Now);
    // The total is written with the decimal sign of the default locale; most expected texts rely
    // on the French comma, as in "1234,5".
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    g_s_Langue = "F";
    QFile::remove(g_s_Log_Err);
    // A picture left by an earlier row could otherwise satisfy a check although the current
    // encoding wrote nothing.
    for (int i = 0; i < 4; ++i)
        QFile::remove(picture(i));
    // Rebuilt from the SQL script before each row, because tests empty the definition tables and
    // failure() even drops one.
    m_taux = std::make_unique<FixtureDb>("TQ_Taux.mdb", "essai", QStringList{TestSupport::sqlText("TQ_Taux.sql")});
    // Set again each time because failure() can point it at a database that does not exist.
    g_s_Cnx_Taux = m_taux->dataSource();
}

void TestBarcode::cleanup()
{
    // Releases the fixture, then undoes the fixed clock and the default locale, which amounts()
    // may have changed again after init().
    m_taux.reset();
    Clock::reset();
    QLocale::setDefault(QLocale::c());
}

void TestBarcode::clearDefinitions()
{
    // Both tables have to be emptied: a shipped sub-field left behind could fall into a group
    // number that a test reuses for its own rows.
    m_taux->exec("DELETE FROM t_Enc_Definition; DELETE FROM t_Enc_SubDefinition;");
}

// Adds one row to the main list. A null group makes the entry a field of its own; otherwise the
// group number links it to the rows added by sub(). The type column receives 'x' whatever the
// field, so no expected text depends on it.
void TestBarcode::entry(int seq, const QVariant &name, const QVariant &group, bool actif, int product,
                        const QString &version, int enc)
{
    m_taux->exec("INSERT INTO t_Enc_Definition (Enc_IdProduit, Enc_VersionProduit, Enc_VersionEnc, Enc_Sequence,"
                 " Enc_NomCtrlVar, Enc_TypeCtrlVar, Enc_SubDefinitionId, Enc_Actif) VALUES (?, ?, ?, ?, ?, 'x', ?, ?)",
                 {product, version, enc, seq, name, group, actif ? 1 : 0});
}

// Adds one sub-field to a group. The group number only links it to an entry; the list number in
// dict decides which names are recognised, for instance 5 for the client's and 6 for the
// representative's.
void TestBarcode::sub(int group, int seq, const QString &name, const QVariant &dict, bool actif)
{
    m_taux->exec("INSERT INTO t_Enc_SubDefinition (Enc_SubDefinitionId, Enc_Sequence, Enc_NomCtrlVar,"
                 " Enc_TypeCtrlVar, Enc_SubDescDictId, Enc_Actif) VALUES (?, ?, ?, 'x', ?, ?)",
                 {group, seq, name, dict, actif ? 1 : 0});
}

// Joins the three segments back into one text, taking the empty marker as nothing. Blanks of a
// segment replaced by the marker are lost: "|ab   cd|" would come back as "|abcd|", so segments()
// compares the members directly.
QString TestBarcode::dataText(const TQ_Barcode &bc)
{
    // Only the lone "|" gives no first segment.
    if (bc.sProd1.isEmpty())
        return QStringLiteral("|");
    return bc.sProd1 + (bc.sProd2 == Vide ? QString() : bc.sProd2) + (bc.sProd3 == Vide ? QString() : bc.sProd3);
}

void TestBarcode::encode(TQ_Barcode &bc, const QString &product)
{
    // Client and submission must both be given before the encoding; failure() shows that leaving
    // out either one ends in an error record. The last argument is the encoding version, which
    // selects the rows and is also what the field "VersionEnc" writes.
    bc.Client(marie());
    bc.Velmora(soumission());
    bc.EncodeBarcode(product, "1");
}

// Checks one picture in one of three ways: an empty text needs a white image, a segment is decoded
// and its text compared, and the header is compared pixel by pixel with reference(). A failed
// check returns from this helper only; the calling test goes on.
void TestBarcode::verifyPicture(int n, const QString &text, bool header)
{
    const QImage file(picture(n));
    QVERIFY2(!file.isNull(), qPrintable(picture(n)));
    // A picture without text must still exist as a white image. This differs from an empty second
    // or third segment, whose picture encodes the marker text.
    if (text.isEmpty()) {
        QVERIFY(isBlank(file));
        return;
    }
    if (!header) {
        // A data segment's symbol is shaped to its box on the summary: what it must hold is its text.
        const QImage grey = file.convertToFormat(QImage::Format_Grayscale8);
        // The view points into grey without copying, so grey must outlive the reading. The row
        // stride is passed because QImage pads rows to four bytes: 101 grey pixels take 104 bytes.
        const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                    int(grey.bytesPerLine()));
        // Limited to PDF417, so a symbol of another kind holding the same text would not pass.
        const ZXing::Result r = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::PDF417));
        QVERIFY2(r.isValid(), qPrintable(picture(n)));
        QCOMPARE(QString::fromStdString(r.text()), text);
        return;
    }
    const QImage expected = reference(text, header);
    QVERIFY(!expected.isNull());
    // Both sides are brought to one pixel format, so the way the file stores its colours does not
    // affect the comparison.
    QCOMPARE(file.convertToFormat(QImage::Format_RGB32), expected);
}

int TestBarcode::errorRecords() const
{
    // Counts the heading that starts an error record. init() removes the log beforehand, so the
    // number belongs to the current row alone.
    return TestSupport::readFile(g_s_Log_Err).count("***ERREUR - dans");
}

// Each expected text is the whole data text. A recognised field adds its value and a "|" after the
// opening one; a name that is not recognised adds nothing, not even its separator, which leaves
// "|" rather than "||".
void TestBarcode::fields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("dict");  // Null: an entry of its own
    QTest::addColumn<QString>("expected");

    QTest::newRow("product code") << "produit" << QVariant(1) << "|8|";
    QTest::newRow("program version") << "versionproduit" << QVariant(1) << "|" + Version + "|";
    QTest::newRow("encoding version") << "VersionEnc" << QVariant(1) << "|1|";
    // Names are matched without regard to case, but the two rows with a blank show that they are
    // not trimmed.
    QTest::newRow("upper case") << "M_RAP_NOM" << QVariant(5) << "|Tremblay|";
    QTest::newRow("mixed case") << "M_Rap_Nom" << QVariant(5) << "|Tremblay|";
    QTest::newRow("trailing blank") << "m_rap_nom " << QVariant(5) << "|";
    QTest::newRow("leading blank") << " m_rap_nom" << QVariant(5) << "|";
    QTest::newRow("unknown name") << "m_rap_nomx" << QVariant(5) << "|";
    QTest::newRow("first name") << "m_rap_prenom" << QVariant(5) << "|Marie|";
    QTest::newRow("address") << "m_rap_adresse" << QVariant(5) << "|12 rue Principale|";
    QTest::newRow("city") << "m_rap_ville" << QVariant(5) << "|Québec|";
    QTest::newRow("province") << "m_rap_prov" << QVariant(5) << "|QC|";
    QTest::newRow("postal code") << "m_rap_cdpostal" << QVariant(5) << "|G1A1A1|";
    QTest::newRow("telephone") << "m_rap_tel" << QVariant(5) << "|418-555-0101|";
    QTest::newRow("birth date") << "m_rap_dtnais" << QVariant(5) << "|19750304|";
    QTest::newRow("sex") << "m_rap_sexe" << QVariant(5) << "|F|";
    QTest::newRow("representative code") << "m_rap_re_code" << QVariant(6) << "|R042|";
    QTest::newRow("representative name") << "M_Rap_Re_Nom" << QVariant(6) << "|Gagnon|";
    QTest::newRow("representative first name") << "m_rap_re_prenom" << QVariant(6) << "|Luc|";
    // The list limits the names: the client's name is known in list 5 but not in list 6, and the
    // representative's code the other way round.
    QTest::newRow("client name, representative list") << "m_rap_nom" << QVariant(6) << "|";
    QTest::newRow("representative, client list") << "m_rap_re_code" << QVariant(5) << "|";
    QTest::newRow("product field in a group") << "m_fumeur" << QVariant(5) << "|";
    // Lists 2, 3, 4 and 7 yield nothing, even for a name that list 5 knows.
    QTest::newRow("list 2") << "m_rap_nom" << QVariant(2) << "|";
    QTest::newRow("list 3") << "m_rap_nom" << QVariant(3) << "|";
    QTest::newRow("list 4") << "m_rap_nom" << QVariant(4) << "|";
    QTest::newRow("list 7") << "m_rap_nom" << QVariant(7) << "|";
    // From here the dict is null, so fields() stores the name as an entry without a group.
    // Submission fields are reached this way, while a client name used as an entry gives nothing.
    QTest::newRow("illness option") << "m_s_cd_malgrave" << QVariant() << "|24Mal|";
    QTest::newRow("illness amount") << "m_cur_MtMalGrave" << QVariant() << "|100000|";
    QTest::newRow("payment") << "m_s_CdPaiement" << QVariant() << "|20ans|";
    QTest::newRow("life rider") << "m_bGar_AssVie" << QVariant() << "|1|";
    QTest::newRow("refund rider") << "m_bGar_RPDeces" << QVariant() << "|0|";
    QTest::newRow("waiver rider") << "m_bGar_ExoPrimes" << QVariant() << "|1|";
    QTest::newRow("discount") << "m_b_Rabais" << QVariant() << "|1|";
    QTest::newRow("discount programme") << "m_sRabaisProg" << QVariant() << "|Programme A|";
    QTest::newRow("payor") << "m_b_Preneur" << QVariant() << "|1|";
    QTest::newRow("company payor") << "m_b_Preneur_CIE" << QVariant() << "|0|";
    QTest::newRow("payor name") << "m_PrNom" << QVariant() << "|Jean Roy|";
    QTest::newRow("total") << "m_Total_Ann" << QVariant() << "|1234,5|";
    QTest::newRow("client field as an entry") << "m_rap_nom" << QVariant() << "|";
}

// Each name through a group of one sub-field of the given list, or as an entry of its own.
void TestBarcode::fields()
{
    QFETCH(QString, name);
    QFETCH(QVariant, dict);
    QFETCH(QString, expected);

    clearDefinitions();
    if (dict.isNull()) {
        entry(1, name);
    } else {
        // The entry's own name, "groupe", does not matter because the active sub-field replaces
        // it. Group 7 is just a link and has no relation to list 7.
        entry(1, "groupe", 7);
        sub(7, 1, name, dict);
    }
    TQ_Barcode bc;
    encode(bc);
    QCOMPARE(dataText(bc), expected);
    // A run that stopped early could also leave no first segment and read as "|". The absence of
    // an error record shows that the name was passed over, not that the encoding failed.
    QCOMPARE(errorRecords(), 0);
}

// "Oui" gives 1 in whatever case it is written; "Non" and an empty answer give 0.
void TestBarcode::smoker_data()
{
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Oui") << "Oui"
                         << "|1|";
    QTest::newRow("OUI") << "OUI"
                         << "|1|";
    QTest::newRow("oui") << "oui"
                         << "|1|";
    QTest::newRow("Non") << "Non"
                         << "|0|";
    QTest::newRow("empty") << ""
                           << "|0|";
}

void TestBarcode::smoker()
{
    QFETCH(QString, fumeur);
    QFETCH(QString, expected);
    clearDefinitions();
    entry(1, "m_Fumeur");
    BarcodeSubmission s = soumission();
    s.m_Fumeur = fumeur;
    TQ_Barcode bc;
    bc.Client(marie());
    bc.Velmora(s);
    bc.EncodeBarcode("8", "1");
    QCOMPARE(dataText(bc), expected);
}

void TestBarcode::amounts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("total");  // ten-thousandths
    QTest::addColumn<qint64>("illness");
    QTest::addColumn<QString>("expected");
    const QLocale fr(QLocale::French, QLocale::Canada), en(QLocale::English, QLocale::Canada);
    // Amounts are in ten-thousandths: 12345000 is 1234.5 and 1000000000 is 100000. The text has no
    // thousands separator and no trailing zeros, and the decimal sign follows the locale.
    QTest::newRow("French") << fr << qint64(12345000) << qint64(1000000000) << "|1234,5|100000|";
    QTest::newRow("English") << en << qint64(12345000) << qint64(1000000000) << "|1234.5|100000|";
    QTest::newRow("cents, French") << fr << qint64(12345600) << qint64(250000000) << "|1234,56|25000|";
    QTest::newRow("whole, English") << en << qint64(12340000) << qint64(250000000) << "|1234|25000|";
}

void TestBarcode::amounts()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, total);
    QFETCH(qint64, illness);
    QFETCH(QString, expected);
    // Replaces the locale set by init() and must come before the encoding, which is when the
    // amounts become text.
    QLocale::setDefault(locale);
    clearDefinitions();
    entry(1, "m_total_ann");
    entry(2, "m_cur_mtmalgrave");
    BarcodeSubmission s = soumission();
    s.m_Total_Ann = Currency::fromRaw(total);
    s.m_cur_MtMalGrave = Currency::fromRaw(illness);
    TQ_Barcode bc;
    bc.Client(marie());
    bc.Velmora(s);
    bc.EncodeBarcode("8", "1");
    QCOMPARE(dataText(bc), expected);
}

void TestBarcode::payorBirthDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("person") << QDate(1970, 12, 25) << "|19701225|";
    // A date equal to the clock's day gives an empty field that keeps its separator, hence "||";
    // an unknown name would give "|". The day before is already an ordinary date.
    QTest::newRow("today: none or a company") << Now.date() << "||";
    QTest::newRow("yesterday") << Now.date().addDays(-1) << "|20150614|";
    // The year is padded to four digits, so 905 becomes "0905" and the field keeps its eight
    // characters.
    QTest::newRow("early year") << QDate(905, 1, 2) << "|09050102|";
}

void TestBarcode::payorBirthDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    clearDefinitions();
    entry(1, "m_prdtnais");
    BarcodeSubmission s = soumission();
    s.m_PrDtNais = date;
    TQ_Barcode bc;
    bc.Client(marie());
    bc.Velmora(s);
    bc.EncodeBarcode("8", "1");
    QCOMPARE(dataText(bc), expected);
}

void TestBarcode::entryWithoutActiveSubFieldsUsesItsOwnName()
{
    clearDefinitions();
    entry(1, "m_b_Rabais", 3);  // its only sub-field is inactive
    sub(3, 1, "m_rap_nom", 5, false);
    entry(2, "m_s_CdPaiement", 4);  // its sub-field names no list
    sub(4, 1, "m_rap_nom", QVariant());
    entry(3, "m_PrNom", 99);  // a group that does not exist
    entry(4, "m_Fumeur", 5);  // the group replaces the entry's own name
    sub(5, 1, "m_rap_sexe", 5);
    TQ_Barcode bc;
    encode(bc);
    // The first three entries fall back on their own names and give 1, 20ans and Jean Roy. The
    // fourth gives F from its sub-field instead of the smoker's 1.
    QCOMPARE(dataText(bc), "|1|20ans|Jean Roy|F|");
}

void TestBarcode::onlyActiveRowsOfTheListInTheirOrder()
{
    clearDefinitions();
    // Inserted out of order on purpose: the sequence numbers, not the order of insertion, must
    // decide the order of the text.
    entry(3, "m_b_Preneur");
    entry(1, "groupe", 1);
    // This entry and the ones numbered 4 to 6 must be left out, for one reason each: inactive,
    // another encoding version, another product version, another product.
    entry(2, "m_PrNom", QVariant(), false);
    entry(4, "m_Fumeur", QVariant(), true, 8, Version, 2);
    entry(5, "m_Fumeur", QVariant(), true, 8, "2014.1.0");
    entry(6, "m_Fumeur", QVariant(), true, 9);
    sub(1, 3, "m_rap_prenom", 5);
    sub(1, 1, "produit", 1);
    sub(1, 2, "m_rap_nom", 5, false);
    // The list number is stored as text here and must still be taken as list 6.
    sub(1, 4, "m_rap_re_code", "6");
    TQ_Barcode bc;
    encode(bc);
    // Entry 1 opens group 1 and gives 8, Marie and R042, its second sub-field being inactive;
    // entry 3 then adds 1 for the payor.
    QCOMPARE(dataText(bc), "|8|Marie|R042|1|");
}

void TestBarcode::otherProductWritesNoProductFieldAndNoHeader()
{
    clearDefinitions();
    // For product 9 the submission's field adds nothing, while the general and client lists still
    // work. The header picture is then blank instead of absent.
    entry(1, "m_Fumeur", QVariant(), true, 9);
    entry(2, "groupe", 1, true, 9);
    sub(1, 1, "produit", 1);
    sub(1, 2, "m_rap_nom", 5);
    TQ_Barcode bc;
    encode(bc, "9");
    QCOMPARE(dataText(bc), "|9|Tremblay|");
    verifyPicture(0, QString(), true);
}

// The first two segments take a third of the length, rounded to the nearest whole number, and the
// last takes the rest. The separators count: 13 characters give 4, 4 and 5, while 14 give 5, 5 and
// 4.
void TestBarcode::segments_data()
{
    QTest::addColumn<QString>("nom");  // the payor's name, the list's only field
    QTest::addColumn<bool>("noList");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("p3");

    QTest::newRow("no definition row") << "" << true << "" << Vide << Vide;
    // An empty name gives "||". Two thirds rounds to 1, so the first two segments take one
    // character each and nothing is left for the third.
    QTest::newRow("2 characters") << "" << false << "|"
                                  << "|" << Vide;
    QTest::newRow("3 characters") << "a" << false << "|"
                                  << "a"
                                  << "|";
    QTest::newRow("13 characters") << "abcdefghijk" << false << "|abc"
                                   << "defg"
                                   << "hijk|";
    QTest::newRow("14 characters") << "abcdefghijkl" << false << "|abcd"
                                   << "efghi"
                                   << "jkl|";
    QTest::newRow("15 characters") << "abcdefghijklm" << false << "|abcd"
                                   << "efghi"
                                   << "jklm|";
    // Nine characters are cut 3, 3 and 3, and the middle segment is three blanks, which count as
    // empty.
    QTest::newRow("blank middle segment") << "ab   cd" << false << "|ab" << Vide << "cd|";
    QTest::newRow("accents") << "Éloïse Bégin" << false << "|Éloï"
                             << "se Bé"
                             << "gin|";
    // A letter outside the first plane is one character, never cut in two.
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("Nguyễn \U0001D538") << false << "|Ng"
                                    << QString::fromUtf8("uyễ") << QString::fromUtf8("n \U0001D538|");
}

void TestBarcode::segments()
{
    QFETCH(QString, nom);
    QFETCH(bool, noList);
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(QString, p3);

    clearDefinitions();
    if (!noList)
        entry(1, "m_PrNom");
    BarcodeSubmission s = soumission();
    s.m_PrNom = nom;
    TQ_Barcode bc;
    bc.Client(marie());
    bc.Velmora(s);
    bc.EncodeBarcode("8", "1");

    QCOMPARE(bc.sProd1, p1);
    QCOMPARE(bc.sProd2, p2);
    QCOMPARE(bc.sProd3, p3);
    // The header depends on the product and the language, not on the field list, so it is the same
    // even when the list has no row.
    verifyPicture(0, "|K7350-204|3|", true);
    verifyPicture(1, p1, false);
    verifyPicture(2, p2, false);
    verifyPicture(3, p3, false);
    QCOMPARE(errorRecords(), 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Just the exact code "A" selects the English form number; a lower-case "a" or an unset language
// gives the French one.
void TestBarcode::header_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French") << "F"
                            << "|K7350-204|3|";
    QTest::newRow("English") << "A"
                             << "|K7350-207|3|";
    QTest::newRow("lower-case a") << "a"
                                  << "|K7350-204|3|";
    QTest::newRow("unset") << ""
                           << "|K7350-204|3|";
}

void TestBarcode::header()
{
    QFETCH(QString, langue);
    QFETCH(QString, expected);
    g_s_Langue = langue;
    TQ_Barcode bc;
    encode(bc);
    verifyPicture(0, expected, true);
}

// The list that comes with the rate database, for the version of this build.
void TestBarcode::shippedListForThisVersion()
{
    TQ_Barcode bc;
    encode(bc);
    // The definitions are not cleared here, so this text pins the shipped list and its order.
    // Since rows of another version are ignored, a change of build version needs rows for it in
    // the rate database, or the text shrinks to "|".
    const QString expected = "|8|" + Version
                             + "|1|Marie|Tremblay|12 rue Principale|Québec|QC|G1A1A1|418-555-0101|19750304|F|"
                               "R042|Gagnon|Luc|1|24Mal|100000|20ans|1|0|1|1|Programme A|1|0|Jean Roy|19701225|1234,5|";
    QCOMPARE(dataText(bc), expected);
    verifyPicture(1, bc.sProd1, false);
    verifyPicture(2, bc.sProd2, false);
    verifyPicture(3, bc.sProd3, false);
    QCOMPARE(errorRecords(), 0);
}

void TestBarcode::secondEncodingOverwritesThePictures()
{
    TQ_Barcode first;
    encode(first);
    clearDefinitions();
    entry(1, "m_s_Cd_MalGrave");
    g_s_Langue = "A";
    // A new object, so that what carries over from the first encoding is the files on disk. The
    // language has changed too, which makes the old header differ from the expected one.
    TQ_Barcode second;
    encode(second);
    verifyPicture(0, "|K7350-207|3|", true);
    // "|24Mal|" has 7 characters, and 7 / 3 rounds to 2, so the cut is 2, 2 and 3.
    QCOMPARE(second.sProd1, "|2");
    verifyPicture(1, "|2", false);
    verifyPicture(2, "4M", false);
    verifyPicture(3, "al|", false);
}

void TestBarcode::failure_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QList<int>>("before");  // pictures on disk before the encoding
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("number");

    QTest::newRow("table missing, all pictures") << "table" << QList<int>{0, 1, 2, 3} << QList<int>{} << 0;
    // The clean-up goes from picture 0 upwards and stops at the first one missing: 0 and 1 are
    // deleted, 2 is absent, so 3 stays. In the next row picture 0 is absent and nothing is
    // deleted.
    QTest::newRow("table missing, stops at 2") << "table" << QList<int>{0, 1, 3} << QList<int>{3} << 0;
    QTest::newRow("table missing, no first") << "table" << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << 0;
    QTest::newRow("no database") << "database" << QList<int>{0, 1, 2, 3} << QList<int>{} << 0;
    // The last column is the error number expected in the log; 0 means that the number is not
    // checked.
    QTest::newRow("client not given") << "client" << QList<int>{0, 1, 2, 3} << QList<int>{} << 91;
    QTest::newRow("submission not given") << "velmora" << QList<int>{0, 1, 2, 3} << QList<int>{} << 91;
    QTest::newRow("text too long for a symbol") << "long" << QList<int>{0, 1, 2, 3} << QList<int>{} << 0;
    QTest::newRow("picture cannot be written") << "unwritable" << QList<int>{0} << QList<int>{} << 0;
}

void TestBarcode::failure()
{
    QFETCH(QString, cause);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, number);

    // The content is not a real image, since the test looks at nothing but whether these files are
    // still there.
    for (int i : before) {
        QFile f(picture(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancienne image");
    }
    BarcodeSubmission s = soumission();
    if (cause == "table")
        m_taux->exec("DROP TABLE t_Enc_SubDefinition");
    if (cause == "database")
        g_s_Cnx_Taux = m_dir.filePath("absent/TQ_Taux.mdb");
    if (cause == "long") {
        clearDefinitions();
        entry(1, "m_PrNom");
        // With its separators the text has 9002 characters, so the first segment takes 3001, more
        // than one PDF417 symbol can hold.
        s.m_PrNom = QString(9000, QChar('x'));
    }
    // A directory with the name of picture 2 makes it impossible to write the file there.
    if (cause == "unwritable")
        QVERIFY(QDir(m_dir.path()).mkdir("image2.bmp"));
    // Runs on every way out, including a failed check, so that the directory does not disturb a
    // later row. It does nothing when the directory was not created.
    auto restore = qScopeGuard([&] { QDir(m_dir.path()).rmdir("image2.bmp"); });

    TQ_Barcode bc;
    if (cause != "client")
        bc.Client(marie());
    if (cause != "velmora")
        bc.Velmora(s);
    bc.EncodeBarcode("8", "1");

    QList<int> left;
    // The blocking directory still exists at this point and must not be counted as a picture.
    for (int i = 0; i < 4; ++i)
        if (QFile::exists(picture(i)) && !QFileInfo(picture(i)).isDir())
            left << i;
    QCOMPARE(left, after);
    const QString log = TestSupport::readFile(g_s_Log_Err);
    // One failure must leave exactly one record, whatever the cause, and no box on the screen.
    QCOMPARE(errorRecords(), 1);
    QVERIFY2(log.contains("***ERREUR - dans TQ_BarCode - EncodeBarcode "), qPrintable(log));
    QVERIFY(log.contains(" Msg ..."));
    if (number)
        QVERIFY2(log.contains("NoErr: " + QString::number(number)), qPrintable(log));
    // The text given to FixtureDb along with the file name must not end up in the log, even when
    // the failure concerns the database.
    QVERIFY(!log.contains("essai"));
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
