// The T100 illustration read as a client reads it: prepared by the form's own view/print step
// with the longest values the screens and the form accept and every rider the client may have,
// every page shows its texts whole and no heading ends a page.
#include "FormFixture.h"
#include "ReportViewer.h"
#include "T100Reports.h"
#include "frmCrViewer.h"
#include "report/Report.h"

#include <QTextDocument>

using namespace t100_form_test;

namespace {

using product_form_test::StandInScreen;
namespace longest = product_form_test::longest;

const QList<int> Riders = {1, 2, 3, 4, 5, 6, 7, 9};

void closeList(QComboBox *list)
{
    list->hidePopup();
    QCoreApplication::processEvents();
}

}  // namespace

class TestT100IllustrationFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPageReadsWhole_data();
    void everyPageReadsWhole();
    void everyPageKeepsOneRhythm_data();
    void everyPageKeepsOneRhythm();
    void valuesStartInLine_data();
    void valuesStartInLine();
    void namesPrintedWhole_data();
    void namesPrintedWhole();
    void largestAmountsPrintedWhole_data();
    void largestAmountsPrintedWhole();
    void explanatoryTexts_data();
    void explanatoryTexts();

private:
    // The illustration as view/print shows it, for a client of the longest identity (an ordinary
    // one unless `longestValues`) at the largest base amount with those of the riders that are
    // offered, each at its largest amount or longest duration (and an owner of the longest name).
    report::Report *illustrate(int age, bool preneur, bool longestValues = true, const QList<int> &riders = Riders);
    // The illustration of the row of everyPageReadsWhole_data.
    report::Report *illustrateTheCase();
    FormFixture m_fx;
    StandInScreen m_screen;
};

void TestT100IllustrationFit::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100IllustrationFit::init()
{
    m_fx.setUp();
    m_screen.install();
}

void TestT100IllustrationFit::cleanup()
{
    product_form_test::unloadWithoutQuestion<frmCalc_T100>();
    m_screen.remove();
    m_fx.tearDown();
}

report::Report *TestT100IllustrationFit::illustrateTheCase()
{
    QFETCH(int, age);
    QFETCH(bool, preneur);
    QFETCH(bool, longestValues);
    QFETCH(QList<int>, riders);
    return illustrate(age, preneur, longestValues, riders);
}

void TestT100IllustrationFit::everyPageReadsWhole_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("preneur");
    QTest::addColumn<bool>("longestValues");
    QTest::addColumn<QList<int>>("riders");
    // The youngest insured of the list keeps GA; a minor has EPP25 with his owner.
    QTest::newRow("owner, every rider an owner allows") << 30 << true << true << Riders;
    QTest::newRow("no owner, every rider the insured may have") << 30 << false << true << Riders;
    QTest::newRow("a minor and his owner") << 10 << true << true << Riders;
    // Ordinary particulars and fewer riders bring the cash values onto the coverages' page.
    QTest::newRow("ordinary particulars, owner, every rider") << 30 << true << false << Riders;
    QTest::newRow("ordinary particulars, a minor, every rider") << 10 << true << false << Riders;
    QTest::newRow("ordinary particulars, no owner, E.P.A. and A.E.") << 30 << false << false << QList<int>{2, 9};
    QTest::newRow("ordinary particulars, owner, E.P.P. and A.E. if offered") << 30 << true << false << QList<int>{1, 9};
}

report::Report *TestT100IllustrationFit::illustrate(int age, bool preneur, bool longestValues, const QList<int> &riders)
{
    const QDate naissance = clients_test::today().addYears(-age);
    m_screen.id = longestValues ? product_form_test::longestIdentity(1001, qint16(age), naissance)
                                : product_form_test::sampleIdentity(1001, qint16(age), naissance);
    m_fx.load();
    frmCalc_T100 *f = m_fx.handOver(
        client(1001, qint16(age), QStringLiteral("F"), QStringLiteral("Non"), m_screen.id.Nom, m_screen.id.Prenom));
    if (preneur) {
        chooseTab(f->tabT100, 1);
        if (!f->chkPreneur->isChecked())
            tick(f->chkPreneur);
        type(f->txtPr_Nom, longest::Personne);
        leave(f->txtPr_Nom);
        type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
        leave(f->txtPr_DtNais);
        tick(f->optPr_Sexe[1]);
        tick(f->optPr_Fumeur[1]);
        chooseTab(f->tabT100, 0);
    }
    typeAmount(f, f->txtMtBase, QStringLiteral("1000000"));
    // Every rider offered, each with its largest amount or longest duration.
    for (int i : riders) {
        if (!f->chkGarantie[i]->isEnabled() || f->chkGarantie[i]->isChecked())
            continue;
        tick(f->chkGarantie[i]);
        if (i == 4 && f->chkGarantie[4]->isChecked())
            typeAmount(f, f->txtMtDIMTI, QStringLiteral("100000"));
        if (i == 7 && f->chkGarantie[7]->isChecked())
            typeAmount(f, f->txtMtGA, QStringLiteral("25000"));
        if (i == 6) {
            closeList(f->cboRIP_NbDuree);
            clients_test::choose(f->cboRIP_NbDuree, f->cboRIP_NbDuree->count() - 1);
        }
        if (i == 9) {
            closeList(f->cboAEmontant);
            clients_test::choose(f->cboAEmontant, f->cboAEmontant->count() - 1);
        }
    }
    MessageBox::clearShown();
    report::Report *montre = nullptr;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        if (auto *viewer = qobject_cast<frmCrViewer *>(shown))
            montre = viewer->CRViewer1->reportSource();
        return int(QDialog::Accepted);
    });

    click(f->cmdToolBar[3]);
    return montre;
}

void TestT100IllustrationFit::everyPageReadsWhole()
{
    QFETCH(bool, preneur);
    QFETCH(QList<int>, riders);
    report::Report *montre = illustrateTheCase();

    QVERIFY(montre);
    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    QVERIFY(product_form_test::rowsOf(montre->subreport(QStringLiteral("SubGarantiesMontants")).dataSource()).size()
            >= (riders == Riders ? 5 : 2));
    const QString nom = QStringLiteral("t100-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const report::Layout pages = TestSupport::renderPages(*montre, nom);
    QVERIFY(pages.pageCount >= 4);
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::tailsAlone(pages, {"Section6", "Section7"})),
             "the end of a section alone on a page (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::crowdingTheFooter(pages, QStringLiteral("Section7"))),
             "the body too near the footer (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::tablesBegunShort(*montre, pages)),
             "a table begun at the foot of a page with too few of its rows (logged above)");
    QCOMPARE(pages.objectsNamed(QStringLiteral("fldDependant")).size(), preneur ? 1 : 0);
}

void TestT100IllustrationFit::everyPageKeepsOneRhythm_data()
{
    everyPageReadsWhole_data();
}

// The rhythm of the Velmora pages: every heading stands 14 pt under what is above it, a paragraph, a
// table's note or the particulars, every paragraph as far under its heading as the others, and
// paragraphs half a line apart.
void TestT100IllustrationFit::everyPageKeepsOneRhythm()
{
    report::Report *montre = illustrateTheCase();

    QVERIFY(montre);
    TestSupport::Rhythm rythme;
    rythme.add(montre->layOut(), {"Section6", "Section7"}, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(!rythme.aboveHeadings.isEmpty());
    QVERIFY(!rythme.aboveOtherHeadings.isEmpty());
    QVERIFY(rythme.underHeadings.size() >= 3);
    QVERIFY2(TestSupport::noneLogged(rythme.breaks(true)), "gaps out of rhythm (logged above)");
}

void TestT100IllustrationFit::valuesStartInLine_data()
{
    everyPageReadsWhole_data();
}

// The particulars and the owner's lines read as one block: the values of the captions one under the
// other start at one place, the owner's under the insured's, each clear of its caption.
void TestT100IllustrationFit::valuesStartInLine()
{
    report::Report *montre = illustrateTheCase();

    QVERIFY(montre);
    const report::Layout &pages = montre->layOut();
    QVERIFY2(TestSupport::noneLogged(TestSupport::valuesOutOfLine(pages, {"Section8", "Section10"})),
             "values out of line (logged above)");
    QCOMPARE(TestSupport::captionsWithoutValue(pages, {"Section8", "Section10"}), QStringList());
}

void TestT100IllustrationFit::namesPrintedWhole_data()
{
    product_form_test::longestNameRows();
}

// A first and a last name of 50 characters each print whole, to their last letter.
void TestT100IllustrationFit::namesPrintedWhole()
{
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(QString, nom);

    report::Report *montre = illustrate(30, true);

    QVERIFY(montre);
    QCOMPARE(TestSupport::printedWhole(montre->layOut(), section, objet), QStringList{nom});
}

void TestT100IllustrationFit::largestAmountsPrintedWhole_data()
{
    QTest::addColumn<int>("montant");
    QTest::newRow("the base amount") << 1000000;
    QTest::newRow("accidental death") << 100000;
    QTest::newRow("insurability") << 25000;
}

// The largest amounts the form takes print whole in the amounts' column of the coverages, the
// narrowest that holds them, neither cut nor broken over two lines, and so does every other number
// of the pages.
void TestT100IllustrationFit::largestAmountsPrintedWhole()
{
    QFETCH(int, montant);

    report::Report *montre = illustrate(30, true);

    QVERIFY(montre);
    const report::Layout &pages = montre->layOut();
    const QString texte = report::formatValue(QVariant::fromValue(Currency::fromUnits(montant)), "currency:0");
    const QStringList pasEntiers = TestSupport::numbersNotWhole(pages);
    QVERIFY2(TestSupport::printedWhole(pages, QStringLiteral("SubGarantiesMontants_Section5"), QStringLiteral("Field9"))
                 .contains(texte),
             qPrintable(texte + QStringLiteral(" not printed whole; ") + pasEntiers.join(QStringLiteral("; "))));
    QVERIFY2(TestSupport::noneLogged(pasEntiers), "numbers not whole (logged above)");
}

void TestT100IllustrationFit::explanatoryTexts_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QStringList>("dit");  // what the text says, in whatever words around it
    // What the text speaks of, printed on its page: a value, a column's heading.
    QTest::addColumn<QStringList>("surSaPage");
    QTest::newRow("protections: the column holds the refund's duration")
        << "SubGarantiesMontants_Section4"
        << "Text4" << QStringList{"Montant ou durée"} << QStringList{"30 ans"};
    QTest::newRow("cash values: the text names the columns by their headings")
        << "Section17"
        << "Text65" << QStringList{"valeur de rachat", "assurance libérée", "protection de base seulement"}
        << QStringList{"Valeur de rachat", "Assurance libérée"};
    // The values keep their whole dollars: 12.56 shows 12.
    QTest::newRow("cash values: the note under the table")
        << "SubValeursRachat_Section4"
        << "Text11" << QStringList{"sans les cents", "montant d’assurance de base"} << QStringList{"Année d’assurance"};
    // With an owner, the owner signs the proposal, not the insured alone.
    QTest::newRow("signatures: the one who signs, owner or insured")
        << "Section9"
        << "Text69" << QStringList{"le proposant", "preneur de la police", "la personne à assurer", "le représentant"}
        << QStringList{"Signature du proposant"};
}

// The explanatory texts say what their page shows, for the riders that bring what they speak of.
void TestT100IllustrationFit::explanatoryTexts()
{
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(QStringList, dit);
    QFETCH(QStringList, surSaPage);

    report::Report *montre = illustrate(30, true);

    QVERIFY(montre);
    const report::Layout &pages = montre->layOut();
    QList<report::ObjectRecord> imprime;
    for (const report::ObjectRecord &o : pages.objectsNamed(objet))
        if (o.section == section)
            imprime << o;
    QCOMPARE(imprime.size(), 1);
    const report::ObjectRecord &t = imprime.first();
    const QString texte = t.document ? t.document->toPlainText() : t.text;
    for (const QString &propos : dit)
        QVERIFY2(texte.contains(propos, Qt::CaseInsensitive), qPrintable(propos));
    QStringList page;
    for (const report::ObjectRecord &o : pages.objectsOnPage(t.page))
        page << o.text;
    for (const QString &s : surSaPage)
        QVERIFY2(page.contains(s), qPrintable(s));
}

QTEST_MAIN(TestT100IllustrationFit)
#include "tst_illustration_fit.moc"
