// What every product form does alike, as its user sees it, run against each form the client
// screen can hand a client over to: the client line, the toolbar and the error gate behind Save
// and View/Print, the changes marked to be saved, the way back to the client screen, the same
// client come back changed, another client and the save question, the closing and the program's
// end, the desktop session's end, and the saved quote shown again under the posting flag.
#include "FormTestSupport.h"
#include "SessionEnd.h"
#include "StatusBar.h"
#include "frmAssureBase.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QLineEdit>
#include <QPointer>

using namespace product_form_test::user;

namespace {

const QString Question = QStringLiteral("Sauvegarde des données | Désirez-vous sauvegarder la soumission de ");

// What the contract needs to know of one product form: where the client screen finds it, how
// the user makes a quote on it (an amount typed into one box, after the steps its form asks
// first), and the names it goes by.
struct Produit {
    const char *nom;
    qint16 index;
    const char *module;   // in the error log
    const char *attente;  // the client screen's notice of a quote waiting to be saved
    const char *journal;  // the product, in the error log at the session's end
    const char *table;
    const char *cle;
    const char *colonneMontant;
    void (*enregistrer)();
    void (*ouvrirTaux)();
    const bool &(*posting)(Form *);
    const char *onglets;  // the tabs; the amount is on the first one
    const char *boiteMontant;
    const char *boiteTotal;
    const char *montantInvalide;
    void (*avantMontant)(Form *);  // none when the amount box is open at once
    // A new quote complete at once (a default amount): it may be saved, and waits to be.
    bool nouvelleComplete;
    const char *statutNouvelle;  // once the new quote is shown
};

template <class F>
const bool &postingOf(Form *f)
{
    return static_cast<F *>(f)->m_b_Posting;
}

const Produit Produits[] = {
    {"Velmora", ProductForms::Velmora, "frmCalc_Velmora", "Velmora", "Velmora", "tblAssureVelmora", "Velm_NoAssure",
     "Velm_Mt_MalGrave", &frmCalc_Velmora::Register, &mod_Velmora::Initialiser_RecordSets,
     [](Form *f) -> const bool & { return static_cast<frmCalc_Velmora *>(f)->postingFlag(); }, "tabGar",
     "txt_Mal_Grave_Mt", "txt_Total_A", "25500", nullptr, true, ""},
    {"T100", ProductForms::T100, "frmCalc_T100", "T100", "Kestal 2000 - T100", "tblAssureT100", "T100_NoAssure",
     "T100_MtBase", &frmCalc_T100::Register, &modT100::Initialiser_RecordSets, &postingOf<frmCalc_T100>, "tabT100",
     "txtMtBase", "txtTotal_A", "9999", nullptr, false, ""},
    {"Corvantique", ProductForms::Corvantique, "frmCalc_Corvantique", "Corvantique", "Corvantique",
     "tblAssureCorvantique", "Corv_NoAssure", "Corv_VIE_T1_MtIndem", &frmCalc_Corv::Register,
     &mod_Corv::Initialiser_RecordSets, &postingOf<frmCalc_Corv>, "tabGar", "txt_Vie_Mt_0", "txtTotal_A", "25000",
     &classeEtT1, false, " Nouvelle Soumission "},
};

// --- What the user sees on any of the forms --------------------------------------------------

QPushButton *bouton(Form *f, int index)
{
    return f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_%1").arg(index));
}

QLabel *avis(Form *f, const char *name)
{
    return f->findChild<QLabel *>(QLatin1String(name));
}

bool saveAndPrintOpen(Form *f)
{
    return bouton(f, 3)->isEnabled() && bouton(f, 4)->isEnabled();
}

QString statut(Form *f)
{
    return f->findChild<StatusBar *>(QStringLiteral("statBar"))->panels[0]->text();
}

QString ligneClient(Form *f)
{
    return avis(f, "lblAssure")->text();
}

// The yes/no question closed without an answer.
void closeYesNo(QString *question)
{
    MessageBox::setNextDialogAction([question](QDialog *dialog) {
        auto *yesNo = qobject_cast<frm_VB_YesNo *>(dialog);
        if (yesNo)
            *question = dialog->windowTitle() + QStringLiteral(" | ") + yesNo->lbl_Msg->text();
        return int(QDialog::Rejected);
    });
}

enum Reponse { Oui, Non, Fermee, Rien };

// Queues the user's answer to the question that may come.
void repondre(Reponse reponse, QString *question)
{
    if (reponse == Oui || reponse == Non)
        answerYesNo(reponse == Oui, question);
    else if (reponse == Fermee)
        closeYesNo(question);
}

}  // namespace

Q_DECLARE_METATYPE(Reponse)

class TestFormContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientLine_data();
    void clientLine();
    void errorGate_data();
    void errorGate();
    void changesMarked_data();
    void changesMarked();
    void backToTheClients_data();
    void backToTheClients();
    void sameClientComesBack_data();
    void sameClientComesBack();
    void anotherClient_data();
    void anotherClient();
    void closing_data();
    void closing();
    void askedAtTheEnd_data();
    void askedAtTheEnd();
    void notAskedAtTheSessionEnd_data();
    void notAskedAtTheSessionEnd();
    void savedQuoteShownUnderThePostingFlag_data();
    void savedQuoteShownUnderThePostingFlag();

private:
    // The product of the case, its rate module opened.
    const Produit &produit();
    Form *handOver(const ProductForms::Client &c);
    // Lucie Gagnon, a new client typed on the client screen, handed over from it.
    Form *handOverNewClient(frmAssureBase *screen);
    // Types an amount into the quote's amount box and leaves it, as a user does.
    void typeAmount(Form *f, const QString &amount);
    // A valid quote of 60 000: the amount typed after the steps the form asks first; what the
    // amount box then shows.
    QString quote(Form *f);
    // Lucie Gagnon handed over, a new client or client 1001, and a valid quote made for her.
    Form *quoteFor(frmAssureBase *screen, bool nouveau);
    QVariantMap submission(qint32 no);
    int submissionCount();

    product_form_test::ProductFolder m_fx{QStringLiteral("essai-contrat")};
    const Produit *m_p = nullptr;
};

void TestFormContract::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestFormContract::init()
{
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
}

void TestFormContract::cleanup()
{
    // A case that failed may leave an answer queued for the question its form asks as it unloads.
    MessageBox::enableTesting(true);
    if (m_p)
        m_fx.tearDown(m_p->index);
    else
        m_fx.clients().tearDown();
    m_p = nullptr;
    SessionEnd::reset();
}

const Produit &TestFormContract::produit()
{
    QFETCH(int, produit);
    m_p = &Produits[produit];
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);
    return *m_p;
}

Form *TestFormContract::handOver(const ProductForms::Client &c)
{
    return product_form_test::handOver<Form>(m_p->index, c);
}

Form *TestFormContract::handOverNewClient(frmAssureBase *screen)
{
    type(screen->txtAssure[0], QStringLiteral("Gagnon"));
    type(screen->txtAssure[1], QStringLiteral("Lucie"));
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    leave(screen->txtAssure[2]);
    if (!screen->Valider_NouvelAssure())
        return nullptr;
    screen->Remplir_Variables_NouvelAssure();
    screen->Appel_Produit(m_p->index, true);
    Form *f = ProductForms::product(m_p->index).load();
    return activate(f) ? f : nullptr;
}

void TestFormContract::typeAmount(Form *f, const QString &amount)
{
    QVERIFY(activate(f));
    auto *tabs = f->findChild<QTabWidget *>(QLatin1String(m_p->onglets));
    if (tabs->currentIndex() != 0)
        chooseTab(tabs, 0);
    auto *box = f->findChild<QLineEdit *>(QLatin1String(m_p->boiteMontant));
    type(box, amount);
    leave(box);
}

QString TestFormContract::quote(Form *f)
{
    [f] { QVERIFY(activate(f)); }();
    if (m_p->avantMontant)
        m_p->avantMontant(f);
    typeAmount(f, QStringLiteral("60000"));
    return f->findChild<QLineEdit *>(QLatin1String(m_p->boiteMontant))->text();
}

QVariantMap TestFormContract::submission(qint32 no)
{
    return product_form_test::storedSubmission(m_fx.assur(), QLatin1String(m_p->table), QLatin1String(m_p->cle), no);
}

int TestFormContract::submissionCount()
{
    return product_form_test::storedSubmissions(m_fx.assur(), QLatin1String(m_p->table));
}

Form *TestFormContract::quoteFor(frmAssureBase *screen, bool nouveau)
{
    Form *f = nouveau ? handOverNewClient(screen) : handOver(client(1001, 45));
    if (f)
        quote(f);
    return f;
}

// --- The client line ---------------------------------------------------------------------------

void TestFormContract::clientLine_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<QString>("ligne");

    const struct {
        const char *homme;       // Lucie Gagnon, 45, as a man who does not smoke
        const char *sansPrenom;  // the same without a first name
        const char *fumeuse;     // a woman who smokes
    } lignes[] = {{" Client: Lucie Gagnon,    âge = 45 ans,  Homme , Non-fumeur ",
                   " Client: Gagnon,    âge = 45 ans,  Homme , Non-fumeur ",
                   " Client: Lucie Gagnon,    âge = 45 ans,  Femme , Fumeur"},
                  {"Client:  Lucie Gagnon,  45 ans,  Homme,  Non-fumeur ",
                   "Client:  Gagnon,  45 ans,  Homme,  Non-fumeur ", "Client:  Lucie Gagnon,  45 ans,  Femme,  Fumeur"},
                  {" Client:  Lucie Gagnon,    âge = 45 ans,  Homme,   Non-fumeur ",
                   " Client:  Gagnon,    âge = 45 ans,  Homme,   Non-fumeur ",
                   " Client:  Lucie Gagnon,    âge = 45 ans,  Femme,   Fumeur"}};
    for (int i = 0; i < 3; ++i) {
        const char *n = Produits[i].nom;
        QTest::addRow("%s", n) << i << "Lucie"
                               << "H"
                               << "Non" << QString::fromUtf8(lignes[i].homme);
        QTest::addRow("%s, no first name", n) << i << "   "
                                              << "H"
                                              << "Non" << QString::fromUtf8(lignes[i].sansPrenom);
        QTest::addRow("%s, a woman who smokes", n) << i << "Lucie"
                                                   << "F"
                                                   << "Oui" << QString::fromUtf8(lignes[i].fumeuse);
    }
}

// The first client of a form: nothing asked, the client line, a new quote, the toolbar.
void TestFormContract::clientLine()
{
    QFETCH(QString, prenom);
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(QString, ligne);
    const Produit &p = produit();

    Form *f = handOver(client(1001, 45, sexe, fumeur, QStringLiteral("Gagnon"), prenom));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->isVisible());
    QCOMPARE(ligneClient(f), ligne);
    QCOMPARE(statut(f), QString::fromUtf8(p.statutNouvelle));
    for (int i = 0; i <= 4; ++i)
        QVERIFY2(shownOnForm(bouton(f, i)), qPrintable(bouton(f, i)->objectName()));
    for (int i = 0; i <= 2; ++i)
        QVERIFY(bouton(f, i)->isEnabled());
    QVERIFY(f->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->isEnabled());
    QCOMPARE(saveAndPrintOpen(f), p.nouvelleComplete);
    QVERIFY(!shownOnForm(avis(f, "lblInvalide")));
    QVERIFY(!shownOnForm(avis(f, "lblReCalcul")));
    QCOMPARE(shownOnForm(avis(f, "lblSaveAfaire")), p.nouvelleComplete);
}

// --- Save and View/Print follow the input errors -------------------------------------------------

void TestFormContract::errorGate_data()
{
    QTest::addColumn<int>("produit");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("%s", Produits[i].nom) << i;
}

void TestFormContract::errorGate()
{
    const Produit &p = produit();
    Form *f = handOver(client(1001, 45));
    quote(f);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(saveAndPrintOpen(f));
    QVERIFY(!shownOnForm(avis(f, "lblInvalide")));

    typeAmount(f, QLatin1String(p.montantInvalide));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QVERIFY(!bouton(f, 3)->isEnabled());
    QVERIFY(!bouton(f, 4)->isEnabled());
    QVERIFY(shownOnForm(avis(f, "lblInvalide")));
    // Leaving, closing and quitting are never refused for an input error.
    for (int i = 0; i <= 2; ++i)
        QVERIFY(bouton(f, i)->isEnabled());
    QVERIFY(f->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->isEnabled());

    MessageBox::clearShown();
    typeAmount(f, QStringLiteral("60000"));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(saveAndPrintOpen(f));
    QVERIFY(!shownOnForm(avis(f, "lblInvalide")));
}

// --- Changes marked to be saved ----------------------------------------------------------------

void TestFormContract::changesMarked_data()
{
    errorGate_data();
}

void TestFormContract::changesMarked()
{
    const Produit &p = produit();
    Form *f = handOver(client(1001, 45));
    quote(f);
    QVERIFY(shownOnForm(avis(f, "lblSaveAfaire")));
    QCOMPARE(avis(f, "lblSaveAfaire")->text(), QStringLiteral(" Sauvegarde à faire "));

    click(bouton(f, 4));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!shownOnForm(avis(f, "lblSaveAfaire")));
    QCOMPARE(submission(1001).value(p.colonneMontant).value<Currency>(), Currency::fromUnits(60000));
    const QString total = f->findChild<QLineEdit *>(QLatin1String(p.boiteTotal))->text();

    // A change that moves the premium waits to be saved; saving it rewrites the client's row.
    typeAmount(f, QStringLiteral("80000"));
    QVERIFY(f->findChild<QLineEdit *>(QLatin1String(p.boiteTotal))->text() != total);
    QVERIFY(shownOnForm(avis(f, "lblSaveAfaire")));
    QVERIFY(!shownOnForm(avis(f, "lblReCalcul")));
    click(bouton(f, 4));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!shownOnForm(avis(f, "lblSaveAfaire")));
    QCOMPARE(submissionCount(), 1);
    QCOMPARE(submission(1001).value(p.colonneMontant).value<Currency>(), Currency::fromUnits(80000));
}

// --- Back to the client screen -----------------------------------------------------------------

void TestFormContract::backToTheClients_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<bool>("saved");
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, changes to save", Produits[i].nom) << i << false;
        QTest::addRow("%s, saved", Produits[i].nom) << i << true;
    }
}

// The form hides and the client screen, in front again, says whether the quote waits to be
// saved; while it does, another product cannot be chosen.
void TestFormContract::backToTheClients()
{
    QFETCH(bool, saved);
    const Produit &p = produit();
    frmAssureBase *screen = m_fx.clients().open();
    Form *f = handOver(client(1001, 45));
    screen->hide();
    quote(f);
    if (saved)
        click(bouton(f, 4));

    click(bouton(f, 2));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->isVisible());
    QVERIFY(!f->isUnloaded());
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->lblProduitEnAttente->isVisible(), !saved);
    QCOMPARE(screen->lblProduitEnAttente->text(),
             saved ? QString() : QString::fromUtf8(p.attente) + QStringLiteral(" à sauvegarder "));
    QCOMPARE(screen->cboChoixProduit->isEnabled(), saved);
}

// --- The same client handed over again -----------------------------------------------------------

void TestFormContract::sameClientComesBack_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("changement");  // empty: nothing priced again, nothing said

    const struct {
        const char *nom;
        const char *debut;
        bool codes;  // the sex and smoker codes named before and after
        const char *age;
    } textes[] = {{"Velmora", " Changement: ", false, " / Âge  "},
                  {"T100", " Changement ", true, " / Âge  "},
                  {"Corvantique", " Changement ", true, " / Age  "}};
    for (int i = 0; i < 3; ++i) {
        const QString debut = QString::fromUtf8(textes[i].debut);
        const QString age = QString::fromUtf8(textes[i].age) + QStringLiteral("45 --> 46");
        const QString sexe = textes[i].codes ? QStringLiteral(" / Sexe  H --> F") : QStringLiteral(" / Sexe  ");
        const QString fumeur =
            textes[i].codes ? QStringLiteral(" / Fumeur  Non --> Oui") : QStringLiteral(" / Fumeur  ");
        QTest::addRow("%s, one year older", textes[i].nom) << i << true << "H"
                                                           << "Non" << 46 << debut + age;
        QTest::addRow("%s, a woman", textes[i].nom) << i << true << "F"
                                                    << "Non" << 45 << debut + sexe;
        QTest::addRow("%s, a smoker", textes[i].nom) << i << true << "H"
                                                     << "Oui" << 45 << debut + fumeur;
        QTest::addRow("%s, all three", textes[i].nom) << i << true << "F"
                                                      << "Oui" << 46 << debut + sexe + fumeur + age;
        QTest::addRow("%s, nothing changed", textes[i].nom) << i << true << "H"
                                                            << "Non" << 45 << "";
        QTest::addRow("%s, nothing changed, changes to save", textes[i].nom) << i << false << "H"
                                                                             << "Non" << 45 << "";
    }
}

// The quote stays; a new sex, smoker code or age prices it again, marks it to be saved and says
// what changed. The form takes the new values: handed over once more, nothing has changed.
void TestFormContract::sameClientComesBack()
{
    QFETCH(bool, saved);
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(int, age);
    QFETCH(QString, changement);
    const Produit &p = produit();
    Form *f = handOver(client(1001, 45));
    const QString montant = quote(f);
    if (saved)
        click(bouton(f, 4));
    click(bouton(f, 2));
    auto *total = f->findChild<QLineEdit *>(QLatin1String(p.boiteTotal));
    const QString totalAvant = total->text();
    const QString statutAvant = statut(f);
    MessageBox::clearShown();

    f = handOver(client(1001, qint16(age), sexe, fumeur));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->isVisible());
    QCOMPARE(f->findChild<QLineEdit *>(QLatin1String(p.boiteMontant))->text(), montant);
    QVERIFY(!total->text().isEmpty());
    if (changement.isEmpty()) {
        QCOMPARE(statut(f), statutAvant);
        QCOMPARE(total->text(), totalAvant);
        QCOMPARE(shownOnForm(avis(f, "lblSaveAfaire")), !saved);
        QVERIFY(!shownOnForm(avis(f, "lblReCalcul")));
        return;
    }
    QCOMPARE(statut(f), changement);
    QVERIFY(total->text() != totalAvant);
    QVERIFY(shownOnForm(avis(f, "lblReCalcul")));
    QVERIFY(shownOnForm(avis(f, "lblSaveAfaire")));

    click(bouton(f, 4));
    QVERIFY(!shownOnForm(avis(f, "lblSaveAfaire")));
    click(bouton(f, 2));
    f = handOver(client(1001, qint16(age), sexe, fumeur));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!shownOnForm(avis(f, "lblSaveAfaire")));
}

// --- Another client, and the question about the one on the form ------------------------------------

void TestFormContract::anotherClient_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<int>("premier");
    QTest::addColumn<QString>("premierNom");
    QTest::addColumn<QString>("devis");  // the first client's quote: "changed", "saved" or "new"
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("secondNom");
    QTest::addColumn<Reponse>("reponse");  // Rien: no question
    QTest::addColumn<bool>("nouvelle");    // the second client gets a new quote

    for (int i = 0; i < 3; ++i) {
        const char *n = Produits[i].nom;
        QTest::addRow("%s, saved clients, changed, yes", n) << i << 1001 << "Gagnon"
                                                            << "changed" << 1002 << "Roy" << Oui << true;
        QTest::addRow("%s, saved clients, changed, no", n) << i << 1001 << "Gagnon"
                                                           << "changed" << 1002 << "Roy" << Non << true;
        QTest::addRow("%s, saved clients, changed, question closed", n) << i << 1001 << "Gagnon"
                                                                        << "changed" << 1002 << "Roy" << Fermee << true;
        QTest::addRow("%s, saved clients, saved quote", n) << i << 1001 << "Gagnon"
                                                           << "saved" << 1002 << "Roy" << Rien << true;
        // Only a new quote complete at once waits to be saved.
        QTest::addRow("%s, saved clients, new quote untouched", n)
            << i << 1001 << "Gagnon"
            << "new" << 1002 << "Roy" << (Produits[i].nouvelleComplete ? Non : Rien) << true;
        QTest::addRow("%s, two new clients", n) << i << 0 << "Gagnon"
                                                << "changed" << 0 << "Roy" << Non << true;
        // Two new clients are told apart by their last name alone.
        QTest::addRow("%s, the same new client", n) << i << 0 << "Gagnon"
                                                    << "changed" << 0 << "Gagnon" << Rien << false;
    }
}

void TestFormContract::anotherClient()
{
    QFETCH(int, premier);
    QFETCH(QString, premierNom);
    QFETCH(QString, devis);
    QFETCH(int, second);
    QFETCH(QString, secondNom);
    QFETCH(Reponse, reponse);
    QFETCH(bool, nouvelle);
    const Produit &p = produit();
    Form *f = handOver(client(premier, 45, "H", "Non", premierNom));
    auto *montant = f->findChild<QLineEdit *>(QLatin1String(p.boiteMontant));
    const QString montantAvant = devis == QLatin1String("new") ? montant->text() : quote(f);
    if (devis == QLatin1String("saved"))
        click(bouton(f, 4));
    const int stored = submissionCount();
    click(bouton(f, 2));
    MessageBox::clearShown();

    QString asked;
    repondre(reponse, &asked);
    f = handOver(client(second, 45, "H", "Non", secondNom, "Paul"));

    QCOMPARE(asked, reponse == Rien ? QString() : Question + QStringLiteral("Lucie ") + premierNom);
    QCOMPARE(MessageBox::shown().size(), reponse == Rien ? 0 : 1);
    QCOMPARE(submissionCount(), stored + (reponse == Oui ? 1 : 0));
    if (reponse == Oui)
        QCOMPARE(submission(1001).value(p.colonneMontant).value<Currency>(), Currency::fromUnits(60000));
    QVERIFY(f->isVisible());
    QVERIFY2(ligneClient(f).contains(QStringLiteral("Paul ") + secondNom + QStringLiteral(",")),
             qPrintable(ligneClient(f)));
    if (devis != QLatin1String("new"))
        QCOMPARE(montant->text() == montantAvant, !nouvelle);
    if (nouvelle) {
        QCOMPARE(statut(f), QString::fromUtf8(p.statutNouvelle));
        QCOMPARE(shownOnForm(avis(f, "lblSaveAfaire")), p.nouvelleComplete);
        // A new quote complete at once is priced for the new client.
        QCOMPARE(!f->findChild<QLineEdit *>(QLatin1String(p.boiteTotal))->text().isEmpty(), p.nouvelleComplete);
    } else {
        QVERIFY(shownOnForm(avis(f, "lblSaveAfaire")));
    }
}

// --- Closing the form, quitting the program ------------------------------------------------------

void TestFormContract::closing_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("etat");  // "changed", "saved" or "invalid"
    QTest::addColumn<Reponse>("reponse");

    for (int i = 0; i < 3; ++i) {
        const char *n = Produits[i].nom;
        QTest::addRow("%s, close, yes", n) << i << 1 << "changed" << Oui;
        QTest::addRow("%s, close, no", n) << i << 1 << "changed" << Non;
        QTest::addRow("%s, close, question closed", n) << i << 1 << "changed" << Fermee;
        QTest::addRow("%s, close a saved quote", n) << i << 1 << "saved" << Rien;
        // Nothing invalid is ever saved: the changes are lost, the closing is not refused.
        QTest::addRow("%s, close with an invalid amount", n) << i << 1 << "invalid" << Rien;
        QTest::addRow("%s, quit, yes", n) << i << 0 << "changed" << Oui;
    }
}

void TestFormContract::closing()
{
    QFETCH(int, button);
    QFETCH(QString, etat);
    QFETCH(Reponse, reponse);
    const Produit &p = produit();
    frmAssureBase *screen = m_fx.clients().open();
    QPointer<Form> f = handOver(client(1001, 45));
    screen->hide();
    quote(f);
    if (etat == QLatin1String("saved"))
        click(bouton(f, 4));
    if (etat == QLatin1String("invalid"))
        typeAmount(f, QLatin1String(p.montantInvalide));
    const int stored = submissionCount();
    MessageBox::clearShown();

    QString asked;
    repondre(reponse, &asked);
    click(bouton(f, button));

    QCOMPARE(asked, reponse == Rien ? QString() : Question + QStringLiteral("Lucie Gagnon"));
    QCOMPARE(submissionCount(), stored + (reponse == Oui ? 1 : 0));
    QVERIFY(!f || f->isUnloaded());
    // The client screen comes back, unless the program is ending.
    QCOMPARE(screen->isVisible(), button == 1);
    if (button == 1) {
        QCOMPARE(screen->lblProduitEnAttente->text(), QString());
        QVERIFY(screen->cboChoixProduit->isEnabled());
    }
}

void TestFormContract::askedAtTheEnd_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<bool>("nouveau");
    QTest::addColumn<bool>("cache");
    QTest::addColumn<bool>("autreSaisi");  // another new client typed on the client screen meanwhile
    QTest::addColumn<Reponse>("reponse");

    for (int i = 0; i < 3; ++i) {
        const char *n = Produits[i].nom;
        QTest::addRow("%s, saved client, on screen, no", n) << i << false << false << false << Non;
        QTest::addRow("%s, saved client, hidden, yes", n) << i << false << true << false << Oui;
        QTest::addRow("%s, new client, hidden, yes", n) << i << true << true << false << Oui;
        QTest::addRow("%s, new client, hidden, another typed, yes", n) << i << true << true << true << Oui;
    }
}

// Quitting with a quote to save asks first, even for a new client's quote left behind the client
// screen: it would be lost otherwise. Yes saves the new client with it, from the client screen
// that handed him over.
void TestFormContract::askedAtTheEnd()
{
    QFETCH(bool, nouveau);
    QFETCH(bool, cache);
    QFETCH(bool, autreSaisi);
    QFETCH(Reponse, reponse);
    const Produit &p = produit();
    frmAssureBase *screen = m_fx.clients().open();
    QPointer<Form> f = quoteFor(screen, nouveau);
    QVERIFY(f);
    if (cache) {
        click(bouton(f, 2));
        QVERIFY(activate(screen));
    }
    if (autreSaisi) {
        click(screen->cmdActionNvAssure[2]);
        type(screen->txtAssure[0], QStringLiteral("Roy"));
        type(screen->txtAssure[1], QStringLiteral("Marc"));
    }
    MessageBox::clearShown();

    QString asked;
    repondre(reponse, &asked);
    click(cache ? screen->cmdToolBar[0] : bouton(f, 0));

    QCOMPARE(asked, Question + QStringLiteral("Lucie Gagnon"));
    QCOMPARE(m_fx.clients().clientCount(), nouveau ? 1 : 0);
    if (nouveau)
        QCOMPARE(m_fx.clients().client(1001).value("As_Prenom").toString(), QStringLiteral("Lucie"));
    QCOMPARE(submission(1001).value(p.colonneMontant).value<Currency>(),
             reponse == Oui ? Currency::fromUnits(60000) : Currency());
    QVERIFY(!f || f->isUnloaded());
}

// --- The end of the desktop session --------------------------------------------------------------

void TestFormContract::notAskedAtTheSessionEnd_data()
{
    QTest::addColumn<int>("produit");
    QTest::addColumn<bool>("nouveau");
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, saved client", Produits[i].nom) << i << false;
        QTest::addRow("%s, new client", Produits[i].nom) << i << true;
    }
}

// Nobody can answer: neither the client nor his quote is saved, and the error log says whose
// submission was left, by number and not by name.
void TestFormContract::notAskedAtTheSessionEnd()
{
    QFETCH(bool, nouveau);
    const Produit &p = produit();
    frmAssureBase *screen = m_fx.clients().open();
    QPointer<Form> f = quoteFor(screen, nouveau);
    QVERIFY(f);
    QString asked;
    answerYesNo(true, &asked);

    SessionEnd::end();

    QCOMPARE(asked, QString());
    QVERIFY(!f || f->isUnloaded());
    QCOMPARE(m_fx.clients().clientCount(), 0);
    QCOMPARE(submissionCount(), 0);
    const QString log = TestSupport::readFile(g_s_Log_Err);
    QVERIFY2(log.contains(QStringLiteral("    ***ERREUR - dans ") + QLatin1String(p.module)
                          + QStringLiteral(" - Form_QueryUnload ")),
             qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("              Desc:  Soumission ") + QString::fromUtf8(p.journal)
                          + (nouveau ? QStringLiteral(" (nouveau client)") : QStringLiteral(" (client 1001)"))
                          + QStringLiteral(" non sauvegardée\r\n")),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Gagnon")));
}

// --- The saved quote shown again ------------------------------------------------------------------

void TestFormContract::savedQuoteShownUnderThePostingFlag_data()
{
    errorGate_data();
}

// The form fills itself from the saved quote with its own hands: no box, option, list or tab it
// sets may act as the user's click would, and the quote is shown as saved.
void TestFormContract::savedQuoteShownUnderThePostingFlag()
{
    const Produit &p = produit();
    Form *f = handOver(client(1001, 45));
    const QString montant = quote(f);
    click(bouton(f, 4));
    click(bouton(f, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageBox::clearShown();

    f = ProductForms::product(p.index).load();
    const product_form_test::PostingWatch watch(f, p.posting(f));
    f = handOver(client(1001, 45));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->findChild<QLineEdit *>(QLatin1String(p.boiteMontant))->text(), montant);
    QVERIFY(watch.changes > 0);
    QCOMPARE(watch.whileDown, QStringList());
    QVERIFY(!shownOnForm(avis(f, "lblSaveAfaire")));
    QVERIFY(!shownOnForm(avis(f, "lblReCalcul")));
    QVERIFY(saveAndPrintOpen(f));
}

QTEST_MAIN(TestFormContract)
#include "tst_form_contract.moc"
