// A premium box's text and the monthly premium, as every calculator form shows them.
#include "Primes.h"

#include <QLocale>
#include <QtTest>

namespace {

// Amounts are written with a decimal point. One that cannot be parsed stops the program, so a
// typing error in a table cannot pass for zero.
Currency money(const char *text)
{
    Currency c;
    if (!Currency::tryParse(QString::fromLatin1(text), c))
        qFatal("bad amount in a test: %s", text);
    return c;
}

// Money as the French-Canadian regional settings write it.
QString fr(const char *amount)
{
    // Blanks become no-break spaces, as does the one before the dollar sign; with ordinary blanks
    // the comparison would fail.
    return QString::fromUtf8(amount).replace(QLatin1Char(' '), QChar(0x00A0)) + QStringLiteral("\u00A0$");
}

}  // namespace

class TestPrimes : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts depend on the default locale, so it is set before each row and put back
    // to C afterwards.
    void init() { QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void premiumText_data();
    void premiumText();
    void monthly_data();
    void monthly();
};

void TestPrimes::premiumText_data()
{
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero shows nothing") << "0"
                                        << "";
    QTest::newRow("cents") << "0.07" << fr("0,07");
    QTest::newRow("grouped") << "1234567.8" << fr("1 234 567,80");
    // The regional form of a negative amount: between parentheses in French Canada.
    QTest::newRow("negative") << "-5" << QStringLiteral("(") + fr("5,00") + QStringLiteral(")");
}

void TestPrimes::premiumText()
{
    QFETCH(QString, montant);
    QFETCH(QString, text);
    QCOMPARE(Formater_Prime(money(montant.toLatin1().constData())), text);
}

// The rows agree with 9 % of the annual premium, rounded to the cent: 1234.56 gives 111.1104, and
// 37.50 gives 3.375, hence 3.38.
void TestPrimes::monthly_data()
{
    QTest::addColumn<QString>("annuelle");
    QTest::addColumn<QString>("mensuelle");

    QTest::newRow("zero stays zero") << "0"
                                     << "0";
    QTest::newRow("111.1104 to the cent") << "1234.56"
                                          << "111.11";
    QTest::newRow("half a cent goes up") << "37.50"
                                         << "3.38";
    // Rounding must happen in one step: going through 9.005 first would end at 9.01.
    QTest::newRow("9.0045") << "100.05"
                            << "9.00";
}

void TestPrimes::monthly()
{
    QFETCH(QString, annuelle);
    QFETCH(QString, mensuelle);
    QCOMPARE(Prime_Mensuelle(money(annuelle.toLatin1().constData())), money(mensuelle.toLatin1().constData()));
}

QTEST_MAIN(TestPrimes)
#include "tst_primes.moc"
