/*
 * Checks the two lookups that pick a French or English text by the global code g_s_Langue. Each
 * data row sets the code and gives the result expected from both functions. They agree for "F" and
 * "A"; for the other codes tried, Texte_Langue falls back to French while Texte_Langue_Connue
 * returns an empty string.
 */
#include "Langue.h"
#include "modMain.h"

#include <QtTest>

class TestLangue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void texte_data();
    void texte();
};

void TestLangue::cleanup()
{
    // The code is global, so it is emptied after each row to keep it from reaching the next one.
    g_s_Langue.clear();
}

void TestLangue::texte_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("texteConnu");

    QTest::newRow("French") << "F"
                            << "Prénom"
                            << "Prénom";
    QTest::newRow("English") << "A"
                             << "First name"
                             << "First name";
    QTest::newRow("not chosen yet") << ""
                                    << "Prénom"
                                    << "";
    QTest::newRow("lower case is not a code") << "a"
                                              << "Prénom"
                                              << "";
    QTest::newRow("unknown code") << "E"
                                  << "Prénom"
                                  << "";
}

void TestLangue::texte()
{
    QFETCH(QString, langue);
    QFETCH(QString, texte);
    QFETCH(QString, texteConnu);

    g_s_Langue = langue;
    QCOMPARE(Texte_Langue("Prénom", "First name"), texte);
    QCOMPARE(Texte_Langue_Connue("Prénom", "First name"), texteConnu);
}

QTEST_MAIN(TestLangue)
#include "tst_langue.moc"
