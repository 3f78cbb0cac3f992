/*
 * Checks the three conversions between a Currency and its text in French and English Canadian
 * form: formatDevise for display, parseDevise for what a user types, and plainNumber for an
 * editable box. Amounts are given as raw integers in ten-thousandths of a dollar, so the tables
 * state them exactly and no floating-point value takes part. The conversions read the default
 * locale, which each test must set before calling them. plainNumber and parseDevise also have to
 * agree, as one must read back what the other wrote.
 */
#include "Money.h"

#include <QtTest>

namespace {

// The regional format puts a no-break space between groups and before the dollar sign; the
// tables write it as '_'.
QString regional(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

}  // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void formatDevise_data();
    void formatDevise();
    void parseDevise_data();
    void parseDevise();
    void plainNumber_data();
    void plainNumber();
};

void TestMoney::cleanup()
{
    // The default locale is shared by the process, so the last row's choice is dropped here.
    QLocale::setDefault(QLocale::c());
}

void TestMoney::formatDevise_data()
{
    QTest::addColumn<QString>("locale");
    // Counts ten-thousandths of a dollar: 12345678 is 1234.5678, shown as 1,234.57 with two
    // decimals.
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fr: grouping, cents rounded up") << "fr_CA" << qint64(12345678) << 2 << regional("1_234,57_$");
    QTest::newRow("fr: below the half, down") << "fr_CA" << qint64(12249) << 2 << regional("1,22_$");
    // 1.2250 lies exactly between two cents. Rounding to the even cent would give 1,22; the
    // display goes away from zero to 1,23. The row before, 1.2249, is just under the half and goes
    // down.
    QTest::newRow("fr: half of an even cent, away from zero") << "fr_CA" << qint64(12250) << 2 << regional("1,23_$");
    // A negative amount is shown in parentheses without a minus sign, and its half also moves away
    // from zero.
    QTest::newRow("fr: negative half, away from zero") << "fr_CA" << qint64(-12250) << 2 << regional("(1,23_$)");
    QTest::newRow("fr: whole dollars") << "fr_CA" << qint64(250000000) << 0 << regional("25_000_$");
    // 0.5000 becomes 1 where rounding to even would give 0, while 0.4999 in the next row becomes
    // 0.
    QTest::newRow("fr: half a dollar shown whole") << "fr_CA" << qint64(5000) << 0 << regional("1_$");
    QTest::newRow("fr: just under half a dollar") << "fr_CA" << qint64(4999) << 0 << regional("0_$");
    QTest::newRow("fr: negative half a dollar") << "fr_CA" << qint64(-5000) << 0 << regional("(1_$)");
    QTest::newRow("fr: zero") << "fr_CA" << qint64(0) << 2 << regional("0,00_$");
    QTest::newRow("fr: millions") << "fr_CA" << qint64(10000000000) << 2 << regional("1_000_000,00_$");
    QTest::newRow("en: grouping, cents rounded up") << "en_CA" << qint64(12345678) << 2 << "$1,234.57";
    QTest::newRow("en: negative") << "en_CA" << qint64(-12345678) << 2 << "($1,234.57)";
    QTest::newRow("en: half of an even cent, away from zero") << "en_CA" << qint64(12250) << 2 << "$1.23";
    QTest::newRow("en: four decimals kept") << "en_CA" << qint64(12345) << 4 << "$1.2345";
    // The number of decimals is held between 0 and 4: 6 is treated as 4, the most the raw value
    // holds, and -1 in the next row as 0, so 1.5 shows as 2.
    QTest::newRow("en: more than four decimals shows four") << "en_CA" << qint64(12345) << 6 << "$1.2345";
    QTest::newRow("en: fewer than none shows none") << "en_CA" << qint64(15000) << -1 << "$2";
    // 99,999,999,999.9999 rounds up, and the carry runs through all the digits. The next row, at
    // exactly 99 cents, must stay below.
    QTest::newRow("en: hundred billion, to the cent")
        << "en_CA" << qint64(999999999999999) << 2 << "$100,000,000,000.00";
    QTest::newRow("en: under a hundred billion, to the cent")
        << "en_CA" << qint64(999999999999900) << 2 << "$99,999,999,999.99";
}

void TestMoney::formatDevise()
{
    QFETCH(QString, locale);
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Money::formatDevise(Currency::fromRaw(raw), decimals), expected);
    // Two decimals is also the default when the argument is left out.
    if (decimals == 2)
        QCOMPARE(Money::formatDevise(Currency::fromRaw(raw)), expected);
}

void TestMoney::parseDevise_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Used only by accepted texts; refused rows carry 0 here, which the test ignores.
    QTest::addColumn<qint64>("raw");

    QTest::newRow("fr: grouped with blanks and the sign") << "fr_CA"
                                                          << "100 000 $" << true << qint64(1000000000);
    QTest::newRow("fr: as the amount is shown") << "fr_CA" << regional("1_234,57_$") << true << qint64(12345700);
    QTest::newRow("fr: plain digits") << "fr_CA"
                                      << "25000" << true << qint64(250000000);
    QTest::newRow("fr: decimal comma") << "fr_CA"
                                       << "1234,5" << true << qint64(12345000);
    QTest::newRow("fr: negative") << "fr_CA"
                                  << "-12,34" << true << qint64(-123400);
    // In French the comma is the decimal sign. The text is refused as a whole rather than read as
    // 1 or as 1000.5.
    QTest::newRow("fr: English grouping is refused") << "fr_CA"
                                                     << "1,000.50" << false << qint64(0);
    QTest::newRow("fr: two decimal commas") << "fr_CA"
                                            << "1,2,3" << false << qint64(0);
    QTest::newRow("en: grouped with commas") << "en_CA"
                                             << "1,000.50" << true << qint64(10005000);
    QTest::newRow("en: as the amount is shown") << "en_CA"
                                                << "$1,234.57" << true << qint64(12345700);
    // The English locale accepts blanks as group separators and the dollar sign at the end too,
    // though it shows amounts as $100,000.
    QTest::newRow("en: grouped with blanks and the sign") << "en_CA"
                                                          << "100 000 $" << true << qint64(1000000000);
    QTest::newRow("en: plain digits") << "en_CA"
                                      << "25000" << true << qint64(250000000);
    // This is half of the smallest raw unit and goes to the even value 0. Reading thus rounds
    // differently from formatDevise, which moves a half away from zero.
    QTest::newRow("en: fifth decimal rounds half to even") << "en_CA"
                                                           << "0.00005" << true << qint64(0);
    QTest::newRow("en: two decimal points") << "en_CA"
                                            << "1.000.50" << false << qint64(0);
    QTest::newRow("en: letters") << "en_CA"
                                 << "abc" << false << qint64(0);
    QTest::newRow("en: digits and letters") << "en_CA"
                                            << "12a" << false << qint64(0);
    QTest::newRow("en: empty") << "en_CA"
                               << "" << false << qint64(0);
    QTest::newRow("en: the sign alone") << "en_CA"
                                        << " $ " << false << qint64(0);
    // Raw, this is 999,999,999,999,990,000. One dollar more is refused in the next row although
    // 10^18 still fits in a qint64, so the limit is narrower than the integer type.
    QTest::newRow("en: largest whole amount") << "en_CA"
                                              << "99999999999999" << true << qint64(999999999999990000);
    QTest::newRow("en: beyond the currency range") << "en_CA"
                                                   << "100000000000000" << false << qint64(0);
    QTest::newRow("fr: beyond the currency range") << "fr_CA"
                                                   << "1 000 000 000 000 000 $" << false << qint64(0);
}

void TestMoney::parseDevise()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);

    QLocale::setDefault(QLocale(locale));
    // A refused text leaves the amount as it was.
    Currency amount = Currency::fromRaw(777);
    QCOMPARE(Money::parseDevise(text, amount), ok);
    // 777 matches no expected amount, so a refusal that cleared the amount to 0 would be caught.
    QCOMPARE(amount.raw(), ok ? raw : qint64(777));
}

void TestMoney::plainNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("expected");

    // No group separators, no dollar sign and no trailing zeros: 100000.0000 gives "100000", and
    // 1234.5000 gives "1234,5".
    QTest::newRow("fr: whole") << "fr_CA" << qint64(1000000000) << "100000";
    QTest::newRow("fr: decimals with a comma") << "fr_CA" << qint64(12345000) << "1234,5";
    // Unlike formatDevise this uses a minus sign, and it keeps the zero before the comma.
    QTest::newRow("fr: negative under one") << "fr_CA" << qint64(-5000) << "-0,5";
    QTest::newRow("en: decimals with a point") << "en_CA" << qint64(12345000) << "1234.5";
    QTest::newRow("en: four decimals") << "en_CA" << qint64(12345) << "1.2345";
}

void TestMoney::plainNumber()
{
    QFETCH(QString, locale);
    QFETCH(qint64, raw);
    QFETCH(QString, expected);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Money::plainNumber(Currency::fromRaw(raw)), expected);
    // What the box shows reads back as the same amount.
    Currency back;
    QVERIFY(Money::parseDevise(expected, back));
    // The match is exact because plainNumber writes as many as four decimals, the full precision
    // of the raw value.
    QCOMPARE(back.raw(), raw);
}

QTEST_MAIN(TestMoney)
#include "tst_money.moc"
