// The Velmora form: its window, loading, the client hand-over, the toolbar, the tabs and
// closing, the change state and the new submission, the head-office discount, captions and help.
#include "frmCalc_Velmora.h"

#include "AideProduit.h"
#include "BirthDate.h"
#include "ClientScreen.h"
#include "Colors.h"
#include "Langue.h"
#include "MessageBox.h"
#include "Money.h"
#include "Ouvertures.h"
#include "Posting.h"
#include "ProductRegistration.h"
#include "ProductToolBar.h"
#include "StatusBar.h"
#include "SubmissionRecord.h"
#include "VelmoraReports.h"
#include "WidgetHelpers.h"
#include "frmCalc_Velmora_Saisie.h"
#include "frmVelmo_Choix_Impresion.h"
#include "frmVelmo_Rabais.h"
#include "modMain.h"
#include "modUtil.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

using Money::formatDevise;
using namespace Saisie_Velmora;

namespace {

// Opening amount of a new submission. Clear_Controls_Init_NouvelleSoumis puts it in the field and
// in the box before the minimum and the premium are worked out.
const Currency MtDefaut = Currency::fromUnits(100000);

// The width of 110 matches the monthly and annual headings, so boxes and headings line up. The
// life insurance amount box is widened to 130 afterwards, to match the illness amount box.
QLineEdit *lockedBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = WidgetHelpers::displayBox(parent, name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(110);
    return box;
}

// The caption is the same on each of these buttons, so nameForAssistiveTools gives them names that
// tell them apart.
QPushButton *infoButton(QWidget *parent, const QString &name)
{
    QPushButton *b = WidgetHelpers::commandButton(parent, name);
    b->setText(QStringLiteral("?"));
    b->setFixedWidth(28);
    return b;
}

}  // namespace

// The connections and the submission recordset start out closed; Form_Load opens them. The posting
// flag it raises stays up after construction until Init_Assure has placed a client, so clicks and
// focus moves that come before are ignored.
frmCalc_Velmora::frmCalc_Velmora(QWidget *parent)
    : Form(parent),
      m_cnAssur(std::make_unique<db::Connection>()),
      m_rsSoumission(std::make_unique<db::Recordset>()),
      m_cnRap(std::make_unique<db::Connection>())
{
    buildControls();
    Form_Load();
}

// Defaulted here rather than in the class, so that the unique_ptr members are destroyed where the
// types they hold are complete.
frmCalc_Velmora::~frmCalc_Velmora() = default;

// Hands the shared registration this form's age field, its caption method and its client hand-over
// method as member pointers, so the common code can reach them without knowing the class. The two
// reports are registered in the same call.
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
    // Builds the window in one pass: toolbar, labels, the two tabs, status bar, then filters and
    // signals. The signals are connected last, so that filling the controls here sets off no
    // handler. Captions are left to Init_Lang_Velmora, apart from a few French ones given here.
    setObjectName(QStringLiteral("frmCalc_Velmora"));
    // No control box: the toolbar is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Velmora  - Calcul des primes"));
    // Used when the window leaves the maximised state set just below.
    resize(980, 700);
    setWindowState(Qt::WindowMaximized);

    // Comes before the labels because the toolbar is asked for its row of notices a few lines
    // down, and is placed again in the final layout.
    ProductToolBar::attacher(this, &frmCalc_Velmora::cmdToolBar_Click, &frmCalc_Velmora::cmdHelp_Click);

    // Client, payor and notices.
    lblAssure = new QLabel(this);
    lblAssure->setObjectName(QStringLiteral("lblAssure"));
    // The label shows the client's name: as plain text, a character such as "<" in it appears as
    // typed and is not read as markup.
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
    // Slot 0 is a filler that keeps the indexes at 1 to 3: 1 is the heading over both premium
    // columns, 2 the monthly one, 3 the annual one. It holds a null pointer, so a loop over this
    // list must start at 1.
    lbl_Prime = {nullptr};
    for (int i = 1; i <= 3; ++i) {
        auto *label = new QLabel(page0);
        label->setObjectName(QStringLiteral("lbl_Prime_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        // Heading 1 spans two columns and takes the width they give it; only 2 and 3 stand over a
        // single column of boxes.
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
    // The index is the link between an option and what belongs to it: its help button, its caption
    // and its help file all use the same number. Option 0 goes with CodesMalGrave[0], as the new
    // submission shows. Changing the order means changing each of those places.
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
    // Replaces the 110 set by lockedBox, so this box is as wide as the illness amount box above
    // it.
    txt_GarVie_Mt->setFixedWidth(130);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(fra_Avenant);
        box->setObjectName(QStringLiteral("chk_Gar_%1").arg(i));
        chk_Gar.append(box);
        auto *label = new QLabel(fra_Avenant);
        label->setObjectName(QStringLiteral("lbl_Gar_%1").arg(i));
        // The check box has no text of its own; the label beside it carries the caption, and
        // nameForAssistiveTools copies that caption to the box.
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
    // The programme name comes from the discount dialog, so it is shown as typed, without reading
    // markup in it.
    lbl_Rabais_Program->setTextFormat(Qt::PlainText);
    auto *discount = new QVBoxLayout(fra_Rabais);
    discount->addWidget(lbl_Rabais_PCent);
    discount->addWidget(lbl_Rabais_Program);
    // Hidden until a discount is accepted in statBar_DblClick; a new submission hides it again.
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
    // Puts the tick box to the right of its text, since the caption reads as a sentence that ends
    // with the box.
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
    // Shown by Init_Assure when the client is under 18 and hidden again for an older one.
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
    // Labels 1 to 3 caption boxes of the group, so they move into it and follow it when it is
    // shown, hidden or disabled. Label 0, the notice that a policyholder is mandatory, stays
    // outside the group.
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
    // A mouse event goes first to the child under the pointer, so the first panel needs the filter
    // as well as the bar. eventFilter then swallows the double click, which keeps it from
    // travelling on to the bar and opening the dialog twice.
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
        // A change of option toggles two buttons, the one going off and the one going on. Only the
        // second counts: going from option 0 to option 2 gives toggled(false) on 0, which is
        // dropped, and toggled(true) on 2, which calls opt_Mal_Grave_Click(2) once.
        connect(opt_Mal_Grave[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Mal_Grave_Click(i);
        });
        connect(opt_Paiement[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Paiement_Click(i);
        });
        // Unlike the options, a rider matters both when ticked and when cleared, so the handler is
        // called for either state.
        connect(chk_Gar[i], &QCheckBox::toggled, this, [this, i] { chk_Gar_Click(i); });
        connect(cmd_Info_Maladie[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Maladie_Click(i); });
        connect(cmd_Info_Gar[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Gar_Click(i); });
    }
    connect(cmd_Info_Paiement, &QPushButton::clicked, this, [this] { cmd_Info_Paiement_Click(); });
    connect(chkPreneur, &QCheckBox::toggled, this, [this] { chkPreneur_Click(); });
    connect(chk_Preneur_Cie, &QCheckBox::toggled, this, [this] { chk_Preneur_Cie_Click(); });
    // Qt gives only the new index, while tabGar_Click needs the tab that was left, so the current
    // one is remembered here. Going from tab 1 to tab 0 calls tabGar_Click(1). Connected after
    // both tabs are added, because adding the first one already emits this signal.
    connect(tabGar, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_iTabCourant;
        m_iTabCourant = index;
        tabGar_Click(previous);
    });
}

// Opens the two connections first, then the recordsets that depend on them, all through one
// Ouvertures object; Rapporter_Echecs is called once, after the last opening. The posting flag
// raised at the start is left up on purpose: there is no client yet for a handler to work on.
void frmCalc_Velmora::Form_Load()
{
    // The client screen sets the client afterwards: all of this opens for client number 0.
    m_b_Posting = true;
    Ouvertures ouvertures(Module, QStringLiteral("Form_Load"), NoIcon);
    ouvertures.Ouvrir_Connexion(*m_cnAssur, g_s_Cnx_Assur);
    ouvertures.Ouvrir_Recordset(*m_rsSoumission, QStringLiteral("SELECT * FROM tblAssureVelmora WHERE Velm_NoAssure=?"),
                                *m_cnAssur, db::adOpenDynamic, db::adLockBatchOptimistic, {m_lngNoAssure});
    ouvertures.Ouvrir_Connexion(*m_cnRap, g_s_Cnx_Rap);
    // The keys -911 and 1212 are never stored: the report rows are added in memory only.
    const auto rapport = [&](db::Recordset &rs, const QString &sql, db::CursorTypeEnum cursor) {
        // Batch locking keeps added rows in the recordset until a batch update sends them to the
        // database, which is what lets the report rows stay in memory.
        ouvertures.Ouvrir_Recordset(rs, sql, *m_cnRap, cursor, db::adLockBatchOptimistic);
    };
    rapport(*m_rsRap_Assure_Repres, QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"),
            db::adOpenDynamic);
    rapport(*m_rsRap_Tableau_Remb_Primes,
            QStringLiteral("SELECT * FROM tbl_Rap_Velm_Tableau_Remb_Primes WHERE RPT_NoAssure=-911"),
            db::adOpenDynamic);
    rapport(*m_rsRap_Exigence_Vide,
            QStringLiteral("SELECT RapVelmExig_NoRec, RapVelmExig_NoSeq, RapVelmExig_CdExigence, "
                           "RapVelmoraExigTxt_Texte, RapVelmExig_TraceMontant, RapVelmExig_TraceNbAge ")
                + QStringLiteral(" FROM tbl_Rap_Velmora_Exigence_codes ")
                + QStringLiteral(" WHERE (((RapVelmExig_NoSeq)=1212))  ")
                + QStringLiteral("  ORDER BY RapVelmExig_NoSeq, RapVelmExig_CdExigence; "),
            db::adOpenDynamic);
    // This table and tbl_Rap_Velm_Page_Selection are read whole, without a key, so their stored
    // rows are present; the other report recordsets open empty.
    rapport(*m_rsRap_Garanties_Main, QStringLiteral("SELECT * FROM tbl_Rap_Velm_Garanties_Main "), db::adOpenStatic);
    rapport(*m_rsRap_Garanties_UnAssure,
            QStringLiteral("SELECT * FROM tbl_Rap_Velm_Garanties_UnAssure WHERE Rpt_NoAssure=-911"), db::adOpenDynamic);
    rapport(*m_rsRap_Comparatif, QStringLiteral("SELECT * FROM tbl_Rap_Velm_Comparatif WHERE Rpt_NoAssure=-911"),
            db::adOpenDynamic);
    rapport(*m_rsRap_Page_Selection, QStringLiteral("SELECT * FROM tbl_Rap_Velm_Page_Selection"), db::adOpenDynamic);
    // With any other language code the title keeps the value it had.
    if (g_s_Langue == QLatin1String("F"))
        m_s_TitreMsg = QStringLiteral("Ardenix Assurance - Illustrations");
    else if (g_s_Langue == QLatin1String("A"))
        m_s_TitreMsg = QStringLiteral("Ardenix Assurance - Illustration");
    ouvertures.Rapporter_Echecs();
}

// Init_Assure can call this while the form is still hidden; the message then gets no parent, so it
// is not tied to a window that nobody sees.
void frmCalc_Velmora::showMessage(const QString &text)
{
    MessageBox::show(isVisible() ? this : nullptr, m_s_TitreMsg, text, MessageBox::Warning, MessageBox::Ok);
}

// A real change of tab goes through currentChanged and so reaches tabGar_Click, just like a click
// by the user. Asking for the tab already shown emits nothing. While the posting flag is up, the
// remembered tab index still follows but tabGar_Click returns at once.
void frmCalc_Velmora::setTab(int index)
{
    tabGar->setCurrentIndex(index);
}

// Mind the order of the arguments: the text comes first here, the panel number first in the call
// below.
void frmCalc_Velmora::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// ---------------------------------------------------------------------------------------------
// The hand-over

void frmCalc_Velmora::askToSave(const QString &titre, const QString &question, bool bSaveAssurePrecedent)
{
    // Saves only when the answer is yes. bSaveAssurePrecedent has no effect on the question; it is
    // passed on to Save_Soumission as it came.
    if (Demander_Sauvegarde(titre, question, m_AEC, false))
        Save_Soumission(bSaveAssurePrecedent);
}

// One of the handlers given to the shared registration in Register. Recevoir_Numero works on the
// form's client number and on the save-previous flag, the same flag that Init_Assure passes along
// when it receives a client.
void frmCalc_Velmora::Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom)
{
    Recevoir_Numero(m_AEC, m_lngNoAssure, m_bSave_Assure_Precedent, lngNoAssure, Nom);
}

// Takes over the client held in the form's fields. A first or a different client gets a full load:
// his stored submission, or a new one with the defaults. The same client coming back only has his
// changes applied and the premiums recalculated. In both cases the mandatory policyholder rule is
// then enforced, the payor boxes filled and the save and print buttons set. The posting flag is up
// all along, so the controls written here do not trigger their handlers.
void frmCalc_Velmora::Init_Assure()
{
    auto t = Texte_Langue_Connue;
    modUtil::Trap(
        Module, QStringLiteral("Init_Assure"),
        [&] {
            m_b_Posting = true;
            const ClientOnForm remis{m_lngNoAssure, m_Nom, m_Prenom, m_Sexe, m_Fumeur, m_iAgePPA};
            // A save is in question only if there are changes and saving is enabled. When
            // Accueillir_Client calls back, the first tab is shown and events are processed, so
            // the user sees the figures painted behind the question about them.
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
            // cached says the form had already received a client; autre says that this one is not
            // the same. Together they choose between the full load and the update further down.
            const bool cached = !arrivee.premier;
            const bool autre = arrivee.autre;

            m_AEC.ecran = ClientScreen::loadedOpening();

            QString label = t(" Client: ", " Customer: ");
            if (!m_Prenom.trimmed().isEmpty())
                label += m_Prenom + QStringLiteral(" ");
            // Ages 0 and 1 take the singular: 1 gives "1 an," and 2 gives "2 ans,". The sex is
            // compared with "H" only, so any other value is shown as female.
            label += m_Nom + QStringLiteral(",  ") + t("  âge = ", "  age = ") + QString::number(m_iAgePPA)
                     + (m_iAgePPA <= 1 ? t(" an, ", " year, ") : t(" ans, ", " years, "))
                     + (m_Sexe == QLatin1String("H") ? t(" Homme ", " Male ") : t(" Femme ", " Female "));
            // Smoking is mentioned from age 18 on. Only the exact value "Non" reads as non-smoker;
            // anything else is shown as a smoker.
            if (m_iAgePPA >= 18)
                label +=
                    m_Fumeur == QLatin1String("Non") ? t(", Non-fumeur ", ", Non-smoker ") : t(", Fumeur", ", Smoker");
            lblAssure->setText(label);

            // The limit is 18 inclusive: at 18 the client may be his own policyholder, at 17 the
            // notice appears and m_bPreneurOblige makes the later steps demand one.
            if (m_iAgePPA >= 18) {
                lblInfPreneur[0]->hide();
                m_bPreneurOblige = false;
            } else {
                lblAssure->setText(lblAssure->text() + t(" / Preneur OBLIGATOIRE", " / Policyholder MANDATORY"));
                lblInfPreneur[0]->show();
                m_bPreneurOblige = true;
            }

            // Full load on the first arrival or for another client. If the same client returns
            // with his age moved from 44 to 45, cached is true and autre is false, so the else
            // branch runs and his submission is not read again.
            if (!cached || autre) {
                Lier_Client(m_AEC, remis);
                // Comes before the test on m_AEC_bSoumisExiste, which chooses between showing the
                // stored submission and preparing a new one.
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
                // Back to the first tab for a stored submission, or for a different client who
                // needs no policyholder. A client under 18 with a new submission is left out,
                // since he is sent to the policyholder tab below.
                if ((autre && !m_bPreneurOblige) || m_AEC_bSoumisExiste)
                    setTab(0);
            } else {
                // The sex and smoker changes are named without their codes.
                const Changement change = Prendre_Changements(
                    m_AEC, remis,
                    {t(" Changement: ", " Changes : "), t(" / Sexe  ", " / Sex Changed "),
                     t(" / Fumeur  ", " / Smoking changed "), t(" / Âge  ", " / Age changed "), false});
                // Only a change of age leads to a new look at which riders and payment options are
                // available. Each withdrawal flag is lowered before its message is shown, so one
                // withdrawal is announced once.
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
                // Follows the availability step, so the premiums are worked out on the riders and
                // payment option that remain. What changed is then written in panel 1 of the
                // status bar.
                if (change.any()) {
                    CALC_Tout();
                    Afficher_FormaterCalculs();
                    picToolBar->Primes_Recalculees(m_bDataChanged);
                    Set_StatusBar(change.texte, 1);
                }
            }

            if (m_bPreneurOblige) {
                Set_Preneur_Enabled_Oui_Non();
                // No policyholder yet: the name and the birth date are marked as errors from the
                // start, since both are still to be entered, and the tab where they are typed is
                // brought forward.
                if (!m_b_Preneur) {
                    m_bErr_PrNom = true;
                    m_bErr_PrDtNais = true;
                    setTab(1);
                    chkPreneur->setChecked(true);
                    // Set by hand because the posting flag is up, so ticking the box does not run
                    // its usual handling.
                    m_b_Preneur = true;
                }
                chkPreneur->setEnabled(false);
                QCoreApplication::processEvents();
            }
            // Runs for every client, not only minors: it gives the box back when a client of 18 or
            // more follows one whose policyholder was mandatory and whose box was locked.
            chkPreneur->setEnabled(!m_bPreneurOblige);

            if (m_b_Preneur) {
                chkPreneur->setChecked(true);
                chk_Preneur_Cie->setChecked(m_b_Preneur_CIE);
                // Called directly for the same reason as above: ticking the company box has no
                // effect of its own while posting.
                setPayorIsCompany(m_b_Preneur_CIE);
                txtPr_Nom->setText(m_PrNom);
                // An age below 1 is taken as no birth date, and both boxes are emptied. Otherwise
                // the date is written in the short regional format, and spelled out beside the box
                // only if it is not marked as an error.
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
            // Last, because it relies on the error flags and on the policyholder state settled
            // above.
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    // Lowered outside the trap, so that an error caught on the way does not leave the form
    // ignoring clicks and focus moves.
    m_b_Posting = false;
}

// ---------------------------------------------------------------------------------------------
// Toolbar, tabs, closing

void frmCalc_Velmora::cmdToolBar_Click(int Index)
{
    // The toolbar gets the first chance to handle the buttons shared by the products; a true
    // answer means nothing is left to do here. This form handles 3, the report, and 4, the save,
    // itself.
    modUtil::Trap(
        Module, QStringLiteral("cmdToolBar_Click"),
        [&] {
            // Given as a function so that the comparison is made when the toolbar asks, on the
            // values of that moment, and not on an older m_bDataChanged.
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
                // Nothing is saved unless the submission passes validation. The client screen is
                // told first that no product is waiting, if it is loaded; without it the save goes
                // ahead all the same.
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

void frmCalc_Velmora::tabGar_Click(int PreviousTab)
{
    modUtil::Trap(
        Module, QStringLiteral("tabGar_Click"),
        [&] {
            // Only leaving the policyholder tab calls for work. The boxes of the first tab are
            // dealt with as the focus leaves them.
            if (m_b_Posting || PreviousTab == 0)
                return;
            if (m_b_Preneur) {
                // A payor that fails brings the user back to tab 1. That call emits currentChanged
                // again, this time with 0 as the tab left, so the nested tabGar_Click(0) returns
                // at once and there is no loop.
                if (Valider_Preneur())
                    Afficher_Preneur_Label();
                else
                    setTab(1);
            }
            // The recalculation is tied to saving being enabled, not to the outcome of the payor
            // check just above.
            if (m_bSaveEnabled) {
                CALC_Tout();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            }
        },
        NoIcon);
}

// The answer is true in every case: the questions asked on closing decide whether the submission
// is saved, not whether the form closes.
bool frmCalc_Velmora::queryUnload()
{
    Form_QueryUnload();
    return true;
}

// Runs as two separate traps. A return in the first leaves only its lambda, so going back to the
// client screen and closing the dialogs still happen when the session has ended or nothing needs
// saving.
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
            // The order of the tests matters: validation runs only if there is something to save,
            // and the question is put only for a submission that passes. The change flag goes in
            // as a function, so it can be read again at the time of asking.
            const bool sauver = m_bDataChanged && m_bSaveEnabled && Valider_Rapport_Save()
                                && Demander_Sauvegarde_Fermeture(
                                    this, [this] { return m_bDataChanged; }, m_AEC, precedent, titre, question, false);
            // The session may have ended while a question was up: nobody answered it.
            if (!Fin_De_Session(Module, QStringLiteral("Velmora"), m_bDataChanged, m_AEC) && sauver)
                Save_Soumission(precedent);
        },
        NoIcon);
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"),
        [&] {
            Revenir_Aux_Clients();
            // When the whole program is ending, the two dialogs are not unloaded from here.
            if (g_b_Fin_App)
                return;
            // Tested first, so that a dialog that was never opened is left alone.
            if (isFormLoaded<frmVelmo_Choix_Impresion>())
                formSlot<frmVelmo_Choix_Impresion>()->Unload();
            if (isFormLoaded<frmVelmo_Rabais>())
                formSlot<frmVelmo_Rabais>()->Unload();
        },
        NoIcon);
}

// Unwinds Form_Load in reverse: the reports let go of their data first, then the recordsets close,
// and the connections they were opened on come last.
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

// Turns raw events into the form's handlers: a double click on the status bar, and focus moves in
// the amount box and the two payor boxes. Focus events are passed on afterwards, so the box still
// handles its own cursor and selection.
bool frmCalc_Velmora::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Swallowed even while posting; the flag only decides whether the discount dialog opens.
    if (type == QEvent::MouseButtonDblClick && (watched == statBar || statBar->panels.contains(watched))) {
        if (!m_b_Posting)
            statBar_DblClick();
        return true;
    }
    // Focus changes that the user did not cause, and those that come while the form fills its own
    // boxes, go straight to the base class.
    if (!WidgetHelpers::isUserFocusChange(watched, event) || m_b_Posting)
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
// Change state and the new submission

void frmCalc_Velmora::Evaluer_DataChanged()
{
    // Compares three values with those kept at the last save: the annual total, the discount
    // programme and the discount flag. One difference is enough: a saved total of 480.00 against
    // 505.00 now gives 1, and the form counts as changed. Going back to the saved values gives 0
    // and hides the notice again, since the flag is worked out afresh on each call.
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

// Takes the present values as the new reference, so that Evaluer_DataChanged finds no difference
// until one of the three moves. A value added to that comparison needs its saved copy here too.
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

// Puts fields and controls back to the defaults side by side. Init_Assure calls it with the
// posting flag up, so selecting an option or clearing a box does not update the matching field;
// each field has to be set here as well.
void frmCalc_Velmora::Clear_Controls_Init_NouvelleSoumis()
{
    modUtil::ErrorReport how = WithIcon;
    how.boxProcedure = QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis");
    modUtil::Trap(
        Module, QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis"),
        [&] {
            // Entry 0 of each code table has to match option 0, selected further down, or the
            // screen and the calculation would disagree.
            m_s_Cd_MalGrave = CodesMalGrave[0];
            m_s_CdPaiement = CodesPaiement[0];
            m_cur_MtMalGrave = MtDefaut;

            m_bGar_AssVie = false;
            m_bGar_RPDeces = false;
            m_bGar_ExoPrimes = false;
            m_bPaie_65ans_Retiree = false;
            m_bExoPrimes_Retiree = false;

            // Zeroed together with the rider flags, so no premium of the previous client lingers
            // in the fields.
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
                // The guard covers only the event processing: a click already waiting in the queue
                // is ignored, and the block ends before the calculations start.
                const Posting posting(m_b_Posting);
                QCoreApplication::processEvents();
            }

            // The fee and the minimum are settled before the illness premium is calculated, and
            // the display comes once the figures are there.
            CALC_Frais_Admin();
            CALC_Mal_Grave_Mt_MIN();
            CALC_Mal_Grave();
            Afficher_FormaterCalculs();

            // A new submission has never been saved, so it counts as changed at once. The flag is
            // set directly because the saved values used by Evaluer_DataChanged do not belong to
            // this submission.
            m_bDataChanged = true;
            lblSaveAfaire->show();
            lblReCalcul->hide();

            Set_Save_Print_Selon_Err();
            // Hidden after the buttons are set, so that a fresh submission does not open with the
            // invalid information notice.
            lblInvalide->hide();
        },
        how);
}

// ---------------------------------------------------------------------------------------------
// The head-office discount

void frmCalc_Velmora::statBar_DblClick()
{
    // Opened from eventFilter by a double click on the status bar. The dialog gets the present
    // programme, runs modally, and its answer is copied to the form only if it was accepted.
    modUtil::Trap(
        Module, QStringLiteral("statBar_DblClick"),
        [&] {
            frmVelmo_Rabais *dialog = formInstance<frmVelmo_Rabais>();
            if (dialog->isUnloaded())
                return;
            dialog->Init_Lang_Velm_RAB();
            QCoreApplication::processEvents();
            // Without a discount in force the dialog receives a null string, whatever the
            // programme field may hold.
            dialog->Init_Rabais(m_b_Rabais ? m_sRabaisProg : QString());
            // Kept to tell later whether the discount was switched on or off.
            const bool ancien = m_b_Rabais;
            // The size must be final before the dialog is centred on the form, because the move is
            // worked out from its middle.
            dialog->adjustSize();
            dialog->move(frameGeometry().center() - dialog->rect().center());
            dialog->ShowModal();
            // Leaving without accepting keeps the discount, the programme and the premiums as they
            // were.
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
            // The minimum is worked out again after the discount is set. The amount box's own
            // handler then runs as if the user had just left the box, so the amount goes through
            // the usual handling with the new minimum.
            CALC_Mal_Grave_Mt_MIN();
            txt_Mal_Grave_Mt_LostFocus();
            // Only switching the discount on or off calls for a full recalculation. A different
            // programme name alone does not, yet Evaluer_DataChanged counts it as a change.
            if (m_b_Rabais != ancien)
                CALC_Tout();
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Captions and help

void frmCalc_Velmora::Init_Lang_Velmora()
{
    // Rewrites the captions in the current language without touching the submission, so it can run
    // again whenever the language changes.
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
            // The letter after "&" becomes the Alt shortcut. Across the toolbar and the tabs the
            // letters differ within each language, for instance H, U, R, S, C, X, V and O in
            // English; a new caption should keep to a free letter.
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
            // Has to follow the captions, since it builds its names from the texts just set on the
            // options, the rider labels and the payment frame.
            nameForAssistiveTools();
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// Builds each spoken name from a role and the caption it goes with. In English the monthly box of
// rider 2 becomes "Monthly premium — Premium waiver", and its help button "Help — Premium waiver".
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
        // Trimmed because the captions carry blanks for spacing on screen, which have no place in
        // a spoken name.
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

// Common path of the help buttons. The hourglass is set and removed outside the trap, so the
// normal cursor returns even when opening the topic fails with an error that the trap catches.
// procedure is the name the error is reported under.
void frmCalc_Velmora::showTopic(const QString &procedure, const QString &fileName, bool loadFirst, bool withIcon)
{
    setHourglass(true);
    modUtil::Trap(
        Module, procedure, [&] { Afficher_Aide(fileName, loadFirst); }, withIcon ? WithIcon : NoIcon);
    setHourglass(false);
}

void frmCalc_Velmora::cmd_Info_Maladie_Click(int Index)
{
    // Both tables follow the order of the illness options. A fourth option would need an entry in
    // each, a wider range test below and longer loops in buildControls.
    static const char *const fr[] = {"Aide04Ma.rtf", "Aide24Ma.rtf", "Aide25Ma.rtf"};
    static const char *const en[] = {"Aide04Ma-eng.rtf", "Aide24Ma-eng.rtf", "Aide25Ma-eng.rtf"};
    // Checked before the tables are read, since an index outside 0 to 2 would read past their
    // ends.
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
    // Same order as the rider captions: 0 life insurance, 1 refund of premium on death, 2 premium
    // waiver. Both languages must keep it, as one index serves for either table.
    static const char *const fr[] = {"VelmAvAV.rtf", "VelmAvRD.rtf", "VelmAvEx.rtf"};
    static const char *const en[] = {"VelmAvAV-eng.rtf", "VelmAvRD-eng.rtf", "VelmAvEx-eng.rtf"};
    if (Index < 0 || Index > 2)
        return;
    showTopic(QStringLiteral("cmd_Info_Gar_Click"), QString::fromLatin1(Langue_Anglaise() ? en[Index] : fr[Index]),
              false, false);
}

void frmCalc_Velmora::cmdHelp_Click()
{
    // The general help topic is the only one that asks for loadFirst and for the icon on an error
    // message; the "?" buttons pass false for both.
    showTopic(QStringLiteral("cmdHelp_Click"),
              Langue_Anglaise() ? QStringLiteral("aVelmoraCal - eng.rtf") : QStringLiteral("aVelmoraCal.rtf"), true,
              true);
}
