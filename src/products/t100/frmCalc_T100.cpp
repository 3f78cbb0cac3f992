// The Kestal 2000 - T100 form: its window, the client hand-over, the toolbar, the tabs, help,
// closing, and the change state of the submission.
#include "frmCalc_T100.h"

#include "AideProduit.h"
#include "ClientScreen.h"
#include "Clock.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Ouvertures.h"
#include "Primes.h"
#include "ProductRegistration.h"
#include "ProductToolBar.h"
#include "StatusBar.h"
#include "SubmissionRecord.h"
#include "T100Reports.h"
#include "WidgetHelpers.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::NoIcon;
using modUtil::WithIcon;

// Shared by the two save prompts, the one when another client arrives (askToSave) and the one on
// closing (Form_QueryUnload), so that both ask in the same words.
const QString Titre = QStringLiteral("Sauvegarde des données");
const QString Question = QStringLiteral("Désirez-vous sauvegarder la soumission de ");

// The riders by index: caption, abbreviation, information file. There is no rider 8.
struct Avenant {
    // Serves as the position in chkGarantie and cmdInfo and as the suffix of their object names.
    // The values run from 1 to 7 and then 9, so loops over riders must use this table or the
    // explicit list of numbers, not a plain range.
    int index;
    // UTF-8 text, to be read with QString::fromUtf8 because the captions hold accents.
    const char *libelle;
    const char *abreviation;
    // Read with fromLatin1 in cmdInfo_Click, so the names must stay within that character set.
    const char *fichier;
};
// The order of the entries is also the order of the rows on the form: buildControls fills the grid
// from top to bottom in this order, and riderRow finds a rider's row by counting through it again.
const Avenant Avenants[] = {
    {1, "Exonération des primes du preneur", "(E.P.P.)", "epp.rtf"},
    {2, "Exonération des primes de l'assuré", "(E.P.A.)", "epa.rtf"},
    {3, "Exonération des primes décès et invalidité du preneur", "(E.P.P. 25) ", "epp25.rtf"},
    {4, "Décès accidentel et mutilation", "(D.I.M.T.I.)", "dimti.rtf"},
    {5, "Décès accidentel et mutilation double", "(D.I.D.)", "did.rtf"},
    {6, "Remboursement intégral des primes", "(R.I.P)", "rip.rtf"},
    {7, "Garantie d'assurabilité", "(G.A.)", "ga.rtf"},
    {9, "Assurance des enfants", "(A.E.)", "ae.rtf"},
};

// Returns a pointer into the constant table, so the caller never frees it. An index without an
// entry, such as 0, 8 or 10, gives nullptr, which the caller has to test.
const Avenant *avenant(int index)
{
    for (const Avenant &a : Avenants)
        if (a.index == index)
            return &a;
    return nullptr;
}

// The parent owns the box. Only its look is set here: the digit restriction, the selection on
// entry and the event filter are added at the end of buildControls, so a new amount box must be
// added to those lists too.
QLineEdit *amountBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(130);
    return box;
}

}  // namespace

// The connections and recordsets are only created here; Form_Load opens them. buildControls has to
// run before Form_Load, which selects a tab, clears a label and fills a list, all of which must
// already exist.
frmCalc_T100::frmCalc_T100(QWidget *parent)
    : Form(parent),
      cnAssur(std::make_unique<db::Connection>()),
      cnTaux(std::make_unique<db::Connection>()),
      cnRap(std::make_unique<db::Connection>()),
      rsSoumission(std::make_unique<db::Recordset>()),
      rsRIP_Durees(std::make_unique<db::Recordset>()),
      rsRap_Assure_Repres(std::make_unique<db::Recordset>()),
      rsRap_Garanties_Main(std::make_unique<db::Recordset>()),
      rsRap_Garanties_UnAssure(std::make_unique<db::Recordset>()),
      rsValRachat(std::make_unique<db::Recordset>()),
      rsRap_ValRachat_UnAssure(std::make_unique<db::Recordset>())
{
    m_PrDtNais = Clock::today();
    buildControls();
    Form_Load();
}

// Defined in the source file, where the types held by the unique_ptr members are complete, as
// their deletion requires.
frmCalc_T100::~frmCalc_T100() = default;

// Gives the product registry the member that holds the client's age and the method that receives
// his number after a save. Registering the report does not build it: T100Reports stores a
// function, and the report object is made when that function is first called.
void frmCalc_T100::Register()
{
    Enregistrer_Produit<frmCalc_T100>(ProductForms::T100, &frmCalc_T100::m_iAgePlusProcheAniv, nullptr,
                                      &frmCalc_T100::Client_Sauvegarde);
    T100Reports::Register();
}

// ---------------------------------------------------------------------------------------------
// The window

void frmCalc_T100::buildControls()
{
    // The stages depend on each other: widgets first, then layouts, then the change marks, the
    // event filters and finally the signals. Because the signals are connected last, adding the
    // first tab or setting a default button does not run a handler on a half-built form.
    setObjectName(QStringLiteral("frmCalc_T100"));
    // No control box: the toolbar is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Kestal 2000 - T100      -   Calcul des primes"));
    resize(1000, 720);
    setWindowState(Qt::WindowMaximized);

    // The access keys of the other product forms and of the client screen.
    const ProductToolBar::TextesFrancais textes{{QStringLiteral(" &Quitter"), QStringLiteral("&Fermer"),
                                                 QStringLiteral(" Info &client"), QStringLiteral("&Rapport"),
                                                 QStringLiteral(" Enre&gistrer")},
                                                QStringLiteral(" A&ide T100"),
                                                QStringLiteral("Information invalide")};
    // Has to stay ahead of the first use of picToolBar below, since nothing else in buildControls
    // sets it.
    ProductToolBar::attacher(this, &frmCalc_T100::cmdToolBar_Click, &frmCalc_T100::cmdHelp_Click, &textes);

    lblTitre = new QLabel(QStringLiteral("Kestal 2000 - T100 - Calcul des primes"), this);
    lblTitre->setObjectName(QStringLiteral("lblTitre"));
    lblTitre->setAlignment(Qt::AlignCenter);
    lblTitre->setFrameShape(QFrame::Box);
    QFont titre = lblTitre->font();
    titre.setBold(true);
    titre.setPointSizeF(titre.pointSizeF() * 1.2);
    lblTitre->setFont(titre);
    Colors::setTextColor(lblTitre, QColor(0x80, 0x80, 0x80));
    lblAssure = new QLabel(this);
    lblAssure->setObjectName(QStringLiteral("lblAssure"));
    // The label shows the client's name as typed. Without plain text, QLabel would guess the
    // format, and a name with characters that look like tags could be drawn as rich text.
    lblAssure->setTextFormat(Qt::PlainText);
    QFont bold = lblAssure->font();
    bold.setBold(true);
    lblAssure->setFont(bold);
    lblPreneur = new QLabel(QStringLiteral(" Preneur :"), this);
    lblPreneur->setObjectName(QStringLiteral("lblPreneur"));
    lblPreneur->setTextFormat(Qt::PlainText);
    QHBoxLayout *notices = picToolBar->rangeeAvis();

    tabT100 = new QTabWidget(this);
    tabT100->setObjectName(QStringLiteral("tabT100"));
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("fraT100_1"));
    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("fraT100_2"));
    // The order of the two addTab calls fixes the numbers used everywhere else: 0 is the premiums
    // page and 1 the owner page. Both pages are made without a parent because the tab widget takes
    // them over here.
    tabT100->addTab(page1, QStringLiteral("Calcul des Primes  -  &T100 "));
    tabT100->addTab(page2, QStringLiteral("   &Preneur - détails  "));

    // Premiums page: base coverage (with the column headings over its boxes), riders, totals.
    fraGar = {new QGroupBox(QStringLiteral("Protection de base"), page1),
              new QGroupBox(QStringLiteral(" Garanties complémentaires "), page1)};
    fraGar[0]->setObjectName(QStringLiteral("fraGar_0"));
    fraGar[1]->setObjectName(QStringLiteral("fraGar_1"));
    lblGar = {new QLabel(QStringLiteral("Montant d'assurance désiré          (T100)"), fraGar[0])};
    lblGar[0]->setObjectName(QStringLiteral("lblGar_0"));
    txtMtBase = amountBox(fraGar[0], QStringLiteral("txtMtBase"));
    lblGar[0]->setBuddy(txtMtBase);
    txtPrimeBASE_M = Boite_Prime(fraGar[0], QStringLiteral("txtPrimeBASE_M"));
    txtPrimeBASE_A = Boite_Prime(fraGar[0], QStringLiteral("txtPrimeBASE_A"));
    auto *base = new QGridLayout(fraGar[0]);
    base->setColumnStretch(0, 1);
    // A span of 2 lets one heading cover two columns: "Prime" in row 0 lies over columns 2 and 3,
    // whose own headings, monthly and annual, are in row 1. The boxes themselves are in row 2.
    auto heading = [&](const QString &text, int row, int column, int span = 1) {
        auto *label = new QLabel(text, fraGar[0]);
        label->setAlignment(Qt::AlignCenter);
        base->addWidget(label, row, column, 1, span);
    };
    heading(QStringLiteral("Prime"), 0, 2, 2);
    heading(QStringLiteral("Montant"), 1, 1);
    heading(QStringLiteral("Mensuelle"), 1, 2);
    heading(QStringLiteral("Annuelle"), 1, 3);
    base->addWidget(lblGar[0], 2, 0);
    base->addWidget(txtMtBase, 2, 1);
    base->addWidget(txtPrimeBASE_M, 2, 2);
    base->addWidget(txtPrimeBASE_A, 2, 3);

    // Sized 10 so that a rider's number is used directly as the index, up to rider 9. Slots 0 and
    // 8 stay null, so code that walks these vectors must skip them.
    chkGarantie = QVector<QCheckBox *>(10, nullptr);
    cmdInfo = QVector<QPushButton *>(10, nullptr);
    auto *riders = new QGridLayout(fraGar[1]);
    // Column 2 holds no widget. It takes the spare width and so keeps the "?" buttons, inputs and
    // premiums aligned on the right, whatever the length of the captions.
    riders->setColumnStretch(2, 1);
    int row = 0;
    for (const Avenant &a : Avenants) {
        auto *box = new QCheckBox(QString::fromUtf8(a.libelle), fraGar[1]);
        box->setObjectName(QStringLiteral("chkGarantie_%1").arg(a.index));
        chkGarantie[a.index] = box;
        auto *abbreviation = new QLabel(QString::fromUtf8(a.abreviation), fraGar[1]);
        auto *info = WidgetHelpers::commandButton(fraGar[1], QStringLiteral("cmdInfo_%1").arg(a.index));
        info->setText(QStringLiteral("?"));
        info->setFixedWidth(28);
        // The button shows only "?", so the rider's caption is added to the name that a screen
        // reader announces.
        info->setAccessibleName(QStringLiteral("Aide — ") + box->text());
        cmdInfo[a.index] = info;
        riders->addWidget(box, row, 0);
        riders->addWidget(abbreviation, row, 1);
        riders->addWidget(info, row, 3);
        ++row;
    }
    // Turns a rider's number into its grid row by counting its place in Avenants. Rider 7 gives
    // row 6 and rider 9 gives row 7, since there is no rider 8. An unknown number gives 8, one row
    // past the last rider.
    auto riderRow = [&](int index) {
        int r = 0;
        for (const Avenant &a : Avenants) {
            if (a.index == index)
                return r;
            ++r;
        }
        return r;
    };
    // Holds the addresses of the member pointers, not the boxes, because the boxes do not exist
    // yet: the loop below creates each one and stores it in the member through this address.
    struct Primes {
        int index;
        QLineEdit **mensuelle;
        QLineEdit **annuelle;
        const char *nom;
    };
    const Primes primes[] = {
        {1, &txtPrimeEPP_M, &txtPrimeEPP_A, "EPP"},       {2, &txtPrimeEPA_M, &txtPrimeEPA_A, "EPA"},
        {3, &txtPrimeEPP25_M, &txtPrimeEPP25_A, "EPP25"}, {4, &txtPrimeDIMTI_M, &txtPrimeDIMTI_A, "DIMTI"},
        {5, &txtPrimeDID_M, &txtPrimeDID_A, "DID"},       {6, &txtPrimeRIP_M, &txtPrimeRIP_A, "RIP"},
        {7, &txtPrimeGA_M, &txtPrimeGA_A, "GA"},          {9, &txtPrimeAE_M, &txtPrimeAE_A, "AE"},
    };
    // The short name is built into both object names, so rider 3 gives txtPrimeEPP25_M and
    // txtPrimeEPP25_A. The row comes from the rider's number, so the order of this table does not
    // matter.
    for (const Primes &p : primes) {
        *p.mensuelle = Boite_Prime(fraGar[1], QStringLiteral("txtPrime%1_M").arg(QLatin1String(p.nom)));
        *p.annuelle = Boite_Prime(fraGar[1], QStringLiteral("txtPrime%1_A").arg(QLatin1String(p.nom)));
        riders->addWidget(*p.mensuelle, riderRow(p.index), 5);
        riders->addWidget(*p.annuelle, riderRow(p.index), 6);
        // This local name hides the avenant() function inside the loop.
        const QString avenant = chkGarantie[p.index]->text();
        (*p.mensuelle)->setAccessibleName(QStringLiteral("Prime mensuelle — ") + avenant);
        (*p.annuelle)->setAccessibleName(QStringLiteral("Prime annuelle — ") + avenant);
    }
    txtMtDIMTI = amountBox(fraGar[1], QStringLiteral("txtMtDIMTI"));
    txtMtDID = amountBox(fraGar[1], QStringLiteral("txtMtDID"));
    txtMtGA = amountBox(fraGar[1], QStringLiteral("txtMtGA"));
    cboRIP_NbDuree = new QComboBox(fraGar[1]);
    cboRIP_NbDuree->setObjectName(QStringLiteral("cboRIP_NbDuree"));
    cboRIP_NbDuree->setFixedWidth(130);
    cboAEmontant = new QComboBox(fraGar[1]);
    cboAEmontant->setObjectName(QStringLiteral("cboAEmontant"));
    cboAEmontant->setFixedWidth(130);
    auto *duree = new QHBoxLayout;
    auto *dureeLabel = new QLabel(QStringLiteral("Durée"), fraGar[1]);
    dureeLabel->setBuddy(cboRIP_NbDuree);
    duree->addWidget(dureeLabel);
    duree->addWidget(cboRIP_NbDuree);
    // Column 4 takes the one input a rider may have: an amount for riders 4, 5 and 7, a duration
    // list for 6 and an amount list for 9. Riders 1, 2 and 3 leave it empty.
    riders->addWidget(txtMtDIMTI, riderRow(4), 4);
    riders->addWidget(txtMtDID, riderRow(5), 4);
    riders->addLayout(duree, riderRow(6), 4);
    riders->addWidget(txtMtGA, riderRow(7), 4);
    riders->addWidget(cboAEmontant, riderRow(9), 4);
    txtMtDIMTI->setAccessibleName(QStringLiteral("Montant — ") + chkGarantie[4]->text());
    txtMtDID->setAccessibleName(QStringLiteral("Montant — ") + chkGarantie[5]->text());
    txtMtGA->setAccessibleName(QStringLiteral("Montant — ") + chkGarantie[7]->text());
    cboRIP_NbDuree->setAccessibleName(QStringLiteral("Durée — ") + chkGarantie[6]->text());
    cboAEmontant->setAccessibleName(QStringLiteral("Montant — ") + chkGarantie[9]->text());
    txtMtBase->setAccessibleName(QStringLiteral("Montant d'assurance désiré (T100)"));
    txtPrimeBASE_M->setAccessibleName(QStringLiteral("Prime mensuelle — Protection de base"));
    txtPrimeBASE_A->setAccessibleName(QStringLiteral("Prime annuelle — Protection de base"));
    // Tab goes from a rider's box to its amount or list, then to its "?".
    for (const Avenant &a : Avenants) {
        // Stays null for riders 1, 2 and 3, which have no input, and is handed to tabOrder as it
        // is.
        QWidget *saisie = nullptr;
        switch (a.index) {
        case 4:
            saisie = txtMtDIMTI;
            break;
        case 5:
            saisie = txtMtDID;
            break;
        case 6:
            saisie = cboRIP_NbDuree;
            break;
        case 7:
            saisie = txtMtGA;
            break;
        case 9:
            saisie = cboAEmontant;
            break;
        default:
            break;
        }
        WidgetHelpers::tabOrder({chkGarantie[a.index], saisie, cmdInfo[a.index]});
    }
    // The rider inputs start locked, on the menu-bar colour.
    for (QWidget *input : std::initializer_list<QWidget *>{txtMtDIMTI, txtMtDID, txtMtGA, cboRIP_NbDuree, cboAEmontant})
        input->setEnabled(false);

    txtTotalGar_M = Boite_Prime(page1, QStringLiteral("txtTotalGar_M"));
    txtTotalGar_A = Boite_Prime(page1, QStringLiteral("txtTotalGar_A"));
    txtTotal_M = Boite_Prime(page1, QStringLiteral("txtTotal_M"));
    txtTotal_A = Boite_Prime(page1, QStringLiteral("txtTotal_A"));
    txtTotalGar_M->setAccessibleName(QStringLiteral("Prime totale des garanties — mensuelle"));
    txtTotalGar_A->setAccessibleName(QStringLiteral("Prime totale des garanties — annuelle"));
    txtTotal_M->setAccessibleName(QStringLiteral("Prime totale — mensuelle"));
    txtTotal_A->setAccessibleName(QStringLiteral("Prime totale — annuelle"));
    for (QLineEdit *total : {txtTotal_M, txtTotal_A})
        total->setFont(bold);
    auto *sums = new QGridLayout;
    sums->setContentsMargins(9, 0, 12, 0);
    sums->setColumnStretch(0, 1);
    auto *sommeGar = new QLabel(QStringLiteral("Prime totale des garanties"), page1);
    auto *somme = new QLabel(QStringLiteral("Prime totale"), page1);
    somme->setFont(bold);
    sums->addWidget(sommeGar, 0, 0, Qt::AlignRight);
    sums->addWidget(txtTotalGar_M, 0, 1);
    sums->addWidget(txtTotalGar_A, 0, 2);
    sums->addWidget(somme, 1, 0, Qt::AlignRight);
    sums->addWidget(txtTotal_M, 1, 1);
    sums->addWidget(txtTotal_A, 1, 2);

    auto *premiums = new QVBoxLayout(page1);
    premiums->addWidget(fraGar[0]);
    premiums->addWidget(fraGar[1]);
    premiums->addLayout(sums);
    premiums->addStretch();

    // Owner page.
    chkPreneur = new QCheckBox(QStringLiteral("Si le preneur de la police est différent de l'assuré, cocher:"), page2);
    chkPreneur->setObjectName(QStringLiteral("chkPreneur"));
    // Puts the tick box to the right of its text, since the sentence ends with a colon that leads
    // to it.
    chkPreneur->setLayoutDirection(Qt::RightToLeft);
    // The first three labels are made without a parent because the owner frame they belong to is
    // created further down; the loop after it gives them that parent. The fourth, the notice that
    // an owner is required, belongs to the page itself, outside the frame.
    lblInfPreneur = {new QLabel(QStringLiteral("Nom:")), new QLabel(QStringLiteral("Date de naissance:")),
                     new QLabel(QStringLiteral("Âge:")), new QLabel(QStringLiteral("Preneur obligatoire "), page2)};
    for (int i = 0; i < 4; ++i)
        lblInfPreneur[i]->setObjectName(QStringLiteral("lblInfPreneur_%1").arg(i));
    QFont noticeFont = lblInfPreneur[3]->font();
    noticeFont.setBold(true);
    lblInfPreneur[3]->setFont(noticeFont);
    Colors::setTextColor(lblInfPreneur[3], Colors::red());
    // Init_Assure shows this notice for a client under 18 and hides it again for the others.
    lblInfPreneur[3]->hide();
    // The last two places are filled just below, because those group boxes are children of the
    // first one and need it to exist.
    fraPreneur = {new QGroupBox(QStringLiteral(" Preneur "), page2), nullptr, nullptr};
    fraPreneur[0]->setObjectName(QStringLiteral("fraPreneur_0"));
    // Disabling the outer frame also disables everything inside it, the sex and smoker groups
    // included, so the children need no calls of their own.
    fraPreneur[0]->setEnabled(false);
    fraPreneur[1] = new QGroupBox(QStringLiteral(" Sexe "), fraPreneur[0]);
    fraPreneur[1]->setObjectName(QStringLiteral("fraPreneur_1"));
    fraPreneur[2] = new QGroupBox(QStringLiteral(" Fumeur "), fraPreneur[0]);
    fraPreneur[2]->setObjectName(QStringLiteral("fraPreneur_2"));
    txtPr_Nom = new QLineEdit(fraPreneur[0]);
    txtPr_Nom->setObjectName(QStringLiteral("txtPr_Nom"));
    txtPr_Nom->setMinimumWidth(320);
    txtPr_DtNais = new QLineEdit(fraPreneur[0]);
    txtPr_DtNais->setObjectName(QStringLiteral("txtPr_DtNais"));
    txtPr_DtNais->setFixedWidth(130);
    txtPr_Age = WidgetHelpers::displayBox(fraPreneur[0], QStringLiteral("txtPr_Age"));
    txtPr_Age->setFixedWidth(60);
    lblPr_DtNaisAuLong = new QLabel(fraPreneur[0]);
    lblPr_DtNaisAuLong->setObjectName(QStringLiteral("lblPr_DtNaisAuLong"));
    for (int i = 0; i < 3; ++i)
        lblInfPreneur[i]->setParent(fraPreneur[0]);
    lblInfPreneur[0]->setBuddy(txtPr_Nom);
    lblInfPreneur[1]->setBuddy(txtPr_DtNais);
    lblInfPreneur[2]->setBuddy(txtPr_Age);
    // Position 0 is "Homme" here and "Non" in the smoker pair. Radio buttons exclude each other
    // among those with the same parent, so each pair needs its own group box; in a single frame,
    // choosing a smoker answer would clear the sex.
    optPr_Sexe = {new QRadioButton(QStringLiteral("Homme"), fraPreneur[1]),
                  new QRadioButton(QStringLiteral("Femme"), fraPreneur[1])};
    optPr_Fumeur = {new QRadioButton(QStringLiteral("Non"), fraPreneur[2]),
                    new QRadioButton(QStringLiteral("Oui"), fraPreneur[2])};
    for (int i = 0; i < 2; ++i) {
        optPr_Sexe[i]->setObjectName(QStringLiteral("optPr_Sexe_%1").arg(i));
        optPr_Fumeur[i]->setObjectName(QStringLiteral("optPr_Fumeur_%1").arg(i));
    }
    // These defaults agree with the "H" and "Non" that Clear_Controls_Init_NouvelleSoumis gives to
    // the owner's members.
    optPr_Sexe[0]->setChecked(true);
    optPr_Fumeur[0]->setChecked(true);
    optPr_Sexe[0]->setAccessibleName(QStringLiteral("Sexe du preneur — Homme"));
    optPr_Sexe[1]->setAccessibleName(QStringLiteral("Sexe du preneur — Femme"));
    optPr_Fumeur[0]->setAccessibleName(QStringLiteral("Preneur fumeur — Non"));
    optPr_Fumeur[1]->setAccessibleName(QStringLiteral("Preneur fumeur — Oui"));
    auto *sexe = new QHBoxLayout(fraPreneur[1]);
    sexe->addWidget(optPr_Sexe[0]);
    sexe->addWidget(optPr_Sexe[1]);
    auto *fumeur = new QHBoxLayout(fraPreneur[2]);
    fumeur->addWidget(optPr_Fumeur[0]);
    fumeur->addWidget(optPr_Fumeur[1]);
    auto *owner = new QGridLayout(fraPreneur[0]);
    owner->setColumnStretch(3, 1);
    owner->addWidget(lblInfPreneur[0], 0, 0);
    owner->addWidget(txtPr_Nom, 0, 1, 1, 3);
    owner->addWidget(lblInfPreneur[1], 1, 0);
    owner->addWidget(txtPr_DtNais, 1, 1);
    owner->addWidget(lblPr_DtNaisAuLong, 1, 2, 1, 2);
    owner->addWidget(lblInfPreneur[2], 2, 0);
    owner->addWidget(txtPr_Age, 2, 1);
    owner->addWidget(fraPreneur[1], 3, 0, 1, 2);
    owner->addWidget(fraPreneur[2], 3, 2, 1, 2);
    auto *ownerTab = new QVBoxLayout(page2);
    auto *ownerTop = new QHBoxLayout;
    ownerTop->addWidget(chkPreneur);
    ownerTop->addStretch();
    ownerTop->addWidget(lblInfPreneur[3]);
    ownerTab->addLayout(ownerTop);
    ownerTab->addWidget(fraPreneur[0]);
    ownerTab->addStretch();

    statBar = new StatusBar(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    body->addWidget(lblTitre);
    body->addWidget(lblAssure);
    body->addWidget(lblPreneur);
    body->addLayout(notices);
    body->addWidget(tabT100, 1);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // Every box, tick and list of the submission counts as a change, except while the form posts.
    m_marks = new ChangeMarks({}, this);
    // The search goes through all levels of children, so it takes in the premium and total boxes
    // as well as the inputs. It only finds boxes that already exist: one created after this point
    // would not be watched.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        m_marks->watch(box);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 9})
        m_marks->watch(chkGarantie[i]);
    m_marks->watch(chkPreneur);
    m_marks->watch(cboAEmontant);
    m_marks->watch(cboRIP_NbDuree);

    // The shared helpers first: this form's own filter then sees each event before them.
    for (QLineEdit *box : {txtMtBase, txtMtDIMTI, txtMtDID, txtMtGA, txtPr_Nom, txtPr_DtNais}) {
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        // Qt runs the event filters of an object in reverse order of installation, so this call
        // must stay after the two helpers.
        box->installEventFilter(this);
    }
    for (QLineEdit *box : {txtMtBase, txtMtDIMTI, txtMtDID, txtMtGA})
        WidgetHelpers::digitsOnly(box);
    cboRIP_NbDuree->installEventFilter(this);
    cboAEmontant->installEventFilter(this);
    // The mouse over the base amount shows its last message.
    txtMtBase->setMouseTracking(true);

    for (int i : {1, 2, 3, 4, 5, 6, 7, 9}) {
        // The toggled signal also fires when code changes the tick, not just on a user's click,
        // and only when the state really changes. Unticking the riders for a new submission
        // therefore runs this handler for those that were ticked. The number is captured by value,
        // as the loop variable is gone by then.
        connect(chkGarantie[i], &QCheckBox::toggled, this, [this, i] { chkGarantie_Click(i); });
        connect(cmdInfo[i], &QPushButton::clicked, this, [this, i] { cmdInfo_Click(i); });
    }
    connect(chkPreneur, &QCheckBox::toggled, this, [this] { chkPreneur_Click(); });
    // The activated signal fires only for a choice made by the user. Filling the list or setting
    // its position from code does not run the handler.
    connect(cboRIP_NbDuree, qOverload<int>(&QComboBox::activated), this, [this] { cboRIP_NbDuree_Click(); });
    connect(cboAEmontant, qOverload<int>(&QComboBox::activated), this, [this] { cboAEmontant_Click(); });
    // Also fires when code changes the tab, which is why tabT100_Click tests m_b_Posting before it
    // checks the owner.
    connect(tabT100, &QTabWidget::currentChanged, this, [this] { tabT100_Click(); });
}

void frmCalc_T100::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmCalc_T100::Form_Load()
{
    // While this flag is up, the focus handling in eventFilter and the owner checks in
    // tabT100_Click are held back, so setting the starting state is not taken for user input.
    m_b_Posting = true;
    Ouvertures ouvertures(Module, QStringLiteral("Form_Load"), WithIcon);
    ouvertures.Tenter([&] {
        tabT100->setCurrentIndex(0);
        lblPr_DtNaisAuLong->clear();
        m_b_Preneur = false;
        m_PrNom.clear();
        m_PrDtNais = Clock::today();
        m_iPrAgePlusProcheAniv = 0;
        Set_Preneur_Check_Oui_Non();
        Remplir_CboAEmontant();
    });
    // The three connections come first because each recordset below is opened on one of them:
    // submissions on cnAssur, rates and cash values on cnTaux, report rows on cnRap.
    ouvertures.Ouvrir_Connexion(*cnAssur, g_s_Cnx_Assur);
    ouvertures.Ouvrir_Connexion(*cnTaux, g_s_Cnx_Taux);
    ouvertures.Ouvrir_Connexion(*cnRap, g_s_Cnx_Rap);
    // Opened with a batch lock because the submission is edited through it, unlike the two rate
    // recordsets below, which are read-only. The client's number is bound to the question mark
    // instead of being written into the text.
    ouvertures.Ouvrir_Recordset(*rsSoumission, QStringLiteral("SELECT * FROM tblAssureT100 WHERE T100_NoAssure=?"),
                                *cnAssur, db::adOpenDynamic, db::adLockBatchOptimistic, {m_lngNoAssure});
    // Sorted by age and then duration, so the rows of one age lie together with their durations
    // ascending. Keep this order when changing the query, as readers that walk the rows may rely
    // on it.
    ouvertures.Ouvrir_Recordset(*rsRIP_Durees,
                                QStringLiteral("SELECT RIP_NoRec, RIP_NbAge, RIP_NbDuree, RIP_MtPrime ")
                                    + QStringLiteral(" FROM tbl_Gar_RIP ORDER BY RIP_NbAge, RIP_NbDuree;"),
                                *cnTaux, db::adOpenStatic, db::adLockReadOnly);
    ouvertures.Ouvrir_Recordset(
        *rsValRachat,
        QStringLiteral("SELECT Rachat_NoRec, Rachat_NbAge, Rachat_NbDuree, Rachat_MtAss_Lib, Rachat_MtVal_Rac ")
            + QStringLiteral(" FROM tblT100ValRachat ORDER BY Rachat_NbAge, Rachat_NbDuree;"),
        *cnTaux, db::adOpenStatic, db::adLockReadOnly);
    // The keys -911 and 10000 are never stored: the report rows are added in memory only.
    ouvertures.Ouvrir_Recordset(*rsRap_Assure_Repres,
                                QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"), *cnRap,
                                db::adOpenDynamic, db::adLockBatchOptimistic);
    // Read in full and read-only, in contrast to the two batch recordsets of the report, whose
    // conditions match no row so that they start empty.
    ouvertures.Ouvrir_Recordset(*rsRap_Garanties_Main, QStringLiteral("SELECT * FROM tbl_Rap_T100_Garanties_Main "),
                                *cnRap, db::adOpenStatic, db::adLockReadOnly);
    ouvertures.Ouvrir_Recordset(*rsRap_Garanties_UnAssure,
                                QStringLiteral("SELECT * FROM tbl_Rap_T100_Garanties_UnAssure WHERE Rpt_NoAssure=-911"),
                                *cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
    ouvertures.Ouvrir_Recordset(
        *rsRap_ValRachat_UnAssure,
        QStringLiteral("SELECT Rpt_NbAgeAtteint, Rpt_NbAnneeAss, Rpt_Txt_MtValRachat, Rpt_Txt_MtAssLiberee")
            + QStringLiteral(" FROM tbl_Rap_T100_ValRachat_UnAssure ")
            + QStringLiteral(" WHERE (((Rpt_NbAnneeAss)=10000)) ") + QStringLiteral(" ORDER BY Rpt_NbAgeAtteint; "),
        *cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
    // Lowered before the failures are reported, so the form has already left its posting state
    // when Rapporter_Echecs runs.
    m_b_Posting = false;
    ouvertures.Rapporter_Echecs();
}

// ---------------------------------------------------------------------------------------------
// The client handed over

void frmCalc_T100::askToSave()
{
    // Runs from the callback in Init_Assure, which sets m_bSaveAssurePrecedent just before, so the
    // value passed on is the one worked out for this arrival. A refusal saves nothing and the
    // hand-over goes on.
    if (Demander_Sauvegarde(Titre, Question, m_AEC, true))
        Save_Soumission(m_bSaveAssurePrecedent);
}

void frmCalc_T100::Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom)
{
    // Reached through the member pointer given to Enregistrer_Produit in Register; it passes the
    // form's own client state along with the number and name received.
    Recevoir_Numero(m_AEC, m_lngNoAssure, m_bSaveAssurePrecedent, lngNoAssure, Nom);
}

void frmCalc_T100::Init_Assure()
{
    // Kept up for the whole hand-over, because the steps below tick boxes, change tabs and move
    // the focus, and the handlers these set off must not treat them as user actions.
    m_b_Posting = true;
    modUtil::Trap(
        Module, QStringLiteral("Init_Assure"),
        [&] {
            // A snapshot of the client as handed over. The same values are used to greet him, to
            // bind him to the form and to detect changes, so these steps cannot disagree.
            const ClientOnForm remis{m_lngNoAssure, m_Nom, m_Prenom, m_Sexe, m_Fumeur, m_iAgePlusProcheAniv};
            // Permission to ask about saving requires both a change and an enabled save, so a
            // submission that cannot be saved raises no question. The callback does the asking,
            // from within this call and thus before the new client's data replaces the old on the
            // screen.
            const Arrivee arrivee = Accueillir_Client(m_AEC, remis, m_bDataChanged && m_bSaveEnabled,
                                                      m_bSaveAssurePrecedent, [this](const Arrivee &a) {
                                                          // Must be set before askToSave, which passes it to
                                                          // Save_Soumission.
                                                          m_bSaveAssurePrecedent = Depuis_Cliche(a, m_AEC);
                                                          askToSave();
                                                      });

            // Builds the heading piece by piece. A woman smoker of 16 without a first name gives
            // "Client:  Nom,  16 ans,  Femme,  Fumeur / Preneur OBLIGATOIRE". A sex other than "H"
            // reads as Femme, and a smoker value other than "Non" reads as Fumeur.
            QString ligne = QStringLiteral("Client:  ");
            if (!m_Prenom.trimmed().isEmpty())
                ligne += m_Prenom + QStringLiteral(" ");
            ligne += m_Nom + QStringLiteral(",  ") + QString::number(m_iAgePlusProcheAniv) + QStringLiteral(" ans,  ")
                     + (m_Sexe == QLatin1String("H") ? QStringLiteral("Homme,  ") : QStringLiteral("Femme,  "))
                     + (m_Fumeur == QLatin1String("Non") ? QStringLiteral("Non-fumeur ") : QStringLiteral("Fumeur"));
            // The limit is inclusive: at 18 the client can be his own owner, at 17 another owner
            // is required. The flag set here decides the tab and the state of the owner tick
            // further down.
            if (m_iAgePlusProcheAniv >= 18) {
                lblInfPreneur[3]->hide();
                m_bPreneurOblige = false;
            } else {
                ligne += QStringLiteral(" / Preneur OBLIGATOIRE");
                lblInfPreneur[3]->show();
                m_bPreneurOblige = true;
            }
            lblAssure->setText(ligne);

            // A first or different client reloads the whole form. The other branch serves the same
            // client coming back, where the entries stay and only the effects of a changed sex,
            // smoker status or age are worked out.
            if (arrivee.premier || arrivee.autre) {
                Lier_Client(m_AEC, remis);
                Clear_Ecran();
                Get_SoumissionT100();
                // Read only after Get_SoumissionT100 has run; it chooses between showing the saved
                // submission and starting a blank one. In the blank case the controls are cleared
                // first, then the available riders and the duration list are set for the new
                // client.
                if (m_AEC_bSoumisExiste) {
                    Afficher_Soumission_Existante();
                } else {
                    Clear_Controls_Init_NouvelleSoumis();
                    Set_GAR_Disponibles();
                    Remplir_Cbo_RIP();
                }
                Set_Input_Ctrl_Gris_ou_Blanc();
                // A different client starts on the premiums page. When an owner is required the
                // tab is left alone here, since the block below may bring the owner page forward.
                if (arrivee.autre && !arrivee.premier && !m_bPreneurOblige)
                    tabT100->setCurrentIndex(0);
            } else {
                const Changement change =
                    Prendre_Changements(m_AEC, remis,
                                        {QStringLiteral(" Changement "), QStringLiteral(" / Sexe  "),
                                         QStringLiteral(" / Fumeur  "), QStringLiteral(" / Âge  ")});
                // A change of age goes through the availability of the riders and the duration
                // list again; a change of sex or smoker status alone goes straight to the
                // recalculation. An active R.I.P. rider gets its position in the list set again,
                // after the list has been refilled.
                if (change.age) {
                    Set_GAR_Disponibles();
                    Set_Gar_EPP_EPA_EPP25_Disponible();
                    Set_Gar_DID_DIMTI_Disponible();
                    Remplir_Cbo_RIP();
                    if (m_bGarRIP)
                        Positionner_Cbo_RIP();
                }
                // Without a base amount there is nothing to price, so the change is taken in
                // silently. Otherwise all premiums are calculated before they are displayed, and
                // the status bar then names what changed.
                if (change.any() && m_curMtBase > Currency()) {
                    CALC_Tout();
                    Afficher_FormaterCalculs();
                    picToolBar->Primes_Recalculees(m_bDataChanged);
                    Set_StatusBar(change.texte, 1);
                }
            }

            if (m_bPreneurOblige) {
                Set_Preneur_Enabled_Oui_Non();
                if (!m_b_Preneur) {
                    // No owner is recorded although one is required: the error is raised, the
                    // owner page comes forward and the box is ticked for the user. Ticking fires
                    // chkPreneur_Click while m_b_Posting is still up, and m_b_Preneur is then set
                    // here directly.
                    m_bErr_Preneur = true;
                    tabT100->setCurrentIndex(1);
                    chkPreneur->setChecked(true);
                    m_b_Preneur = true;
                }
                // Locked so that the user cannot untick an owner who is required; the other branch
                // unlocks it for an adult.
                chkPreneur->setEnabled(false);
                // Lets waiting events run now, while m_b_Posting still holds the handlers back.
                QCoreApplication::processEvents();
            } else {
                chkPreneur->setEnabled(true);
            }

            show();
            WidgetHelpers::restoreIfMinimised(this);
            // The focus goes to the base amount only when its page is in front and no amount has
            // been entered, so a user who returns to a filled form is not moved.
            if (tabT100->currentIndex() == 0 && m_curMtBase == Currency())
                txtMtBase->setFocus();
        },
        NoIcon);
    // Placed after Trap and not at the end of its body, so the flag comes down even if the body
    // stops part way. Left up, it would keep the focus handling and the owner checks switched off.
    m_b_Posting = false;
}

// ---------------------------------------------------------------------------------------------
// Toolbar, tabs, help

void frmCalc_T100::cmdToolBar_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("cmdToolBar_Click"),
        [&] {
            // Button 3 is the report and button 4 the save. Both need a priced submission, so a
            // total annual premium of zero stops them with a message; the other buttons pass.
            if ((Index == 3 || Index == 4) && m_cur_Total_PrimeA == Currency()) {
                MessageBox::show(this, QString(), QStringLiteral("  Choisir un montant de base SVP "),
                                 MessageBox::Warning);
                if (tabT100->currentIndex() == 0)
                    txtMtBase->setFocus();
                return;
            }
            // Given to the toolbar as a function, so the change state is worked out from the marks
            // when it is asked for, not taken from an earlier value.
            const auto changement = [this] {
                Evaluer_DataChanged();
                return m_bDataChanged;
            };
            // A true result means the shared toolbar code has dealt with the button, which leaves
            // only the report and the save to the switch below.
            if (picToolBar->boutonCommun(Index, QStringLiteral("T100"), changement))
                return;
            switch (Index) {
            case 3:
                picToolBar->voirImprimer(
                    QStringLiteral("T100"), m_AEC.prenomNom(), [this] { return Rap_Preparer_Main(); },
                    [this](const QString &texte) { Set_StatusBar(texte, 1); });
                break;
            case 4:
                // The client screen may not be loaded, hence the test on the pointer. Its waiting
                // product is cleared before the save begins.
                if (ClientScreen *screen = ClientScreen::loaded())
                    screen->Set_Produit_En_Attente(QString(), false);
                // Passes false, unlike the saves on a client change or on closing, which pass
                // m_bSaveAssurePrecedent.
                Save_Soumission(false);
                break;
            default:
                break;
            }
        },
        WithIcon);
}

void frmCalc_T100::tabT100_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("tabT100_Click"),
        [&] {
            // The owner is checked when the user comes back to the premiums page, not when he
            // opens the owner page. This is the point where his entries are taken into the members
            // and affect the premiums.
            if (!m_b_Posting && tabT100->currentIndex() == 0) {
                if (chkPreneur->isChecked() && !Valider_Preneur()) {
                    // Sending the user back fires this handler again with tab 1 in front. Both
                    // tests in it require tab 0, so the inner call does nothing and there is no
                    // loop.
                    tabT100->setCurrentIndex(1);
                    return;
                }
                // Covers the case the first test lets through: the box is not ticked, yet the
                // client's age requires an owner.
                if (!m_b_Preneur && m_bPreneurOblige) {
                    MessageBox::show(this, QString(), QStringLiteral(" Preneur obligatoire "), MessageBox::Warning);
                    tabT100->setCurrentIndex(1);
                    return;
                }
                // The order matters: the boxes are read into the members, the availability of the
                // riders follows from those, and only then are premiums calculated. The handler
                // recalculates riders 1, 3 and 9 only, then updates the save state and the
                // display.
                Remplir_Variables_Preneur();
                Afficher_Preneur_Label();
                Set_GAR_Disp_SelonPreneurChangement();
                CALC_GarEPP();
                CALC_GarEPP25();
                CALC_GarAE();
                Set_Save_Print_Selon_Err();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            }
            // Reached after a successful return to the premiums page; the refusals above have
            // already left the handler, so they never pull the focus away from the owner page.
            if (m_curMtBase == Currency() && !m_b_Posting && tabT100->currentIndex() == 0)
                txtMtBase->setFocus();
        },
        NoIcon);
}

void frmCalc_T100::cmdHelp_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("cmdHelp_Click"),
        [&] {
            setHourglass(true);
            Afficher_Aide(
                tabT100->currentIndex() == 1 ? QStringLiteral("aT100Pre.rtf") : QStringLiteral("aT100Cal.rtf"), true);
        },
        WithIcon);
    // Stands outside the trapped body so that the normal pointer comes back even when showing the
    // help fails.
    setHourglass(false);
}

void frmCalc_T100::cmdInfo_Click(int Index)
{
    // A missing information file leaves the viewer as it was, without a word.
    try {
        // The search can return null, so a number without a rider opens nothing.
        if (const Avenant *a = avenant(Index))
            Afficher_Aide(QString::fromLatin1(a->fichier), true);
    } catch (const std::exception &) {
    }
}

// ---------------------------------------------------------------------------------------------
// Focus into and out of the boxes

bool frmCalc_T100::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Comes before the posting test, so the message of the base amount appears on a mouse move
    // even while the form is posting.
    if ((type == QEvent::MouseMove || type == QEvent::HoverMove) && watched == txtMtBase)
        txtMtBase_MouseMove();
    // From here on, only focus changes made by the user count. Anything else, and everything while
    // the form posts, goes straight to the base class.
    if (!WidgetHelpers::isUserFocusChange(watched, event) || m_b_Posting)
        return Form::eventFilter(watched, event);
    // Anything that is not a focus gain is treated below as a focus loss, which relies on the test
    // just above.
    const bool in = type == QEvent::FocusIn;
    if (watched == cboRIP_NbDuree || watched == cboAEmontant) {
        // Entering a list, as a user or because its rider was just ticked.
        if (in)
            watched == cboRIP_NbDuree ? cboRIP_NbDuree_GotFocus() : cboAEmontant_GotFocus();
    } else if (watched == txtMtBase)
        in ? txtMtBase_GotFocus() : txtMtBase_LostFocus();
    else if (watched == txtMtDIMTI)
        in ? txtMtDIMTI_GotFocus() : txtMtDIMTI_LostFocus();
    else if (watched == txtMtDID)
        in ? txtMtDID_GotFocus() : txtMtDID_LostFocus();
    else if (watched == txtMtGA)
        in ? txtMtGA_GotFocus() : txtMtGA_LostFocus();
    else if (watched == txtPr_Nom || watched == txtPr_DtNais) {
        // The condition leaves only the owner's name and birth date, both QLineEdit, so the static
        // cast holds.
        auto *box = static_cast<QLineEdit *>(watched);
        if (in) {
            box == txtPr_Nom ? txtPr_Nom_GotFocus() : txtPr_DtNais_GotFocus();
        } else if (box->isVisible()) {
            // A box hidden with its tab is checked by the tab change, with the whole owner.
            bool cancel = false;
            box == txtPr_Nom ? txtPr_Nom_Validate(cancel) : txtPr_DtNais_Validate(cancel);
            // The focus is still on its way to another widget at this moment, and a direct
            // setFocus could be overridden by that move. The queued call runs once the move is
            // over; with the box as its context, it is dropped if the box has been destroyed.
            if (cancel)
                QMetaObject::invokeMethod(
                    box, [box] { box->setFocus(); }, Qt::QueuedConnection);
        }
    }
    // The event is always passed on after the form's own handling, so the box still does its
    // normal focus work.
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Closing

bool frmCalc_T100::queryUnload()
{
    // Closing is never refused: the user can decline to save, but he cannot stay on the form by
    // way of this question.
    Form_QueryUnload();
    return true;
}

void frmCalc_T100::Form_QueryUnload()
{
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"),
        [&] {
            // When the session is ending, the body stops here and asks nothing. The same test is
            // made again after the question, because the state can change while it is on the
            // screen.
            if (Fin_De_Session(Module, QStringLiteral("Kestal 2000 - T100"), m_bDataChanged, m_AEC))
                return;
            // Also asked for a hidden form of a new client: his quotation would be lost otherwise,
            // and the client screen still holds him.
            const bool sauver =
                m_bDataChanged && m_bSaveEnabled
                && Demander_Sauvegarde_Fermeture(
                    this, [this] { return m_bDataChanged; }, m_AEC, m_bSaveAssurePrecedent, Titre, Question, true);
            // The session may have ended while the question was up: nobody answered it.
            if (!Fin_De_Session(Module, QStringLiteral("Kestal 2000 - T100"), m_bDataChanged, m_AEC) && sauver)
                Save_Soumission(m_bSaveAssurePrecedent);
        },
        NoIcon);
    // A separate Trap, so that the early return or an error above does not skip the way back to
    // the client screen.
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"), [] { Revenir_Aux_Clients(); }, NoIcon);
}

void frmCalc_T100::formUnloaded()
{
    // Comes before the recordsets are closed. The report object is a static that lasts for the
    // program's run, longer than this form, so it must not stay tied to recordsets that go away
    // with it.
    Rap_Delier();
    // Recordsets are closed before the connections they were opened on. The raw pointers serve
    // only this loop; the unique_ptr members keep ownership.
    for (db::Recordset *rs :
         {rsSoumission.get(), rsRIP_Durees.get(), rsRap_Assure_Repres.get(), rsRap_Garanties_Main.get(),
          rsRap_Garanties_UnAssure.get(), rsValRachat.get(), rsRap_ValRachat_UnAssure.get()})
        rs->Close();
    cnAssur->Close();
    cnTaux->Close();
    cnRap->Close();
}

// ---------------------------------------------------------------------------------------------
// Change state and the new submission

void frmCalc_T100::Evaluer_DataChanged()
{
    modUtil::Trap(
        Module, QStringLiteral("Evaluer_DataChanged"),
        [&] {
            // The state is derived from the marks each time and not accumulated, so it overwrites
            // whatever m_bDataChanged held. Code that wants the form to count as unchanged has to
            // clear the marks too, as Set_DataChanged_False does.
            m_bDataChanged = m_marks->anyMarked();
            lblSaveAfaire->setVisible(m_bDataChanged);
        },
        WithIcon);
}

void frmCalc_T100::Set_DataChanged_False()
{
    // Set outside the trapped body, so the form counts as unchanged even if clearing the marks
    // fails.
    m_bDataChanged = false;
    modUtil::Trap(
        Module, QStringLiteral("Set_DataChanged_False"),
        [&] {
            // The marks must go as well as the flag, otherwise the next Evaluer_DataChanged would
            // turn the flag on again. The "to save" label is not touched here, so a caller that
            // wants it hidden does so itself.
            m_marks->clear();
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_T100::Clear_Controls_Init_NouvelleSoumis()
{
    modUtil::Trap(
        Module, QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis"),
        [&] {
            // The saved row's record starts empty; its owner members stay as they were.
            SoumExistante vide;
            // The six owner members are copied into the blank record before it replaces the old
            // one. A new owner member in SoumExistante must be added here, or it will be reset
            // with the rest.
            vide.bPreneur = m_SoumExistante.bPreneur;
            vide.PrNom = m_SoumExistante.PrNom;
            vide.PrDtNais = m_SoumExistante.PrDtNais;
            vide.PrAge = m_SoumExistante.PrAge;
            vide.PrSexe = m_SoumExistante.PrSexe;
            vide.PrFumeur = m_SoumExistante.PrFumeur;
            m_SoumExistante = vide;

            Set_Erreurs_a_Nil();

            // Flags and amounts are reset before the riders are unticked below, because unticking
            // fires chkGarantie_Click, which then finds the members already cleared.
            m_bGarEPP = m_bGarEPA = m_bGarEPP25 = m_bGarDIMTI = m_bGarDID = m_bGarRIP = m_bGarGA = m_bGarAE = false;
            // Addresses of the amounts, so that one loop sets them all to zero. An amount or
            // premium added to the form must be listed here, or its value would carry over from
            // one client's submission to the next.
            for (Currency *c : {&m_curMtBase,
                                &m_cur_MtBase_PrimeBrute,
                                &m_cur_MtBase_PrimeA,
                                &m_cur_MtBase_PrimeM,
                                &m_cur_MtEPP_PrimeA,
                                &m_cur_MtEPP_PrimeM,
                                &m_cur_MtEPA_PrimeA,
                                &m_cur_MtEPA_PrimeM,
                                &m_cur_MtEPP25_PrimeA,
                                &m_cur_MtEPP25_PrimeM,
                                &m_cur_MtDIMTI,
                                &m_cur_MtDIMTI_PrimeA,
                                &m_cur_MtDIMTI_PrimeM,
                                &m_cur_MtDID,
                                &m_cur_MtDID_PrimeA,
                                &m_cur_MtDID_PrimeM,
                                &m_cur_MtRIP_PrimeA,
                                &m_cur_MtRIP_PrimeM,
                                &m_cur_MtGA,
                                &m_cur_MtGA_PrimeA,
                                &m_cur_MtGA_PrimeM,
                                &m_cur_MtAE,
                                &m_cur_MtAE_PrimeA,
                                &m_cur_MtAE_PrimeM,
                                &m_cur_TotalGar_PrimeA,
                                &m_cur_TotalGar_PrimeM,
                                &m_cur_Total_PrimeA,
                                &m_cur_Total_PrimeM})
                *c = Currency();
            m_iRIP_NbDuree = 0;
            m_b_Preneur = false;
            m_PrNom.clear();
            m_PrSexe = QStringLiteral("H");
            m_PrFumeur = QStringLiteral("Non");
            m_iPrAgePlusProcheAniv = 0;
            m_PrDtNais = Clock::today();

            // Empties every line edit under the form, so the premiums and totals go blank along
            // with the inputs and the owner's boxes. The members were reset above, so screen and
            // members agree.
            for (QLineEdit *box : findChildren<QLineEdit *>())
                box->clear();
            for (int i : {1, 2, 3, 4, 5, 6, 7, 9})
                chkGarantie[i]->setChecked(false);
            chkPreneur->setChecked(false);

            // Follows the reset of the owner's members and of his tick, so that the owner controls
            // and the label are brought into line with the cleared state.
            Set_Preneur_Check_Oui_Non();
            Afficher_Preneur_Label();
            // Runs after all the clearing above, so any mark left by emptied boxes or removed
            // ticks is wiped and the new submission starts unchanged.
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
            // A new submission has no base amount yet, and the toolbar refuses to print or save
            // while the total premium is zero, so the caption of the amount to enter is shown in
            // red.
            Colors::setTextColor(lblGar[0], Colors::red());
            Set_Save_Print_Selon_Err();
            lblInvalide->hide();
            // An index of -1 shows both lists without a choice. This does not emit activated, so
            // their handlers do not run.
            cboAEmontant->setCurrentIndex(-1);
            cboRIP_NbDuree->setCurrentIndex(-1);
            Set_StatusBar(QStringLiteral(" Nouvelle Soumission "), 1);
        },
        WithIcon);
}
