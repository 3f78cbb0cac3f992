#include "frmCalc_Velmora.h"

#include "BirthDate.h"
#include "Clock.h"
#include "MessageBox.h"
#include "RichTextBox.h"
#include "Colors.h"
#include "Langue.h"
#include "Money.h"
#include "WidgetHelpers.h"
#include "db/Types.h"
#include "frmAide.h"
#include "AideProduit.h"
#include "AmountBox.h"
#include "ClientScreen.h"
#include "ErrorGate.h"
#include "Posting.h"
#include "Primes.h"
#include "ProductRegistration.h"
#include "ProductToolBar.h"
#include "SubmissionRecord.h"
#include "VelmoraReports.h"
#include "frmCrViewer.h"
#include "frmVelmo_Choix_Impresion.h"
#include "frmVelmo_Rabais.h"
#include "frm_VB_YesNo.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"
#include "mod_Velmora.h"
#include "StatusBar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using Money::formatDevise;

namespace {

const QString Module = QStringLiteral("frmCalc_Velmora");
using modUtil::NoIcon;
using modUtil::WithIcon;

const QStringList CodesMalGrave = {QStringLiteral("04Mal"), QStringLiteral("24Mal"), QStringLiteral("25Mal")};
const QStringList CodesPaiement = {QStringLiteral("a_Vie"), QStringLiteral("20ans"), QStringLiteral("65ans")};

constexpr int MaxPrNom = 50;
const Currency MtMax = Currency::fromUnits(1000000);
const Currency MtTranche = Currency::fromUnits(1000);
const Currency MtMinSansRabais = Currency::fromUnits(25000);
const Currency MtMinAvecRabais = Currency::fromUnits(50000);
const Currency MtDefaut = Currency::fromUnits(100000);
const Currency FacteurMensuel = Currency::fromRaw(900);  // 0.09
const Currency FacteurRabais = Currency::fromRaw(9000);  // 0.90

Currency round2(Currency amount)
{
    return modUtil::ArondirCurrency_2decimales(amount);
}

// Chooses one of a group of option buttons; -1 leaves none chosen.
void selectOption(const QVector<QRadioButton *> &options, int index)
{
    if (index >= 0 && index < options.size()) {
        options[index]->setChecked(true);
        return;
    }
    for (QRadioButton *option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

QLineEdit *lockedBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = WidgetHelpers::displayBox(parent, name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(110);
    return box;
}

QPushButton *infoButton(QWidget *parent, const QString &name)
{
    QPushButton *b = WidgetHelpers::commandButton(parent, name);
    b->setText(QStringLiteral("?"));
    b->setFixedWidth(28);
    return b;
}

}  // namespace

frmCalc_Velmora::frmCalc_Velmora(QWidget *parent)
    : Form(parent),
      m_cnAssur(std::make_unique<db::Connection>()),
      m_rsSoumission(std::make_unique<db::Recordset>()),
      m_cnRap(std::make_unique<db::Connection>())
{
    buildControls();
    Form_Load();
}

frmCalc_Velmora::~frmCalc_Velmora() = default;

void frmCalc_Velmora::Register()
{
    Enregistrer_Produit<frmCalc_Velmora>(ProductForms::Velmora, &frmCalc_Velmora::m_iAgePPA,
                                         &frmCalc_Velmora::Init_Lang_Velmora, &frmCalc_Velmora::Client_Sauvegarde);
    VelmoraReports::Register();
}

// ---------------------------------------------------------------------------------------------
// The window

void frmCalc_Velmora::buildControls()
{
    setObjectName(QStringLiteral("frmCalc_Velmora"));
    // No control box: the toolbar is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Velmora  - Calcul des primes"));
    resize(980, 700);
    setWindowState(Qt::WindowMaximized);

    ProductToolBar::attacher(this, &frmCalc_Velmora::cmdToolBar_Click, &frmCalc_Velmora::cmdHelp_Click);

    // Client, payor and notices.
    lblAssure = new QLabel(this);
    lblAssure->setObjectName(QStringLiteral("lblAssure"));
    lblAssure->setTextFormat(Qt::PlainText);
    QFont big = lblAssure->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.15);
    lblAssure->setFont(big);
    lblPreneur = new QLabel(this);
    lblPreneur->setObjectName(QStringLiteral("lblPreneur"));
    lblPreneur->setTextFormat(Qt::PlainText);
    QHBoxLayout *notices = picToolBar->rangeeAvis();

    tabGar = new QTabWidget(this);
    tabGar->setObjectName(QStringLiteral("tabGar"));
    auto *page0 = new QWidget;
    page0->setObjectName(QStringLiteral("tabGar_0"));
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("tabGar_1"));
    tabGar->addTab(page0, QStringLiteral(" &Velmora "));
    tabGar->addTab(page1, QStringLiteral(" Pr&eneur "));

    // Tab 0: the column headings over the amount and the premiums.
    lbl_Mal_Montant = new QLabel(page0);
    lbl_Mal_Montant->setObjectName(QStringLiteral("lbl_Mal_Montant"));
    lbl_Mal_Montant->setAlignment(Qt::AlignCenter);
    lbl_Mal_Montant->setFixedWidth(130);
    lbl_Prime = {nullptr};
    for (int i = 1; i <= 3; ++i) {
        auto *label = new QLabel(page0);
        label->setObjectName(QStringLiteral("lbl_Prime_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        if (i > 1)
            label->setFixedWidth(110);
        lbl_Prime.append(label);
    }
    auto *headings = new QGridLayout;
    headings->setColumnStretch(0, 1);
    headings->addWidget(lbl_Prime[1], 0, 2, 1, 2);
    headings->addWidget(lbl_Mal_Montant, 1, 1);
    headings->addWidget(lbl_Prime[2], 1, 2);
    headings->addWidget(lbl_Prime[3], 1, 3);

    // Critical illness.
    fra_Mal_GRave = new QGroupBox(page0);
    fra_Mal_GRave->setObjectName(QStringLiteral("fra_Mal_GRave"));
    auto *illness = new QGridLayout(fra_Mal_GRave);
    illness->setColumnStretch(2, 1);
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(fra_Mal_GRave);
        option->setObjectName(QStringLiteral("opt_Mal_Grave_%1").arg(i));
        opt_Mal_Grave.append(option);
        cmd_Info_Maladie.append(infoButton(fra_Mal_GRave, QStringLiteral("cmd_Info_Maladie_%1").arg(i)));
        illness->addWidget(option, i, 0);
        illness->addWidget(cmd_Info_Maladie[i], i, 1);
    }
    txt_Mal_Grave_Mt = new QLineEdit(fra_Mal_GRave);
    txt_Mal_Grave_Mt->setObjectName(QStringLiteral("txt_Mal_Grave_Mt"));
    txt_Mal_Grave_Mt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_Mal_Grave_Mt->setFixedWidth(130);
    txt_Base_MtPrime_M = lockedBox(fra_Mal_GRave, QStringLiteral("txt_Base_MtPrime_M"));
    txt_Base_MtPrime_A = lockedBox(fra_Mal_GRave, QStringLiteral("txt_Base_MtPrime_A"));
    illness->addWidget(txt_Mal_Grave_Mt, 0, 3);
    illness->addWidget(txt_Base_MtPrime_M, 0, 4);
    illness->addWidget(txt_Base_MtPrime_A, 0, 5);

    // Payment options.
    fra_opt_Paiement = new QGroupBox(page0);
    fra_opt_Paiement->setObjectName(QStringLiteral("fra_opt_Paiement"));
    auto *payment = new QHBoxLayout(fra_opt_Paiement);
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(fra_opt_Paiement);
        option->setObjectName(QStringLiteral("opt_Paiement_%1").arg(i));
        opt_Paiement.append(option);
        payment->addWidget(option);
        payment->addSpacing(12);
    }
    cmd_Info_Paiement = infoButton(fra_opt_Paiement, QStringLiteral("cmd_Info_Paiement"));
    payment->addWidget(cmd_Info_Paiement);
    payment->addStretch();

    // Riders.
    fra_Avenant = new QGroupBox(page0);
    fra_Avenant->setObjectName(QStringLiteral("fra_Avenant"));
    auto *riders = new QGridLayout(fra_Avenant);
    riders->setColumnStretch(3, 1);
    txt_GarVie_Mt = lockedBox(fra_Avenant, QStringLiteral("txt_GarVie_Mt"));
    txt_GarVie_Mt->setFixedWidth(130);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(fra_Avenant);
        box->setObjectName(QStringLiteral("chk_Gar_%1").arg(i));
        chk_Gar.append(box);
        auto *label = new QLabel(fra_Avenant);
        label->setObjectName(QStringLiteral("lbl_Gar_%1").arg(i));
        label->setBuddy(box);
        lbl_Gar.append(label);
        cmd_Info_Gar.append(infoButton(fra_Avenant, QStringLiteral("cmd_Info_Gar_%1").arg(i)));
        txt_Gar_MtPrime_M.append(lockedBox(fra_Avenant, QStringLiteral("txt_Gar_MtPrime_M_%1").arg(i)));
        txt_Gar_MtPrime_A.append(lockedBox(fra_Avenant, QStringLiteral("txt_Gar_MtPrime_A_%1").arg(i)));
        riders->addWidget(box, i, 0);
        riders->addWidget(label, i, 1);
        riders->addWidget(cmd_Info_Gar[i], i, 2);
        riders->addWidget(txt_Gar_MtPrime_M[i], i, 5);
        riders->addWidget(txt_Gar_MtPrime_A[i], i, 6);
    }
    riders->addWidget(txt_GarVie_Mt, 0, 4);

    // Fee and totals.
    lbl_B_Divers = {new QLabel(page0), new QLabel(page0)};
    lbl_B_Divers[0]->setObjectName(QStringLiteral("lbl_B_Divers_0"));
    lbl_B_Divers[1]->setObjectName(QStringLiteral("lbl_B_Divers_1"));
    txt_FraisAdm_M = lockedBox(page0, QStringLiteral("txt_FraisAdm_M"));
    txt_FraisAdm_A = lockedBox(page0, QStringLiteral("txt_FraisAdm_A"));
    txt_Total_M = lockedBox(page0, QStringLiteral("txt_Total_M"));
    txt_Total_A = lockedBox(page0, QStringLiteral("txt_Total_A"));
    QFont bold = txt_Total_A->font();
    bold.setBold(true);
    txt_Total_M->setFont(bold);
    txt_Total_A->setFont(bold);
    lbl_B_Divers[1]->setFont(bold);
    auto *sums = new QGridLayout;
    sums->setContentsMargins(9, 0, 12, 0);
    sums->setColumnStretch(0, 1);
    sums->addWidget(lbl_B_Divers[0], 0, 0, Qt::AlignRight);
    sums->addWidget(txt_FraisAdm_M, 0, 1);
    sums->addWidget(txt_FraisAdm_A, 0, 2);
    sums->addWidget(lbl_B_Divers[1], 1, 0, Qt::AlignRight);
    sums->addWidget(txt_Total_M, 1, 1);
    sums->addWidget(txt_Total_A, 1, 2);

    // Head-office discount.
    fra_Rabais = new QGroupBox(page0);
    fra_Rabais->setObjectName(QStringLiteral("fra_Rabais"));
    lbl_Rabais_PCent = new QLabel(fra_Rabais);
    lbl_Rabais_PCent->setObjectName(QStringLiteral("lbl_Rabais_PCent"));
    lbl_Rabais_Program = new QLabel(fra_Rabais);
    lbl_Rabais_Program->setObjectName(QStringLiteral("lbl_Rabais_Program"));
    lbl_Rabais_Program->setTextFormat(Qt::PlainText);
    auto *discount = new QVBoxLayout(fra_Rabais);
    discount->addWidget(lbl_Rabais_PCent);
    discount->addWidget(lbl_Rabais_Program);
    fra_Rabais->hide();

    auto *coverage = new QVBoxLayout(page0);
    coverage->addLayout(headings);
    coverage->addWidget(fra_Mal_GRave);
    coverage->addWidget(fra_opt_Paiement);
    coverage->addWidget(fra_Avenant);
    coverage->addLayout(sums);
    coverage->addWidget(fra_Rabais);
    coverage->addStretch();

    // Tab 1: payor.
    fraT100 = new QFrame(page1);
    fraT100->setObjectName(QStringLiteral("fraT100"));
    chkPreneur = new QCheckBox(fraT100);
    chkPreneur->setObjectName(QStringLiteral("chkPreneur"));
    chkPreneur->setLayoutDirection(Qt::RightToLeft);
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(fraT100);
        label->setObjectName(QStringLiteral("lblInfPreneur_%1").arg(i));
        lblInfPreneur.append(label);
    }
    QFont noticeFont = lblInfPreneur[0]->font();
    noticeFont.setBold(true);
    lblInfPreneur[0]->setFont(noticeFont);
    Colors::setTextColor(lblInfPreneur[0], Colors::red());
    lblInfPreneur[0]->hide();
    fraPreneur = new QGroupBox(fraT100);
    fraPreneur->setObjectName(QStringLiteral("fraPreneur"));
    chk_Preneur_Cie = new QCheckBox(fraPreneur);
    chk_Preneur_Cie->setObjectName(QStringLiteral("chk_Preneur_Cie"));
    txtPr_Nom = new QLineEdit(fraPreneur);
    txtPr_Nom->setObjectName(QStringLiteral("txtPr_Nom"));
    txtPr_Nom->setMinimumWidth(320);
    txtPr_DtNais = new QLineEdit(fraPreneur);
    txtPr_DtNais->setObjectName(QStringLiteral("txtPr_DtNais"));
    txtPr_DtNais->setFixedWidth(130);
    txtPr_Age = WidgetHelpers::displayBox(fraPreneur, QStringLiteral("txtPr_Age"));
    txtPr_Age->setFixedWidth(60);
    lblPr_DtNaisAuLong = new QLabel(fraPreneur);
    lblPr_DtNaisAuLong->setObjectName(QStringLiteral("lblPr_DtNaisAuLong"));
    lblInfPreneur[1]->setParent(fraPreneur);
    lblInfPreneur[2]->setParent(fraPreneur);
    lblInfPreneur[3]->setParent(fraPreneur);
    lblInfPreneur[1]->setBuddy(txtPr_Nom);
    lblInfPreneur[2]->setBuddy(txtPr_DtNais);
    lblInfPreneur[3]->setBuddy(txtPr_Age);
    auto *payor = new QGridLayout(fraPreneur);
    payor->setColumnStretch(3, 1);
    payor->addWidget(chk_Preneur_Cie, 0, 1);
    payor->addWidget(lblInfPreneur[1], 1, 0);
    payor->addWidget(txtPr_Nom, 1, 1, 1, 3);
    payor->addWidget(lblInfPreneur[2], 2, 0);
    payor->addWidget(txtPr_DtNais, 2, 1);
    payor->addWidget(lblPr_DtNaisAuLong, 2, 2, 1, 2);
    payor->addWidget(lblInfPreneur[3], 3, 0);
    payor->addWidget(txtPr_Age, 3, 1);
    auto *payorTab = new QVBoxLayout(fraT100);
    auto *payorTop = new QHBoxLayout;
    payorTop->addWidget(chkPreneur);
    payorTop->addStretch();
    payorTop->addWidget(lblInfPreneur[0]);
    payorTab->addLayout(payorTop);
    payorTab->addWidget(fraPreneur);
    payorTab->addStretch();
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->addWidget(fraT100);

    // Status bar: its double click is the way to the head-office discount.
    statBar = new StatusBar(this);
    statBar->installEventFilter(this);
    statBar->panels[0]->installEventFilter(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    body->addWidget(lblAssure);
    body->addWidget(lblPreneur);
    body->addLayout(notices);
    body->addWidget(tabGar, 1);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // The shared helpers first: this form's own filter then sees each event before them.
    for (QLineEdit *box : {txt_Mal_Grave_Mt, txtPr_Nom, txtPr_DtNais}) {
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        box->installEventFilter(this);
    }
    WidgetHelpers::digitsOnly(txt_Mal_Grave_Mt);

    // Signals that also fire when the form sets a value itself; the posting flag stops them then.
    for (int i = 0; i < 3; ++i) {
        connect(opt_Mal_Grave[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Mal_Grave_Click(i);
        });
        connect(opt_Paiement[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Paiement_Click(i);
        });
        connect(chk_Gar[i], &QCheckBox::toggled, this, [this, i] { chk_Gar_Click(i); });
        connect(cmd_Info_Maladie[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Maladie_Click(i); });
        connect(cmd_Info_Gar[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Gar_Click(i); });
    }
    connect(cmd_Info_Paiement, &QPushButton::clicked, this, [this] { cmd_Info_Paiement_Click(); });
    connect(chkPreneur, &QCheckBox::toggled, this, [this] { chkPreneur_Click(); });
    connect(chk_Preneur_Cie, &QCheckBox::toggled, this, [this] { chk_Preneur_Cie_Click(); });
    connect(tabGar, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_iTabCourant;
        m_iTabCourant = index;
        tabGar_Click(previous);
    });
}

void frmCalc_Velmora::Form_Load()
{
    // The client screen sets the client afterwards: all of this opens for client number 0.
    m_b_Posting = true;
    modUtil::Trap(
        Module, QStringLiteral("Form_Load"),
        [&] {
            m_cnAssur->Open(g_s_Provider + g_s_Cnx_Assur);
            m_rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureVelmora WHERE Velm_NoAssure=?"), *m_cnAssur,
                                 db::adOpenDynamic, db::adLockBatchOptimistic, {m_lngNoAssure});
            m_cnRap->Open(g_s_Provider + g_s_Cnx_Rap);
            // The keys -911 and 1212 are never stored: the report rows are added in memory only.
            m_rsRap_Assure_Repres->Open(QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"),
                                        *m_cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
            m_rsRap_Tableau_Remb_Primes->Open(
                QStringLiteral("SELECT * FROM tbl_Rap_Velm_Tableau_Remb_Primes WHERE RPT_NoAssure=-911"), *m_cnRap,
                db::adOpenDynamic, db::adLockBatchOptimistic);
            m_rsRap_Exigence_Vide->Open(
                QStringLiteral("SELECT RapVelmExig_NoRec, RapVelmExig_NoSeq, RapVelmExig_CdExigence, "
                               "RapVelmoraExigTxt_Texte, RapVelmExig_TraceMontant, RapVelmExig_TraceNbAge ")
                    + QStringLiteral(" FROM tbl_Rap_Velmora_Exigence_codes ")
                    + QStringLiteral(" WHERE (((RapVelmExig_NoSeq)=1212))  ")
                    + QStringLiteral("  ORDER BY RapVelmExig_NoSeq, RapVelmExig_CdExigence; "),
                *m_cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
            m_rsRap_Garanties_Main->Open(QStringLiteral("SELECT * FROM tbl_Rap_Velm_Garanties_Main "), *m_cnRap,
                                         db::adOpenStatic, db::adLockBatchOptimistic);
            m_rsRap_Garanties_UnAssure->Open(
                QStringLiteral("SELECT * FROM tbl_Rap_Velm_Garanties_UnAssure WHERE Rpt_NoAssure=-911"), *m_cnRap,
                db::adOpenDynamic, db::adLockBatchOptimistic);
            m_rsRap_Comparatif->Open(QStringLiteral("SELECT * FROM tbl_Rap_Velm_Comparatif WHERE Rpt_NoAssure=-911"),
                                     *m_cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
            m_rsRap_Page_Selection->Open(QStringLiteral("SELECT * FROM tbl_Rap_Velm_Page_Selection"), *m_cnRap,
                                         db::adOpenDynamic, db::adLockBatchOptimistic);
            if (g_s_Langue == QLatin1String("F"))
                m_s_TitreMsg = QStringLiteral("Ardenix Assurance - Illustrations");
            else if (g_s_Langue == QLatin1String("A"))
                m_s_TitreMsg = QStringLiteral("Ardenix Assurance - Illustration");
        },
        NoIcon);
}

void frmCalc_Velmora::showMessage(const QString &text)
{
    MessageBox::show(isVisible() ? this : nullptr, m_s_TitreMsg, text, MessageBox::Warning, MessageBox::Ok);
}

void frmCalc_Velmora::setTab(int index)
{
    tabGar->setCurrentIndex(index);
}

void frmCalc_Velmora::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

void frmCalc_Velmora::ToolBar_Enable_Disable(bool bEnable)
{
    modUtil::Trap(
        Module, QStringLiteral("ToolBar_Enable_Disable"), [&] { picToolBar->ToolBar_Enable_Disable(bEnable); }, NoIcon);
}

// ---------------------------------------------------------------------------------------------
// The hand-over

void frmCalc_Velmora::askToSave(const QString &titre, const QString &question, bool bSaveAssurePrecedent)
{
    if (Demander_Sauvegarde(titre, question, m_AEC, false))
        Save_Soumission(bSaveAssurePrecedent);
}

void frmCalc_Velmora::Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom)
{
    Recevoir_Numero(m_AEC, m_lngNoAssure, m_bSave_Assure_Precedent, lngNoAssure, Nom);
}

void frmCalc_Velmora::Init_Assure()
{
    auto t = Texte_Langue_Connue;
    modUtil::Trap(
        Module, QStringLiteral("Init_Assure"),
        [&] {
            m_b_Posting = true;
            const ClientOnForm remis{m_lngNoAssure, m_Nom, m_Prenom, m_Sexe, m_Fumeur, m_iAgePPA};
            const Arrivee arrivee = Accueillir_Client(m_AEC, remis, m_bDataChanged && m_bSaveEnabled,
                                                      m_bSave_Assure_Precedent, [&](const Arrivee &a) {
                                                          setTab(0);
                                                          QCoreApplication::processEvents();
                                                          const bool precedent = Depuis_Cliche(a, m_AEC);
                                                          askToSave(t("Sauvegarde des données", "Save data"),
                                                                    t("Désirez-vous sauvegarder la soumission de ",
                                                                      "Do you want to save the illustration for "),
                                                                    precedent);
                                                      });
            const bool cached = !arrivee.premier;
            const bool autre = arrivee.autre;

            m_AEC.ecran = ClientScreen::loadedOpening();

            QString label = t(" Client: ", " Customer: ");
            if (!m_Prenom.trimmed().isEmpty())
                label += m_Prenom + QStringLiteral(" ");
            label += m_Nom + QStringLiteral(",  ") + t("  âge = ", "  age = ") + QString::number(m_iAgePPA)
                     + (m_iAgePPA <= 1 ? t(" an, ", " year, ") : t(" ans, ", " years, "))
                     + (m_Sexe == QLatin1String("H") ? t(" Homme ", " Male ") : t(" Femme ", " Female "));
            if (m_iAgePPA >= 18)
                label +=
                    m_Fumeur == QLatin1String("Non") ? t(", Non-fumeur ", ", Non-smoker ") : t(", Fumeur", ", Smoker");
            lblAssure->setText(label);

            if (m_iAgePPA >= 18) {
                lblInfPreneur[0]->hide();
                m_bPreneurOblige = false;
            } else {
                lblAssure->setText(lblAssure->text() + t(" / Preneur OBLIGATOIRE", " / Policyholder MANDATORY"));
                lblInfPreneur[0]->show();
                m_bPreneurOblige = true;
            }

            if (!cached || autre) {
                Lier_Client(m_AEC, remis);
                Get_SoumissionVelmora();
                show();
                WidgetHelpers::restoreIfMinimised(this);
                if (m_AEC_bSoumisExiste) {
                    Afficher_Soumission_Existante();
                } else {
                    Clear_Controls_Init_NouvelleSoumis();
                    Set_GAR_Disponibles();
                    Set_Paiements_Disponibles();
                }
                if ((autre && !m_bPreneurOblige) || m_AEC_bSoumisExiste)
                    setTab(0);
            } else {
                // The sex and smoker changes are named without their codes.
                const Changement change = Prendre_Changements(
                    m_AEC, remis,
                    {t(" Changement: ", " Changes : "), t(" / Sexe  ", " / Sex Changed "),
                     t(" / Fumeur  ", " / Smoking changed "), t(" / Âge  ", " / Age changed "), false});
                if (change.age) {
                    Set_GAR_Disponibles();
                    Set_Paiements_Disponibles();
                    if (m_bExoPrimes_Retiree) {
                        m_bExoPrimes_Retiree = false;
                        showMessage(t("L'avenant exonération des primes n'est plus disponible",
                                      "Premium waiver - No longer available "));
                    }
                    if (m_bPaie_65ans_Retiree) {
                        m_bPaie_65ans_Retiree = false;
                        showMessage(t("L'option paiement jusqu'a 65 ans n'est plus disponible",
                                      "Payable to age 65 - No longer available "));
                    }
                }
                if (change.any()) {
                    CALC_Tout();
                    Afficher_FormaterCalculs();
                    picToolBar->Primes_Recalculees(m_bDataChanged);
                    Set_StatusBar(change.texte, 1);
                }
            }

            if (m_bPreneurOblige) {
                Set_Preneur_Enabled_Oui_Non();
                if (!m_b_Preneur) {
                    m_bErr_PrNom = true;
                    m_bErr_PrDtNais = true;
                    setTab(1);
                    chkPreneur->setChecked(true);
                    m_b_Preneur = true;
                }
                chkPreneur->setEnabled(false);
                QCoreApplication::processEvents();
            }
            chkPreneur->setEnabled(!m_bPreneurOblige);

            if (m_b_Preneur) {
                chkPreneur->setChecked(true);
                chk_Preneur_Cie->setChecked(m_b_Preneur_CIE);
                setPayorIsCompany(m_b_Preneur_CIE);
                txtPr_Nom->setText(m_PrNom);
                if (m_iPrAge >= 1) {
                    txtPr_Age->setText(QString::number(m_iPrAge));
                    txtPr_DtNais->setText(QLocale().toString(m_PrDtNais, QLocale::ShortFormat));
                    if (!m_bErr_PrDtNais)
                        lblPr_DtNaisAuLong->setText(BirthDate::longDate(m_PrDtNais));
                } else {
                    txtPr_Age->clear();
                    txtPr_DtNais->clear();
                }
            }
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    m_b_Posting = false;
}

// ---------------------------------------------------------------------------------------------
// Toolbar, tabs, closing

void frmCalc_Velmora::cmdToolBar_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("cmdToolBar_Click"),
        [&] {
            const auto changement = [this] {
                Evaluer_DataChanged();
                return m_bDataChanged;
            };
            if (picToolBar->boutonCommun(Index, QStringLiteral("Velmora"), changement))
                return;
            switch (Index) {
            case 3:
                Voir_Imprimer();
                break;
            case 4:
                if (Valider_Rapport_Save()) {
                    if (ClientScreen *screen = ClientScreen::loaded())
                        screen->Set_Produit_En_Attente(QString(), false);
                    Save_Soumission(false);
                }
                break;
            default:
                break;
            }
        },
        WithIcon);
}

void frmCalc_Velmora::Voir_Imprimer()
{
    // The preparation lets pending events run: a second click must not start another inside it.
    if (m_bRapport_EnCours)
        return;
    const QScopedValueRollback<bool> enCours(m_bRapport_EnCours, true);
    if (!Valider_Rapport_Save())
        return;

    QPointer<frmVelmo_Choix_Impresion> choix = formInstance<frmVelmo_Choix_Impresion>();
    if (choix->isUnloaded())
        return;
    choix->Init_Lang_Velm_Imp();
    choix->ShowModal();
    if (!choix)
        return;
    m_b_Rapport = choix->g_b_Rapport;
    if (!m_b_Rapport)
        return;
    m_b_Sec_Couv = choix->g_b_Sec_Couv;
    m_b_Sec_Somaire = choix->g_b_Sec_Somaire;
    m_b_Sec_ResumeProtect = choix->g_b_Sec_ResumeProtect;
    m_b_Sec_Desc_Mal = choix->g_b_Sec_Desc_Mal;
    m_b_Sec_Desc_Assistance = choix->g_b_Sec_Desc_Assistance;
    m_b_Sec_Statistique = choix->g_b_Sec_Statistique;

    setHourglass(true);
    Rap_Preparer_CodeBarre();
    bool prepare = false;
    if (g_s_Langue == QLatin1String("F")) {
        Set_StatusBar(QStringLiteral(" Préparation du rapport, en cours"), 1);
        prepare = Rap_Preparer_Main();
    } else if (g_s_Langue == QLatin1String("A")) {
        Set_StatusBar(QStringLiteral(" Report preparation, in progress"), 1);
        prepare = Rap_Preparer_Main_Anglais();
    }
    // A preparation that failed leaves rows of no use, or of another client: nothing is shown.
    QPointer<frmCrViewer> viewer = prepare ? formInstance<frmCrViewer>() : nullptr;
    if (viewer)
        viewer->Init_Rapport(QStringLiteral("Velmora"));
    setHourglass(false);
    Set_StatusBar(QString(), 1);
    if (viewer && !viewer->isUnloaded()) {
        viewer->Init_Lang_CrViewer();
        viewer->ShowModal();
    }
}

bool frmCalc_Velmora::Valider_Rapport_Save()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Rapport_Save"),
        [&] {
            if (m_AEC.iAge > 17) {
                ok = true;
            } else {
                m_bPreneurOblige = true;
                ok = Valider_Preneur();
            }
        },
        WithIcon);
    return ok;
}

void frmCalc_Velmora::tabGar_Click(int PreviousTab)
{
    modUtil::Trap(
        Module, QStringLiteral("tabGar_Click"),
        [&] {
            if (m_b_Posting || PreviousTab == 0)
                return;
            if (m_b_Preneur) {
                if (Valider_Preneur())
                    Afficher_Preneur_Label();
                else
                    setTab(1);
            }
            if (m_bSaveEnabled) {
                CALC_Tout();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            }
        },
        NoIcon);
}

bool frmCalc_Velmora::queryUnload()
{
    Form_QueryUnload();
    return true;
}

void frmCalc_Velmora::Form_QueryUnload()
{
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"),
        [&] {
            const QString titre = Texte_Langue_Connue("Sauvegarde des données", "Save data");
            const QString question = Texte_Langue_Connue("Désirez-vous sauvegarder la soumission de ",
                                                         "Do you want to save the illustration for ");
            if (Fin_De_Session(Module, QStringLiteral("Velmora"), m_bDataChanged, m_AEC))
                return;
            // Also asked for a hidden form of a new client: the client screen still holds him.
            bool precedent = false;
            if (m_bDataChanged && m_bSaveEnabled && Valider_Rapport_Save()
                && Demander_Sauvegarde_Fermeture(
                    this, [this] { return m_bDataChanged; }, m_AEC, precedent, titre, question, false))
                Save_Soumission(precedent);
        },
        NoIcon);
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"),
        [&] {
            Revenir_Aux_Clients();
            if (g_b_Fin_App)
                return;
            if (isFormLoaded<frmVelmo_Choix_Impresion>())
                formSlot<frmVelmo_Choix_Impresion>()->Unload();
            if (isFormLoaded<frmVelmo_Rabais>())
                formSlot<frmVelmo_Rabais>()->Unload();
        },
        NoIcon);
}

void frmCalc_Velmora::formUnloaded()
{
    Rap_Delier();
    m_rsSoumission->Close();
    for (db::Recordset *rs : {m_rsRap_Assure_Repres.get(), m_rsRap_Tableau_Remb_Primes.get(),
                              m_rsRap_Exigence_Vide.get(), m_rsRap_Garanties_Main.get(),
                              m_rsRap_Garanties_UnAssure.get(), m_rsRap_Comparatif.get(), m_rsRap_Page_Selection.get()})
        rs->Close();
    m_cnAssur->Close();
    m_cnRap->Close();
}

bool frmCalc_Velmora::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick && (watched == statBar || statBar->panels.contains(watched))) {
        if (!m_b_Posting)
            statBar_DblClick();
        return true;
    }
    if (!WidgetHelpers::isUserFocusChange(event) || m_b_Posting)
        return Form::eventFilter(watched, event);

    if (watched == txt_Mal_Grave_Mt) {
        if (type == QEvent::FocusIn)
            txt_Mal_Grave_Mt_GotFocus();
        else
            txt_Mal_Grave_Mt_LostFocus();
    } else if (watched == txtPr_Nom || watched == txtPr_DtNais) {
        auto *box = static_cast<QLineEdit *>(watched);
        if (type == QEvent::FocusIn) {
            if (box == txtPr_Nom)
                txtPr_Nom_GotFocus();
            else
                txtPr_DtNais_GotFocus();
        } else if (box->isVisible()) {
            // A box hidden with its tab is checked by the tab change, with the whole payor.
            bool cancel = false;
            if (box == txtPr_Nom)
                txtPr_Nom_Validate(cancel);
            else
                txtPr_DtNais_Validate(cancel);
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Errors, changes and enabling

void frmCalc_Velmora::Set_Save_Print_Selon_Err()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Save_Print_Selon_Err"),
        [&] {
            m_bSaveEnabled = Appliquer_Erreurs({m_bErr_Mt_MalGrave, m_bErr_PrNom, m_bErr_PrDtNais}, cmdToolBar[4],
                                               cmdToolBar[3], lblInvalide);
        },
        WithIcon);
}

void frmCalc_Velmora::Evaluer_DataChanged()
{
    modUtil::Trap(
        Module, QStringLiteral("Evaluer_DataChanged"),
        [&] {
            int differences = 0;
            if (m_Total_Ann != m_cur_Total_Ann_Sauve)
                ++differences;
            if (m_sRabaisProg != m_sRabaisProg_Sauve)
                ++differences;
            if (m_b_Rabais != m_b_Rabais_Sauve)
                ++differences;
            m_bDataChanged = differences >= 1;
            lblSaveAfaire->setVisible(m_bDataChanged);
        },
        WithIcon);
}

void frmCalc_Velmora::Set_DataChanged_False()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DataChanged_False"),
        [&] {
            m_bDataChanged = false;
            m_cur_Total_Ann_Sauve = m_Total_Ann;
            m_sRabaisProg_Sauve = m_sRabaisProg;
            m_b_Rabais_Sauve = m_b_Rabais;
        },
        WithIcon);
}

void frmCalc_Velmora::Set_Erreurs_a_Nil()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Erreurs_a_Nil"),
        [&] {
            m_bSaveEnabled = true;
            m_bErr_Mt_MalGrave = false;
            m_bErr_PrNom = false;
            m_bErr_PrDtNais = false;
            Afficher_Labels_Noir();
        },
        WithIcon);
}

void frmCalc_Velmora::Afficher_Labels_Noir()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Labels_Noir"),
        [&] {
            Colors::setTextColor(lbl_Mal_Montant, Colors::black());
            Colors::setTextColor(lblInfPreneur[1], Colors::black());
            Colors::setTextColor(lblInfPreneur[2], Colors::black());
        },
        NoIcon);
}

void frmCalc_Velmora::Afficher_Primes_aBlanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Primes_aBlanc"),
        [&] {
            txt_Base_MtPrime_A->clear();
            txt_Base_MtPrime_M->clear();
            for (int i = 0; i < 3; ++i)
                txt_Gar_MtPrime_M[i]->clear();
            for (int i = 0; i < 3; ++i)
                txt_Gar_MtPrime_A[i]->clear();
            txt_FraisAdm_M->clear();
            txt_FraisAdm_A->clear();
            txt_Total_A->clear();
            txt_Total_M->clear();
        },
        NoIcon);
}

void frmCalc_Velmora::Clear_Controls_Init_NouvelleSoumis()
{
    modUtil::ErrorReport how = WithIcon;
    how.boxProcedure = QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis");
    modUtil::Trap(
        Module, QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis"),
        [&] {
            m_s_Cd_MalGrave = CodesMalGrave[0];
            m_s_CdPaiement = CodesPaiement[0];
            m_cur_MtMalGrave = MtDefaut;

            m_bGar_AssVie = false;
            m_bGar_RPDeces = false;
            m_bGar_ExoPrimes = false;
            m_bPaie_65ans_Retiree = false;
            m_bExoPrimes_Retiree = false;

            m_MalGrave_curPrime_Ann = m_MalGrave_curPrime_Mens = Currency();
            m_AssVie_curPrime_Ann = m_AssVie_curPrime_Mens = Currency();
            m_RPDeces_curPrime_Ann = m_RPDeces_curPrime_Mens = Currency();
            m_ExoPrimes_curPrime_Ann = m_ExoPrimes_curPrime_Mens = Currency();

            selectOption(opt_Mal_Grave, 0);
            selectOption(opt_Paiement, 0);

            txt_Mal_Grave_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
            txt_GarVie_Mt->clear();
            for (QCheckBox *box : chk_Gar)
                box->setChecked(false);

            m_b_Rabais = false;
            m_sRabaisProg.clear();
            fra_Rabais->hide();

            m_b_Preneur = false;
            m_b_Preneur_CIE = false;
            chkPreneur->setChecked(false);
            Set_Preneur_Check_Oui_Non();
            Afficher_Preneur_Label();

            Set_Erreurs_a_Nil();
            Afficher_Primes_aBlanc();

            {
                const Posting posting(m_b_Posting);
                QCoreApplication::processEvents();
            }

            CALC_Frais_Admin();
            CALC_Mal_Grave_Mt_MIN();
            CALC_Mal_Grave();
            Afficher_FormaterCalculs();

            m_bDataChanged = true;
            lblSaveAfaire->show();
            lblReCalcul->hide();

            Set_Save_Print_Selon_Err();
            lblInvalide->hide();
        },
        how);
}

// ---------------------------------------------------------------------------------------------
// Coverage options

void frmCalc_Velmora::opt_Mal_Grave_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("opt_Mal_Grave_Click"),
        [&] {
            if (m_b_Posting)
                return;
            m_s_Cd_MalGrave = CodesMalGrave.value(Index);
            CALC_Tout();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        NoIcon);
}

void frmCalc_Velmora::opt_Paiement_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("opt_Paiement_Click"),
        [&] {
            if (m_b_Posting)
                return;
            m_s_CdPaiement = CodesPaiement.value(Index);
            CALC_Tout();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        NoIcon);
}

void frmCalc_Velmora::chk_Gar_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("chk_Gar_Click"),
        [&] {
            if (m_b_Posting)
                return;
            const bool chosen = chk_Gar[Index]->isChecked();
            if (Index == 0)
                SetUp_Gar_VIE(chosen);
            else if (Index == 1)
                SetUp_Gar_RPDeces(chosen);
            else if (Index == 2)
                SetUp_Gar_ExoPrimes(chosen);
            if (!chosen) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
            }
            if (Index == 0 || Index == 1) {
                Set_Gar_AssVie_RPDeces_MutExclus();
                if (Index == 0)
                    CALC_Gar_AssVie();
                else
                    CALC_GAR_RPDeces();
            }
            // The waiver is priced on the other premiums.
            CALC_GAR_ExoPrimes();
            Afficher_FormaterCalculs();
            Set_Save_Print_Selon_Err();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Velmora::SetUp_Gar_VIE(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_VIE"),
        [&] {
            m_AssVie_curPrime_Ann = Currency();
            m_AssVie_curPrime_Mens = Currency();
            {
                const Posting posting(m_b_Posting);
                m_bGar_AssVie = bChoisi;
                if (bChoisi)
                    txt_GarVie_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
                else
                    txt_GarVie_Mt->clear();
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::SetUp_Gar_RPDeces(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_RPDeces"),
        [&] {
            m_RPDeces_curPrime_Ann = Currency();
            m_RPDeces_curPrime_Mens = Currency();
            {
                const Posting posting(m_b_Posting);
                m_bGar_RPDeces = bChoisi;
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::SetUp_Gar_ExoPrimes(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_ExoPrimes"),
        [&] {
            m_ExoPrimes_curPrime_Ann = Currency();
            m_ExoPrimes_curPrime_Mens = Currency();
            {
                const Posting posting(m_b_Posting);
                m_bGar_ExoPrimes = bChoisi;
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::Set_Gar_AssVie_RPDeces_MutExclus()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Gar_AssVie_RPDeces_MutExclus"),
        [&] {
            if (!m_bGar_AssVie && !m_bGar_RPDeces) {
                chk_Gar[0]->setEnabled(true);
                chk_Gar[1]->setEnabled(true);
            }
            if (m_bGar_AssVie)
                chk_Gar[1]->setEnabled(false);
            if (m_bGar_RPDeces)
                chk_Gar[0]->setEnabled(false);
            if (!m_bGar_AssVie_Disp)
                chk_Gar[0]->setEnabled(false);
            if (!m_bGar_RPDeces_Disp)
                chk_Gar[1]->setEnabled(false);
        },
        NoIcon);
}

void frmCalc_Velmora::Set_GAR_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Disponibles"),
        [&] {
            const qint16 a = m_AEC.iAge;
            m_bGar_ExoPrimes_Disp = a >= 18 && a <= 55;
            if (m_bGar_ExoPrimes_Disp) {
                chk_Gar[2]->setEnabled(true);
            } else {
                m_bExoPrimes_Retiree = m_bGar_ExoPrimes;
                chk_Gar[2]->setChecked(false);
                chk_Gar[2]->setEnabled(false);
                m_bGar_ExoPrimes = false;
            }
            m_bGar_AssVie_Disp = true;
            m_bGar_RPDeces_Disp = true;
            Set_Gar_AssVie_RPDeces_MutExclus();
        },
        NoIcon);
}

void frmCalc_Velmora::Set_Paiements_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Paiements_Disponibles"),
        [&] {
            const qint16 a = m_AEC.iAge;
            m_bPaie_65ans_Disp = a >= 1 && a <= 45;
            if (m_bPaie_65ans_Disp) {
                opt_Paiement[2]->setEnabled(true);
            } else {
                opt_Paiement[2]->setEnabled(false);
                if (m_s_CdPaiement == CodesPaiement[2]) {
                    m_bPaie_65ans_Retiree = true;
                    m_s_CdPaiement = CodesPaiement[0];
                    selectOption(opt_Paiement, 0);
                } else {
                    m_bPaie_65ans_Retiree = false;
                }
            }
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// The amount

void frmCalc_Velmora::txt_Mal_Grave_Mt_GotFocus()
{
    AmountBox::Editer(txt_Mal_Grave_Mt);
}

bool frmCalc_Velmora::Valider_Mal_Grave_Montant(const QString &sMontant)
{
    auto t = Texte_Langue_Connue;
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Mal_Grave_Montant"),
        [&] {
            const QString blank =
                t(" Maladie grave - le montant est à blanc ", " Critical illness - the amount is blank ");
            const QString range = t("  Le montant doit être situé entre ", "  The amount must be between ");
            const QString joining = t(" et ", " and ");
            const QString multiple =
                t("Le montant doit être un multiple de 1 000 $", " The amount must be a multiple of 1 000 $");
            QCoreApplication::processEvents();
            QString message;
            bool invalid = false;
            if (sMontant.trimmed().isEmpty()) {
                message = blank;
                invalid = true;
            } else {
                const bool beyond = AmountBox::TropDeChiffres(sMontant);
                const Currency value = beyond ? Currency() : AmountBox::Lire(sMontant);
                if (beyond || value > MtMax || value < m_cur_MtMalGrave_MIN) {
                    message = range + formatDevise(m_cur_MtMalGrave_MIN, 0) + joining + formatDevise(MtMax, 0);
                    invalid = true;
                } else {
                    // To a whole number, halves to the even one.
                    qint64 whole = value.raw() / Currency::Scale;
                    const qint64 rest = value.raw() % Currency::Scale;
                    if (2 * rest > Currency::Scale || (2 * rest == Currency::Scale && whole % 2 != 0))
                        ++whole;
                    if (!modUtil::Verifier_Modulo_x(qint32(whole), qint16(MtTranche.raw() / Currency::Scale))) {
                        message = multiple;
                        invalid = true;
                    }
                }
            }
            if (invalid) {
                m_bErr_Mt_MalGrave = true;
                showMessage(message);
                ok = false;
            } else {
                m_bErr_Mt_MalGrave = false;
                ok = true;
            }
            Set_StatusBar(message, 1);
        },
        WithIcon);
    return ok;
}

void frmCalc_Velmora::txt_Mal_Grave_Mt_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Mal_Grave_Mt_LostFocus"),
        [&] {
            const bool ok = Valider_Mal_Grave_Montant(txt_Mal_Grave_Mt->text());
            m_bErr_Mt_MalGrave = !ok;
            if (!ok) {
                m_cur_MtMalGrave = Currency();
                m_MalGrave_curPrime_Ann = Currency();
                m_MalGrave_curPrime_Mens = Currency();
                Colors::setTextColor(lbl_Mal_Montant, Colors::red());
                txt_GarVie_Mt->clear();
            } else {
                m_cur_MtMalGrave = AmountBox::Lire(txt_Mal_Grave_Mt->text());
                txt_Mal_Grave_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
                Colors::setTextColor(lbl_Mal_Montant, Colors::black());
                QCoreApplication::processEvents();
                CALC_Frais_Admin();
                Set_StatusBar(QStringLiteral(" CALC TOUT - ... txt...LostFocus "), 1);
                CALC_Tout();
                if (m_bGar_AssVie)
                    txt_GarVie_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Velmora::CALC_Mal_Grave_Mt_MIN()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_Mal_Grave_Mt_MIN"),
        [&] {
            m_cur_MtMalGrave_MIN = m_b_Rabais ? MtMinAvecRabais : MtMinSansRabais;
            txt_Mal_Grave_Mt->setToolTip(
                QStringLiteral(" Min = ") + formatDevise(m_cur_MtMalGrave_MIN, 0) + QStringLiteral(" / Max = ")
                + formatDevise(MtMax, 0)
                + (Langue_Anglaise() ? QStringLiteral(" / Multiples of ") : QStringLiteral(" / Tranches de "))
                + formatDevise(MtTranche, 0));
        },
        NoIcon);
}

void frmCalc_Velmora::CALC_Frais_Admin()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_Frais_Admin"),
        [&] {
            m_FraisAdm_cur_Ann =
                m_cur_MtMalGrave < MtMinAvecRabais ? Currency::fromUnits(100) : Currency::fromUnits(75);
            m_FraisAdm_cur_Mens = m_FraisAdm_cur_Ann * FacteurMensuel;
            txt_FraisAdm_A->setText(formatDevise(m_FraisAdm_cur_Ann));
            txt_FraisAdm_M->setText(formatDevise(m_FraisAdm_cur_Mens));
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Premiums

namespace {

// The end of every premium computation, also after an error: default pointer, panel 1 cleared.
struct FinCalcul {
    frmCalc_Velmora *form;
    ~FinCalcul()
    {
        form->unsetCursor();
        form->Set_StatusBar(QString(), 1);
    }
};

}  // namespace

void frmCalc_Velmora::CALC_Tout()
{
    FinCalcul fin{this};
    modUtil::Trap(
        Module, QStringLiteral("CALC_Tout"),
        [&] {
            setHourglass(true);
            QCoreApplication::processEvents();
            Set_Save_Print_Selon_Err();
            if (m_bSaveEnabled) {
                CALC_Mal_Grave();
                CALC_Gar_AssVie();
                CALC_GAR_RPDeces();
                CALC_GAR_ExoPrimes();
            }
        },
        NoIcon);
}

Currency frmCalc_Velmora::CALC_RABAIS(Currency Mt_Brut)
{
    FinCalcul fin{this};
    Currency result;
    modUtil::Trap(
        Module, QStringLiteral("CALC_RABAIS"), [&] { result = m_b_Rabais ? round2(Mt_Brut * FacteurRabais) : Mt_Brut; },
        NoIcon);
    return result;
}

void frmCalc_Velmora::calculerPrimes(const QString &procedure, bool bActive, TauxGarantie taux, Currency &annuelle,
                                     Currency &mensuel)
{
    FinCalcul fin{this};
    modUtil::Trap(
        Module, procedure,
        [&] {
            setHourglass(true);
            Currency prime;
            if (bActive && !m_bErr_Mt_MalGrave)
                prime = CALC_RABAIS(
                    taux(m_s_Cd_MalGrave, m_s_CdPaiement, m_AEC.iAge, m_AEC.Fumeur, m_AEC.Sexe, m_cur_MtMalGrave));
            const Currency mens = Prime_Mensuelle(prime);
            annuelle = prime;
            mensuel = mens;
        },
        NoIcon);
}

void frmCalc_Velmora::CALC_Mal_Grave()
{
    calculerPrimes(QStringLiteral("CALC_Mal_Grave"), true, &mod_Velmora::CALC_Velmora_MAL_Grave,
                   m_MalGrave_curPrime_Ann, m_MalGrave_curPrime_Mens);
}

void frmCalc_Velmora::CALC_Gar_AssVie()
{
    calculerPrimes(QStringLiteral("CALC_Gar_AssVie"), m_bGar_AssVie, &mod_Velmora::CALC_Velmora_GAR_AssVie,
                   m_AssVie_curPrime_Ann, m_AssVie_curPrime_Mens);
}

void frmCalc_Velmora::CALC_GAR_RPDeces()
{
    calculerPrimes(QStringLiteral("CALC_GAR_RPDeces"), m_bGar_RPDeces, &mod_Velmora::CALC_Velmora_GAR_RPDeces,
                   m_RPDeces_curPrime_Ann, m_RPDeces_curPrime_Mens);
}

void frmCalc_Velmora::CALC_GAR_ExoPrimes()
{
    FinCalcul fin{this};
    modUtil::Trap(
        Module, QStringLiteral("CALC_GAR_ExoPrimes"),
        [&] {
            setHourglass(true);
            Currency annuelle;
            if (m_bGar_ExoPrimes) {
                // Priced on the other premiums as they stand, discount included.
                const Currency base = m_MalGrave_curPrime_Ann + m_AssVie_curPrime_Ann + m_RPDeces_curPrime_Ann;
                annuelle = CALC_RABAIS(mod_Velmora::CALC_Velmora_GAR_Exo_Primes(m_AEC.iAge, m_AEC.Sexe, base));
            }
            const Currency mens = Prime_Mensuelle(annuelle);
            m_ExoPrimes_curPrime_Ann = annuelle;
            m_ExoPrimes_curPrime_Mens = mens;
        },
        NoIcon);
}

QString frmCalc_Velmora::Formatter_UnMontant(Currency curMontant)
{
    return ::Formatter_UnMontant(Module, curMontant);
}

void frmCalc_Velmora::Afficher_FormaterCalculs()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_FormaterCalculs"),
        [&] {
            if (!m_bSaveEnabled) {
                Afficher_Primes_aBlanc();
                return;
            }
            txt_Base_MtPrime_A->setText(Formatter_UnMontant(m_MalGrave_curPrime_Ann));
            txt_Base_MtPrime_M->setText(Formatter_UnMontant(m_MalGrave_curPrime_Mens));
            txt_Gar_MtPrime_A[0]->setText(Formatter_UnMontant(m_AssVie_curPrime_Ann));
            txt_Gar_MtPrime_M[0]->setText(Formatter_UnMontant(m_AssVie_curPrime_Mens));
            txt_Gar_MtPrime_A[1]->setText(Formatter_UnMontant(m_RPDeces_curPrime_Ann));
            txt_Gar_MtPrime_M[1]->setText(Formatter_UnMontant(m_RPDeces_curPrime_Mens));
            txt_Gar_MtPrime_A[2]->setText(Formatter_UnMontant(m_ExoPrimes_curPrime_Ann));
            txt_Gar_MtPrime_M[2]->setText(Formatter_UnMontant(m_ExoPrimes_curPrime_Mens));
            m_Total_Ann = m_MalGrave_curPrime_Ann + m_AssVie_curPrime_Ann + m_RPDeces_curPrime_Ann
                          + m_ExoPrimes_curPrime_Ann + m_FraisAdm_cur_Ann;
            // The sum of the separately rounded months, not 0.09 of the annual total.
            m_Total_Mens = m_MalGrave_curPrime_Mens + m_AssVie_curPrime_Mens + m_RPDeces_curPrime_Mens
                           + m_ExoPrimes_curPrime_Mens + m_FraisAdm_cur_Mens;
            txt_Total_A->setText(Formatter_UnMontant(m_Total_Ann));
            txt_Total_M->setText(Formatter_UnMontant(m_Total_Mens));
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// The payor

void frmCalc_Velmora::Set_Preneur_Enabled_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Enabled_Oui_Non"),
        [&] {
            lblPr_DtNaisAuLong->clear();
            Colors::setTextColor(lblInfPreneur[1], Colors::black());
            Colors::setTextColor(lblInfPreneur[2], Colors::black());
            const bool on = m_bPreneurOblige || m_b_Preneur;
            fraPreneur->setEnabled(on);
            chk_Preneur_Cie->setEnabled(on);
            chk_Preneur_Cie->setChecked(false);
            txtPr_Nom->setEnabled(on);
            txtPr_DtNais->setEnabled(on);
            const QColor back = on ? Colors::white() : Colors::menuBarColor();
            Colors::setBackColor(txtPr_Nom, back);
            Colors::setBackColor(txtPr_DtNais, back);
            Colors::setBackColor(txtPr_Age, on ? Colors::toolTipColor() : Colors::menuBarColor());
        },
        NoIcon);
}

void frmCalc_Velmora::Set_Preneur_Check_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Check_Oui_Non"),
        [&] {
            Set_Preneur_Enabled_Oui_Non();
            txtPr_Nom->clear();
            txtPr_DtNais->clear();
            txtPr_Age->clear();
            if (m_b_Preneur) {
                Colors::setTextColor(lblInfPreneur[1], Colors::red());
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
                chk_Preneur_Cie->setChecked(false);
                if (isVisible())
                    txtPr_Nom->setFocus(Qt::OtherFocusReason);
            } else {
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                Colors::setTextColor(lblInfPreneur[2], Colors::black());
                Colors::setTextColor(lblPr_DtNaisAuLong, Colors::black());
                lblPr_DtNaisAuLong->clear();
                m_PrNom.clear();
                m_iPrAge = 0;
                m_PrDtNais = Clock::today();
            }
        },
        NoIcon);
}

void frmCalc_Velmora::Afficher_Preneur_Label()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Preneur_Label"),
        [&] {
            const QString before = Texte_Langue_Connue(" Preneur: ", " Policyholder: ");
            const QString after = Texte_Langue_Connue(" ans ", " years old ");
            if (!m_b_Preneur || m_bErr_PrNom || m_bErr_PrDtNais)
                lblPreneur->clear();
            else if (m_b_Preneur_CIE)
                lblPreneur->setText(before + m_PrNom);
            else
                lblPreneur->setText(before + m_PrNom + QStringLiteral(", ") + QString::number(m_iPrAge) + after);
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

bool frmCalc_Velmora::Valider_Preneur_Nom()
{
    auto t = Texte_Langue_Connue;
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_Nom"),
        [&] {
            QCoreApplication::processEvents();
            const QString name = txtPr_Nom->text().trimmed();
            QString message;
            if (name.isEmpty())
                message = t(" - Le nom ne peut être à blanc ", " - The name is blank ");
            else if (name.length() > MaxPrNom)
                message = t(" - Le nom ne peut dépasser ", " - The name must have less than ")
                          + QString::number(MaxPrNom) + t(" charactères ", " characters ");
            if (!name.isEmpty() && name.length() <= MaxPrNom) {
                m_PrNom = name;
                m_bErr_PrNom = false;
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                ok = true;
                return;
            }
            showMessage(message);
            m_bErr_PrNom = true;
            Colors::setTextColor(lblInfPreneur[1], Colors::red());
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

bool frmCalc_Velmora::Valider_Preneur_DtNais()
{
    auto t = Texte_Langue_Connue;
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_DtNais"),
        [&] {
            QCoreApplication::processEvents();
            QString error;
            bool failed = false;
            const BirthDate::Entry entry = BirthDate::read(txtPr_DtNais->text());
            if (entry.status != BirthDate::Status::Invalid) {
                m_PrDtNais = entry.date;
            } else {
                error = t(" - La date de naissance est invalide ", " - The date of birth is invalid ");
                failed = true;
            }
            if (entry.status == BirthDate::Status::Future) {
                error = t("- La date de naissance est plus grande que la date du jour ",
                          " The date of birth is greater than today's date ");
                failed = true;
            }
            // A date never read has no age to count.
            m_iPrAge = m_PrDtNais.isValid() ? modAssure::Calcul_Age_DernierAniversaire(m_PrDtNais) : qint16(0);
            if (!failed && m_iPrAge < 18) {
                error =
                    t("- Le preneur doit être âgé de 18 ans et plus", "- The policyholder must be aged 18 and over");
                failed = true;
            }
            if (!failed && m_iPrAge > 100)
                showMessage(t(" Attention! le preneur a plus de 100 ans ",
                              " Warning! The policyholder is older than 100 years "));
            if (!failed) {
                ok = true;
                m_bErr_PrDtNais = false;
                Colors::setTextColor(lblInfPreneur[2], Colors::black());
                Set_DateCalculAgeAffiche(true, m_PrDtNais);
            } else {
                showMessage(error);
                m_bErr_PrDtNais = true;
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
                Set_DateCalculAgeAffiche(false, QDate());
                ok = false;
            }
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

void frmCalc_Velmora::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DateCalculAgeAffiche"),
        [&] {
            m_iPrAge = bDtNaisVAlide ? modAssure::Calcul_Age_DernierAniversaire(DateNais) : qint16(0);
            if (bDtNaisVAlide)
                txtPr_Age->setText(QString::number(m_iPrAge));
            else
                txtPr_Age->clear();
            BirthDate::showLongDate(lblPr_DtNaisAuLong, bDtNaisVAlide ? DateNais : QDate());
            Afficher_Preneur_Label();
        },
        NoIcon);
}

void frmCalc_Velmora::setPayorIsCompany(bool company)
{
    if (!company) {
        txtPr_DtNais->setEnabled(true);
        Colors::setBackColor(txtPr_DtNais, Colors::white());
        return;
    }
    // A company has no birth date and no age; the box is emptied before it loses the focus.
    txtPr_DtNais->clear();
    txtPr_DtNais->setEnabled(false);
    Colors::setBackColor(txtPr_DtNais, Colors::menuBarColor());
    lblPr_DtNaisAuLong->clear();
    txtPr_Age->clear();
    Colors::setTextColor(lblInfPreneur[2], Colors::black());
}

bool frmCalc_Velmora::Valider_Preneur()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur"),
        [&] {
            const bool nom = Valider_Preneur_Nom();
            bool dtNais = true;
            if (!m_b_Preneur_CIE)
                dtNais = Valider_Preneur_DtNais();
            ok = nom && dtNais;
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

void frmCalc_Velmora::chkPreneur_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("chkPreneur_Click"),
        [&] {
            if (m_b_Posting)
                return;
            const bool on = chkPreneur->isChecked();
            m_b_Preneur = on;
            m_bErr_PrNom = on;
            m_bErr_PrDtNais = on;
            Set_Preneur_Check_Oui_Non();
            Afficher_Preneur_Label();
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

void frmCalc_Velmora::chk_Preneur_Cie_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("chk_Preneur_Cie_Click"),
        [&] {
            if (m_b_Posting)
                return;
            m_b_Preneur_CIE = chk_Preneur_Cie->isChecked();
            setPayorIsCompany(m_b_Preneur_CIE);
            if (m_b_Preneur_CIE) {
                m_bErr_PrDtNais = false;
                m_iPrAge = 0;
                m_PrDtNais = Clock::today();
            } else if (m_b_Preneur) {
                m_bErr_PrDtNais = true;
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
            }
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

void frmCalc_Velmora::txtPr_Nom_GotFocus()
{
    try {
        modMain::Selectionner_Texte(txtPr_Nom);
    } catch (...) {
    }
}

void frmCalc_Velmora::txtPr_DtNais_GotFocus()
{
    try {
        modMain::Selectionner_Texte(txtPr_DtNais);
    } catch (...) {
    }
}

void frmCalc_Velmora::txtPr_Nom_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_Nom_Validate"),
        [&] {
            Valider_Preneur_Nom();
            Afficher_Preneur_Label();
        },
        WithIcon);
}

void frmCalc_Velmora::txtPr_DtNais_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_DtNais_Validate"),
        [&] {
            Valider_Preneur_DtNais();
            Afficher_Preneur_Label();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The submission record

void frmCalc_Velmora::Get_SoumissionVelmora()
{
    setHourglass(true);
    Set_StatusBar(Langue_Anglaise() ? QStringLiteral(" Searching illustration, in progress")
                                    : QStringLiteral(" Recherche soumission, en cours"),
                  1);
    QCoreApplication::processEvents();
    modUtil::Trap(
        Module, QStringLiteral("Get_SoumissionVelmora"),
        [&] {
            m_rsSoumission->Close();
            // Rows are found again by the key alone when they are written back.
            m_rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureVelmora  WHERE Velm_NoAssure=?"), *m_cnAssur,
                                 db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
            if (m_rsSoumission->RecordCount() > 0) {
                m_AEC_bSoumisExiste = true;
                m_rsSoumission->MoveFirst();
            } else {
                m_AEC_bSoumisExiste = false;
            }
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

const SubmissionRecord &frmCalc_Velmora::record()
{
    if (!m_record) {
        m_record = std::make_unique<SubmissionRecord>();
        const auto saveOnly = SubmissionRecord::SaveOnly;
        m_record->column("Velm_Age", &m_AEC.iAge, saveOnly)
            .column("Velm_Sexe", &m_AEC.Sexe, saveOnly)
            .column("Velm_Fumeur", &m_AEC.Fumeur, saveOnly)
            .column("Velm_Cd_MalGrave", &m_s_Cd_MalGrave)
            .column("Velm_Mt_MalGrave", &m_cur_MtMalGrave)
            .column("Velm_Cd_Paiement", &m_s_CdPaiement)
            .column("Velm_Mal_Grave_MtPrime_Ann", &m_MalGrave_curPrime_Ann, saveOnly)
            .column("Velm_Mal_Grave_MtPrime_Mens", &m_MalGrave_curPrime_Mens, saveOnly)
            .column("Velm_b_Ass_Vie", &m_bGar_AssVie)
            .column("Velm_Ass_Vie_MtPrime_Ann", &m_AssVie_curPrime_Ann, saveOnly)
            .column("Velm_Ass_Vie_MtPrime_Mens", &m_AssVie_curPrime_Mens, saveOnly)
            .column("Velm_b_RP_Deces", &m_bGar_RPDeces)
            .column("Velm_RP_Deces_MtPrime_Ann", &m_RPDeces_curPrime_Ann, saveOnly)
            .column("Velm_RP_Deces_MtPrime_Mens", &m_RPDeces_curPrime_Mens, saveOnly)
            .column("Velm_b_ExoPrimes", &m_bGar_ExoPrimes)
            .column("Velm_ExoPrimes_MtPrime_Ann", &m_ExoPrimes_curPrime_Ann, saveOnly)
            .column("Velm_ExoPrimes_MtPrime_Mens", &m_ExoPrimes_curPrime_Mens, saveOnly)
            .column("Velm_b_Rabais", &m_b_Rabais)
            .trimmed("Velm_Rabais_Programme", &m_sRabaisProg)
            .column("Velm_bPreneur", &m_b_Preneur)
            .column("Velm_b_Pr_Cie", &m_b_Preneur_CIE)
            .trimmed("Velm_PrNom", &m_PrNom)
            .column("Velm_PrAge", &m_iPrAge);
    }
    return *m_record;
}

void frmCalc_Velmora::Remplir_Vars_Calcul_SoumExistante()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Vars_Calcul_SoumExistante"),
        [&] {
            const db::Recordset &rs = *m_rsSoumission;
            record().Lire(rs);
            // The stored premiums are a record only: the submission is priced again.
            m_MalGrave_curPrime_Ann = m_MalGrave_curPrime_Mens = Currency();
            m_AssVie_curPrime_Ann = m_AssVie_curPrime_Mens = Currency();
            m_RPDeces_curPrime_Ann = m_RPDeces_curPrime_Mens = Currency();
            m_ExoPrimes_curPrime_Ann = m_ExoPrimes_curPrime_Mens = Currency();
            m_PrDtNais = m_b_Preneur && !m_b_Preneur_CIE ? db::requiredDate(rs, QStringLiteral("Velm_PrDtNais"))
                                                         : Clock::today();
        },
        NoIcon);
}

void frmCalc_Velmora::Afficher_Soumission_Existante()
{
    auto t = Texte_Langue_Connue;
    const bool done = modUtil::Trap(
        Module, QStringLiteral("Afficher_Soumission_Existante"),
        [&] {
            const QString exoRetiree =
                t("L'avenant exonération des primes n'est plus disponible", "Premium waiver - No longer available ");
            const QString paie65Retiree =
                t("L'option paiement jusqu'a 65 ans n'est plus disponible", "Payable to age 65 - No longer available ");
            const QString prefixe = t("Programme: ", "Program: ");

            ToolBar_Enable_Disable(false);
            m_b_Posting = true;
            Set_Erreurs_a_Nil();

            Remplir_Vars_Calcul_SoumExistante();

            Set_GAR_Disponibles();
            Set_Paiements_Disponibles();

            chk_Gar[0]->setChecked(m_bGar_AssVie);
            if (m_bGar_AssVie)
                chk_Gar[0]->setEnabled(true);
            chk_Gar[1]->setChecked(m_bGar_RPDeces);
            if (m_bGar_RPDeces)
                chk_Gar[1]->setEnabled(true);
            chk_Gar[2]->setChecked(m_bGar_ExoPrimes_Disp && m_bGar_ExoPrimes);

            Afficher_Preneur_Label();
            Set_Preneur_Enabled_Oui_Non();
            if (m_b_Preneur) {
                chkPreneur->setChecked(true);
                chkPreneur->setEnabled(!m_bPreneurOblige);
                txtPr_Nom->setText(m_PrNom);
                chk_Preneur_Cie->setChecked(m_b_Preneur_CIE);
                setPayorIsCompany(m_b_Preneur_CIE);
                if (!m_b_Preneur_CIE) {
                    txtPr_DtNais->setText(QLocale().toString(m_PrDtNais, QLocale::ShortFormat));
                    Set_DateCalculAgeAffiche(true, m_PrDtNais);
                }
            } else {
                chkPreneur->setChecked(false);
                chkPreneur->setEnabled(true);
                chk_Preneur_Cie->setChecked(false);
                txtPr_Nom->clear();
                txtPr_DtNais->clear();
                txtPr_Age->clear();
                lblPr_DtNaisAuLong->clear();
            }

            if (m_b_Rabais) {
                fra_Rabais->show();
                lbl_Rabais_Program->setText(prefixe + m_sRabaisProg);
            } else {
                fra_Rabais->hide();
                lbl_Rabais_Program->clear();
            }

            bool annonce = false;
            if (m_bExoPrimes_Retiree) {
                m_bExoPrimes_Retiree = false;
                showMessage(exoRetiree);
                annonce = true;
            }
            if (m_bPaie_65ans_Retiree) {
                m_bPaie_65ans_Retiree = false;
                showMessage(paie65Retiree);
                annonce = true;
            }

            txt_Mal_Grave_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
            if (m_bGar_AssVie)
                txt_GarVie_Mt->setText(txt_Mal_Grave_Mt->text());
            else
                txt_GarVie_Mt->clear();

            selectOption(opt_Mal_Grave, int(CodesMalGrave.indexOf(m_s_Cd_MalGrave)));
            selectOption(opt_Paiement, int(CodesPaiement.indexOf(m_s_CdPaiement)));

            CALC_Frais_Admin();
            CALC_Mal_Grave_Mt_MIN();
            CALC_Tout();
            Afficher_FormaterCalculs();
            ToolBar_Enable_Disable(true);

            if (annonce) {
                m_bDataChanged = true;
                lblSaveAfaire->show();
                lblReCalcul->show();
            } else {
                Set_DataChanged_False();
                lblSaveAfaire->hide();
                lblReCalcul->hide();
            }

            m_bSaveEnabled = true;
            lblInvalide->hide();
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    if (!done)
        ToolBar_Enable_Disable(true);
}

void frmCalc_Velmora::Save_Soumission(bool Save_Assure_Precedent)
{
    modUtil::Trap(
        Module, QStringLiteral("Save_Soumission"),
        [&] {
            setHourglass(true);
            ToolBar_Enable_Disable(false);

            if (!Numeroter_Client_Nouveau(m_AEC, Save_Assure_Precedent, m_bSave_Assure_Precedent)) {
                showMessage(Texte_Client_Non_Sauvegarde(false));
                return;
            }

            record().Sauvegarder(*m_rsSoumission, QStringLiteral("Velm_"), m_AEC.lngNoAssure, [&](db::Recordset &rs) {
                // A company or no payor at all: the day of the save stands for a birth date.
                const bool personne = m_b_Preneur && !m_b_Preneur_CIE;
                rs.setValue(QStringLiteral("Velm_PrDtNais"), (personne ? m_PrDtNais : Clock::today()).startOfDay());
            });

            QCoreApplication::processEvents();
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
        },
        NoIcon);
    ToolBar_Enable_Disable(true);
    QCoreApplication::processEvents();
    Set_Save_Print_Selon_Err();
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// The head-office discount

void frmCalc_Velmora::statBar_DblClick()
{
    modUtil::Trap(
        Module, QStringLiteral("statBar_DblClick"),
        [&] {
            frmVelmo_Rabais *dialog = formInstance<frmVelmo_Rabais>();
            if (dialog->isUnloaded())
                return;
            dialog->Init_Lang_Velm_RAB();
            QCoreApplication::processEvents();
            dialog->Init_Rabais(m_b_Rabais ? m_sRabaisProg : QString());
            const bool ancien = m_b_Rabais;
            dialog->adjustSize();
            dialog->move(frameGeometry().center() - dialog->rect().center());
            dialog->ShowModal();
            if (!dialog->g_b_OK)
                return;
            m_b_Rabais = dialog->g_b_Rabais;
            if (m_b_Rabais) {
                fra_Rabais->show();
                m_sRabaisProg = dialog->g_s_Programme;
                lbl_Rabais_Program->setText(
                    (Langue_Anglaise() ? QStringLiteral("Program: ") : QStringLiteral("Programme: ")) + m_sRabaisProg);
            } else {
                fra_Rabais->hide();
                m_sRabaisProg.clear();
                lbl_Rabais_Program->clear();
            }
            CALC_Mal_Grave_Mt_MIN();
            txt_Mal_Grave_Mt_LostFocus();
            if (m_b_Rabais != ancien)
                CALC_Tout();
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Captions and help

void frmCalc_Velmora::Init_Lang_Velmora()
{
    modUtil::Trap(
        Module, QStringLiteral("Init_Lang_Velmora"),
        [&] {
            const bool fr = g_s_Langue == QLatin1String("F");
            // Any other code leaves every caption as it is.
            if (!fr && !Langue_Anglaise()) {
                QCoreApplication::processEvents();
                return;
            }
            auto t = Texte_Langue;
            setWindowTitle(t(" Velmora  - Calcul des primes", " Velmora - Premium Calculation"));
            cmdHelp->setText(t(" A&ide Velmora", "&Help Velmora"));
            cmdHelp->setToolTip(t(" Comment utiliser cette forme ", ""));
            cmdToolBar[2]->setText(t(" Info &client", "C&ustomer Info"));
            cmdToolBar[2]->setToolTip(t(" Dossiers clients ", " Customer record "));
            cmdToolBar[3]->setText(t(" &Rapport", " &Report"));
            cmdToolBar[3]->setToolTip(t(" Voir / imprimer ", " Preview / print "));
            cmdToolBar[4]->setText(t(" Enre&gistrer", " &Save"));
            cmdToolBar[4]->setToolTip(t(" Sauvegarder le dossier ", ""));
            cmdToolBar[1]->setText(t(" &Fermer ", " &Close "));
            cmdToolBar[1]->setToolTip(t(" Fermer cette forme ", " Close this form "));
            cmdToolBar[0]->setText(t(" &Quitter", " E&xit"));
            cmdToolBar[0]->setToolTip(t(" Quitter le logiciel d'illustrations  ", " Exit this application "));
            tabGar->setTabText(0, t(" &Velmora ", " &Velmora "));
            tabGar->setTabText(1, t(" Pr&eneur ", " P&olicyholder "));
            fra_Mal_GRave->setTitle(t(" Assurance maladies graves ", " Critical illness insurance "));
            fra_opt_Paiement->setTitle(t(" Options de paiements de la prime ", " Premium payment options "));
            fra_Avenant->setTitle(t(" Avenants disponibles ", " Available riders "));
            fra_Rabais->setTitle(t(" Rabais approuvé par le siège social ", " Discount approved by head office "));
            lbl_Prime[1]->setText(t("Prime", "Premium"));
            lbl_Prime[2]->setText(t("Mensuelle", "Monthly"));
            lbl_Prime[3]->setText(t("Annuelle", "Annual"));
            lbl_Mal_Montant->setText(t("Montant", "Amount"));
            lbl_B_Divers[0]->setText(t("Frais administratifs :", "Policy fees: "));
            lbl_B_Divers[1]->setText(t("Total des primes :", "Total premiums: "));
            lblInvalide->setText(t("Information invalide ou incomplète", "Invalid or incomplete information"));
            lblReCalcul->setText(t("Primes Re-Calculées", "Premiums Re-Calculated"));
            lblSaveAfaire->setText(t(" Sauvegarde à faire ", " Save to be made "));
            opt_Mal_Grave[0]->setText(t("   4 maladies", "   4 illnesses"));
            opt_Mal_Grave[1]->setText(t(" 24 maladies", " 24 illnesses"));
            opt_Mal_Grave[2]->setText(t(" 25 maladies (incluant perte d'autonomie)", " 25 illnesses"));
            opt_Paiement[0]->setText(t(" Payable à vie", " Payable for lifetime"));
            opt_Paiement[1]->setText(t("Payable en 20 ans", "Payable for 20 years"));
            opt_Paiement[2]->setText(t("Payable jusqu'à 65 ans", "Payable to age 65"));
            lbl_Gar[0]->setText(t("Assurance vie ", "Life insurance "));
            lbl_Gar[1]->setText(t("Remboursement de primes au décès", "Refund of premium on death"));
            lbl_Gar[2]->setText(t("Exonération des primes", "Premium waiver"));
            lbl_Rabais_PCent->setText(t("Ces primes incluent  10 % de rabais, sauf sur les frais administratifs.",
                                        "These premiums include a 10% discount, except on policy fees."));
            fraPreneur->setTitle(t(" Preneur ", " Policyholder "));
            chkPreneur->setText(t("Si le preneur de la police est différent de l'assuré, cocher: ",
                                  "If the policyholder is not the same as the Insured, check: "));
            chk_Preneur_Cie->setText(t("Compagnie ", "Company "));
            lblInfPreneur[0]->setText(t("Preneur obligatoire ", "Policyholder mandatory "));
            lblInfPreneur[1]->setText(t("Nom :", "Name: "));
            lblInfPreneur[2]->setText(t("Date de naissance :", "Date of birth: "));
            lblInfPreneur[3]->setText(t("Âge :", "Age: "));
            nameForAssistiveTools();
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::nameForAssistiveTools()
{
    auto t = Texte_Langue;
    // The boxes of a frame would otherwise all take the frame's title, and the help buttons say "?".
    const QString dash = QStringLiteral(" — ");
    const QString mensuelle = t("Prime mensuelle", "Monthly premium") + dash;
    const QString annuelle = t("Prime annuelle", "Annual premium") + dash;
    const QString aide = t("Aide", "Help") + dash;
    const QString maladies = t("Maladies graves", "Critical illness");
    txt_Mal_Grave_Mt->setAccessibleName(t("Montant", "Amount") + dash + maladies);
    txt_Base_MtPrime_M->setAccessibleName(mensuelle + maladies);
    txt_Base_MtPrime_A->setAccessibleName(annuelle + maladies);
    for (int i = 0; i < 3; ++i) {
        const QString option = opt_Mal_Grave[i]->text().trimmed();
        cmd_Info_Maladie[i]->setAccessibleName(aide + option);
        const QString avenant = lbl_Gar[i]->text().trimmed();
        chk_Gar[i]->setAccessibleName(avenant);
        cmd_Info_Gar[i]->setAccessibleName(aide + avenant);
        txt_Gar_MtPrime_M[i]->setAccessibleName(mensuelle + avenant);
        txt_Gar_MtPrime_A[i]->setAccessibleName(annuelle + avenant);
    }
    txt_GarVie_Mt->setAccessibleName(t("Montant", "Amount") + dash + lbl_Gar[0]->text().trimmed());
    cmd_Info_Paiement->setAccessibleName(aide + fra_opt_Paiement->title().trimmed());
    const QString frais = t("Frais administratifs", "Policy fees");
    txt_FraisAdm_M->setAccessibleName(mensuelle + frais);
    txt_FraisAdm_A->setAccessibleName(annuelle + frais);
    txt_Total_M->setAccessibleName(t("Total des primes mensuelles", "Total monthly premiums"));
    txt_Total_A->setAccessibleName(t("Total des primes annuelles", "Total annual premiums"));
}

void frmCalc_Velmora::showTopic(const QString &procedure, const QString &fileName, bool loadFirst, bool withIcon)
{
    setHourglass(true);
    modUtil::Trap(
        Module, procedure, [&] { Afficher_Aide(fileName, loadFirst); }, withIcon ? WithIcon : NoIcon);
    setHourglass(false);
}

void frmCalc_Velmora::cmd_Info_Maladie_Click(int Index)
{
    static const char *const fr[] = {"Aide04Ma.rtf", "Aide24Ma.rtf", "Aide25Ma.rtf"};
    static const char *const en[] = {"Aide04Ma-eng.rtf", "Aide24Ma-eng.rtf", "Aide25Ma-eng.rtf"};
    if (Index < 0 || Index > 2)
        return;
    showTopic(QStringLiteral("cmd_Info_Maladie_Click"), QString::fromLatin1(Langue_Anglaise() ? en[Index] : fr[Index]),
              false, false);
}

void frmCalc_Velmora::cmd_Info_Paiement_Click()
{
    showTopic(QStringLiteral("cmd_Info_Paiement_Click"),
              Langue_Anglaise() ? QStringLiteral("AideOptP_eng.rtf") : QStringLiteral("AideOptP.rtf"), false, false);
}

void frmCalc_Velmora::cmd_Info_Gar_Click(int Index)
{
    static const char *const fr[] = {"VelmAvAV.rtf", "VelmAvRD.rtf", "VelmAvEx.rtf"};
    static const char *const en[] = {"VelmAvAV-eng.rtf", "VelmAvRD-eng.rtf", "VelmAvEx-eng.rtf"};
    if (Index < 0 || Index > 2)
        return;
    showTopic(QStringLiteral("cmd_Info_Gar_Click"), QString::fromLatin1(Langue_Anglaise() ? en[Index] : fr[Index]),
              false, false);
}

void frmCalc_Velmora::cmdHelp_Click()
{
    showTopic(QStringLiteral("cmdHelp_Click"),
              Langue_Anglaise() ? QStringLiteral("aVelmoraCal - eng.rtf") : QStringLiteral("aVelmoraCal.rtf"), true,
              true);
}
