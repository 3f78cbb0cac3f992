// The Velmora illustration, French and English, read as a client reads it: prepared by the
// form's own view/print step with the longest values the screens and the form accept, every
// section chosen, every page shows its texts whole and no heading ends a page.
#include "FormFixture.h"
#include "ReportViewer.h"
#include "VelmoraReports.h"
#include "frmCrViewer.h"
#include "report/Report.h"

using namespace velmora_form_test;

namespace {

using product_form_test::StandInScreen;
namespace longest = product_form_test::longest;

const qint16 Age = 55;  // the oldest whose illustration still has every section

struct Choix {
    int option;           // 04, 24, 25 illnesses
    int paiement;         // the form's order: for life, 20 years, to 65
    QList<int> avenants;  // 0 life, 1 refund at death, 2 waiver
};

// The texts of a section's objects on the pages.
QStringList textsOf(const report::Layout &layout, const QString &section)
{
    QStringList out;
    for (const report::ObjectRecord &o : layout.objects)
        if (o.section == section && !o.text.isEmpty())
            out << o.text;
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Choix)
Q_DECLARE_METATYPE(Sections)

class TestIllustrationFit : public QObject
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
    void refundTableWhole_data();
    void refundTableWhole();
    void largestAmountsPrintedWhole_data();
    void largestAmountsPrintedWhole();
    void proposalBoxHoldsItsLines_data();
    void proposalBoxHoldsItsLines();
    void smokerLabelHasItsColon_data();
    void smokerLabelHasItsColon();
    void namesPrintedWhole_data();
    void namesPrintedWhole();
    void representativeWithoutAddress_data();
    void representativeWithoutAddress();
    void oneWordNamesStayInTheirColumns_data();
    void oneWordNamesStayInTheirColumns();

private:
    // The illustration of that language as view/print shows it, for a client of the longest
    // identity with the largest amount and a payor of the longest name; `identite` changes that
    // identity first.
    report::Report *illustrate(const QString &langue, const Choix &choix, const Sections &sections,
                               const std::function<void(ReportIdentity &)> &identite = {});
    product_form_test::ProductFolder m_fx{QStringLiteral("essai-velmora")};
    StandInScreen m_screen;
};

void TestIllustrationFit::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestIllustrationFit::init()
{
    m_fx.setUp();
    frmCalc_Velmora::Register();
    m_screen.install();
}

void TestIllustrationFit::cleanup()
{
    m_screen.remove();
    m_fx.tearDown(ProductForms::Velmora);
    g_s_Langue = QStringLiteral("F");
}

report::Report *TestIllustrationFit::illustrate(const QString &langue, const Choix &choix, const Sections &sections,
                                                const std::function<void(ReportIdentity &)> &identite)
{
    g_s_Langue = langue;
    m_screen.id = product_form_test::longestIdentity(1001, Age, clients_test::today().addYears(-Age));
    m_screen.id.Sexe = QStringLiteral("H");
    m_screen.id.Fumeur = QStringLiteral("Oui");
    if (identite)
        identite(m_screen.id);
    m_fx.load(&mod_Velmora::Initialiser_RecordSets);
    frmCalc_Velmora *f = product_form_test::handOver<frmCalc_Velmora>(
        ProductForms::Velmora,
        client(1001, Age, QStringLiteral("H"), QStringLiteral("Oui"), longest::Nom, longest::Prenom));
    tick(f->opt_Mal_Grave[choix.option]);
    tick(f->opt_Paiement[choix.paiement]);
    typeAmount(f, QStringLiteral("1000000"));
    for (int avenant : choix.avenants)
        tick(f->chk_Gar[avenant]);
    chooseTab(f->tabGar, 1);
    tick(f->chkPreneur);
    type(f->txtPr_Nom, longest::Personne);
    leave(f->txtPr_Nom);
    type(f->txtPr_DtNais, QStringLiteral("1950-02-28"));
    leave(f->txtPr_DtNais);
    chooseTab(f->tabGar, 0);
    setRabais(f, true, QStringLiteral("Association Mineurs"));
    click(f->cmdToolBar[4]);
    MessageBox::clearShown();

    answerSections(sections);
    report::Report *montre = nullptr;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        if (auto *viewer = qobject_cast<frmCrViewer *>(shown))
            montre = viewer->CRViewer1->reportSource();
        return int(QDialog::Accepted);
    });
    click(f->cmdToolBar[3]);
    [] { QCOMPARE(MessageBox::pendingDialogActions(), 0); }();
    return montre;
}

void TestIllustrationFit::everyPageReadsWhole_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<Choix>("choix");
    for (const char *langue : {"F", "A"}) {
        const QString l = QLatin1String(langue);
        QTest::addRow("%s, 24 illnesses, refund at death and waiver", langue) << l << Choix{1, 0, {1, 2}};
        QTest::addRow("%s, 25 illnesses, life and waiver", langue) << l << Choix{2, 0, {0, 2}};
        QTest::addRow("%s, 4 illnesses over 20 years, waiver", langue) << l << Choix{0, 1, {2}};
    }
}

void TestIllustrationFit::everyPageReadsWhole()
{
    QFETCH(QString, langue);
    QFETCH(Choix, choix);

    report::Report *r = illustrate(langue, choix, Toutes);

    QVERIFY(r);
    const QString nom = QStringLiteral("velmora-%1-%2").arg(langue).arg(QTest::currentDataTag()).replace(' ', '-');
    const report::Layout pages = TestSupport::renderPages(*r, nom);
    QVERIFY(pages.pageCount > 10);
    const QStringList misfits = TestSupport::misfits(pages);
    QVERIFY2(TestSupport::noneLogged(misfits), "texts cut or headings ending pages (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::crowdingTheFooter(pages, QStringLiteral("Section7"))),
             "the body too near the footer (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::tablesBegunShort(*r, pages)),
             "a table begun at the foot of a page with too few of its rows (logged above)");
    // The comparison of options and the note that explains it stand on one page.
    const bool anglais = langue == QLatin1String("A");
    const QList<report::SectionRecord> comparaison = pages.sectionsNamed(
        anglais ? QStringLiteral("SubComparative_Section5") : QStringLiteral("SubComparatif_Section5"));
    const QList<report::ObjectRecord> explication =
        pages.objectsNamed(anglais ? QStringLiteral("Text78") : QStringLiteral("Text1"));
    const auto note = std::find_if(explication.begin(), explication.end(), [&](const report::ObjectRecord &o) {
        return o.section == (anglais ? QStringLiteral("Section18") : QStringLiteral("Subreport6_Section5"));
    });
    QCOMPARE(comparaison.size(), 1);
    QVERIFY(note != explication.end());
    QCOMPARE(note->page, comparaison.first().page);
    // The longest names are printed, not only left whole.
    const QStringList proposition = textsOf(pages, anglais ? QStringLiteral("Section8") : QStringLiteral("Section18"));
    QVERIFY(proposition.contains(longest::Prenom + QLatin1Char(' ') + longest::Nom));
    QVERIFY(proposition.contains(longest::Personne));
}

void TestIllustrationFit::everyPageKeepsOneRhythm_data()
{
    QTest::addColumn<Choix>("choix");
    QTest::addColumn<Sections>("sections");
    QTest::newRow("24 illnesses, refund at death and waiver") << Choix{1, 0, {1, 2}} << Toutes;
    QTest::newRow("25 illnesses, life and waiver") << Choix{2, 0, {0, 2}} << Toutes;
    QTest::newRow("4 illnesses over 20 years, waiver") << Choix{0, 1, {2}} << Toutes;
    // The general provisions then end on the programs' short presentation.
    QTest::newRow("24 illnesses, without the assistance programs")
        << Choix{1, 0, {1, 2}} << Sections{true, true, true, true, false, true};
}

// Every heading stands 14 pt under the paragraph above it, every paragraph as far under its heading
// as the others and as far above the next one as the paragraphs of one text stand apart, the French
// illustration and the English one alike.
void TestIllustrationFit::everyPageKeepsOneRhythm()
{
    QFETCH(Choix, choix);
    QFETCH(Sections, sections);
    const QStringList bandes{"Section6", "Section7"};

    TestSupport::Rhythm rythme;
    for (const char *langue : {"F", "A"}) {
        if (*langue == 'A') {  // a form and a program folder of its own, as for the French one
            m_screen.remove();
            m_fx.tearDown(ProductForms::Velmora);
            m_fx.setUp();
            frmCalc_Velmora::Register();
            m_screen.install();
        }
        report::Report *r = illustrate(QLatin1String(langue), choix, sections);
        QVERIFY(r);
        rythme.add(r->layOut(), bandes, QLatin1String(langue));
    }
    QVERIFY(rythme.aboveHeadings.size() > 10);
    QVERIFY(!rythme.underHeadings.isEmpty());
    QVERIFY(!rythme.betweenTexts.isEmpty());
    QVERIFY2(TestSupport::noneLogged(rythme.breaks(false)), "gaps out of rhythm (logged above)");
}

void TestIllustrationFit::refundTableWhole_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<Choix>("choix");
    // 25 illnesses for life: the premiums paid reach the amount, and so do the refunds.
    for (const char *langue : {"F", "A"}) {
        const QString l = QLatin1String(langue);
        QTest::addRow("%s, no rider", langue) << l << Choix{2, 0, {2}};
        QTest::addRow("%s, refund at death", langue) << l << Choix{2, 0, {1}};
        QTest::addRow("%s, life", langue) << l << Choix{2, 0, {0}};
    }
}

// The refund table's columns, wherever the rider puts them, hold the largest refund, and its
// headings show whole and sit on the page of its first row.
void TestIllustrationFit::refundTableWhole()
{
    QFETCH(QString, langue);
    QFETCH(Choix, choix);
    const QString sous =
        langue == QLatin1String("A") ? QStringLiteral("SubProgRefund") : QStringLiteral("SubRembPrimes");
    const QString plusGrand = report::formatValue(QVariant::fromValue(Currency::fromUnits(1000000)), "currency:2");

    report::Report *r = illustrate(langue, choix, Sections{false, false, true, false, false, false});

    QVERIFY(r);
    const report::Layout &pages = r->layOut();
    QStringList coupes;
    int plusGrands = 0;
    for (const report::ObjectRecord &o : pages.objects) {
        if (!o.section.startsWith(sous))
            continue;
        plusGrands += o.name == QLatin1String("fldRembProgressif") && o.text == plusGrand;
        if (o.cut != report::Cut::None)
            coupes << report::describe(o);
    }
    QVERIFY(plusGrands > 0);
    QVERIFY2(TestSupport::noneLogged(coupes), "texts cut (logged above)");
    const QList<report::SectionRecord> titre = pages.sectionsNamed(sous + QStringLiteral("_Section3"));
    const QList<report::SectionRecord> lignes = pages.sectionsNamed(sous + QStringLiteral("_Section5"));
    QCOMPARE(titre.size(), 1);
    QVERIFY(!lignes.isEmpty());
    QCOMPARE(titre.first().page, lignes.first().page);
}

void TestIllustrationFit::largestAmountsPrintedWhole_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("format");
    // The narrowest columns that print the amount the form takes at most: in the summary of
    // coverages, and with its cents among the refunds of premiums.
    QTest::newRow("French summary") << "F"
                                    << "SubSommaire_Section5"
                                    << "Field9"
                                    << "currency:0";
    QTest::newRow("French refunds") << "F"
                                    << "SubRembPrimes_Section5"
                                    << "fldRembProgressif"
                                    << "currency:2";
    QTest::newRow("English summary") << "A"
                                     << "SubSummary_Section5"
                                     << "Field9"
                                     << "currency:0";
    QTest::newRow("English refunds") << "A"
                                     << "SubProgRefund_Section5"
                                     << "fldRembProgressif"
                                     << "currency:2";
}

// The largest amount the form takes prints whole in the narrowest column that holds it, neither
// cut nor broken over two lines, and so does every other number of those pages.
void TestIllustrationFit::largestAmountsPrintedWhole()
{
    QFETCH(QString, langue);
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(QString, format);

    // 25 illnesses for life: the refunds reach the amount.
    report::Report *r = illustrate(langue, Choix{2, 0, {2}}, Sections{true, true, true, false, false, false});

    QVERIFY(r);
    const report::Layout &pages = r->layOut();
    const QString plusGrand = report::formatValue(QVariant::fromValue(Currency::fromUnits(1000000)), format);
    const QStringList pasEntiers = TestSupport::numbersNotWhole(pages);
    QVERIFY2(TestSupport::printedWhole(pages, section, objet).contains(plusGrand),
             qPrintable(plusGrand + QStringLiteral(" not printed whole; ") + pasEntiers.join(QStringLiteral("; "))));
    QVERIFY2(TestSupport::noneLogged(pasEntiers), "numbers not whole (logged above)");
}

void TestIllustrationFit::proposalBoxHoldsItsLines_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("section");
    QTest::newRow("French") << "F"
                            << "Section18";
    QTest::newRow("English") << "A"
                             << "Section8";
}

// The client's particulars: the longest values wrap whole and the shaded box holds each line.
void TestIllustrationFit::proposalBoxHoldsItsLines()
{
    QFETCH(QString, langue);
    QFETCH(QString, section);

    report::Report *r = illustrate(langue, Choix{1, 0, {1, 2}}, Sections{true, false, false, false, false, false});

    QVERIFY(r);
    const report::Layout &pages = r->layOut();
    QStringList coupes;
    for (const report::ObjectRecord &o : pages.objects)
        if (o.section == section && o.cut != report::Cut::None)
            coupes << report::describe(o);
    QVERIFY2(TestSupport::noneLogged(coupes), "texts cut (logged above)");
}

void TestIllustrationFit::smokerLabelHasItsColon_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("lu");
    QTest::newRow("French, particulars and summary") << "F" << QStringList{"Section18", "Section12"} << "Fumeur :Oui";
    QTest::newRow("English, particulars and summary") << "A" << QStringList{"Section8", "Section16"} << "Smoker:Yes";
}

// The smoker's label reads as the others of its line, in its language's way, colon included.
void TestIllustrationFit::smokerLabelHasItsColon()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, sections);
    QFETCH(QString, lu);

    report::Report *r = illustrate(langue, Choix{1, 0, {1, 2}}, Sections{true, true, false, false, false, false});

    QVERIFY(r);
    const report::Layout &pages = r->layOut();
    for (const QString &section : sections) {
        const QList<report::ObjectRecord> objets = pages.objects;
        const auto label = std::find_if(objets.begin(), objets.end(), [&](const report::ObjectRecord &o) {
            return o.section == section && o.text == lu.left(6);
        });
        QVERIFY2(label != objets.end(), qPrintable(section));
        // Its line, read left to right.
        QList<report::ObjectRecord> ligne;
        for (const report::ObjectRecord &o : objets)
            if (o.section == section && o.page == label->page && o.rect.top() == label->rect.top() && !o.text.isEmpty())
                ligne << o;
        std::sort(ligne.begin(), ligne.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
            return a.rect.left() < b.rect.left();
        });
        QString texte;
        for (const report::ObjectRecord &o : ligne)
            texte += o.text;
        QVERIFY2(texte.contains(lu), qPrintable(section + QStringLiteral(": ") + texte));
        // The colon follows the label's last letter.
        const auto i = std::find_if(ligne.begin(), ligne.end(),
                                    [&](const report::ObjectRecord &o) { return o.name == label->name; })
                       - ligne.begin();
        QVERIFY(i + 1 < ligne.size());
        QVERIFY(qAbs(ligne[i + 1].textRect.left() - label->textRect.right()) < 60);
    }
}

void TestIllustrationFit::namesPrintedWhole_data()
{
    product_form_test::longestNameRows({{"F", "Section10", "Field12", "Field14", "Section18", "Field21", "Field22"},
                                        {"A", "Section10", "Field12", "Field14", "Section8", "Field22", "Field23"}});
}

// A first and a last name of 50 characters each print whole, to their last letter.
void TestIllustrationFit::namesPrintedWhole()
{
    QFETCH(QString, langue);
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(QString, nom);

    report::Report *r = illustrate(langue, Choix{1, 0, {1, 2}}, Sections{true, false, false, false, false, false});

    QVERIFY(r);
    QCOMPARE(TestSupport::printedWhole(r->layOut(), section, objet), QStringList{nom});
}

void TestIllustrationFit::representativeWithoutAddress_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("titres");        // the two columns' headings, the birth date's caption
    QTest::addColumn<QStringList>("representant");  // his lines, as read
    QTest::newRow("French") << "F"
                            << "Section18" << QStringList{"Text19", "Text20", "Text45"}
                            << QStringList{"Nom : Officiel Représentant", "Province : Québec"};
    QTest::newRow("English") << "A"
                             << "Section8" << QStringList{"Text20", "Text21", "Text46"}
                             << QStringList{"Name: Officiel Représentant", "Province: Québec"};
}

// The official representative has no address: his column prints his name and province, one
// line under the other, level with the client's first two lines, and no caption without a value.
void TestIllustrationFit::representativeWithoutAddress()
{
    QFETCH(QString, langue);
    QFETCH(QString, section);
    QFETCH(QStringList, titres);
    QFETCH(QStringList, representant);

    report::Report *r = illustrate(langue, Choix{1, 0, {1, 2}}, Sections{true, false, false, false, false, false},
                                   [](ReportIdentity &id) {
                                       id.Re_Nom = QStringLiteral("Représentant");
                                       id.Re_Prenom = QStringLiteral("Officiel");
                                       id.Re_Prov = QStringLiteral("Québec");
                                       id.Re_Adresse.clear();
                                       id.Re_Ville.clear();
                                       id.Re_CdPostal.clear();
                                       id.Re_Tel.clear();
                                   });

    QVERIFY(r);
    const report::Layout pages =
        TestSupport::renderPages(*r, QStringLiteral("velmora-%1-representant-officiel").arg(langue));
    const TestSupport::Columns colonnes = TestSupport::columnsOf(pages, section, titres[0], titres[1], titres[2]);
    QCOMPARE(TestSupport::textsOf(colonnes.right), representant);
    QCOMPARE(colonnes.left.size(), 6);
    QCOMPARE(TestSupport::notLevel(colonnes), QStringList());
    QCOMPARE(TestSupport::captionsWithoutValue(pages, {section}), QStringList());
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
}

void TestIllustrationFit::oneWordNamesStayInTheirColumns_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("noms");  // section.object of each name printed
    QTest::newRow("French") << "F"
                            << QStringList{"Section10.Field12", "Section10.Field14", "Section18.Field21",
                                           "Section18.Field22"};
    QTest::newRow("English") << "A"
                             << QStringList{"Section10.Field12", "Section10.Field14", "Section8.Field22",
                                            "Section8.Field23"};
}

// First names of one 50-letter word, as the client and representative screens accept them, wrap
// inside their places on the cover and in the particulars rather than run past them.
void TestIllustrationFit::oneWordNamesStayInTheirColumns()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, noms);
    const QString mot = QStringLiteral("Maximilienwolfgangbartholomewmontgomeryxavierelucas");

    report::Report *r = illustrate(langue, Choix{1, 0, {1, 2}}, Sections{true, false, false, false, false, false},
                                   [&](ReportIdentity &id) { id.Prenom = id.Re_Prenom = mot; });

    QVERIFY(r);
    const report::Layout pages = TestSupport::renderPages(*r, QStringLiteral("velmora-%1-noms-d-un-mot").arg(langue));
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
    for (const QString &nom : noms) {
        const QStringList parties = nom.split(QLatin1Char('.'));
        QList<report::ObjectRecord> records;
        for (const report::ObjectRecord &o : pages.objectsNamed(parties[1]))
            if (o.section == parties[0])
                records << o;
        QCOMPARE(records.size(), 1);
        QVERIFY2(records.first().text.startsWith(mot), qPrintable(nom + QStringLiteral(": ") + records.first().text));
        QVERIFY2(TestSupport::drawnInside(records.first()), qPrintable(nom));
    }
}

QTEST_MAIN(TestIllustrationFit)
#include "tst_illustration_fit.moc"
