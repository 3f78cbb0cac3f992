/*
 * Exercises Calc_T100_Exigence, which turns an age and an amount into a requirement text by
 * finding the band that holds the amount and then the text with that band's number. One fixture is
 * filled once and serves every case; init runs startCase before each of them and cleanup runs
 * endCase after it. The table-driven case covers the band limits and the failures, which come back
 * as an empty text plus one warning box. Two further cases check how often the filter changes and
 * what a failure writes to the log.
 */
#include "MessageBox.h"
#include "T100Fixture.h"
#include "modT100.h"

#include <QtTest>

using namespace t100_test;
using namespace modT100;

namespace {

// The three descriptions are compared character for character, in the message box and for the
// first one in the log too, so the leading space and the doubled spaces belong to them.
const QString AgeNotFound = QStringLiteral(" Erreur - Recherche exigence - Age non trouvé !");
const QString AmountNotFound = QStringLiteral(" Erreur - Recherche exigence - Montant exigence non trouvé !");
const QString TextNotFound = QStringLiteral(" Erreur - Recherche texte exigence -  / texte exigence  non trouvé");

}  // namespace

class TestExigences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void requirement_data();
    void requirement();
    void olderAgesShareTheFilterOf61();
    void failureIsLoggedThenTheNextLookupWorks();

private:
    // Lives from initTestCase to cleanupTestCase. init dereferences it without a check, so it has
    // to stay set until the last case has ended.
    std::unique_ptr<Fixture> m_fx;
    QTemporaryDir m_logDir;
};

// One set of rows serves every case; each case starts from a fresh loading.
void TestExigences::initTestCase()
{
    m_fx = std::make_unique<Fixture>();
    Fixture &fx = *m_fx;
    // Put in out of order: the bands are walked by their lower bound.
    fx.exigence(60, moneyValue("100000.0001"), moneyValue("500000"), 2);
    // The arguments are age, lower bound, upper bound and text number. Both bounds belong to the
    // band: 100000 gives text 1, and the next band opens at 100000.0001 with text 2.
    fx.exigence(60, moneyValue("0"), moneyValue("100000"), 1);
    // The highest age with rows. Ages above it are served by these two bands, so 1025000 is also
    // the last amount accepted for age 75.
    fx.exigence(61, moneyValue("250000.0001"), moneyValue("1025000"), 4);
    fx.exigence(61, moneyValue("0"), moneyValue("250000"), 3);
    // Age 30: a band with a bound missing holds nothing, a gap, a band inside another, a
    // number without text, and a text that is Null.
    fx.exigence(30, QVariant(), moneyValue("1000000"), 1);
    fx.exigence(30, moneyValue("10000"), moneyValue("100000"), 5);
    // 55000 lies in this band and in the one starting at 10000. The band with the lower start
    // wins, so age 30 gets text 5 and not text 2.
    fx.exigence(30, moneyValue("50000"), moneyValue("60000"), 2);
    // No text below carries the number 9, so 250000 finds its band and fails only at the second
    // step, the search for the text.
    fx.exigence(30, moneyValue("200000"), moneyValue("300000"), 9);
    fx.exigence(30, moneyValue("300000.0001"), moneyValue("400000"), 6);

    // Put in out of order too: texts are found by their number.
    fx.texte(6, QVariant());
    fx.texte(4, "Examen médical complet; rapport du médecin traitant.");
    fx.texte(3, "Examen paramédical; analyse d'urine.");
    fx.texte(2, "Questionnaire médical; analyse d'urine.");
    fx.texte(1, "Questionnaire médical.");
    fx.texte(5, "Déclaration d'assurabilité.");
}

void TestExigences::init()
{
    startCase(*m_fx, m_logDir);
    // Nothing may be left from the setup, as the cases count the boxes shown and would take an
    // older one for their own.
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

void TestExigences::requirement_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("error");  // the description reported, "" for none
    QTest::addColumn<int>("number");

    QTest::newRow("60, upper bound of a band") << 60 << "100000"
                                               << "Questionnaire médical."
                                               << "" << 0;
    QTest::newRow("60, lower bound of the next band") << 60 << "100000.0001"
                                                      << "Questionnaire médical; analyse d'urine."
                                                      << "" << 0;
    QTest::newRow("61") << 61 << "100000"
                        << "Examen paramédical; analyse d'urine."
                        << "" << 0;
    QTest::newRow("75 takes the rows of 61") << 75 << "100000"
                                             << "Examen paramédical; analyse d'urine."
                                             << "" << 0;
    QTest::newRow("75, higher band of 61") << 75 << "1025000"
                                           << "Examen médical complet; rapport du médecin traitant."
                                           << "" << 0;
    // 100000 would fit a band of age 60, so this row also shows that 59 is not rounded up to the
    // next age that has rows.
    QTest::newRow("age without rows") << 59 << "100000"
                                      << "" << AgeNotFound << 9999;
    QTest::newRow("above the last band") << 60 << "500000.01"
                                         << "" << AmountNotFound << 9999;
    QTest::newRow("75, above the last band of 61") << 75 << "1025000.01"
                                                   << "" << AmountNotFound << 9999;
    // 5000 is below 1000000, the upper bound of the row whose lower bound is Null, and below
    // 10000, where the first complete band starts. Hence no band holds it.
    QTest::newRow("only a band without a bound holds it") << 30 << "5000"
                                                          << "" << AmountNotFound << 9999;
    QTest::newRow("band gap") << 30 << "150000"
                              << "" << AmountNotFound << 9999;
    QTest::newRow("two bands hold it: the lower one first") << 30 << "55000"
                                                            << "Déclaration d'assurabilité."
                                                            << "" << 0;
    QTest::newRow("number without text") << 30 << "250000"
                                         << "" << TextNotFound << 9999;
    QTest::newRow("text that is Null") << 30 << "350000"
                                       << ""
                                       << "Utilisation incorrecte de Null" << 94;
}

void TestExigences::requirement()
{
    QFETCH(int, age);
    QFETCH(QString, amount);
    QFETCH(QString, texte);
    QFETCH(QString, error);
    QFETCH(int, number);

    QCOMPARE(Calc_T100_Exigence(money(qPrintable(amount)), qint16(age)), texte);
    const auto shown = MessageBox::shown();
    if (error.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        // QCOMPARE returns from the function when it fails, so the size check keeps an empty list
        // from being indexed in the lines that follow.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("Calc_T100_Exigence", error, number));
        QCOMPARE(shown[0].icon, MessageBox::Warning);
    }
}

void TestExigences::olderAgesShareTheFilterOf61()
{
    QCOMPARE(Calc_T100_Exigence(money("100000"), 61), QString("Examen paramédical; analyse d'urine."));
    QCOMPARE(Calc_T100_Exigence(money("300000"), 75), QString("Examen médical complet; rapport du médecin traitant."));
    QCOMPARE(Calc_T100_Exigence(money("100000"), 32767), QString("Examen paramédical; analyse d'urine."));
    // Three lookups at ages 61, 75 and 32767, the largest qint16, cost one filter change between
    // them; going to age 60 afterwards makes the second.
    QCOMPARE(NbFiltresChanges(), 1);
    QCOMPARE(Calc_T100_Exigence(money("100000"), 60), QString("Questionnaire médical."));
    QCOMPARE(NbFiltresChanges(), 2);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestExigences::failureIsLoggedThenTheNextLookupWorks()
{
    QCOMPARE(Calc_T100_Exigence(money("100000"), 59), QString());
    // The time is a literal, so this relies on the clock of the case standing at 2024-06-15
    // 09:30:00. The log's lines end in CR LF.
    QVERIFY(readLog().contains("    ***ERREUR - dans modT100 - Calc_T100_Exigence 2024-06-15 09 h 30 min 00 s\r\n"
                               "              Msg...\r\n              NoErr: 9999\r\n              Desc:  "
                               + AgeNotFound + "\r\n"));

    // Without this the warning of the failed lookup would still be listed and the final isEmpty
    // check could not pass.
    MessageBox::clearShown();
    QCOMPARE(Calc_T100_Exigence(money("100000"), 60), QString("Questionnaire médical."));
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestExigences)
#include "tst_exigences.moc"
