// The T100 illustration's own events on its pages: the owner's line prints only for an owner,
// captioned as the insured's, and every page carries the print date in French and the page
// header whole on its line; the particulars print no caption without its value.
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
    void particulars_data();
    void particulars();

private:
    // The report on one header row holding that owner's name (and age, sex and smoker status),
    // and those other columns.
    report::Layout layOut(const QVariant &prNom, const QStringList &prAgeSexeFumeur = {},
                          const QVariantMap &colonnes = {});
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

report::Layout TestT100Pages::layOut(const QVariant &prNom, const QStringList &prAgeSexeFumeur,
                                     const QVariantMap &colonnes)
{
    m_entete->Requery();
    m_entete->AddNew();
    m_entete->setValue(QStringLiteral("As_Prenom_Nom"), QStringLiteral("Marc Roy"));
    m_entete->setValue(QStringLiteral("T100_PrNom"), prNom);
    const char *const owner[] = {"T100_PrAge", "T100_PrSexe", "T100_PrFumeur"};
    for (int i = 0; i < prAgeSexeFumeur.size(); ++i)
        m_entete->setValue(QLatin1String(owner[i]), prAgeSexeFumeur[i]);
    for (auto it = colonnes.begin(); it != colonnes.end(); ++it)
        m_entete->setValue(it.key(), it.value());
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
    // Without an owner the line leaves no gap before the coverages.
    if (!imprime)
        QCOMPARE(pages.sectionsNamed(QStringLiteral("Section10")).first().rect.height(), 0);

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

void TestT100Pages::particulars_data()
{
    QTest::addColumn<QVariantMap>("colonnes");  // over an ordinary client's and representative's
    QTest::addColumn<QStringList>("assure");    // the insured's lines, as read
    QTest::addColumn<QStringList>("representant");

    const QStringList marc{"Nom : Marc Roy", "Adresse : 12, rue des Érables", "Ville : Laval",
                           "Province : QC",  "Code postal : H7N 2T4",         "Téléphone : 4505550123"};
    const QStringList paul{"Nom : Paul Tremblay", "Adresse : 5, rue Principale", "Ville : Québec",
                           "Province : QC",       "Code postal : G1R 4P5",       "Téléphone : 4185550199"};
    QTest::newRow("an ordinary representative") << QVariantMap{} << marc << paul;
    QTest::newRow("the official representative")
        << QVariantMap{{"Re_Prenom_Nom", "Officiel Représentant"},
                       {"Re_Adresse", ""},
                       {"Re_Ville", ""},
                       {"Re_Province", "Québec"},
                       {"Re_CdPostal", ""},
                       {"Re_Notel", ""}}
        << marc << QStringList{"Nom : Officiel Représentant", "Province : Québec"};
    QTest::newRow("a client without an address")
        << QVariantMap{{"As_Adresse", ""}, {"As_Ville", ""}, {"As_CdPostal", ""}}
        << QStringList{"Nom : Marc Roy", "Province : QC", "Téléphone : 4505550123"} << paul;
    // One word of 50 letters, as the screens accept a first name, wraps inside its column.
    const QString mot = QStringLiteral("Maximilienwolfgangbartholomewmontgomeryxavierelucas");
    QStringList assure = marc;
    QStringList representant = paul;
    assure[0] = QStringLiteral("Nom : %1 Roy").arg(mot);
    representant[0] = QStringLiteral("Nom : %1 Tremblay").arg(mot);
    QTest::newRow("names of one 50-letter word")
        << QVariantMap{{"As_Prenom_Nom", mot + " Roy"}, {"Re_Prenom_Nom", mot + " Tremblay"}} << assure << representant;
}

// The insured's and the representative's particulars side by side: each caption with its value,
// and each column's lines one under the other, with no gap where a line has nothing to say.
void TestT100Pages::particulars()
{
    QFETCH(QVariantMap, colonnes);
    QFETCH(QStringList, assure);
    QFETCH(QStringList, representant);
    QVariantMap ligne{{"As_Adresse", "12, rue des Érables"},
                      {"As_Ville", "Laval"},
                      {"As_Province", "QC"},
                      {"As_CdPostal", "H7N 2T4"},
                      {"As_Notel", "4505550123"},
                      {"As_DtNais", QDateTime(QDate(1985, 4, 2), QTime())},
                      {"T100_Age", 29},
                      {"As_Sexe", "H"},
                      {"As_Fumeur", "Non"},
                      {"Re_Prenom_Nom", "Paul Tremblay"},
                      {"Re_Adresse", "5, rue Principale"},
                      {"Re_Ville", "Québec"},
                      {"Re_Province", "QC"},
                      {"Re_CdPostal", "G1R 4P5"},
                      {"Re_Notel", "4185550199"}};
    for (auto it = colonnes.begin(); it != colonnes.end(); ++it)
        ligne.insert(it.key(), it.value());

    layOut(QString(QLatin1String("")), {}, ligne);
    const report::Layout pages = TestSupport::renderPages(
        T100Reports::CRW_T100_DSR(),
        QStringLiteral("t100-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

    // The columns down to the birth date's line, under both.
    const TestSupport::Columns blocs =
        TestSupport::columnsOf(pages, QStringLiteral("Section8"), QStringLiteral("Text20"), QStringLiteral("Text21"),
                               QStringLiteral("Text46"));
    QCOMPARE(TestSupport::misread(blocs, assure, representant), QStringList());
    QCOMPARE(TestSupport::captionsWithoutValue(pages, {QStringLiteral("Section8"), QStringLiteral("Section10")}),
             QStringList());
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
}

QTEST_MAIN(TestT100Pages)
#include "tst_illustration_pages.moc"
