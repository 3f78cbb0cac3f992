/*
 * Checks modUtil's helpers for rounding, divisibility, number and date text, and its pause. The
 * data functions fill their rows once; the matching test then runs for each row, with init()
 * before it and cleanup() after it. The helpers depend on process-wide state, so the tests set
 * g_s_Langue or the Clock before the call, and cleanup() resets both. MessageBox is switched to
 * testing, and its list of shown boxes tells a reported error from a quiet result.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "modMain.h"
#include "modUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Ends the whole run on a mistyped amount. QVERIFY will not do here, because it expands to a bare
// return and this function returns a value.
Currency money(const char *text)
{
    Currency c;
    if (!Currency::tryParse(QString::fromLatin1(text), c))
        qFatal("bad amount %s", text);
    return c;
}

}  // namespace

class TestFormat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rounding_data();
    void rounding();
    void modulo_data();
    void modulo();
    void formatNum_data();
    void formatNum();
    void formatMontant_data();
    void formatMontant();
    void formatDate_data();
    void formatDate();
    void pauseKeepsWindowsAlive();

private:
    QTemporaryDir m_dir;
};

void TestFormat::init()
{
    // The tests count the boxes of a single row, so the record has to start empty for each one.
    MessageBox::enableTesting(true);
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    // All rows share one folder, so a log left by an earlier overflow row would satisfy the check
    // in rounding() even if this row wrote nothing.
    QFile::remove(g_s_Log_Err);
    // The English rows still expect "March" and "$1,234.50" under this French default, so the
    // language code has to decide, not the locale.
    QLocale::setDefault(QLocale("fr_CA"));
}

void TestFormat::cleanup()
{
    MessageBox::enableTesting(false);
    Clock::reset();
    g_s_Langue.clear();
}

void TestFormat::rounding_data()
{
    QTest::addColumn<Currency>("amount");
    QTest::addColumn<Currency>("expected");
    QTest::addColumn<bool>("overflow");
    // Halves go up, not away from zero: 1.235 is 123.5 cents and gives 124, while -1.235 is -123.5
    // cents and gives -123. Just past the half, -1.2351 is -123.51 cents and gives -124.
    QTest::newRow("1.234") << money("1.234") << money("1.23") << false;
    QTest::newRow("1.235") << money("1.235") << money("1.24") << false;
    QTest::newRow("1.2349") << money("1.2349") << money("1.23") << false;
    QTest::newRow("123.455") << money("123.455") << money("123.46") << false;
    QTest::newRow("0.005") << money("0.005") << money("0.01") << false;
    QTest::newRow("-1.234") << money("-1.234") << money("-1.23") << false;
    QTest::newRow("-1.235 half cent goes up") << money("-1.235") << money("-1.23") << false;
    QTest::newRow("-1.2351") << money("-1.2351") << money("-1.24") << false;
    QTest::newRow("-0.005") << money("-0.005") << money("0") << false;
    // The count of cents has to fit a signed 32-bit integer. 2147483647 cents pass; 2147483647.5
    // round up to 2147483648, which does not fit, so the result is 0 with a report.
    QTest::newRow("largest count of cents") << money("21474836.47") << money("21474836.47") << false;
    QTest::newRow("one cent too many") << money("21474836.475") << money("0") << true;
    // -2147483648.5 cents round up to -2147483648, the lowest 32-bit value, and still fit. The
    // next row, at -2147483648.51, goes down to -2147483649 and overflows.
    QTest::newRow("lowest count of cents") << money("-21474836.485") << money("-21474836.48") << false;
    QTest::newRow("below the lowest") << money("-21474836.4851") << money("0") << true;
    QTest::newRow("largest currency") << Currency::fromRaw(std::numeric_limits<qint64>::max()) << money("0") << true;
}

void TestFormat::rounding()
{
    QFETCH(Currency, amount);
    QFETCH(Currency, expected);
    QFETCH(bool, overflow);
    QCOMPARE(modUtil::ArondirCurrency_2decimales(amount).raw(), expected.raw());
    if (overflow) {
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QString(" ERREUR / Module : modUtil\r\n\r\n ERREUR / Procedure : ArondirCurrency_2decimales\r\n\r\n"
                         " Description       : Dépassement de capacité\r\n\r\n Numéro        : 6"));
        // The error has to reach the log as well as the box. Since init() removed the file,
        // opening it fails when nothing was written.
        QFile log(g_s_Log_Err);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("ArondirCurrency_2decimales"));
    } else {
        QVERIFY(MessageBox::shown().isEmpty());
    }
}

void TestFormat::modulo_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("reported");
    QTest::newRow("25000 by 10000") << 25000 << 10000 << false << false;
    QTest::newRow("30000 by 10000") << 30000 << 10000 << true << false;
    QTest::newRow("-30000 by 10000") << -30000 << 10000 << true << false;
    QTest::newRow("-25 by 10") << -25 << 10 << false << false;
    // The quotient 2147483648 does not fit an int, so a plain C++ remainder is undefined here. The
    // row expects true and no box.
    QTest::newRow("lowest by -1") << std::numeric_limits<qint32>::min() << -1 << true << false;
    // A zero divisor gives false just as a non-multiple does, so the box is what tells the two
    // apart.
    QTest::newRow("divisor 0") << 1000 << 0 << false << true;
}

void TestFormat::modulo()
{
    QFETCH(qint32, value);
    QFETCH(int, divisor);
    QFETCH(bool, expected);
    QFETCH(bool, reported);
    // The column is an int but the function gets a qint16: a divisor outside -32768 to 32767 would
    // be changed by the cast.
    QCOMPARE(modUtil::Verifier_Modulo_x(value, qint16(divisor)), expected);
    QCOMPARE(MessageBox::shown().size(), reported ? 1 : 0);
    if (reported)
        QVERIFY(MessageBox::shown()[0].text.contains(" ERREUR / Procedure : Verifier_Modulo_x\r\n\r\n"
                                                     " Description       : Division par zéro\r\n\r\n"
                                                     " Numéro        : 11"));
}

void TestFormat::formatNum_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("pointDecimal");
    QTest::addColumn<bool>("roundIt");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("expected");

    // Leaving out the last three arguments means the language's own decimal sign, rounding on and
    // grouping on. They go in the order point, roundIt, group, so "false, false" cuts the extra
    // decimals but still groups the digits.
    auto row = [](const char *name, const char *lang, const QString &text, int n, const QString &expected,
                  bool point = false, bool roundIt = true, bool group = true) {
        QTest::newRow(name) << lang << text << n << point << roundIt << group << expected;
    };
    row("F 1234,567", "F", "1234,567", 2, "1 234,57 $");
    row("F carry into the integer part", "F", "9,999", 2, "10,00 $");
    row("F grouped input", "F", "1 234,5", 2, "1 234,50 $");
    // Here a half moves away from zero, unlike ArondirCurrency_2decimales, which takes -1.235 to
    // -1.23.
    row("F negative away from zero", "F", "-2,995", 2, "-3,00 $");
    row("F 12,4 no decimals", "F", "12,4", 0, "12 $");
    row("F 12,5 no decimals", "F", "12,5", 0, "13 $");
    row("F -12,5 no decimals", "F", "-12,5", 0, "-13 $");
    row("F 1234567", "F", "1234567", 0, "1 234 567 $");
    row("F plus sign", "F", "+7", 1, "7,0 $");
    row("F letters", "F", "abc", 2, "");
    row("A 1,234.567", "A", "1,234.567", 2, "$1,234.57");
    row("A 2.995", "A", "2.995", 2, "$3.00");
    row("A 1234.5 no decimals", "A", "1234.5", 0, "$1,235");
    row("A point first", "A", ".5", 2, "$0.50");
    row("A second point", "A", "1.2.3", 2, "");
    // Asking for the decimal point also drops the grouping, although group is left on.
    row("F point decimal", "F", "1234,5", 2, "1234.50 $", true);
    row("F no grouping", "F", "1234,5", 2, "1234,50 $", false, true, false);
    row("F no rounding cuts", "F", "2,999", 2, "2,99 $", false, false);
    // With -1 all typed decimals come back, here five, and the integer part is still grouped.
    row("A keep every decimal", "A", "1234.56789", -1, "$1,234.56789", false, false);
    row("A blank text", "A", "   ", 2, "");
    row("A blanks around", "A", "  42  ", 0, "$42");
    // Twelve integer digits are the limit and a thirteenth gives an empty string. The sign and the
    // decimals do not count.
    row("A 12 integer digits", "A", "123456789012", 0, "$123,456,789,012");
    row("A 13 integer digits", "A", "1234567890123", 0, "");
    row("A 12 digits and decimals", "A", "-123456789012.5", 1, "$-123,456,789,012.5");
    row("A 13 digits and decimals", "A", "1234567890123.5", 1, "");
    row("F lone comma", "F", ",", 2, "");
    row("A lone point", "A", ".", 2, "");
    row("A separator first", "A", ",123", 0, "");
    row("F point is not French", "F", "1.5", 2, "");
    row("A plus after the first place", "A", "1+2", 0, "");
    row("A minus after the first place", "A", "1-2", 0, "");
    // A sign alone reads as zero, whereas a lone decimal sign gives an empty string.
    row("A lone minus", "A", "-", 2, "$0.00");
    row("A lone plus", "A", "+", 2, "$0.00");
    row("A leading zeros go", "A", "-0012", 0, "$-12");
    row("A minus point", "A", "-.5", 2, "$-0.50");
    row("A minus point rounds up", "A", "-.995", 2, "$-1.00");
    row("A empty decimals", "A", "5.", 2, "$5.00");
    row("A leading zero decimals kept", "A", "1.0951", 2, "$1.10");
    row("A round up to zero decimals", "A", "0.5", 0, "$1");
    row("A many decimals", "A", "1.99999999999999999999995", 22, "$2.0000000000000000000000");
    row("A million", "A", "1000000", 2, "$1,000,000.00");
}

void TestFormat::formatNum()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(bool, pointDecimal);
    QFETCH(bool, roundIt);
    QFETCH(bool, group);
    QFETCH(QString, expected);
    g_s_Langue = language;
    // The arguments are not in column order: pointDecimal comes before decimals. bool and int
    // convert silently, so a swap would still compile.
    QCOMPARE(modUtil::FormatNum(text, pointDecimal, decimals, roundIt, group), expected);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestFormat::formatMontant_data()
{
    QTest::addColumn<Currency>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1234.5") << money("1234.5") << "$1,234.50";
    QTest::newRow("0.5") << money("0.5") << "$0.50";
    QTest::newRow("0") << money("0") << "$0.00";
    QTest::newRow("-0.25") << money("-0.25") << "$-0.25";
    QTest::newRow("-42") << money("-42") << "$-42.00";
    QTest::newRow("123456") << money("123456") << "$123,456.00";
    QTest::newRow("cut, not rounded") << money("1234567.8912") << "$1,234,567.89";
    QTest::newRow("12 integer digits") << money("999999999999.99") << "$999,999,999,999.99";
    QTest::newRow("13 integer digits") << money("1000000000000") << "";
}

void TestFormat::formatMontant()
{
    QFETCH(Currency, amount);
    QFETCH(QString, expected);
    g_s_Langue = "A";
    QCOMPARE(modUtil::FormatMontant(amount, 2), expected);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestFormat::formatDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    // In this row and the next the global language is the opposite of the argument, so a function
    // that read g_s_Langue would print the wrong month name.
    QTest::newRow("French") << QDate(2026, 3, 5) << "F"
                            << "A"
                            << "05 mars, 2026";
    QTest::newRow("English") << QDate(2026, 3, 5) << "A"
                             << "F"
                             << "March 05, 2026";
    QTest::newRow("first of the month") << QDate(2025, 8, 1) << "F"
                                        << "F"
                                        << "01 août, 2025";
    QTest::newRow("accented month") << QDate(2024, 12, 31) << "F"
                                    << "F"
                                    << "31 décembre, 2024";
    QTest::newRow("empty follows French") << QDate(2024, 2, 29) << ""
                                          << "F"
                                          << "29 février, 2024";
    QTest::newRow("empty follows English") << QDate(2024, 1, 9) << ""
                                           << "A"
                                           << "January 09, 2024";
    // An unknown or lower case code gives an empty string and does not fall back on g_s_Langue.
    QTest::newRow("other code") << QDate(2026, 3, 5) << "E"
                                << "F"
                                << "";
    QTest::newRow("lower case code") << QDate(2026, 3, 5) << "f"
                                     << "F"
                                     << "";
}

void TestFormat::formatDate()
{
    QFETCH(QDate, today);
    QFETCH(QString, language);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    // One second before midnight, so that a clock shifted even slightly forward would print the
    // next day.
    Clock::setNow(QDateTime(today, QTime(23, 59, 59)));
    g_s_Langue = current;
    QCOMPARE(modUtil::FormatDateImpression(language), expected);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestFormat::pauseKeepsWindowsAlive()
{
    bool ran = false;
    // A zero timer fires when events are processed, so ran shows that the pause keeps the event
    // loop turning.
    QTimer::singleShot(0, this, [&] { ran = true; });
    QElapsedTimer waited;
    waited.start();
    modUtil::Pause_Secondes(0.05f);
    QVERIFY(ran);
    QVERIFY(waited.elapsed() >= 50);

    // Nothing is compared: zero and negative durations just have to return.
    modUtil::Pause_Secondes(0.0f);
    modUtil::Pause_Secondes(-1.0f);
}

QTEST_MAIN(TestFormat)
#include "tst_format.moc"
