/*
 * Checks how Currency converts, prints, parses and multiplies amounts, which it holds as a 64-bit
 * count of ten-thousandths. Qt Test runs a slot such as fromDouble once for each row that
 * fromDouble_data put in its table, and QFETCH reads the columns back by name and exact type.
 * Results are mostly compared through raw(), so a wrong fourth decimal cannot hide behind
 * formatting. Exact ties go to the even neighbour, whether the amount comes from a double, from
 * text or from a product.
 */
#include "AppError.h"
#include "TestSupport.h"
#include "Currency.h"

#include <QtTest>

#include <limits>

class TestCurrency : public QObject
{
    Q_OBJECT

private slots:
    void fromDouble_data();
    void fromDouble();
    void fromDoubleOutOfRange_data();
    void fromDoubleOutOfRange();
    void toText_data();
    void toText();
    void tryParse_data();
    void tryParse();
    void multiply_data();
    void multiply();
    void scaleByWholeAndDouble();
};

void TestCurrency::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // Multiples of 1/32 are exact in binary and fall exactly half-way at the fourth decimal.
    QTest::newRow("tie rounds down to even") << 0.03125 << qint64(312);
    QTest::newRow("tie rounds up to even") << 0.09375 << qint64(938);
    QTest::newRow("another tie to even") << 0.15625 << qint64(1562);
    QTest::newRow("negative tie down") << -0.03125 << qint64(-312);
    QTest::newRow("negative tie up") << -0.09375 << qint64(-938);
    QTest::newRow("four decimals kept") << 1234.5678 << qint64(12345678);
    QTest::newRow("binary noise absorbed") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("above half rounds up") << 0.00016 << qint64(2);
    QTest::newRow("zero") << 0.0 << qint64(0);
    // Scaled by 10000 this is still below 2^53, so the double holds the result exactly and no
    // digit may be lost.
    QTest::newRow("large amount") << 123456789012.5 << qint64(1234567890125000);
}

void TestCurrency::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

void TestCurrency::fromDoubleOutOfRange_data()
{
    QTest::addColumn<double>("value");
    // 1e16 becomes 1e20 ten-thousandths, past the 9.22e18 that a qint64 can hold.
    QTest::newRow("too large") << 1e16;
    QTest::newRow("too small") << -1e16;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestCurrency::fromDoubleOutOfRange()
{
    QFETCH(double, value);
    const auto e = TestSupport::errorOf([&] { Currency::fromDouble(value); });
    QVERIFY2(e, "an amount outside the currency range was accepted");
    QCOMPARE(e->number(), 6);  // overflow, as the old runtime reported it
}

void TestCurrency::toText_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("twoDecimals");

    QTest::newRow("four decimals") << qint64(12345678) << "1234.5678"
                                   << "1234.56";
    QTest::newRow("trailing zeros dropped") << qint64(125000) << "12.5"
                                            << "12.50";
    QTest::newRow("whole amount") << qint64(1000000) << "100"
                                  << "100.00";
    QTest::newRow("negative below one") << qint64(-5000) << "-0.5"
                                        << "-0.50";
    // Rounding to two decimals would print 2.00 here.
    QTest::newRow("truncated, not rounded") << qint64(19999) << "1.9999"
                                            << "1.99";
    QTest::newRow("zero") << qint64(0) << "0"
                          << "0.00";
    // The smallest qint64 has no positive counterpart, so the digits cannot be had by simply
    // negating the raw value.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-922337203685477.5808"
                              << "-922337203685477.58";
}

void TestCurrency::toText()
{
    QFETCH(qint64, raw);
    QFETCH(QString, plain);
    QFETCH(QString, twoDecimals);
    const Currency c = Currency::fromRaw(raw);
    QCOMPARE(c.toString(), plain);
    QCOMPARE(c.toString(2), twoDecimals);
    // With no decimals the text is the part before the point, sign included: -5000 prints "-0",
    // since "-0.5" is cut and not rounded.
    QCOMPARE(c.toString(0), plain.section('.', 0, 0));
}

void TestCurrency::tryParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("plain") << "1234.5678" << true << qint64(12345678);
    QTest::newRow("french grouping and comma") << "1 234,56" << true << qint64(12345600);
    QTest::newRow("no-break space grouping") << QStringLiteral("1\u00A0234,56") << true << qint64(12345600);
    QTest::newRow("english grouping") << "1,234.56" << true << qint64(12345600);
    QTest::newRow("point grouping, comma decimals") << "1.234,56" << true << qint64(12345600);
    // Two points cannot both mark decimals, so they are read as grouping: 1234567 units, or
    // 12345670000 raw.
    QTest::newRow("repeated grouping, no decimals") << "1.234.567" << true << qint64(12345670000);
    QTest::newRow("negative") << "-0.5" << true << qint64(-5000);
    QTest::newRow("explicit plus") << "+3" << true << qint64(30000);
    QTest::newRow("no integer part") << ",5" << true << qint64(5000);
    QTest::newRow("blanks around") << "  42  " << true << qint64(420000);
    QTest::newRow("fifth decimal rounds up") << "1.23456" << true << qint64(12346);
    QTest::newRow("fifth decimal tie to even, down") << "0.00005" << true << qint64(0);
    QTest::newRow("fifth decimal tie to even, up") << "0.00015" << true << qint64(2);
    QTest::newRow("past the tie rounds up") << "0.000051" << true << qint64(1);
    QTest::newRow("negative tie") << "-0.00015" << true << qint64(-2);
    QTest::newRow("largest integer part") << "99999999999999" << true << qint64(999999999999990000);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("separator alone") << "." << false << qint64(0);
    QTest::newRow("trailing letter") << "12a" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("bad grouping") << "1.2.3" << false << qint64(0);
    QTest::newRow("bad comma grouping") << "1,2,3" << false << qint64(0);
    // 1e15 units would need 1e19 ten-thousandths, more than a qint64 holds.
    QTest::newRow("too large") << "1000000000000000" << false << qint64(0);
}

void TestCurrency::tryParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    // The odd starting value shows that a successful parse really wrote its result, even for rows
    // that expect 0. After a refusal the value left in it is not checked.
    Currency out = Currency::fromRaw(-777);
    QCOMPARE(Currency::tryParse(text, out), ok);
    if (ok)
        QCOMPARE(out.raw(), raw);
}

void TestCurrency::multiply_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("product");

    // A product of raw values carries the scale twice and is divided by 10000 once: 1 x 5000 gives
    // 0.5, a tie that goes to 0, while 3 x 5000 gives 1.5 and goes to 2.
    QTest::newRow("half of smallest, tie down to even") << qint64(1) << qint64(5000) << qint64(0);
    QTest::newRow("tie up to even") << qint64(3) << qint64(5000) << qint64(2);
    QTest::newRow("tie stays even") << qint64(5) << qint64(5000) << qint64(2);
    QTest::newRow("negative tie") << qint64(-3) << qint64(5000) << qint64(-2);
    // 123456 x 11000 / 10000 is 135801.6, which is nearest to 135802.
    QTest::newRow("below half drops") << qint64(123456) << qint64(11000) << qint64(135802);
    QTest::newRow("exact") << qint64(15000) << qint64(15000) << qint64(22500);
    // 1 000 000 x 1 000 000: the intermediate product needs more than 64 bits.
    QTest::newRow("wide intermediate") << qint64(10000000000) << qint64(10000000000) << qint64(10000000000000000);
}

void TestCurrency::multiply()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, product);
    QCOMPARE((Currency::fromRaw(a) * Currency::fromRaw(b)).raw(), product);
    // The swapped operands must round to the same value, also when just one of them is negative.
    QCOMPARE((Currency::fromRaw(b) * Currency::fromRaw(a)).raw(), product);
}

void TestCurrency::scaleByWholeAndDouble()
{
    QCOMPARE((Currency::fromCents(10010) * qint64(3)).raw(), Currency::fromCents(30030).raw());
    // In binary 100 x 1.1 comes out slightly above 110; the noise has to vanish at the fourth
    // decimal.
    QCOMPARE((Currency::fromUnits(100) * 1.1).raw(), qint64(1100000));
    // 0.0625 x 0.5 is exactly 0.03125: a tie at the fourth decimal.
    QCOMPARE((Currency::fromRaw(625) * 0.5).raw(), qint64(312));
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
