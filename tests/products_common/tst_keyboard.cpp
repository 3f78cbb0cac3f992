// The keyboard on every product form, as a representative types: where the focus is when the
// form opens and comes back, Tab going round the form's inputs and never onto its toolbar, which
// its accelerators still press, Save's access key the same on every form, the focus back in the
// inputs after a refused amount's message, Alt with a key that is no access key typing nothing,
// and no Space or Enter that ends the program.
#include "FormTestSupport.h"
#include "frmAssureBase.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QCheckBox>
#include <QLineEdit>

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

// A base amount, then the accidental death rider, whose amount box takes the focus.
void baseEtDimti(Form *f)
{
    auto *base = f->findChild<QLineEdit *>(QStringLiteral("txtMtBase"));
    type(base, QStringLiteral("100000"));
    leave(base);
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

// The steps that bring a form to a quote that can be saved.
void baseSeule(Form *f)
{
    auto *base = f->findChild<QLineEdit *>(QStringLiteral("txtMtBase"));
    type(base, QStringLiteral("100000"));
    leave(base);
}

void classeSeule(Form *f)
{
    auto *classe = f->findChild<QLineEdit *>(QStringLiteral("txtClasse"));
    type(classe, QStringLiteral("A"));
    leave(classe);
}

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
    void saveByItsAccessKey_data();
    void saveByItsAccessKey();
    void altWithNoAccessKeyTypesNothing_data();
    void altWithNoAccessKeyTypesNothing();

private:
    // The product of the case, its rate module opened, and client 1001 handed over to its form.
    Form *open();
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

Form *TestKeyboard::open()
{
    QFETCH(int, produit);
    m_p = &Produits[produit];
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);
    Form *f = product_form_test::handOver<Form>(m_p->index, client(1001, 45));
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

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
