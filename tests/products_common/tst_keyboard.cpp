// The keyboard on every product form, as a representative types: where the focus is when the
// form opens and comes back, Tab going round the form's inputs and never onto its toolbar, which
// its accelerators still press, Save's access key the same on every form, each coverage's amounts
// and lists right after its tick box, the focus back in the inputs after a refused amount's
// message, Alt with a key that is no access key typing nothing, and no Space or Enter that ends
// the program.
#include "FormTestSupport.h"
#include "frmAide.h"
#include "frmAssureBase.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using namespace product_form_test::user;

namespace {

// What these cases need to know of one product form.
struct Produit {
    const char *nom;
    qint16 index;
    void (*enregistrer)();
    void (*ouvrirTaux)();
    const char *table;
    const char *onglets;
    const char *ouverture;  // the input the new quote opens on
    char infoClient;        // the accelerator of "Info client"
    // The amount box whose refusal is played, the steps before it, an amount it refuses and the
    // message that says so.
    const char *boite;
    void (*avant)(Form *);
    const char *refuse;
    const char *message;
};

QWidget *child(Form *f, const char *name)
{
    return f->findChild<QWidget *>(QLatin1String(name));
}

// A base amount alone.
void baseSeule(Form *f)
{
    auto *base = f->findChild<QLineEdit *>(QStringLiteral("txtMtBase"));
    type(base, QStringLiteral("100000"));
    leave(base);
}

// A base amount, then the accidental death rider, whose amount box takes the focus.
void baseEtDimti(Form *f)
{
    baseSeule(f);
    tick(child(f, "chkGarantie_4"));
}

const Produit Produits[] = {
    {"Velmora", ProductForms::Velmora, &frmCalc_Velmora::Register, &mod_Velmora::Initialiser_RecordSets,
     "tblAssureVelmora", "tabGar", "opt_Mal_Grave_0", 'c', "txt_Mal_Grave_Mt", nullptr, "25500",
     "Le montant doit être un multiple de 1 000 $"},
    {"T100", ProductForms::T100, &frmCalc_T100::Register, &modT100::Initialiser_RecordSets, "tblAssureT100", "tabT100",
     "txtMtBase", 'c', "txtMtDIMTI", &baseEtDimti, "1000", "DIMTI- Le montant doit être entre 5 000 et 100 000"},
    {"Corvantique", ProductForms::Corvantique, &frmCalc_Corv::Register, &mod_Corv::Initialiser_RecordSets,
     "tblAssureCorvantique", "tabGar", "cmdClasseFind", 'c', "txt_Vie_Mt_0", &classeEtT1, "25000",
     "  VIE T1 - le montant est inférieur au minimum ( 30\u00A0000\u00A0$ )"},
};

// A class, a salary and T1 of 100 000, on the Corvantique tab `onglet`.
void corvOnglet(Form *f, int onglet)
{
    classeSeule(f);
    auto *salaire = f->findChild<QLineEdit *>(QStringLiteral("txtSalaire"));
    type(salaire, QStringLiteral("80000"));
    leave(salaire);
    tick(child(f, "chk_Vie_0"));
    auto *t1 = f->findChild<QLineEdit *>(QStringLiteral("txt_Vie_Mt_0"));
    type(t1, QStringLiteral("100000"));
    leave(t1);
    if (onglet > 0)
        chooseTab(f->findChild<QTabWidget *>(QStringLiteral("tabGar")), onglet);
}

// The steps that bring a form to the coverage a case ticks.
using Etapes = void (*)(Form *);
const Etapes EtapesDesCas[] = {
    &baseSeule,
    &classeSeule,
    [](Form *f) { corvOnglet(f, 0); },
    [](Form *f) { corvOnglet(f, 1); },
    [](Form *f) { corvOnglet(f, 2); },
};
enum { BaseSeule, ClasseSeule, CorvVie, CorvInvalidite, CorvMaladie };

// Tab or Shift+Tab pressed `times` times where the keyboard is; the controls it went to.
QStringList walk(int times, bool back)
{
    QStringList went;
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        // A list the form drops down as it is entered closes as the user closes it.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        went << focusName(QApplication::focusWidget());
    }
    return went;
}

}  // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusOnOpening_data();
    void focusOnOpening();
    void tabNeverReachesTheToolBar_data();
    void tabNeverReachesTheToolBar();
    void refusedAmountLeavesTheFocusInTheForm_data();
    void refusedAmountLeavesTheFocusInTheForm();
    void coverageInputsFollowTheirTickBox_data();
    void coverageInputsFollowTheirTickBox();
    void amountLeftByTabGoesOnAlongItsRow_data();
    void amountLeftByTabGoesOnAlongItsRow();
    void saveByItsAccessKey_data();
    void saveByItsAccessKey();
    void altWithNoAccessKeyTypesNothing_data();
    void altWithNoAccessKeyTypesNothing();
    void backToTheClientsWhereTheKeyboardWas_data();
    void backToTheClientsWhereTheKeyboardWas();

private:
    // The product of the case, its rate module opened, and client 1001 of that age handed over to
    // its form.
    Form *open(qint16 age = 45);
    // A Space, then an Enter, typed where the focus is: the program goes on.
    void spaceAndEnterDoNotEndTheProgram(Form *f);

    product_form_test::ProductFolder m_fx{QStringLiteral("essai-clavier")};
    const Produit *m_p = nullptr;
};

void TestKeyboard::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestKeyboard::init()
{
    m_fx.setUp();
}

void TestKeyboard::cleanup()
{
    MessageBox::enableTesting(true);
    if (m_p)
        m_fx.tearDown(m_p->index);
    else
        m_fx.clients().tearDown();
    m_p = nullptr;
}

Form *TestKeyboard::open(qint16 age)
{
    QFETCH(int, produit);
    m_p = &Produits[produit];
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);
    Form *f = product_form_test::handOver<Form>(m_p->index, client(1001, age));
    MessageBox::clearShown();
    return f;
}

void TestKeyboard::spaceAndEnterDoNotEndTheProgram(Form *f)
{
    const QPointer<Form> form = f;
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, "no focus to type into");
        QTest::keyClick(focus, key);
        QCoreApplication::processEvents();
        QVERIFY2(!g_b_Fin_App, qPrintable(QStringLiteral("the program ended on a key typed in ") + focusName(focus)));
        QVERIFY(form && !form->isUnloaded() && form->isVisible());
    }
}

void TestKeyboard::focusOnOpening_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<QString>("retour");
    QTest::addColumn<QString>("revenu");  // where the focus is when the form is back; "" any input
    // The same client back on the Corvantique form: its class search is only for a client bound.
    const char *revenuDesClients[] = {"opt_Mal_Grave_0", "txtMtBase", "txtClasse"};
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, a new quote", Produits[i].nom) << i << QString() << Produits[i].ouverture;
        QTest::addRow("%s, back from the client screen", Produits[i].nom) << i << "clients" << revenuDesClients[i];
        QTest::addRow("%s, back from the other tab", Produits[i].nom) << i << "tab" << QString();
    }
    // As a new quote opens on its ticked option, so does a saved one on the option it was saved with.
    QTest::newRow("Velmora, a saved 25-illness quote reopened") << 0 << "saved"
                                                                << "opt_Mal_Grave_2";
}

// The form opens on its input; it comes back to the front so too, whatever button of the toolbar
// took the focus before it went.
void TestKeyboard::focusOnOpening()
{
    QFETCH(QString, retour);
    QFETCH(QString, revenu);
    frmAssureBase *screen = retour == "clients" ? m_fx.clients().open() : nullptr;
    Form *f = open();
    QCOMPARE(focusName(QApplication::focusWidget()), QLatin1String(m_p->ouverture));

    if (retour == "clients") {
        click(child(f, "cmdToolBar_2"));
        QVERIFY(!f->isVisible());
        QVERIFY(activate(screen));
        f = product_form_test::handOver<Form>(m_p->index, client(1001, 45));
    } else if (retour == "tab") {
        auto *tabs = f->findChild<QTabWidget *>(QLatin1String(m_p->onglets));
        chooseTab(tabs, 1);
        chooseTab(tabs, 0);
        QCOMPARE(tabs->currentIndex(), 0);
    } else if (retour == "saved") {
        tick(child(f, "opt_Mal_Grave_2"));
        click(child(f, "cmdToolBar_4"));
        QCOMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 1);
        click(child(f, "cmdToolBar_1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = product_form_test::handOver<Form>(m_p->index, client(1001, 45));
        QVERIFY(static_cast<QRadioButton *>(child(f, "opt_Mal_Grave_2"))->isChecked());
    }
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && focus->window() == f && !onToolBar(f, focus), qPrintable(focusName(focus)));
    if (!revenu.isEmpty())
        QCOMPARE(focusName(focus), revenu);
    spaceAndEnterDoNotEndTheProgram(f);
}

void TestKeyboard::tabNeverReachesTheToolBar_data()
{
    QTest::addColumn<int>("produit");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("%s", Produits[i].nom) << i;
}

// Sixty presses of Tab never reach the toolbar; Alt with the underlined letter of "Info client"
// still takes the user back to the clients.
void TestKeyboard::tabNeverReachesTheToolBar()
{
    Form *f = open();
    const QString away = tabRoundLeavingTheInputs(f, 60);
    QVERIFY2(away.isEmpty(), qPrintable(away));
    spaceAndEnterDoNotEndTheProgram(f);

    QTest::keyClick(QApplication::focusWidget(), m_p->infoClient, Qt::AltModifier);
    QTRY_VERIFY(!f->isVisible());
    QVERIFY(!g_b_Fin_App);
}

void TestKeyboard::refusedAmountLeavesTheFocusInTheForm_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<bool>("parClic");
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, the box left by Tab", Produits[i].nom) << i << false;
        QTest::addRow("%s, the box left by a click on Save", Produits[i].nom) << i << true;
    }
}

// The message box of a refused amount closes on the form's inputs: where Tab went, or back in the
// box when a click on the toolbar left it. The click is not acted upon.
void TestKeyboard::refusedAmountLeavesTheFocusInTheForm()
{
    QFETCH(bool, parClic);
    Form *f = open();
    if (m_p->avant)
        m_p->avant(f);
    auto *box = f->findChild<QLineEdit *>(QLatin1String(m_p->boite));
    QPushButton *save = f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_4"));
    MessageBox::clearShown();

    type(box, QLatin1String(m_p->refuse));
    if (parClic) {
        QVERIFY(save->isEnabled());
        click(save);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QCOMPARE(shownTexts(), QStringList{QString::fromUtf8(m_p->message)});
    QVERIFY(!save->isEnabled());
    QCOMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 0);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && focus->window() == f && !onToolBar(f, focus), qPrintable(focusName(focus)));
    if (parClic)
        QCOMPARE(focus, box);
    spaceAndEnterDoNotEndTheProgram(f);
}

void TestKeyboard::coverageInputsFollowTheirTickBox_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("etapes");
    QTest::addColumn<QString>("coche");
    QTest::addColumn<QString>("entree");      // where ticking the box puts the focus
    QTest::addColumn<QStringList>("rangee");  // what Tab goes to from the box, its "?" last
    QTest::addColumn<QString>("montant");     // typed where the tick puts the focus
    const auto t100 = [](const char *name, int age, const char *coche, const char *saisie, const char *info) {
        QTest::newRow(name) << 1 << age << int(BaseSeule) << coche << saisie << QStringList{saisie, info} << QString();
    };
    t100("T100, D.I.M.T.I.", 45, "chkGarantie_4", "txtMtDIMTI", "cmdInfo_4");
    t100("T100, D.I.D.", 45, "chkGarantie_5", "txtMtDID", "cmdInfo_5");
    t100("T100, R.I.P. duration", 45, "chkGarantie_6", "cboRIP_NbDuree", "cmdInfo_6");
    t100("T100, G.A.", 30, "chkGarantie_7", "txtMtGA", "cmdInfo_7");
    t100("T100, A.E. amount", 45, "chkGarantie_9", "cboAEmontant", "cmdInfo_9");
    QTest::newRow("Corvantique, life T1")
        << 2 << 40 << int(ClasseSeule) << "chk_Vie_0"
        << "txt_Vie_Mt_0" << QStringList{"txt_Vie_Mt_0", "cmd_Info_Vie_0"} << "100000";
    QTest::newRow("Corvantique, MMA") << 2 << 40 << int(CorvVie) << "chk_Vie_2"
                                      << "txt_Vie_Mt_2" << QStringList{"txt_Vie_Mt_2", "cmd_Info_Vie_2"} << "50000";
    QTest::newRow("Corvantique, disability tier 1")
        << 2 << 40 << int(CorvInvalidite) << "chk_Inval_0"
        << "txt_Inval_Mt_0"
        << QStringList{"cbo_Inval_Duree_0", "cbo_Inval_Carence_0", "txt_Inval_Mt_0", "cmd_Info_Inval_0"} << "2000";
    QTest::newRow("Corvantique, health") << 2 << 40 << int(CorvMaladie) << "chk_Mal_0"
                                         << "chk_Mal_0"
                                         << QStringList{"opt_Mal_Protect_0", "opt_Mal_Medic_0", "cmd_Info_Mal_0"}
                                         << QString();
    QTest::newRow("Corvantique, critical illness")
        << 2 << 40 << int(CorvMaladie) << "chk_Mal_2"
        << "txt_Mal_MtRedoute" << QStringList{"txt_Mal_MtRedoute", "cmd_Info_Mal_2"} << "25000";
}

// A coverage ticked with Space puts the focus in its input; from its tick box Tab goes through
// the coverage's amounts and lists to its "?", and Shift+Tab comes back the same way.
void TestKeyboard::coverageInputsFollowTheirTickBox()
{
    QFETCH(int, age);
    QFETCH(int, etapes);
    QFETCH(QString, coche);
    QFETCH(QString, entree);
    QFETCH(QStringList, rangee);
    QFETCH(QString, montant);
    Form *f = open(qint16(age));
    EtapesDesCas[etapes](f);
    QWidget *box = child(f, qPrintable(coche));
    QVERIFY(box && box->isEnabled());

    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QCoreApplication::processEvents();
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    QCOMPARE(focusName(QApplication::focusWidget()), entree);
    if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()); line && !montant.isEmpty())
        QTest::keyClicks(line, montant);

    // Back to the tick box, from the input the tick went to.
    if (entree != coche) {
        const int avant = int(rangee.indexOf(entree));
        QStringList retour = rangee.mid(0, avant);
        std::reverse(retour.begin(), retour.end());
        retour << coche;
        QCOMPARE(walk(avant + 1, true), retour);
    }
    QCOMPARE(walk(int(rangee.size()), false), rangee);
    QStringList arriere = rangee.mid(0, rangee.size() - 1);
    std::reverse(arriere.begin(), arriere.end());
    arriere << coche;
    QCOMPARE(walk(int(rangee.size()), true), arriere);
    spaceAndEnterDoNotEndTheProgram(f);
}

void TestKeyboard::amountLeftByTabGoesOnAlongItsRow_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("suivant");  // where Tab goes from the amount box
    QTest::addColumn<bool>("refuse");
    QTest::newRow("T100, D.I.M.T.I. refused") << 1 << "1000"
                                              << "cmdInfo_4" << true;
    QTest::newRow("T100, D.I.M.T.I. accepted") << 1 << "50000"
                                               << "cmdInfo_4" << false;
    QTest::newRow("Velmora, refused") << 0 << "25500"
                                      << "opt_Paiement_0" << true;
    QTest::newRow("Corvantique, life T1 refused") << 2 << "25000"
                                                  << "cmd_Info_Vie_0" << true;
    QTest::newRow("Corvantique, life T1 accepted") << 2 << "100000"
                                                   << "cmd_Info_Vie_0" << false;
}

// An amount left by Tab, its message answered or none shown, leaves the focus where Tab sends it
// from the box, never on the tab strip; the keys typed next go there.
void TestKeyboard::amountLeftByTabGoesOnAlongItsRow()
{
    QFETCH(QString, montant);
    QFETCH(QString, suivant);
    QFETCH(bool, refuse);
    Form *f = open();
    if (m_p->avant)
        m_p->avant(f);
    auto *box = f->findChild<QLineEdit *>(QLatin1String(m_p->boite));
    MessageBox::clearShown();

    type(box, montant);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();

    QCOMPARE(shownTexts().size(), refuse ? 1 : 0);
    QCOMPARE(focusName(QApplication::focusWidget()), suivant);
    spaceAndEnterDoNotEndTheProgram(f);
}

void TestKeyboard::saveByItsAccessKey_data()
{
    QTest::addColumn<int>("produit");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("%s", Produits[i].nom) << i;
}

// Alt+G saves the quote on every product form, as on the client screen and the representative
// window.
void TestKeyboard::saveByItsAccessKey()
{
    Form *f = open();
    if (m_p->index == ProductForms::T100)
        baseSeule(f);
    else if (m_p->index == ProductForms::Corvantique)
        corvOnglet(f, 0);
    QVERIFY(child(f, "cmdToolBar_4")->isEnabled());
    QCOMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 0);

    QTest::keyClick(QApplication::focusWidget(), 'g', Qt::AltModifier);
    QTRY_COMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 1);
}

void TestKeyboard::altWithNoAccessKeyTypesNothing_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<char>("lettre");
    QTest::newRow("Velmora, payor's name, Alt+Z") << 0 << 'z';
    QTest::newRow("T100, owner's name, Alt+Z") << 1 << 'z';
    // Save's key on this form until it took the others' Alt+G.
    QTest::newRow("T100, owner's name, Alt+E") << 1 << 'e';
}

// In the name of the policy's payor or owner, Alt with a letter that no control of the form has
// for its key types nothing and does nothing; the name goes on as typed.
void TestKeyboard::altWithNoAccessKeyTypesNothing()
{
    QFETCH(char, lettre);
    Form *f = open();
    chooseTab(f->findChild<QTabWidget *>(QLatin1String(m_p->onglets)), 1);
    tick(child(f, "chkPreneur"));
    auto *nom = f->findChild<QLineEdit *>(QStringLiteral("txtPr_Nom"));
    type(nom, QStringLiteral("Roy"));

    QTest::keyClick(nom, lettre, Qt::AltModifier);
    // A button's access key clicks it a moment later.
    QTest::qWait(200);
    QCOMPARE(nom->text(), QStringLiteral("Roy"));
    QCOMPARE(focusName(QApplication::focusWidget()), QStringLiteral("txtPr_Nom"));
    QCOMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 0);
    QTest::keyClicks(nom, QStringLiteral("er"));
    QCOMPARE(nom->text(), QStringLiteral("Royer"));
}

void TestKeyboard::backToTheClientsWhereTheKeyboardWas_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<QString>("from");  // where the keyboard is when the product is opened
    QTest::addColumn<bool>("saved");    // the quote is saved before the way back
    QTest::addColumn<QString>("back");  // where the keyboard is on the client screen again
    for (int i = 0; i < 2; ++i) {
        // The product list is locked while the quote waits: the keyboard is on the button that
        // reopens it.
        QTest::addRow("%s, from the product list, unsaved", Produits[i].nom)
            << i << "cboChoixProduit" << false << "cmdCalcPrime";
        QTest::addRow("%s, from the product list, saved", Produits[i].nom)
            << i << "cboChoixProduit" << true << "cboChoixProduit";
        QTest::addRow("%s, from the clients' list, unsaved", Produits[i].nom)
            << i << "cboAssureExistant" << false << "cboAssureExistant";
    }
}

// From the client screen by the keyboard alone: the product chosen, Alt+C, an amount typed on its
// form, saved with Alt+G or not, and Alt+C back to the clients. The keyboard is back where it was, or beside the list
// locked while the quote waits; Enter there never opens a help topic.
void TestKeyboard::backToTheClientsWhereTheKeyboardWas()
{
    QFETCH(int, produit);
    QFETCH(QString, from);
    QFETCH(bool, saved);
    QFETCH(QString, back);
    m_p = &Produits[produit];
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.clients().addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 2);
    frmAssureBase *screen = m_fx.clients().open();
    chooseTab(screen->tabAssure, 1);
    clients_test::choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(1001));
    clients_test::choose(screen->cboChoixProduit, m_p->index);
    if (from != QLatin1String("cboChoixProduit"))
        screen->findChild<QWidget *>(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(QApplication::focusWidget()), from);

    QTest::keyClick(QApplication::focusWidget(), 'c', Qt::AltModifier);
    Form *f = nullptr;
    QTRY_VERIFY((f = ProductForms::product(m_p->index).load()) && f->isVisible() && !screen->isVisible());
    QVERIFY(activate(f));
    MessageBox::clearShown();
    auto *montant = f->findChild<QLineEdit *>(
        QLatin1String(m_p->index == ProductForms::Velmora ? "txt_Mal_Grave_Mt" : "txtMtBase"));
    type(montant, QStringLiteral("150000"));
    leave(montant);
    if (saved) {
        QTest::keyClick(QApplication::focusWidget(), 'g', Qt::AltModifier);
        QTRY_COMPARE(product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table)), 1);
    }
    QTest::keyClick(QApplication::focusWidget(), m_p->infoClient, Qt::AltModifier);
    QTRY_VERIFY(!f->isVisible() && screen->isVisible());
    QVERIFY(activate(screen));
    QCOMPARE(screen->cboChoixProduit->isEnabled(), saved);
    QCOMPARE(focusName(QApplication::focusWidget()), back);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(200);
    QVERIFY(!isFormLoaded<frmAide>() || !formSlot<frmAide>()->isVisible());
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    // Enter presses the button it stands on, and that one only: "Calcul des primes" reopens the quote.
    QCOMPARE(f->isVisible(), back == QLatin1String("cmdCalcPrime"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
