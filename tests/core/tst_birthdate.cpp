/*
 * Checks how a typed birth date is read and how a date is shown in full on a label. The first test
 * feeds text to BirthDate::read() under a given locale and compares the status and the date; the
 * second calls BirthDate::showLongDate() and compares the label's text and colour. Both depend on
 * process-wide settings, namely the program clock, the default locale and the session language, so
 * init() sets the clock for each row, the tests set the rest, and cleanup() puts all three back.
 */
#include "BirthDate.h"
#include "Clock.h"
#include "Colors.h"
#include "modMain.h"

#include <QLabel>
#include <QtTest>

// Lets the enum travel through QVariant, which addColumn() and QFETCH use for the status column.
Q_DECLARE_METATYPE(BirthDate::Status)

class TestBirthDate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void read_data();
    void read();
    void showLongDate_data();
    void showLongDate();
};

void TestBirthDate::init()
{
    // This is "today" for the rows below: 2026-03-05 is still a valid birth date, while 2026-03-06
    // is in the future.
    Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
}

void TestBirthDate::cleanup()
{
    Clock::reset();
    g_s_Langue.clear();
    QLocale::setDefault(QLocale::c());
}

void TestBirthDate::read_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<BirthDate::Status>("status");
    QTest::addColumn<QDate>("date");

    using S = BirthDate::Status;
    QTest::newRow("fr: short form") << "fr_CA"
                                    << "1980-03-15" << S::Valid << QDate(1980, 3, 15);
    QTest::newRow("fr: blanks around") << "fr_CA"
                                       << "  1980-03-15 " << S::Valid << QDate(1980, 3, 15);
    QTest::newRow("fr: day, month, year") << "fr_CA"
                                          << "15/3/1980" << S::Valid << QDate(1980, 3, 15);
    QTest::newRow("fr: born today") << "fr_CA"
                                    << "2026-03-05" << S::Valid << QDate(2026, 3, 5);
    // A future date is still returned along with its status, whereas the invalid rows expect a
    // null date.
    QTest::newRow("fr: tomorrow") << "fr_CA"
                                  << "2026-03-06" << S::Future << QDate(2026, 3, 6);
    QTest::newRow("fr: next year") << "fr_CA"
                                   << "2027-01-01" << S::Future << QDate(2027, 1, 1);
    // A day that does not exist is refused; it must not roll over to 1 March.
    QTest::newRow("fr: no such day") << "fr_CA"
                                     << "1980-02-30" << S::Invalid << QDate();
    QTest::newRow("fr: empty") << "fr_CA"
                               << "" << S::Invalid << QDate();
    QTest::newRow("fr: words") << "fr_CA"
                               << "hier" << S::Invalid << QDate();
    QTest::newRow("en: short form") << "en_CA"
                                    << "1980-03-15" << S::Valid << QDate(1980, 3, 15);
    QTest::newRow("en: tomorrow") << "en_CA"
                                  << "2026-03-06" << S::Future << QDate(2026, 3, 6);
    QTest::newRow("en: blanks only") << "en_CA"
                                     << "   " << S::Invalid << QDate();
}

void TestBirthDate::read()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(BirthDate::Status, status);
    QFETCH(QDate, date);

    // read() receives the text alone, so the locale has to be in place before the call.
    QLocale::setDefault(QLocale(locale));
    const BirthDate::Entry entry = BirthDate::read(text);
    QCOMPARE(entry.status, status);
    QCOMPARE(entry.date, date);
}

void TestBirthDate::showLongDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    QTest::newRow("fr: a date") << "fr_CA"
                                << "F" << QDate(1980, 3, 15) << "samedi 15 mars 1980" << false;
    // A null date stands for an entry that could not be read. The blanks around the message are
    // part of the exact comparison.
    QTest::newRow("fr: no date") << "fr_CA"
                                 << "F" << QDate() << " Date invalide ! " << true;
    QTest::newRow("en: a date") << "en_CA"
                                << "A" << QDate(1980, 3, 15) << "Saturday, March 15, 1980" << false;
    QTest::newRow("en: no date") << "en_CA"
                                 << "A" << QDate() << " Invalid date ! " << true;
    // The long date follows the regional settings, the invalid-date text the session's language.
    QTest::newRow("English session, French settings") << "fr_CA"
                                                      << "A" << QDate(1980, 3, 15) << "samedi 15 mars 1980" << false;
    // The English locale with an empty language shows that the French text comes from the language
    // default and not from the locale.
    QTest::newRow("language not chosen yet: French") << "en_CA"
                                                     << "" << QDate() << " Date invalide ! " << true;
}

void TestBirthDate::showLongDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, langue);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QFETCH(bool, red);

    QLocale::setDefault(QLocale(locale));
    g_s_Langue = langue;
    // Each row runs on a black label and on a red one. A valid date must clear the red left by an
    // earlier bad entry, and a null date must turn a black label red; starting from one colour
    // would let one of these pass unnoticed.
    for (const bool wasRed : {false, true}) {
        QLabel label(QStringLiteral("avant"));
        Colors::setRed(&label, wasRed);
        BirthDate::showLongDate(&label, date);
        QCOMPARE(label.text(), text);
        QCOMPARE(Colors::textColor(&label), red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
}

QTEST_MAIN(TestBirthDate)
#include "tst_birthdate.moc"
