// The T100 illustration's own events on its pages: the owner's line prints only for an owner,
// captioned as the insured's, and every page carries the print date in French and the page
// header whole on its line.
#include "Clock.h"
#include "T100Reports.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QtTest>
#include <memory>

class TestT100Pages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownerLine_data();
    void ownerLine();
    void printDate();
    void pageHeaderOnItsLine();
    void ownerCaptions_data();
    void ownerCaptions();

private:
    // The report on one header row holding that owner's name (and age, sex and smoker status).
    report::Layout layOut(const QVariant &prNom, const QStringList &prAgeSexeFumeur = {});
    std::unique_ptr<TestSupport::FixtureDb> m_rap;
    std::unique_ptr<db::Recordset> m_entete;
};

void TestT100Pages::init()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    Clock::setNow(QDateTime(QDate(2015, 3, 7), QTime(9, 0)));
    m_rap = std::make_unique<TestSupport::FixtureDb>(QStringLiteral("TQ_Rap.mdb"), QStringLiteral("essai"),
                                                     QStringList{TestSupport::sqlText(QStringLiteral("TQ_Rap.sql"))});
    m_entete = std::make_unique<db::Recordset>();
    m_entete->Open(QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"), m_rap->connection(),
                   db::adOpenDynamic, db::adLockBatchOptimistic);
}

void TestT100Pages::cleanup()
{
    T100Reports::CRW_T100_DSR().setDataSource(nullptr);
    m_entete.reset();
    m_rap.reset();
    Clock::reset();
}

report::Layout TestT100Pages::layOut(const QVariant &prNom, const QStringList &prAgeSexeFumeur)
{
    m_entete->Requery();
    m_entete->AddNew();
    m_entete->setValue(QStringLiteral("As_Prenom_Nom"), QStringLiteral("Marc Roy"));
    m_entete->setValue(QStringLiteral("T100_PrNom"), prNom);
    const char *const colonnes[] = {"T100_PrAge", "T100_PrSexe", "T100_PrFumeur"};
    for (int i = 0; i < prAgeSexeFumeur.size(); ++i)
        m_entete->setValue(QLatin1String(colonnes[i]), prAgeSexeFumeur[i]);
    m_entete->Update();
    report::Report &r = T100Reports::CRW_T100_DSR();
    r.restoreTemplate();
    r.setDataSource(m_entete.get());
    return r.layOut();
}

void TestT100Pages::ownerLine_data()
{
    QTest::addColumn<QVariant>("prNom");
    QTest::addColumn<bool>("imprime");
    QTest::newRow("an owner") << QVariant(QStringLiteral("Julie Roy")) << true;
    QTest::newRow("no owner: the empty text") << QVariant(QString(QLatin1String(""))) << false;
    QTest::newRow("Null prints") << QVariant() << true;
}

void TestT100Pages::ownerLine()
{
    QFETCH(QVariant, prNom);
    QFETCH(bool, imprime);

    const report::Layout pages = layOut(prNom);

    QCOMPARE(pages.objectsNamed(QStringLiteral("fldDependant")).size(), imprime ? 1 : 0);
    QCOMPARE(pages.objectsNamed(QStringLiteral("txtDependant")).size(), imprime ? 1 : 0);
    QVERIFY(pages.objectsNamed(QStringLiteral("fldTeste")).isEmpty());
    if (imprime && !prNom.isNull())
        QCOMPARE(pages.objectsNamed(QStringLiteral("fldDependant")).first().text, prNom.toString());

    // Formatted again for the next illustration, the line follows the new value.
    const report::Layout suivante =
        layOut(imprime ? QVariant(QString(QLatin1String(""))) : QVariant(QStringLiteral("X")));
    QCOMPARE(suivante.objectsNamed(QStringLiteral("txtDependant")).size(), imprime ? 0 : 1);
}

void TestT100Pages::printDate()
{
    const report::Layout pages = layOut(QStringLiteral("Julie Roy"));

    const QList<report::ObjectRecord> dates = pages.objectsNamed(QStringLiteral("txtDateImpression"));
    QCOMPARE(dates.size(), pages.pageCount);
    for (const report::ObjectRecord &d : dates)
        QCOMPARE(d.text, QStringLiteral("07 mars, 2015"));
}

// "Illustration Kestal 2000 - T100 — assurance vie temporaire 100 ans" on one line, whole.
void TestT100Pages::pageHeaderOnItsLine()
{
    const report::Layout pages = layOut(QStringLiteral("Julie Roy"));

    QList<report::ObjectRecord> entetes;
    for (const report::ObjectRecord &o : pages.objectsNamed(QStringLiteral("Text2")))
        if (o.section == QLatin1String("Section6"))
            entetes << o;
    QCOMPARE(entetes.size(), pages.pageCount);
    for (const report::ObjectRecord &e : entetes) {
        QCOMPARE(e.text, QStringLiteral("Illustration Kestal 2000 - T100 — assurance vie temporaire 100 ans"));
        QVERIFY2(e.cut == report::Cut::None, qPrintable(report::describe(e)));
    }
}

void TestT100Pages::ownerCaptions_data()
{
    QTest::addColumn<QString>("prNom");
    QTest::addColumn<QStringList>("prAgeSexeFumeur");
    QTest::addColumn<QString>("ligne");  // what the owner's line reads, left to right
    const QString cinquante = QStringLiteral("Maximilien-Wolfgang-Bartholomew-Montgomery-Xavière");
    QTest::newRow("an owner of the longest name")
        << cinquante << QStringList{"44", "F", "Oui"}
        << "Preneur de la police :|" + cinquante + "|Âge :|44|Sexe :|F|Fumeur :|Oui";
    QTest::newRow("no owner") << "" << QStringList{"", "", ""} << "";
}

// The owner's line: his caption whole, and his age, sex and smoker status captioned as the
// insured's are; nothing without an owner.
void TestT100Pages::ownerCaptions()
{
    QFETCH(QString, prNom);
    QFETCH(QStringList, prAgeSexeFumeur);
    QFETCH(QString, ligne);

    const report::Layout pages = layOut(prNom, prAgeSexeFumeur);

    QList<report::ObjectRecord> preneur;
    for (const report::ObjectRecord &o : pages.objects)
        if (o.section == QLatin1String("Section10") && !o.text.isEmpty())
            preneur << o;
    std::stable_sort(preneur.begin(), preneur.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QStringList lu;
    for (const report::ObjectRecord &o : preneur) {
        lu << o.text;
        QVERIFY2(o.cut == report::Cut::None, qPrintable(report::describe(o)));
    }
    QCOMPARE(lu.join(QLatin1Char('|')), ligne);
}

QTEST_MAIN(TestT100Pages)
#include "tst_illustration_pages.moc"
