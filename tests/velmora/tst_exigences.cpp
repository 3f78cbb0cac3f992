/*
 * Checks Calc_Velmora_Exigence, which turns an age and an amount into requirement codes, against
 * bands and texts loaded once for the whole run. The cases compare the two results of a lookup,
 * the returned recordset and the global string g_s_Exigences, and read failures from the message
 * boxes and the log. The rows are shared by the cases, so init() puts the language back to French
 * and starts each case without a pending message.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "VelmoraFixture.h"
#include "db/Recordset.h"
#include "mod_Velmora.h"

#include <QLocale>
#include <QtTest>

using namespace velmora_test;
using namespace mod_Velmora;

namespace {

const QString NotFound = QStringLiteral(" Erreur - Recherche exigence - Age ou Montant exigence non trouvé !");

// Codes of the rows of a returned recordset, in their order.
QStringList codes(db::Recordset *rs)
{
    QStringList out;
    // The marker matches no expected list, so a null pointer fails the comparison readably and
    // stays distinct from a recordset without rows.
    if (!rs)
        return {QStringLiteral("<no recordset>")};
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        out << rs->text(QStringLiteral("RapVelmExig_CdExigence"));
    return out;
}

// A mistyped amount ends the run through qFatal instead of slipping into a lookup as some default
// value.
Currency amountOf(const QString &text)
{
    Currency c;
    if (!Currency::tryParse(text, c))
        qFatal("bad amount in a test row");
    return c;
}

}  // namespace

class TestExigences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void matches_data();
    void matches();
    void rowsCarryTheLookup();
    void sevenRequirements();
    void englishThroughTheFrenchCode();
    void secondCallReplacesTheRows();
    void noRequirementLeavesAnEmptyRecordset();
    void codeWithoutTextLeavesAnEmptyRecordset();

private:
    std::unique_ptr<Fixture> m_fx;
    QTemporaryDir m_logDir;
};

// One set of rows serves every case; each case starts from a fresh loading.
void TestExigences::initTestCase()
{
    m_fx = std::make_unique<Fixture>();
    Fixture &fx = *m_fx;

    // Put in out of order: the lookup follows the bands' order, not the table's.
    fx.requirement(30, 50, money(100000), money(200000), 1, "PARA", "PARA");
    // Sequence 2 goes in before sequence 1, so "QM, AU" can only come from sorting by sequence.
    // The last two arguments are the French and the English code.
    fx.requirement(30, 40, money(50000), money(100000), 2, "AU", "UA");
    fx.requirement(30, 40, money(50000), money(100000), 1, "QM", "MQ");
    // Both bounds are equal: this band holds 100000 exactly and drops out at 100000.01.
    fx.requirement(20, 60, money(100000), money(100000), 1, "ECG", "ECG");
    fx.requirement(30, 40, money(100000), money(150000), 1, "RX", "CXR");
    // A band with a bound missing matches nothing.
    fx.requirement(QVariant(), 99, money(0), money(1000000), 1, "NUL", "NUL");
    // NUL has a text of its own below, so a band matched by mistake would show up as a code in the
    // list, not as a missing text.
    fx.requirement(0, 99, money(25000), QVariant(), 1, "NUL", "NUL");
    // Seven requirements for the young.
    for (int i = 1; i <= 7; ++i)
        fx.requirement(0, 10, money(25000), money(1000000), i, QString("C%1").arg(i), QString("E%1").arg(i));
    // A code without text, after one with a text.
    fx.requirement(70, 80, money(25000), money(1000000), 1, "QM", "MQ");
    // The first row of this band can be read in full and the second cannot, which makes the lookup
    // fail after it has already met a good row.
    fx.requirement(70, 80, money(25000), money(1000000), 2, "ZZ", "ZZ");

    fx.text("PARA", "Examen paramédical", "Paramedical examination");
    fx.text("AU", "Analyse d'urine", "Urinalysis");
    fx.text("QM", "Questionnaire médical", "Medical questionnaire");
    fx.text("ECG", "Électrocardiogramme", "Electrocardiogram");
    fx.text("RX", "Radiographie", "X-ray");
    fx.text("NUL", "Jamais", "Never");
    // Keyed like an English code: the English texts must not come from here.
    fx.text("UA", "Leurre", "Decoy");
    for (int i = 1; i <= 7; ++i)
        fx.text(QString("C%1").arg(i), QString("Texte %1").arg(i), QString("Text %1").arg(i));
}

void TestExigences::init()
{
    // englishThroughTheFrenchCode leaves "A" behind, and the other cases expect French codes.
    g_s_Langue = "F";
    startCase(*m_fx, m_logDir);
    // The cases count boxes exactly, so one left from an earlier case would spoil the count.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestExigences::cleanup()
{
    endCase();
}

void TestExigences::cleanupTestCase()
{
    m_fx.reset();
}

void TestExigences::matches_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("amount");
    // An empty list stands for a lookup that finds nothing and must report it.
    QTest::addColumn<QString>("exigences");

    QTest::newRow("lowest age and amount") << 30 << "50000"
                                           << "QM, AU";
    // Four bands hold it: by lowest age, highest age, lowest amount, then sequence.
    QTest::newRow("highest age and amount, bands in order") << 40 << "100000"
                                                            << "ECG, QM, AU, RX, PARA";
    // 200000 is still inside PARA's band, since upper bounds are inclusive; the RX band stops at
    // age 40 and 150000.
    QTest::newRow("one requirement, no separator") << 45 << "200000"
                                                   << "PARA";
    QTest::newRow("just above an amount band") << 35 << "100000.01"
                                               << "RX, PARA";
    // ECG's band does hold age 29, but its only amount is 100000, so 75000 fails there while the
    // other bands near that amount start at 30.
    QTest::newRow("age below every band") << 29 << "75000"
                                          << "";
    // PARA reaches age 50 but starts at 100000, and the QM and AU band ends at 40, so neither
    // takes 41 with 75000.
    QTest::newRow("age above a band") << 41 << "75000"
                                      << "";
    QTest::newRow("amount below a band") << 35 << "49999.99"
                                         << "";
    // One ten-thousandth over PARA's upper bound: the amount has to keep four decimals through the
    // lookup for this row to find nothing.
    QTest::newRow("amount above every band") << 50 << "200000.0001"
                                             << "";
}

void TestExigences::matches()
{
    QFETCH(int, age);
    QFETCH(QString, amount);
    QFETCH(QString, exigences);

    db::Recordset *rs = Calc_Velmora_Exigence(qint16(age), amountOf(amount));
    QCOMPARE(g_s_Exigences, exigences);
    QCOMPARE(codes(rs).join(", "), exigences);
    const auto shown = MessageBox::shown();
    if (exigences.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("Calc_Velmora_Exigence", NotFound));
        QVERIFY(readLog().contains(" - Calc_Velmora_Exigence 2024-06-15 09 h 30 min 00 s\r\n              Msg...\r\n"));
    } else {
        QVERIFY(shown.isEmpty());
    }
}

void TestExigences::rowsCarryTheLookup()
{
    // The half dollar lies strictly inside the band, so the trace field must hold the amount asked
    // for and not one of the band's bounds.
    db::Recordset *rs = Calc_Velmora_Exigence(30, amountOf("50000.5"));
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 2);
    rs->MoveFirst();
    QCOMPARE(rs->value("RapVelmExig_NoSeq").toInt(), 1);
    QCOMPARE(rs->text("RapVelmExig_CdExigence"), "QM");
    QCOMPARE(rs->text("RapVelmoraExigTxt_Texte"), "Questionnaire médical");
    QCOMPARE(rs->value("RapVelmExig_TraceMontant").value<Currency>(), amountOf("50000.5"));
    QCOMPARE(rs->value("RapVelmExig_TraceNbAge").toInt(), 30);
    rs->MoveNext();
    QCOMPARE(rs->value("RapVelmExig_NoSeq").toInt(), 2);
    QCOMPARE(rs->text("RapVelmoraExigTxt_Texte"), "Analyse d'urine");

    // The rows stay in memory: the report table itself is never written.
    db::Recordset stored;
    stored.Open("SELECT COUNT(*) AS n FROM tbl_Rap_Velmora_Exigence_codes", m_fx->rap());
    QCOMPARE(stored.value("n").toInt(), 0);
}

void TestExigences::sevenRequirements()
{
    db::Recordset *rs = Calc_Velmora_Exigence(5, amountOf("25000"));
    QCOMPARE(codes(rs), QStringList({"C1", "C2", "C3", "C4", "C5", "C6", "C7"}));
    // The string stops after six codes while the recordset keeps all seven, and the cut is made
    // without a message.
    QCOMPARE(g_s_Exigences, "C1, C2, C3, C4, C5, C6");
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestExigences::englishThroughTheFrenchCode()
{
    g_s_Langue = "A";
    db::Recordset *rs = Calc_Velmora_Exigence(35, amountOf("75000"));
    // The string takes the English codes, yet the texts are still found by the French ones.
    // Joining on "UA" would bring in the decoy text.
    QCOMPARE(g_s_Exigences, "MQ, UA");
    QVERIFY(rs);
    QStringList texts;
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        texts << rs->text("RapVelmoraExigTxt_Texte");
    QCOMPARE(texts, QStringList({"Medical questionnaire", "Urinalysis"}));
}

void TestExigences::secondCallReplacesTheRows()
{
    db::Recordset *first = Calc_Velmora_Exigence(35, amountOf("75000"));
    // The first result has to be read before the second call: both calls return the same
    // recordset, so its rows are replaced under the first pointer.
    QCOMPARE(codes(first), QStringList({"QM", "AU"}));
    db::Recordset *second = Calc_Velmora_Exigence(35, amountOf("150000"));
    QCOMPARE(second, first);
    QCOMPARE(codes(second), QStringList({"RX", "PARA"}));
    QCOMPARE(g_s_Exigences, "RX, PARA");
}

// A failed lookup still hands back the (empty) staging recordset, so that the report preparation
// that follows can bind it and the next one requery it.
void TestExigences::noRequirementLeavesAnEmptyRecordset()
{
    db::Recordset *before = Calc_Velmora_Exigence(35, amountOf("75000"));
    QCOMPARE(g_s_Exigences, "QM, AU");

    // No band covers age 65: ECG ends at 60 and the next one starts at 70.
    db::Recordset *rs = Calc_Velmora_Exigence(65, amountOf("75000"));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(g_s_Exigences, "");
    QCOMPARE(rs, before);
    QCOMPARE(rs->RecordCount(), 0);
    rs->Requery();
    QCOMPARE(rs->RecordCount(), 0);

    // The lookup recovers after a failure, and the box count stays at one because a successful
    // call adds none.
    QCOMPARE(codes(Calc_Velmora_Exigence(45, amountOf("150000"))), QStringList({"PARA"}));
    QCOMPARE(MessageBox::shown().size(), 1);
}

void TestExigences::codeWithoutTextLeavesAnEmptyRecordset()
{
    // Fills the rows and the string first, so that the failing call below has something to clear.
    Calc_Velmora_Exigence(35, amountOf("75000"));

    db::Recordset *rs = Calc_Velmora_Exigence(75, amountOf("75000"));
    auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText("Calc_Velmora_Exigence", "Utilisation incorrecte de Null", 94));
    QCOMPARE(g_s_Exigences, "");
    QVERIFY(rs);
    // QM was readable before ZZ failed, but no partial list may remain.
    QCOMPARE(rs->RecordCount(), 0);

    rs->Requery();
    QCOMPARE(codes(Calc_Velmora_Exigence(35, amountOf("75000"))), QStringList({"QM", "AU"}));
    QCOMPARE(MessageBox::shown().size(), 1);
}

QTEST_MAIN(TestExigences)
#include "tst_exigences.moc"
