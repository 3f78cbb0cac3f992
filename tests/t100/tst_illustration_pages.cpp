// The T100 illustration's own events on its pages: the owner's line prints only for an owner,
// and every page carries the print date in French.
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

private:
    // The report on one header row holding that owner's name.
    report::Layout layOut(const QVariant &prNom);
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

report::Layout TestT100Pages::layOut(const QVariant &prNom)
{
    m_entete->Requery();
    m_entete->AddNew();
    m_entete->setValue(QStringLiteral("As_Prenom_Nom"), QStringLiteral("Marc Roy"));
    m_entete->setValue(QStringLiteral("T100_PrNom"), prNom);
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

QTEST_MAIN(TestT100Pages)
#include "tst_illustration_pages.moc"
