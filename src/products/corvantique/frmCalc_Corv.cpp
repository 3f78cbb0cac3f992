// The Corvantique form: its window, loading, the client hand-over, the new submission, the
// toolbar, the tabs, help and closing.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AideProduit.h"
#include "ClientScreen.h"
#include "Clock.h"
#include "Colors.h"
#include "CorvReports.h"
#include "Money.h"
#include "Ouvertures.h"
#include "Primes.h"
#include "ProductRegistration.h"
#include "ProductToolBar.h"
#include "StatusBar.h"
#include "WidgetHelpers.h"
#include "modMain.h"
#include "modUtil.h"
#include "mod_Corv.h"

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

using namespace Saisie_Corv;

namespace {

// The same title and question serve both save prompts: the one Init_Assure puts when a client's
// quotation is left unsaved, and the one Form_QueryUnload puts on closing.
const QString Titre = QStringLiteral("Sauvegarde des données");
const QString Question = QStringLiteral("Désirez-vous sauvegarder la soumission de ");

// The help topics of the "?" buttons, by button index.
const char *const TopicsVie[] = {"Corv_T1.rtf",      "Corv_T100.rtf",      "Corv_MMA.rtf",
                                 "Corv_T1_Conj.rtf", "Corv_T100_Conj.rtf", "Corv_MMA_PAC.rtf"};
// Nine entries, in the order of chk_Inval: 0 to 3 for tier 1, 4 to 7 for tier 2, 8 for overhead
// expenses. The two tiers share their topics, so index 5 opens the same page as index 1. A
// coverage added or moved in buildDisabilityTab must be added or moved here too.
const char *const TopicsInval[] = {"Corv_Inval.rtf",     "Corv_Inval_Part.rtf", "Corv_Inval_Inf.rtf",
                                   "Corv_Inval_Add.rtf", "Corv_Inval.rtf",      "Corv_Inval_Part.rtf",
                                   "Corv_Inval_Inf.rtf", "Corv_Inval_Add.rtf",  "Corv_Frais_Gen.rtf"};
// The last name holds accented letters in UTF-8, so afficherSujet reads the topics with fromUtf8.
const char *const TopicsMal[] = {"Corv_Ass_Mal.rtf", "Corv_Frais_Dent.rtf", "Corv_Maladies_Redoutées.rtf"};

// An amount box: digits only, Enter moving on; it starts locked, on the menu-bar colour.
QLineEdit *amountBox(QWidget *parent, const QString &name, const QString &accessible, int width = 110)
{
    // The box belongs to its parent frame. It holds no value of its own: the caller keeps the
    // pointer in the array for its kind, and the slot number there is what the focus handlers
    // receive.
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(width);
    box->setAccessibleName(accessible);
    WidgetHelpers::digitsOnly(box);
    WidgetHelpers::enterActsAsTab(box);
    WidgetHelpers::selectAllOnEntry(box);
    // Disabling and greying go together: a box that is opened later needs both its enabled state
    // and its background changed, or it would look locked while accepting input.
    box->setEnabled(false);
    Colors::setBackColor(box, Colors::menuBarColor());
    return box;
}

// Makes the tick box of one coverage, without text and locked. The spoken name is trimmed because
// the captions carry leading spaces meant for the screen.
QCheckBox *coverageBox(QWidget *parent, const QString &name, const QString &coverage)
{
    // The coverage's name is its label beside the box, which turns red on a wrong amount.
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(coverage.trimmed());
    box->setEnabled(false);
    return box;
}

QPushButton *infoButton(QWidget *parent, const QString &name, const QString &coverage)
{
    // Unlike the tick box and the amount beside it, the help button is left enabled, so a topic
    // can be read for a coverage that is not available. It still goes dead with its page when the
    // whole tab is disabled.
    auto *info = WidgetHelpers::commandButton(parent, name);
    info->setText(QStringLiteral("?"));
    info->setFixedWidth(28);
    info->setAccessibleName(QStringLiteral("Aide — ") + coverage.trimmed());
    return info;
}

// Makes a locked list whose rows pair a text with a code kept as the row's data. The rest of the
// form can then work with the code, for instance 65 for "à 65 ans", without reading the French
// text back.
QComboBox *codeList(QWidget *parent, const QString &name, const QString &accessible,
                    std::initializer_list<std::pair<const char *, QVariant>> rows)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    for (const auto &[text, code] : rows)
        list->addItem(QString::fromUtf8(text), code);
    // Qt selects the first row by itself when rows are added to an empty list. Going back to -1
    // leaves the list without a choice, so that no term or waiting period looks chosen before the
    // user or a stored quotation sets one.
    list->setCurrentIndex(-1);
    list->setEnabled(false);
    Colors::setBackColor(list, Colors::menuBarColor());
    return list;
}

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The connections and recordsets are created closed and owned by the form. They are opened in
// Form_Load and closed again in formUnloaded, so the pointers themselves stay valid for the form's
// whole life.
frmCalc_Corv::frmCalc_Corv(QWidget *parent)
    : Form(parent),
      m_cnAssur(std::make_unique<db::Connection>()),
      m_cnTaux(std::make_unique<db::Connection>()),
      m_cnRap(std::make_unique<db::Connection>()),
      m_rsSoumission(std::make_unique<db::Recordset>()),
      m_rsCorv_ValRachat(std::make_unique<db::Recordset>()),
      m_rsRap_Assure_Repres(std::make_unique<db::Recordset>()),
      m_rsRap_Garanties_Main(std::make_unique<db::Recordset>()),
      m_rsRap_Garanties_UnAssure(std::make_unique<db::Recordset>()),
      m_rsRap_ValRachat_UnAssure(std::make_unique<db::Recordset>())
{
    // Gives the spouse's date of birth a real date before any spouse is entered.
    m_Conj_DtNais = Clock::today();
    // The controls must exist before Form_Load, which already writes to one of them
    // (lbl_Dent_Protect). No client has been received at this point; his data are shown by
    // Init_Assure.
    buildControls();
    Form_Load();
}

// Destroying the unique_ptr members needs the full types of the connection and the recordset,
// which must therefore be known where this destructor is defined.
frmCalc_Corv::~frmCalc_Corv() = default;

// Makes the form known to the shared product code, giving it the member that holds the client's
// age at last birthday and the method that receives the client's number. The report is registered
// along with it, so that the preview can find it by its code.
void frmCalc_Corv::Register()
{
    Enregistrer_Produit<frmCalc_Corv>(ProductForms::Corvantique, &frmCalc_Corv::m_iAgeDernierAniv, nullptr,
                                      &frmCalc_Corv::Client_Sauvegarde);
    CorvReports::Register();
}

// ---------------------------------------------------------------------------------------------
// The window

void frmCalc_Corv::buildControls()
{
    setObjectName(QStringLiteral("frmCalc_Corv"));
    // No control box: the toolbar is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Corvantique - Calcul des primes"));
    resize(1060, 760);
    // The size set just above is the window's normal size; the maximised state is laid over it.
    setWindowState(Qt::WindowMaximized);

    // The five captions stand in the order of the button indexes, 0 to 4. cmdToolBar_Click relies
    // on this: 3 is the report and 4 is saving.
    const ProductToolBar::TextesFrancais textes{{QStringLiteral(" &Quitter"), QStringLiteral("&Fermer"),
                                                 QStringLiteral(" Info &client"), QStringLiteral("&Rapport"),
                                                 QStringLiteral(" Enre&gistrer")},
                                                QStringLiteral(" A&ide Corvantique"),
                                                QStringLiteral("Information invalide ou incomplète")};
    // Attached before the rest of the window because picToolBar is used further down, first for
    // the row of notices and then for the layout of the window.
    ProductToolBar::attacher(this, &frmCalc_Corv::cmdToolBar_Click, &frmCalc_Corv::cmdHelp_Click, &textes);
    // Prints of the window's image, kept for support; no one shows them.
    cmdPrintForm = {nullptr, WidgetHelpers::commandButton(this, QStringLiteral("cmdPrintForm_1")),
                    WidgetHelpers::commandButton(this, QStringLiteral("cmdPrintForm_2"))};
    WidgetHelpers::setCaption(cmdPrintForm[1], QStringLiteral(" Imp Corvantique"));
    WidgetHelpers::setCaption(cmdPrintForm[2], QStringLiteral(" Imp Frm Assuré"));
    // Slot 0 is null, so the loop names the two real buttons instead of running over the whole
    // array. The number is also what cmdPrintForm_Click receives: 1 for this window, 2 for the
    // client screen.
    for (int i : {1, 2}) {
        cmdPrintForm[i]->hide();
        connect(cmdPrintForm[i], &QPushButton::clicked, this, [this, i] { cmdPrintForm_Click(i); });
    }

    lblAssure = WidgetHelpers::plainLabel(this, QStringLiteral("lblAssure"), QString());
    // A bold copy of the label's own font, used again below for the two grand totals and their
    // caption.
    QFont bold = lblAssure->font();
    bold.setBold(true);
    lblAssure->setFont(bold);
    QHBoxLayout *notices = picToolBar->rangeeAvis();

    // Work profile.
    fra_array = {new QGroupBox(QStringLiteral(" Informations - Client"), this),
                 new QGroupBox(QStringLiteral(" Conjoint(e) / Enfant(s) à charge "), this)};
    fra_array[0]->setObjectName(QStringLiteral("fra_array_0"));
    fra_array[1]->setObjectName(QStringLiteral("fra_array_1"));
    QWidget *profil = fra_array[0];
    lblClasse = WidgetHelpers::plainLabel(profil, QStringLiteral("lblClasse"), QStringLiteral(" Classe"));
    txtClasse = new QLineEdit(profil);
    txtClasse->setObjectName(QStringLiteral("txtClasse"));
    txtClasse->setAccessibleName(QStringLiteral("Classe"));
    txtClasse->setToolTip(QStringLiteral(" 4A  3A  2A  A   B  PA "));
    txtClasse->setFixedWidth(60);
    lblClasse->setBuddy(txtClasse);
    cmdClasseFind =
        WidgetHelpers::commandButton(profil, QStringLiteral("cmdClasseFind"), QStyle::SP_FileDialogContentsView);
    WidgetHelpers::setCaption(cmdClasseFind, QStringLiteral(" C&lasse"));
    cmdClasseFind->setToolTip(QStringLiteral(" Rechercher une classe selon le métier ou emploi "));
    lbEmploi = WidgetHelpers::plainLabel(profil, QStringLiteral("lbEmploi"), QString());
    lbEmploi->setAccessibleName(QStringLiteral("Métier ou emploi"));
    lbEmploi->setMinimumWidth(220);
    lbSalaire = WidgetHelpers::plainLabel(profil, QStringLiteral("lbSalaire"),
                                          QStringLiteral(" Salaire annuel  (Invalidité...)"));
    txtSalaire = new QLineEdit(profil);
    txtSalaire->setObjectName(QStringLiteral("txtSalaire"));
    txtSalaire->setAccessibleName(QStringLiteral("Salaire annuel"));
    txtSalaire->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSalaire->setFixedWidth(120);
    lbSalaire->setBuddy(txtSalaire);
    // The salary starts locked and grey, like the coverage amounts, although it is not made by
    // amountBox. Its digits-only rule and its focus handling are added near the end of this
    // method.
    txtSalaire->setEnabled(false);
    Colors::setBackColor(txtSalaire, Colors::menuBarColor());
    fra_CSST = new QGroupBox(QStringLiteral(" CSST "), profil);
    fra_CSST->setObjectName(QStringLiteral("fra_CSST"));
    opt_CSST = {new QRadioButton(QStringLiteral("Oui"), fra_CSST), new QRadioButton(QStringLiteral("Non"), fra_CSST)};
    opt_CSST[0]->setObjectName(QStringLiteral("opt_CSST_0"));
    opt_CSST[1]->setObjectName(QStringLiteral("opt_CSST_1"));
    opt_CSST[0]->setAccessibleName(QStringLiteral("CSST — Oui"));
    opt_CSST[1]->setAccessibleName(QStringLiteral("CSST — Non"));
    // Set before the signals are connected, so opt_CSST_Click does not run for this default. Index
    // 0 is "Oui" and 1 is "Non" here, the reverse of optFumeur on the spouse tab.
    opt_CSST[1]->setChecked(true);
    auto *csst = new QHBoxLayout(fra_CSST);
    csst->addWidget(opt_CSST[0]);
    csst->addWidget(opt_CSST[1]);
    auto *profile = new QGridLayout(profil);
    profile->addWidget(lblClasse, 0, 0);
    profile->addWidget(txtClasse, 0, 1);
    profile->addWidget(cmdClasseFind, 0, 2);
    profile->addWidget(lbEmploi, 0, 3, 1, 2);
    profile->addWidget(lbSalaire, 1, 0, 1, 3);
    profile->addWidget(txtSalaire, 1, 3);
    profile->addWidget(fra_CSST, 0, 5, 2, 1);
    // The job label spans columns 3 and 4, so the spare width goes to the job's name and the class
    // box keeps its place.
    profile->setColumnStretch(4, 1);

    QWidget *famille = fra_array[1];
    // Index 0 is the spouse and 1 the dependent children. The same index goes to
    // chk_Conjoint_PAC_Click, so the two must not be swapped.
    chk_Conjoint_PAC = {new QCheckBox(QStringLiteral(" Conjoint(e)"), famille),
                        new QCheckBox(QStringLiteral(" Enfant(s) à charge"), famille)};
    chk_Conjoint_PAC[0]->setObjectName(QStringLiteral("chk_Conjoint_PAC_0"));
    chk_Conjoint_PAC[1]->setObjectName(QStringLiteral("chk_Conjoint_PAC_1"));
    lbl_Nb_Pac = WidgetHelpers::plainLabel(famille, QStringLiteral("lbl_Nb_Pac"), QStringLiteral("Nombre:"));
    // Made as an amount box for its digits-only entry and its locked start, but it holds a head
    // count, hence the narrow width.
    txt_Nb_PAC = amountBox(famille, QStringLiteral("txt_Nb_PAC"), QStringLiteral("Nombre de personnes à charge"), 50);
    txt_Nb_PAC->setToolTip(QStringLiteral(" Nombre de personnes a charge - Excluant le conjoint  "));
    lbl_Nb_Pac->setBuddy(txt_Nb_PAC);
    for (QCheckBox *box : chk_Conjoint_PAC)
        box->setEnabled(false);
    auto *family = new QGridLayout(famille);
    family->addWidget(chk_Conjoint_PAC[0], 0, 0, 1, 3);
    family->addWidget(chk_Conjoint_PAC[1], 1, 0);
    family->addWidget(lbl_Nb_Pac, 1, 1);
    family->addWidget(txt_Nb_PAC, 1, 2);
    family->setColumnStretch(3, 1);

    auto *frames = new QHBoxLayout;
    frames->addWidget(fra_array[0], 3);
    frames->addWidget(fra_array[1], 2);

    // Coverage tabs.
    tabGar = new QTabWidget(this);
    tabGar->setObjectName(QStringLiteral("tabGar"));
    const char *const tabs[] = {" &Vie", "I&nvalidité", "Ass. &Maladie / Maladies Redoutées", " Con&joint(e)"};
    // The position of a tab is used as its number elsewhere: Clear_Controls_Init_NouvelleSoumis
    // disables tabs 3 down to 0 and renames tab 3, the spouse's. A tab inserted in the middle
    // would shift those numbers.
    for (int i = 0; i < 4; ++i) {
        // Created without a parent because addTab gives the page to the tab widget, which then
        // owns it and what is built on it.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tabGar_%1").arg(i));
        tabGar->addTab(page, QString::fromUtf8(tabs[i]));
    }
    // Six slots, filled by the life tab (0 to 2) and the health tab (4 and 5). None of the four
    // builders fills slot 3, so a loop over this array must allow for a null frame.
    fra_tab = QVector<QGroupBox *>(6, nullptr);
    buildLifeTab(tabGar->widget(0));
    buildDisabilityTab(tabGar->widget(1));
    buildHealthTab(tabGar->widget(2));
    buildSpouseTab(tabGar->widget(3));

    // Totals under the tabs: the monthly sub-total of the tab in front, then the grand totals.
    lbl_Sous_Total = WidgetHelpers::plainLabel(this, QStringLiteral("lbl_Sous_Total"), QStringLiteral("Sous-total  :"));
    // Belongs to the tab in front: it is refreshed by tabGar_Click whenever the current tab
    // changes, while the two totals beside it cover the whole quotation.
    txt_SousTotal =
        Boite_Prime(this, QStringLiteral("txt_SousTotal"), QStringLiteral("Sous-total mensuel de l'onglet"));
    txtTotal_A = Boite_Prime(this, QStringLiteral("txtTotal_A"), QStringLiteral("Prime totale annuelle"));
    txtTotal_M = Boite_Prime(this, QStringLiteral("txtTotal_M"), QStringLiteral("Prime totale mensuelle"));
    for (QLineEdit *total : {txtTotal_A, txtTotal_M})
        total->setFont(bold);
    auto *totalCaption =
        WidgetHelpers::plainLabel(this, QStringLiteral("lbl_Total"), QStringLiteral("Prime  totale /"));
    totalCaption->setFont(bold);
    auto *annuelle = WidgetHelpers::plainLabel(this, QStringLiteral("lbl_Total_A"), QStringLiteral("Annuelle:"));
    auto *mensuelle = WidgetHelpers::plainLabel(this, QStringLiteral("lbl_Total_M"), QStringLiteral("Mensuelle:"));
    annuelle->setBuddy(txtTotal_A);
    mensuelle->setBuddy(txtTotal_M);
    lbl_Sous_Total->setBuddy(txt_SousTotal);
    auto *sums = new QHBoxLayout;
    sums->addWidget(lbl_Sous_Total);
    sums->addWidget(txt_SousTotal);
    sums->addStretch();
    sums->addWidget(totalCaption);
    sums->addSpacing(12);
    sums->addWidget(annuelle);
    sums->addWidget(txtTotal_A);
    sums->addSpacing(12);
    sums->addWidget(mensuelle);
    sums->addWidget(txtTotal_M);

    statBar = new StatusBar(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    // Rows apart: a red notice or the client's line just above a frame reads as its caption.
    body->setSpacing(6);
    body->addWidget(lblAssure);
    body->addLayout(notices);
    body->addLayout(frames);
    // The stretch of 1 gives the spare height to the tabs; the frames above and the totals below
    // keep their own height.
    body->addWidget(tabGar, 1);
    body->addLayout(sums);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // The shared helpers first: this form's own filter then sees each event before them.
    WidgetHelpers::enterActsAsTab(txtClasse);
    WidgetHelpers::selectAllOnEntry(txtClasse);
    WidgetHelpers::enterActsAsTab(txtSalaire);
    WidgetHelpers::digitsOnly(txtSalaire);
    for (QLineEdit *box : {txtClasse, txtSalaire})
        box->installEventFilter(this);

    // The coverage inputs: leaving a box checks it, as the form's own setting of a box does not.
    QVector<QWidget *> boxes;
    // The typed arrays are copied into one list of plain widgets because they all get the same
    // filter. eventFilter later works out from the pointer which array a box belongs to, and its
    // index there.
    for (QLineEdit *box : txt_Vie_Mt)
        boxes << box;
    boxes << txt_Vie_BAGA[0] << txt_Vie_BAGA[1] << txt_Vie_Conj_MMA << txt_Nb_PAC;
    for (QLineEdit *box : txtConjoint)
        boxes << box;
    // These are the disability coverages for which buildDisabilityTab makes an amount box. The
    // other slots of txt_Inval_Mt are null, and installing a filter through them would crash. Keep
    // this list and the test in that builder the same.
    for (int i : {0, 3, 4, 7, 8})
        boxes << txt_Inval_Mt[i];
    boxes << txt_Mal_MtRedoute << cbo_Inval_Index[2] << cbo_Inval_Index[6];
    for (QWidget *box : boxes)
        box->installEventFilter(this);
    // The toggled signal also fires when the code ticks or unticks a box, as long as the state
    // really changes. Clearing the form or showing a stored quotation can therefore run these
    // handlers, not just the user's click.
    for (int i = 0; i < chk_Inval.size(); ++i)
        connect(chk_Inval[i], &QCheckBox::toggled, this, [this, i] { chk_Inval_Click(i); });
    for (int i = 0; i < chk_Mal.size(); ++i)
        connect(chk_Mal[i], &QCheckBox::toggled, this, [this, i] { chk_Mal_Click(i); });
    // A row picked by the user; the form's own choices of a row call the handler themselves.
    for (int i = 0; i < cbo_Inval_Duree.size(); ++i) {
        // Pairs each kind of list with its handler, for one coverage index. Most of the slots are
        // null: of the 36 combinations just eight lists exist, three for each of coverages 0 and
        // 4, and one for each of coverages 2 and 6. The null test further down skips the rest.
        const std::pair<QComboBox *, void (frmCalc_Corv::*)(int)> lists[] = {
            {cbo_Inval_Duree[i], &frmCalc_Corv::cbo_Inval_Duree_Click},
            {cbo_Inval_Carence[i], &frmCalc_Corv::cbo_Inval_Carence_Click},
            {cbo_Inval_OccProp[i], &frmCalc_Corv::cbo_Inval_OccProp_Click},
            {cbo_Inval_Index[i], &frmCalc_Corv::cbo_Inval_Index_Click}};
        for (const auto &[list, handler] : lists)
            if (list)
                connect(list, qOverload<int>(&QComboBox::activated), this, [this, i, h = handler] { (this->*h)(i); });
    }
    // The option set by default in buildHealthTab was ticked before this connection, so the
    // handler has not run for it. It runs for later changes, including those made by the code.
    for (int i = 0; i < opt_Mal_Protect.size(); ++i)
        connect(opt_Mal_Protect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Mal_Protect_Click(i);
        });
    for (int i = 0; i < opt_Mal_Medic.size(); ++i)
        connect(opt_Mal_Medic[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Mal_Medic_Click(i);
        });
    for (int i = 0; i < chk_Vie.size(); ++i)
        connect(chk_Vie[i], &QCheckBox::toggled, this, [this, i] { chk_Vie_Click(i); });
    // The state is handed over as 1 or 0 along with the index, so the handler need not read the
    // box again.
    for (int i = 0; i < chk_Conjoint_PAC.size(); ++i)
        connect(chk_Conjoint_PAC[i], &QCheckBox::toggled, this,
                [this, i](bool on) { chk_Conjoint_PAC_Click(i, on ? 1 : 0); });
    // One click unsets one option and sets the other: each handler runs once, for the one set.
    for (QRadioButton *option : optSexe)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optSexe_Click();
        });
    for (QRadioButton *option : optFumeur)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optFumeur_Click();
        });

    connect(cmdClasseFind, &QPushButton::clicked, this, [this] { cmdClasseFind_Click(); });
    for (QRadioButton *option : opt_CSST)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // One click unsets one button and sets the other: the handler runs once.
            if (on)
                opt_CSST_Click();
        });
    // Fires for a change of tab made by the code as well, and when Qt leaves a tab that is being
    // disabled, so the sub-total follows in those cases too.
    connect(tabGar, &QTabWidget::currentChanged, this, [this] { tabGar_Click(); });
    for (int i = 0; i < cmd_Info_Vie.size(); ++i)
        connect(cmd_Info_Vie[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Vie_Click(i); });
    for (int i = 0; i < cmd_Info_Inval.size(); ++i)
        connect(cmd_Info_Inval[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Inval_Click(i); });
    for (int i = 0; i < cmd_Info_Mal.size(); ++i)
        connect(cmd_Info_Mal[i], &QPushButton::clicked, this, [this, i] { cmd_Info_Mal_Click(i); });
}

// Builds the six life coverages from three parallel tables: index 0 to 2 for the client, 3 and 4
// for the spouse, 5 for the children. The index is shared by the tick boxes, labels, premiums,
// help buttons and TopicsVie, so one number identifies a coverage throughout.
void frmCalc_Corv::buildLifeTab(QWidget *page)
{
    chk_Vie = QVector<QCheckBox *>(6, nullptr);
    lbl_Gar_Vie = QVector<QLabel *>(6, nullptr);
    // Five slots, not six: the children's coverage, index 5, has no amount to enter. Code that
    // runs over all six coverages must test the index before touching this array.
    txt_Vie_Mt = QVector<QLineEdit *>(5, nullptr);
    txt_Vie_MtPrime_Mens = QVector<QLineEdit *>(6, nullptr);
    cmd_Info_Vie = QVector<QPushButton *>(6, nullptr);
    txt_Vie_BAGA = QVector<QLineEdit *>(2, nullptr);
    lbl_Vie_BAGA = QVector<QLabel *>(2, nullptr);

    fra_tab[0] = new QGroupBox(QStringLiteral(" Proposant - choix obligatoire : Vie T1"), page);
    fra_tab[1] = new QGroupBox(QStringLiteral(" Conjoint(e) "), page);
    fra_tab[2] = new QGroupBox(QStringLiteral(" Enfant(s) à charge "), page);
    const char *const labels[] = {" Vie T1", " Vie T100", " MMA", " Vie T1 / MMA", " Vie T100", " Vie / MMA "};
    // Gives the frame of each coverage: three in the client's, two in the spouse's, one in the
    // children's.
    const int frameOf[] = {0, 0, 0, 1, 1, 2};
    const char *const whose[] = {"", "", "", " (conjoint)", " (conjoint)", " (enfants)"};
    QGridLayout *grids[3];
    for (int f = 0; f < 3; ++f) {
        fra_tab[f]->setObjectName(QStringLiteral("fra_tab_%1").arg(f));
        grids[f] = new QGridLayout(fra_tab[f]);
        grids[f]->setColumnStretch(1, 1);
        grids[f]->setColumnMinimumWidth(1, 260);
    }
    grids[0]->addWidget(heading(fra_tab[0], QStringLiteral("Montant ")), 0, 2);
    grids[0]->addWidget(heading(fra_tab[0], QStringLiteral("Primes mens.")), 0, 5);

    for (int i = 0; i < 6; ++i) {
        QGroupBox *frame = fra_tab[frameOf[i]];
        QGridLayout *grid = grids[frameOf[i]];
        // The same caption can appear in two frames, so the spoken name adds whose coverage it is.
        // Index 4 becomes "Vie T100 (conjoint)", while index 1, with the same caption, stays "Vie
        // T100".
        const QString coverage = QString::fromUtf8(labels[i]).trimmed() + QString::fromUtf8(whose[i]);
        // Index 2 in the client's frame and index 4 in the spouse's go to the second row, the
        // others to the first. Indexes 0 and 1 thus share the same cells, which works because the
        // controls of index 1 are hidden at the end of this method.
        const int row = i == 2 || i == 4 ? 2 : 1;
        chk_Vie[i] = coverageBox(frame, QStringLiteral("chk_Vie_%1").arg(i), coverage);
        lbl_Gar_Vie[i] =
            WidgetHelpers::plainLabel(frame, QStringLiteral("lbl_Gar_Vie_%1").arg(i), QString::fromUtf8(labels[i]));
        lbl_Gar_Vie[i]->setBuddy(chk_Vie[i]);
        txt_Vie_MtPrime_Mens[i] = Boite_Prime(frame, QStringLiteral("txt_Vie_MtPrime_Mens_%1").arg(i),
                                              QStringLiteral("Prime mensuelle — ") + coverage);
        cmd_Info_Vie[i] = infoButton(frame, QStringLiteral("cmd_Info_Vie_%1").arg(i), coverage);
        grid->addWidget(chk_Vie[i], row, 0);
        grid->addWidget(lbl_Gar_Vie[i], row, 1);
        if (i < 5) {
            txt_Vie_Mt[i] =
                amountBox(frame, QStringLiteral("txt_Vie_Mt_%1").arg(i), QStringLiteral("Montant — ") + coverage);
            grid->addWidget(txt_Vie_Mt[i], row, 2);
        }
        grid->addWidget(txt_Vie_MtPrime_Mens[i], row, 5);
        grid->addWidget(cmd_Info_Vie[i], row, 6);
    }
    // Both option amounts sit in the same two cells of the client's first row; the second pair is
    // hidden below, so the user sees one label and one box.
    for (int i = 0; i < 2; ++i) {
        const QString nom = i == 0 ? QStringLiteral(" BAGA T1") : QStringLiteral(" BAGA T100");
        lbl_Vie_BAGA[i] = WidgetHelpers::plainLabel(fra_tab[0], QStringLiteral("lbl_Vie_BAGA_%1").arg(i), nom);
        txt_Vie_BAGA[i] = amountBox(fra_tab[0], QStringLiteral("txt_Vie_BAGA_%1").arg(i),
                                    QStringLiteral("Montant — ") + nom.trimmed());
        lbl_Vie_BAGA[i]->setBuddy(txt_Vie_BAGA[i]);
        grids[0]->addWidget(lbl_Vie_BAGA[i], 1, 3);
        grids[0]->addWidget(txt_Vie_BAGA[i], 1, 4);
    }
    // The spouse's coverage 3 joins two benefits under one tick box. Its main amount is
    // txt_Vie_Mt[3]; this second box takes the MMA amount and has focus handlers of its own.
    lbl_Vie_Conj_MMA = WidgetHelpers::plainLabel(fra_tab[1], QStringLiteral("lbl_Vie_Conj_MMA"), QStringLiteral("MMA"));
    txt_Vie_Conj_MMA =
        amountBox(fra_tab[1], QStringLiteral("txt_Vie_Conj_MMA"), QStringLiteral("Montant — MMA (conjoint)"));
    lbl_Vie_Conj_MMA->setBuddy(txt_Vie_Conj_MMA);
    grids[1]->addWidget(lbl_Vie_Conj_MMA, 1, 3);
    grids[1]->addWidget(txt_Vie_Conj_MMA, 1, 4);

    // Term to 100 is no longer offered: its controls stay, never shown.
    for (QWidget *w : std::initializer_list<QWidget *>{
             chk_Vie[1], lbl_Gar_Vie[1], txt_Vie_Mt[1], txt_Vie_MtPrime_Mens[1], cmd_Info_Vie[1], lbl_Vie_BAGA[1],
             txt_Vie_BAGA[1], chk_Vie[4], lbl_Gar_Vie[4], txt_Vie_Mt[4], txt_Vie_MtPrime_Mens[4], cmd_Info_Vie[4]})
        w->hide();
    // Line up the three frames' columns.
    for (QGridLayout *grid : grids) {
        // The children's frame has no controls in columns 3 and 4. Without a minimum width they
        // would shrink to nothing there, and its premium would no longer stand under those of the
        // other frames.
        grid->setColumnMinimumWidth(3, 70);
        grid->setColumnMinimumWidth(4, 110);
    }
    // Tab goes from a coverage's box to its amount, then to its "?"; the options' amounts follow
    // their frame's coverages.
    for (int i = 0; i < 5; ++i)
        WidgetHelpers::tabOrder({chk_Vie[i], txt_Vie_Mt[i], cmd_Info_Vie[i]});

    auto *column = new QVBoxLayout(page);
    for (int f = 0; f < 3; ++f)
        column->addWidget(fra_tab[f]);
    column->addStretch();
}

// Builds nine coverages in three frames: 0 to 3 for tier 1, 4 to 7 for tier 2 and 8 for overhead
// expenses. A tier 2 coverage is always its tier 1 counterpart plus 4, and dividing the index by 4
// gives its tier; several lines below count on this.
void frmCalc_Corv::buildDisabilityTab(QWidget *page)
{
    chk_Inval = QVector<QCheckBox *>(9, nullptr);
    lbl_Gar_Inval = QVector<QLabel *>(9, nullptr);
    // The arrays have nine slots so that one index fits them all. For the amounts and the four
    // kinds of list, slots without a control stay null and have to be tested before use.
    txt_Inval_Mt = QVector<QLineEdit *>(9, nullptr);
    txt_Inval_MtPrimeMens = QVector<QLineEdit *>(9, nullptr);
    cmd_Info_Inval = QVector<QPushButton *>(9, nullptr);
    cbo_Inval_Duree = QVector<QComboBox *>(9, nullptr);
    cbo_Inval_Carence = QVector<QComboBox *>(9, nullptr);
    cbo_Inval_OccProp = QVector<QComboBox *>(9, nullptr);
    cbo_Inval_Index = QVector<QComboBox *>(9, nullptr);

    fra_Inval = {new QGroupBox(QStringLiteral(" Invalidité palier 1 "), page),
                 new QGroupBox(QStringLiteral(" Invalidité palier 2 "), page),
                 new QGroupBox(QStringLiteral(" Frais généraux "), page)};
    const char *const labels[] = {" Invalidité",
                                  " Complément d'invalidité partielle",
                                  " Protection contre l'inflation",
                                  " Droit d'achat d'assurance additionnelle",
                                  " Invalidité",
                                  " Complément d'invalidité partielle",
                                  " Protection contre  l'inflation",
                                  " Droit d'achat d'assurance additionnelle",
                                  " Frais généraux "};
    QGridLayout *grids[3];
    for (int f = 0; f < 3; ++f) {
        fra_Inval[f]->setObjectName(QStringLiteral("fra_Inval_%1").arg(f));
        grids[f] = new QGridLayout(fra_Inval[f]);
        grids[f]->setColumnStretch(1, 1);
        grids[f]->setColumnMinimumWidth(1, 280);
        // Columns 2 to 4 hold the lists of the two tiers and are empty in the overhead frame. The
        // minimum widths keep its amount and premium roughly under those of the tiers.
        grids[f]->setColumnMinimumWidth(2, 110);
        grids[f]->setColumnMinimumWidth(3, 110);
        grids[f]->setColumnMinimumWidth(4, 110);
    }
    for (int f = 0; f < 2; ++f) {
        // The headings start at column 2, after the tick box and the label: the three lists take 2
        // to 4, the amount 5 and the premium 6. The overhead frame, which has no lists, places its
        // two headings directly at 5 and 6.
        int c = 2;
        for (const char *text : {"Durée", "Carence", "Occupation propre", "Montant ", "Primes mens."})
            grids[f]->addWidget(heading(fra_Inval[f], QString::fromUtf8(text)), 0, c++);
    }
    grids[2]->addWidget(heading(fra_Inval[2], QStringLiteral("Montant ")), 0, 5);
    grids[2]->addWidget(heading(fra_Inval[2], QStringLiteral("Primes mens.")), 0, 6);

    for (int i = 0; i < 9; ++i) {
        // Traced for index 6: frame 1, row 6 % 4 + 1 = 3, and a spoken name ending in "(palier
        // 2)". Index 8 falls in the third frame, on row 1 and without a tier.
        const int f = i < 4 ? 0 : (i < 8 ? 1 : 2);
        QGroupBox *frame = fra_Inval[f];
        QGridLayout *grid = grids[f];
        const int row = f == 2 ? 1 : i % 4 + 1;
        const QString palier = f == 2 ? QString() : QStringLiteral(" (palier %1)").arg(f + 1);
        // simplified also reduces the double space inside one of the captions, so both tiers are
        // announced with the same words and differ by the tier alone.
        const QString coverage = QString::fromUtf8(labels[i]).simplified() + palier;
        chk_Inval[i] = coverageBox(frame, QStringLiteral("chk_Inval_%1").arg(i), coverage);
        lbl_Gar_Inval[i] =
            WidgetHelpers::plainLabel(frame, QStringLiteral("lbl_Gar_Inval_%1").arg(i), QString::fromUtf8(labels[i]));
        lbl_Gar_Inval[i]->setBuddy(chk_Inval[i]);
        txt_Inval_MtPrimeMens[i] = Boite_Prime(frame, QStringLiteral("txt_Inval_MtPrimeMens_%1").arg(i),
                                               QStringLiteral("Prime mensuelle — ") + coverage);
        cmd_Info_Inval[i] = infoButton(frame, QStringLiteral("cmd_Info_Inval_%1").arg(i), coverage);
        grid->addWidget(chk_Inval[i], row, 0);
        grid->addWidget(lbl_Gar_Inval[i], row, 1);
        // Amounts are entered for the basic coverage and the purchase option of each tier, and for
        // overhead expenses. The other four have no box, and their slots in txt_Inval_Mt remain
        // null.
        if (i == 0 || i == 3 || i == 4 || i == 7 || i == 8) {
            txt_Inval_Mt[i] =
                amountBox(frame, QStringLiteral("txt_Inval_Mt_%1").arg(i), QStringLiteral("Montant — ") + coverage);
            grid->addWidget(txt_Inval_Mt[i], row, 5);
        }
        grid->addWidget(txt_Inval_MtPrimeMens[i], row, 6);
        grid->addWidget(cmd_Info_Inval[i], row, 7);
    }
    // The term, waiting period and own-occupation lists belong to the basic coverage of each tier.
    // 0 / 4 and 4 / 4 give frames 0 and 1, shown to the user as tiers 1 and 2.
    for (int i : {0, 4}) {
        const QString palier = QStringLiteral(" (palier %1)").arg(i / 4 + 1);
        QGroupBox *frame = fra_Inval[i / 4];
        // The codes mix two units: 2 and 5 are a number of years, while 55, 60 and 65 are the age
        // at which the term ends. These rows are a first filling; Init_Assure refills the list
        // through Remplir_CBO_Inval_Duree for the client at hand.
        cbo_Inval_Duree[i] =
            codeList(frame, QStringLiteral("cbo_Inval_Duree_%1").arg(i), QStringLiteral("Durée") + palier,
                     {{"2 ans", 2}, {"5 ans", 5}, {"à 55 ans", 55}, {"à 60 ans", 60}, {"à 65 ans", 65}});
        cbo_Inval_Carence[i] =
            codeList(frame, QStringLiteral("cbo_Inval_Carence_%1").arg(i), QStringLiteral("Carence") + palier,
                     {{"14 jours", 14},
                      {"30 jours", 30},
                      {"60 jours", 60},
                      {"90 jours", 90},
                      {"120 jours", 120},
                      {"180 jours", 180}});
        cbo_Inval_OccProp[i] = codeList(frame, QStringLiteral("cbo_Inval_OccProp_%1").arg(i),
                                        QStringLiteral("Occupation propre") + palier, {{"2 ans", 2}, {"5 ans", 5}});
        grids[i / 4]->addWidget(cbo_Inval_Duree[i], 1, 2);
        grids[i / 4]->addWidget(cbo_Inval_Carence[i], 1, 3);
        grids[i / 4]->addWidget(cbo_Inval_OccProp[i], 1, 4);
    }
    // The inflation protection is the third coverage of its tier, so its list goes on row 3 (2 % 4
    // + 1, and likewise for 6). Unlike the other lists, its codes are texts, "Fixe" and "IPC".
    for (int i : {2, 6}) {
        cbo_Inval_Index[i] = codeList(
            fra_Inval[i / 4], QStringLiteral("cbo_Inval_Index_%1").arg(i),
            QStringLiteral("Protection contre l'inflation (palier %1)").arg(i / 4 + 1),
            {{"4% Fixe pendant 10 ans", QStringLiteral("Fixe")}, {"IPC ( min 2% - max 4% ) ", QStringLiteral("IPC")}});
        grids[i / 4]->addWidget(cbo_Inval_Index[i], 3, 2, 1, 3);
    }
    // Tab goes along each coverage's row: its box, its lists, its amount, its "?".
    for (int i = 0; i < 9; ++i)
        WidgetHelpers::tabOrder({chk_Inval[i], cbo_Inval_Duree[i], cbo_Inval_Carence[i], cbo_Inval_OccProp[i],
                                 cbo_Inval_Index[i], txt_Inval_Mt[i], cmd_Info_Inval[i]});

    auto *column = new QVBoxLayout(page);
    for (QGroupBox *frame : fra_Inval)
        column->addWidget(frame);
    column->addStretch();
}

// Builds the health and dental coverages (0 and 1) in frame 5 and the critical illness one (2) in
// frame 4. Frame 5 stands above frame 4 on the page, so the frame numbers do not follow the order
// on screen.
void frmCalc_Corv::buildHealthTab(QWidget *page)
{
    chk_Mal = QVector<QCheckBox *>(3, nullptr);
    lbl_Gar_Mal = QVector<QLabel *>(3, nullptr);
    txt_Mal_MtPrime_Mens = QVector<QLineEdit *>(3, nullptr);
    cmd_Info_Mal = QVector<QPushButton *>(3, nullptr);

    fra_tab[5] = new QGroupBox(QStringLiteral(" Maladie ( Assurance voyage comprise )"), page);
    fra_tab[4] = new QGroupBox(QStringLiteral(" Maladies redoutées "), page);
    fra_tab[5]->setObjectName(QStringLiteral("fra_tab_5"));
    fra_tab[4]->setObjectName(QStringLiteral("fra_tab_4"));
    const char *const labels[] = {" Maladie", " Frais dentaires ", "Maladies redoutées "};
    auto *health = new QGridLayout(fra_tab[5]);
    auto *critical = new QGridLayout(fra_tab[4]);
    for (QGridLayout *grid : {health, critical}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(1, 200);
    }
    health->addWidget(heading(fra_tab[5], QStringLiteral("Primes mens.")), 0, 4);
    // Kept in a local variable because its box, txt_Mal_MtRedoute, is made later; the two are tied
    // together once it exists.
    auto *lbl_Mal = WidgetHelpers::plainLabel(fra_tab[4], QStringLiteral("lbl_Mal_0"), QStringLiteral("Indemnité "));
    critical->addWidget(lbl_Mal, 0, 3, Qt::AlignCenter);
    critical->addWidget(heading(fra_tab[4], QStringLiteral("Primes mens.")), 0, 4);
    for (int i = 0; i < 3; ++i) {
        QGroupBox *frame = i < 2 ? fra_tab[5] : fra_tab[4];
        QGridLayout *grid = i < 2 ? health : critical;
        const QString coverage = QString::fromUtf8(labels[i]).trimmed();
        chk_Mal[i] = coverageBox(frame, QStringLiteral("chk_Mal_%1").arg(i), coverage);
        lbl_Gar_Mal[i] =
            WidgetHelpers::plainLabel(frame, QStringLiteral("lbl_Gar_Mal_%1").arg(i), QString::fromUtf8(labels[i]));
        lbl_Gar_Mal[i]->setBuddy(chk_Mal[i]);
        txt_Mal_MtPrime_Mens[i] = Boite_Prime(frame, QStringLiteral("txt_Mal_MtPrime_Mens_%1").arg(i),
                                              QStringLiteral("Prime mensuelle — ") + coverage);
        cmd_Info_Mal[i] = infoButton(frame, QStringLiteral("cmd_Info_Mal_%1").arg(i), coverage);
        // Only the dental coverage goes to the second row. Indexes 0 and 2 are both on row 1, but
        // in different frames.
        const int row = i == 1 ? 2 : 1;
        grid->addWidget(chk_Mal[i], row, 0);
        grid->addWidget(lbl_Gar_Mal[i], row, 1);
        grid->addWidget(txt_Mal_MtPrime_Mens[i], row, 4);
        grid->addWidget(cmd_Info_Mal[i], row, 5);
    }

    // Qt makes radio buttons with the same parent exclude one another. The protection and the drug
    // insurance need a frame each, or choosing one would unset the other.
    fra_Mal_Protect = new QGroupBox(QStringLiteral(" Protection "), fra_tab[5]);
    fra_Mal_Protect->setObjectName(QStringLiteral("fra_Mal_Protect"));
    fra_Mal_Medic = new QGroupBox(QStringLiteral("Assurance médicaments "), fra_tab[5]);
    fra_Mal_Medic->setObjectName(QStringLiteral("fra_Mal_Medic"));
    opt_Mal_Protect = {new QRadioButton(QStringLiteral(" Individuelle "), fra_Mal_Protect),
                       new QRadioButton(QStringLiteral(" Monoparentale"), fra_Mal_Protect),
                       new QRadioButton(QStringLiteral(" Familiale"), fra_Mal_Protect)};
    opt_Mal_Medic = {new QRadioButton(QStringLiteral(" Oui"), fra_Mal_Medic),
                     new QRadioButton(QStringLiteral(" Non"), fra_Mal_Medic)};
    auto *protect = new QHBoxLayout(fra_Mal_Protect);
    for (int i = 0; i < 3; ++i) {
        opt_Mal_Protect[i]->setObjectName(QStringLiteral("opt_Mal_Protect_%1").arg(i));
        opt_Mal_Protect[i]->setAccessibleName(QStringLiteral("Protection — ") + opt_Mal_Protect[i]->text().trimmed());
        opt_Mal_Protect[i]->setEnabled(false);
        protect->addWidget(opt_Mal_Protect[i]);
    }
    auto *medic = new QHBoxLayout(fra_Mal_Medic);
    for (int i = 0; i < 2; ++i) {
        opt_Mal_Medic[i]->setObjectName(QStringLiteral("opt_Mal_Medic_%1").arg(i));
        opt_Mal_Medic[i]->setAccessibleName(QStringLiteral("Assurance médicaments — ")
                                            + opt_Mal_Medic[i]->text().trimmed());
        opt_Mal_Medic[i]->setEnabled(false);
        medic->addWidget(opt_Mal_Medic[i]);
    }
    // Default choices, individual protection with drug insurance. The toggled signals are not
    // connected yet, so no premium is worked out while the window is still being built.
    opt_Mal_Protect[0]->setChecked(true);
    opt_Mal_Medic[0]->setChecked(true);
    health->addWidget(fra_Mal_Protect, 1, 2);
    health->addWidget(fra_Mal_Medic, 1, 3);
    // Starts empty and has no control to change it: the dental protection is shown as text, where
    // the health coverage has its own options.
    lbl_Dent_Protect = WidgetHelpers::plainLabel(fra_tab[5], QStringLiteral("lbl_Dent_Protect"), QString());
    lbl_Dent_Protect->setAccessibleName(QStringLiteral("Protection des frais dentaires"));
    health->addWidget(lbl_Dent_Protect, 2, 2);
    // A red notice across the full width of the health frame, hidden until the form has something
    // to say there.
    lbl_Mal_Pac_5 = WidgetHelpers::plainLabel(fra_tab[5], QStringLiteral("lbl_Mal_Pac_5"), QString());
    lbl_Mal_Pac_5->setAlignment(Qt::AlignCenter);
    lbl_Mal_Pac_5->setWordWrap(true);
    Colors::setTextColor(lbl_Mal_Pac_5, Colors::red());
    lbl_Mal_Pac_5->hide();
    health->addWidget(lbl_Mal_Pac_5, 3, 0, 1, 6);

    txt_Mal_MtRedoute = amountBox(fra_tab[4], QStringLiteral("txt_Mal_MtRedoute"),
                                  QStringLiteral("Indemnité — Maladies redoutées"), 130);
    lbl_Mal->setBuddy(txt_Mal_MtRedoute);
    critical->addWidget(txt_Mal_MtRedoute, 1, 3);
    // Tab goes along each coverage's row: its box, its choices or amount, its "?".
    WidgetHelpers::tabOrder({chk_Mal[0], opt_Mal_Protect[0], opt_Mal_Protect[1], opt_Mal_Protect[2], opt_Mal_Medic[0],
                             opt_Mal_Medic[1], cmd_Info_Mal[0]});
    WidgetHelpers::tabOrder({chk_Mal[2], txt_Mal_MtRedoute, cmd_Info_Mal[2]});

    auto *column = new QVBoxLayout(page);
    column->addWidget(fra_tab[5]);
    column->addWidget(fra_tab[4]);
    column->addStretch();
}

// Builds the spouse's identity with its controls locked. The arrays txtConjoint and
// lbl_Conj_Labels use 0 for the last name, 1 for the first name and 2 for the date of birth, and
// the focus handlers receive the same index.
void frmCalc_Corv::buildSpouseTab(QWidget *page)
{
    fra_Conjoint = new QGroupBox(QStringLiteral(" Conjoint(e) "), page);
    fra_Conjoint->setObjectName(QStringLiteral("fra_Conjoint"));
    const char *const labels[] = {"Nom:", "Prénom:", "Date de naissance:"};
    const char *const spoken[] = {"Nom du conjoint", "Prénom du conjoint", "Date de naissance du conjoint"};
    auto *grid = new QGridLayout(fra_Conjoint);
    for (int i = 0; i < 3; ++i) {
        // The labels and boxes are appended, not put in fixed slots. This method must run once per
        // form: a second call would add entries at 3 and up while the lines below went on
        // addressing the first three.
        lbl_Conj_Labels << WidgetHelpers::plainLabel(fra_Conjoint, QStringLiteral("lbl_Conj_Labels_%1").arg(i),
                                                     QString::fromUtf8(labels[i]));
        auto *box = new QLineEdit(fra_Conjoint);
        box->setObjectName(QStringLiteral("txtConjoint_%1").arg(i));
        box->setAccessibleName(QString::fromUtf8(spoken[i]));
        box->setEnabled(false);
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        lbl_Conj_Labels[i]->setBuddy(box);
        txtConjoint << box;
        grid->addWidget(lbl_Conj_Labels[i], i, 0);
        // The names span three columns, the date just one, which leaves columns 2 and 3 of its row
        // for the date written out in words.
        grid->addWidget(box, i, 1, 1, i == 2 ? 1 : 3);
    }
    txtConjoint[0]->setFixedWidth(360);
    txtConjoint[1]->setFixedWidth(360);
    txtConjoint[2]->setFixedWidth(130);
    lblDtNaisAuLong = WidgetHelpers::plainLabel(fra_Conjoint, QStringLiteral("lblDtNaisAuLong"), QString());
    grid->addWidget(lblDtNaisAuLong, 2, 2, 1, 2);
    auto *ageLabel = WidgetHelpers::plainLabel(fra_Conjoint, QStringLiteral("lbl_Conj_Age"), QStringLiteral("Âge:"));
    // A display box, not an input: it gets no focus handling, since the age is a result and not
    // something the user types.
    txtAge = WidgetHelpers::displayBox(fra_Conjoint, QStringLiteral("txtAge"));
    txtAge->setFixedWidth(60);
    txtAge->setAccessibleName(QStringLiteral("Âge du conjoint"));
    Colors::setBackColor(txtAge, Colors::toolTipColor());
    ageLabel->setBuddy(txtAge);
    grid->addWidget(ageLabel, 3, 0);
    grid->addWidget(txtAge, 3, 1);
    auto *sexe = new QGroupBox(QStringLiteral(" Sexe "), fra_Conjoint);
    sexe->setObjectName(QStringLiteral("fra_Conj_Sexe"));
    auto *fumeur = new QGroupBox(QStringLiteral(" Fumeur "), fra_Conjoint);
    fumeur->setObjectName(QStringLiteral("fra_Conj_Fumeur"));
    optSexe = {new QRadioButton(QStringLiteral(" &Homme"), sexe), new QRadioButton(QStringLiteral(" F&emme"), sexe)};
    // Index 0 is "Non" and 1 is "Oui", so the index reads as a plain no or yes. No option of sex
    // or smoker is ticked at the start, unlike the health options.
    optFumeur = {new QRadioButton(QStringLiteral(" Non"), fumeur), new QRadioButton(QStringLiteral(" Oui"), fumeur)};
    auto *sexes = new QHBoxLayout(sexe);
    auto *fumeurs = new QHBoxLayout(fumeur);
    const char *const sexeNames[] = {"Sexe du conjoint — Homme", "Sexe du conjoint — Femme"};
    const char *const fumeurNames[] = {"Conjoint fumeur — Non", "Conjoint fumeur — Oui"};
    for (int i = 0; i < 2; ++i) {
        optSexe[i]->setObjectName(QStringLiteral("optSexe_%1").arg(i));
        optFumeur[i]->setObjectName(QStringLiteral("optFumeur_%1").arg(i));
        optSexe[i]->setAccessibleName(QString::fromUtf8(sexeNames[i]));
        optFumeur[i]->setAccessibleName(QString::fromUtf8(fumeurNames[i]));
        optSexe[i]->setEnabled(false);
        optFumeur[i]->setEnabled(false);
        sexes->addWidget(optSexe[i]);
        fumeurs->addWidget(optFumeur[i]);
    }
    grid->addWidget(sexe, 4, 0, 1, 2);
    grid->addWidget(fumeur, 4, 2, 1, 2);
    grid->setColumnStretch(4, 1);

    auto *column = new QVBoxLayout(page);
    column->addWidget(fra_Conjoint);
    column->addStretch();
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmCalc_Corv::Form_Load()
{
    // The openings all go through this one object. Nothing is tested between them; whatever failed
    // is reported by the last line of the method, after the remaining openings have been tried.
    Ouvertures ouvertures(Module, QStringLiteral("Form_Load"), NoIcon);
    {
        // Up while the client's and the report's data open.
        const Posting posting(m_b_Posting);
        ouvertures.Ouvrir_Connexion(*m_cnAssur, g_s_Cnx_Assur);
        // This runs from the constructor, before any client is received, so the number passed here
        // is just the initial one. The client's own quotation is fetched later, when Init_Assure
        // calls Get_SoumissionCorv.
        ouvertures.Ouvrir_Recordset(*m_rsSoumission,
                                    QStringLiteral("SELECT * FROM tblAssureCorvantique WHERE Corv_NoAssure=?"),
                                    *m_cnAssur, db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
        ouvertures.Ouvrir_Connexion(*m_cnRap, g_s_Cnx_Rap);
        // The key -911 is never stored: the report rows are added in memory only.
        ouvertures.Ouvrir_Recordset(*m_rsRap_Assure_Repres,
                                    QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"),
                                    *m_cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
        ouvertures.Ouvrir_Recordset(*m_rsRap_Garanties_Main,
                                    QStringLiteral("SELECT * FROM tbl_Rap_CORV_Garanties_Main "), *m_cnRap,
                                    db::adOpenStatic, db::adLockBatchOptimistic);
        ouvertures.Ouvrir_Recordset(
            *m_rsRap_Garanties_UnAssure,
            QStringLiteral("SELECT * FROM tbl_Rap_Corv_Garanties_UnAssure WHERE Rpt_NoAssure=-911"), *m_cnRap,
            db::adOpenDynamic, db::adLockBatchOptimistic);
    }
    // Outside the block above, so m_b_Posting is no longer held up by it while the rates database
    // opens.
    ouvertures.Ouvrir_Connexion(*m_cnTaux, g_s_Cnx_Taux);
    // Opened read-only, since the form only consults these values. The order, by age and then by
    // duration, keeps the rows of one age together with their durations rising.
    ouvertures.Ouvrir_Recordset(*m_rsCorv_ValRachat,
                                QStringLiteral("SELECT Rachat_NoRec, Rachat_NbAge, Rachat_NbDuree, ")
                                    + QStringLiteral("Mt_ValRachat_Fem_FumO, Mt_ValRachat_Fem_FumN, ")
                                    + QStringLiteral("Mt_ValRachat_Hom_FumO, Mt_ValRachat_Hom_FumN, ")
                                    + QStringLiteral("Mt_AssVieLib_Fem_FumO, Mt_AssVieLib_Fem_FumN, ")
                                    + QStringLiteral("Mt_AssVieLib_Hom_FumO, Mt_AssVieLib_Hom_FumN")
                                    + QStringLiteral(" FROM tblCorv_ValRachat ORDER BY Rachat_NbAge, Rachat_NbDuree;"),
                                *m_cnTaux, db::adOpenStatic, db::adLockReadOnly);
    ouvertures.Ouvrir_Recordset(*m_rsRap_ValRachat_UnAssure,
                                QStringLiteral("SELECT * FROM tbl_Rap_CORV_ValRachat_UnAssure ")
                                    + QStringLiteral(" WHERE (((Rpt_NbAnneeAss)=10000)) ")
                                    + QStringLiteral(" ORDER BY Rpt_NbAgeAtteint; "),
                                *m_cnRap, db::adOpenDynamic, db::adLockBatchOptimistic);
    // The dental protection depends on the client, and none has been received yet.
    lbl_Dent_Protect->clear();
    ouvertures.Rapporter_Echecs();
}

// ---------------------------------------------------------------------------------------------
// The client handed over

void frmCalc_Corv::Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom)
{
    // Takes in the number and name and settles whether the previous client's quotation is
    // concerned. Nothing is recalculated or shown in this method; that is the work of Init_Assure.
    Recevoir_Numero(m_AEC, m_lngNoAssure, m_bSave_Assure_Precedent, lngNoAssure, Nom);
}

// Works out both minimums from the age, sex and smoker status in m_AEC, not from the form's own
// members. Lier_Client or Prendre_Changements must therefore have brought m_AEC up to date first,
// as Init_Assure does.
void frmCalc_Corv::Calculer_Minimums()
{
    m_VIE_T1_curMtMin = mod_Corv::CALC_CORV_VIE_T1_Montant_MIN(m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur);
    // A minimum of zero or less means there is none to announce, so the caption goes back to the
    // bare name. Otherwise the label would keep the figure of the client before.
    if (m_VIE_T1_curMtMin <= Currency())
        lbl_Gar_Vie[0]->setText(QStringLiteral(" Vie T1 "));
    else
        lbl_Gar_Vie[0]->setText(QStringLiteral(" Vie T1      (minimum = ") + Money::formatDevise(m_VIE_T1_curMtMin, 0)
                                + QStringLiteral(" )"));
    // Still computed although the controls of this coverage are hidden, so the member stays in
    // step with the client.
    m_VIE_T100_curMtMin = mod_Corv::CALC_CORV_VIE_T100_Montant_MIN(m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur);
    lbl_Gar_Vie[1]->setText(QStringLiteral(" Vie T100  (minimum = ") + Money::formatDevise(m_VIE_T100_curMtMin, 0)
                            + QStringLiteral(" )"));
}

// Brings the form in line with the client it was handed, in one of two ways. A first or different
// client is bound and his quotation loaded or started afresh; the same client with a new sex,
// smoker status or age keeps his quotation, which is recalculated. m_b_Posting is up throughout,
// so handlers set off by the code can tell its changes from the user's.
void frmCalc_Corv::Init_Assure()
{
    const Posting posting(m_b_Posting);
    modUtil::Trap(
        Module, QStringLiteral("Init_Assure"),
        [&] {
            // A copy of what the client screen left in the form's members. m_AEC still describes
            // the client the form was working on, and comparing the two tells which case applies.
            const ClientOnForm remis{m_lngNoAssure, m_Nom, m_Prenom, m_Sexe, m_Fumeur, m_iAgeDernierAniv};
            // The function passed in deals with a quotation left unsaved, and saves it only if the
            // answer is yes. It has to be finished before Lier_Client below puts the new client in
            // m_AEC, or the old figures could be stored under the new client.
            const Arrivee arrivee = Accueillir_Client(m_AEC, remis, m_bDataChanged && m_bSaveEnabled,
                                                      m_bSave_Assure_Precedent, [this](const Arrivee &a) {
                                                          m_bSave_Assure_Precedent = Depuis_Cliche(a, m_AEC);
                                                          if (Demander_Sauvegarde(Titre, Question, m_AEC, true))
                                                              Save_Soumission(m_bSave_Assure_Precedent);
                                                      });

            QString ligne = QStringLiteral(" Client:  ");
            if (!m_Prenom.trimmed().isEmpty())
                ligne += m_Prenom + QStringLiteral(" ");
            // Any sex other than "H" reads as Femme and any status other than "Non" as Fumeur, so
            // an empty value is displayed as a smoking woman.
            ligne += m_Nom + QStringLiteral(",  ") + QStringLiteral("  âge = ") + QString::number(m_iAgeDernierAniv)
                     + QStringLiteral(" ans, ")
                     + (m_Sexe == QLatin1String("H") ? QStringLiteral(" Homme,  ") : QStringLiteral(" Femme,  "))
                     + (m_Fumeur == QLatin1String("Non") ? QStringLiteral(" Non-fumeur ") : QStringLiteral(" Fumeur"));
            lblAssure->setText(ligne);

            // The order counts: the new client is bound first, then the term lists are filled,
            // then his quotation is read. A stored term can be selected only in a list that
            // already has its rows.
            if (arrivee.premier || arrivee.autre) {
                Lier_Client(m_AEC, remis);
                Remplir_CBO_Inval_Duree(0);
                Remplir_CBO_Inval_Duree(4);
                Get_SoumissionCorv();
                Calculer_Minimums();
                if (m_AEC_bSoumisExiste) {
                    Afficher_Soumission_Existante();
                    Set_Input_Ctrl_Gris_ou_Blanc();
                } else {
                    // The form is emptied first, then availability is worked out for the new
                    // client, and each group is locked afterwards. A new quotation therefore opens
                    // with its coverages closed until the work profile is entered.
                    Clear_Controls_Init_NouvelleSoumis();
                    Set_GAR_VIE_Disponibles();
                    Set_VIE_Enabled(false);
                    Set_GAR_INVAL_Disponibles();
                    Set_INVAL_Enabled(false);
                    Set_GAR_MAL_Disponibles();
                    Set_MAL_Enabled(false);
                    Set_StatusBar(QStringLiteral(" Nouvelle Soumission "), 1);
                }
                show();
                tabGar->setCurrentIndex(0);
                cmdClasseFind->setFocus();
            } else {
                // Same client as before. The texts are the pieces of the status bar message, one
                // for each thing that may have changed.
                const Changement change =
                    Prendre_Changements(m_AEC, remis,
                                        {QStringLiteral(" Changement "), QStringLiteral(" / Sexe  "),
                                         QStringLiteral(" / Fumeur  "), QStringLiteral(" / Age  ")});
                // Availability and the term lists are redone for an age change alone; a change of
                // sex or smoker status affects amounts and premiums, handled further down.
                if (change.age) {
                    Set_GAR_VIE_Disponibles();
                    Set_GAR_PAC_Disponibles();
                    Set_GAR_INVAL_Disponibles();
                    Set_GAR_MAL_Disponibles();
                    Remplir_CBO_Inval_Duree(0);
                    Remplir_CBO_Inval_Duree(4);
                    // The list has just been refilled, so the term the client holds must be shown
                    // again. It is skipped when tier 1 is not held, including when the
                    // availability check above has withdrawn it.
                    if (m_b_Gar_INVAL_1)
                        Afficher_CBO_cbo_Inval_Duree_Texte(m_Inval_1_iNbDuree, 0);
                    if (m_b_Gar_INVAL_2)
                        Afficher_CBO_cbo_Inval_Duree_Texte(m_Inval_2_iNbDuree, 4);
                }
                if (change.any()) {
                    // Kept aside before Calculer_Minimums overwrites it; the test below needs both
                    // values.
                    const Currency ancienMin = m_VIE_T1_curMtMin;
                    Calculer_Minimums();
                    // Repeats the check made on leaving the box when the minimum has risen. With a
                    // minimum going from 20 000 to 25 000, an amount of 22 000 is checked again;
                    // one of 30 000 or more is not, nor is one already marked wrong. Without this,
                    // an amount now below the minimum would go unnoticed.
                    if (m_VIE_T1_curMtMin > ancienMin && m_VIE_T1_curMtIndem < Currency::fromDouble(30000.0)
                        && m_b_Gar_VIE_T1 && !m_bErr_VIE_T1_Mt)
                        txt_Vie_Mt_LostFocus(0);
                    CALC_Tout();
                    // A coverage the new age withdrew may leave the quote invalid.
                    Set_Save_Print_Selon_Err();
                    Afficher_FormaterCalculs();
                    // Comes after CALC_Tout and the display of the figures, so the toolbar
                    // announces new premiums that are already on screen.
                    picToolBar->Primes_Recalculees(m_bDataChanged);
                    Set_StatusBar(change.texte, 1);
                }
            }
            show();
            // Showing a minimised window does not bring it back to size, so this is done
            // separately.
            WidgetHelpers::restoreIfMinimised(this);
        },
        NoIcon);
}

// Puts the form back to an empty quotation: inputs, coverages, spouse, children, errors, totals
// and toolbar. Values in memory are reset along with the boxes, since emptying a box from the code
// does not run its focus handler.
void frmCalc_Corv::Clear_Controls_Init_NouvelleSoumis()
{
    modUtil::Trap(
        Module, QStringLiteral("CLEAR_Controls_Init_NouvelleSoumis"),
        [&] {
            m_sCdClasse.clear();
            m_curMtSalaire = Currency();
            txtClasse->clear();
            lbEmploi->clear();
            fermer(txtSalaire);

            opt_CSST[1]->setChecked(true);
            m_b_CSST = false;
            // Unticking a box that was ticked runs chk_Conjoint_PAC_Click. This comes early so
            // that the resets further down, such as m_b_Conj and m_b_PAC, have the last word over
            // whatever the handler did.
            for (QCheckBox *box : chk_Conjoint_PAC) {
                box->setChecked(false);
                box->setEnabled(false);
            }

            // From the last one: Qt moves the current tab off a tab being disabled onto the next one
            // still enabled, and on the spouse tab the sub-total box would go. Tab 0, disabled last,
            // has nowhere to go and stays in front.
            tabGar->setCurrentIndex(0);
            for (int i = 3; i >= 0; --i)
                tabGar->setTabEnabled(i, false);

            // The disability limits go back to zero along with the class and salary cleared above.
            m_cur_Inval_Max_Revenu = m_curMtMax_Inval_1 = m_curMtMax_Inval_2 = m_curMtMax_Inval_FGE = Currency();
            txt_SousTotal->clear();

            Init_VIE();
            Init_INVAL();
            Init_MALADIE();
            Conjoint_Init_Var_Zero();
            m_b_Conj = false;
            Set_Conjoint_Enabled(false);
            // The box was unticked by the form itself: the spouse tab no longer speaks of the last
            // client's spouse.
            tabGar->setTabText(3, QStringLiteral(" Con&joint(e)"));

            griser(txt_Nb_PAC);
            txt_Nb_PAC->clear();
            Colors::setTextColor(lbl_Nb_Pac, Colors::buttonTextColor());
            m_b_PAC = false;
            m_iNbPAC = 0;

            // Must come before the next lines: it clears the error flags, and
            // m_bErr_VIE_Obligatoire has to be raised again after it.
            Set_Erreurs_a_Nil();
            m_bClasseValide = false;
            m_bSalaireValide = false;
            // Life T1 is compulsory and a new quotation does not have it yet, so it starts out in
            // error. Clearing this flag here would let an empty quotation pass as complete.
            m_bErr_VIE_Obligatoire = true;

            // The totals in memory are zeroed before the premium boxes are blanked, so that screen
            // and members agree.
            m_Tot_curPrime_Ann = m_Tot_curPrime_Mens = Currency();
            Afficher_Primes_aBlanc();

            {
                // processEvents lets waiting events run at once, in the middle of the clearing.
                // The flag is up around it so that their handlers see the form, not the user, at
                // work.
                const Posting posting(m_b_Posting);
                QCoreApplication::processEvents();
            }

            // Placed after the resets and the events, any of which may have marked the quotation
            // as changed. Earlier, it would leave an untouched form asking to be saved.
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
            Set_Save_Print_Selon_Err();
            // The compulsory coverage is missing, so the state just worked out is invalid. The
            // notice is hidden afterwards, because a user who has not typed anything yet should
            // not be met by it; the report and save buttons stay off all the same.
            lblInvalide->hide();
            cmdToolBar[4]->setEnabled(false);
            cmdToolBar[3]->setEnabled(false);
            Set_StatusBar(QStringLiteral(" Nouvelle Soumission "), 1);
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Toolbar, tabs, help

void frmCalc_Corv::cmdToolBar_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("cmdToolBar_Click"),
        [&] {
            // Works out again whether the quotation has changed before answering, instead of
            // trusting a flag that may be out of date. It is passed as a function, so the toolbar
            // can ask when a button needs to know.
            const auto changement = [this] {
                Evaluer_DataChanged();
                return m_bDataChanged;
            };
            // Buttons common to the products are dealt with by the toolbar, which answers true for
            // them. What remains for this form is the report and saving.
            if (picToolBar->boutonCommun(Index, QStringLiteral("Corvantique"), changement))
                return;
            switch (Index) {
            case 3:
                // Nothing is previewed unless the entries pass validation. The preparation of the
                // report's rows is passed as a function and left for voirImprimer to call.
                if (Valider_Rapport_Save())
                    picToolBar->voirImprimer(
                        QStringLiteral("Corv"), m_AEC.prenomNom(), [this] { return Rap_Preparer_Main(); },
                        [this](const QString &texte) { Set_StatusBar(texte, 1); });
                break;
            case 4:
                if (!Valider_Rapport_Save())
                    break;
                // The client screen may not be open, hence the test. The product it was waiting
                // for is withdrawn before the quotation is saved.
                if (ClientScreen *screen = ClientScreen::loaded())
                    screen->Set_Produit_En_Attente(QString(), false);
                // False means the client now on the form. Init_Assure and Form_QueryUnload pass
                // m_bSave_Assure_Precedent instead, since there the quotation may belong to the
                // client before.
                Save_Soumission(false);
                break;
            default:
                break;
            }
        },
        WithIcon);
}

// The sub-total box is shared by the tabs, so it has to be refilled on each change or it would
// show the figure of the tab just left.
void frmCalc_Corv::tabGar_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("tabGar_Click"), [&] { Afficher_SousTotal(); }, NoIcon);
}

void frmCalc_Corv::cmdHelp_Click()
{
    // A failure to open the help is dropped: it must not disturb the quotation being entered.
    try {
        Afficher_Aide(QStringLiteral("Corv_Cal.rtf"), false);
    } catch (const std::exception &) {
    }
}

namespace {

// A missing topic leaves the viewer shown as it was, without a word.
template <std::size_t N>
void afficherSujet(const char *const (&sujets)[N], int Index, bool agrandir = false)
{
    // N is taken from the table itself, so the bound follows its length. For TopicsInval, with
    // nine entries, index 8 is the last one read; 9 or a negative index passes an empty name
    // instead of reading outside the table.
    try {
        if (Index >= 0 && Index < int(N))
            Afficher_Aide(QString::fromUtf8(sujets[Index]), false, agrandir);
        else
            Afficher_Aide(QString(), false, agrandir);
    } catch (const std::exception &) {
    }
}

}  // namespace

void frmCalc_Corv::cmd_Info_Vie_Click(int Index)
{
    afficherSujet(TopicsVie, Index);
}

void frmCalc_Corv::cmd_Info_Inval_Click(int Index)
{
    afficherSujet(TopicsInval, Index);
}

void frmCalc_Corv::cmd_Info_Mal_Click(int Index)
{
    // The health topic, index 0, is the one topic opened with the enlarged view.
    afficherSujet(TopicsMal, Index, Index == 0);
}

void frmCalc_Corv::cmdPrintForm_Click(int Index)
{
    // For button 2 the client screen may be absent; the cast of a null pointer then gives null and
    // nothing is printed. The cast is needed because the print helper takes a widget.
    if (Index == 1)
        WidgetHelpers::printWindowImage(this);
    else if (Index == 2)
        if (auto *screen = dynamic_cast<QWidget *>(ClientScreen::loaded()))
            WidgetHelpers::printWindowImage(screen);
}

// ---------------------------------------------------------------------------------------------
// Focus into and out of the boxes

bool frmCalc_Corv::eventFilter(QObject *watched, QEvent *event)
{
    // Other events, and focus changes the helper does not count as the user's, go straight to the
    // base class. The entry and leaving handlers below therefore do not run for them.
    if (!WidgetHelpers::isUserFocusChange(watched, event))
        return Form::eventFilter(watched, event);
    const bool in = event->type() == QEvent::FocusIn;
    // The watched boxes are line edits and lists: each array is searched for its own kind only.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // One of these two is null, and the null slots make that matter. When a list is left, edit is
    // null and txt_Inval_Mt.indexOf(nullptr) returns 1, its first empty slot; without the test on
    // edit, the list would be treated as amount box 1. The test on liste protects the last search
    // in the same way.
    auto *liste = qobject_cast<QComboBox *>(watched);
    // The class has a check on leaving but nothing to do on entry.
    if (watched == txtClasse) {
        if (!in)
            txtClasse_LostFocus();
    } else if (watched == txtSalaire) {
        in ? txtSalaire_GotFocus() : txtSalaire_LostFocus();
    } else if (watched == txt_Vie_Conj_MMA) {
        in ? txt_Vie_Conj_MMA_GotFocus() : txt_Vie_Conj_MMA_LostFocus();
    } else if (watched == txt_Nb_PAC) {
        in ? txt_Nb_PAC_GotFocus() : txt_Nb_PAC_LostFocus();
    } else if (const int i = txt_Vie_Mt.indexOf(edit); edit && i >= 0) {
        in ? txt_Vie_Mt_GotFocus(i) : txt_Vie_Mt_LostFocus(i);
    } else if (const int i = txt_Vie_BAGA.indexOf(edit); edit && i >= 0) {
        in ? txt_Vie_BAGA_GotFocus(i) : txt_Vie_BAGA_LostFocus(i);
    } else if (const int i = txtConjoint.indexOf(edit); edit && i >= 0) {
        in ? txtConjoint_GotFocus(i) : txtConjoint_LostFocus(i);
    } else if (const int i = txt_Inval_Mt.indexOf(edit); edit && i >= 0) {
        in ? txt_Inval_Mt_GotFocus(i) : txt_Inval_Mt_LostFocus(i);
    } else if (watched == txt_Mal_MtRedoute) {
        in ? txt_Mal_MtRedoute_GotFocus() : txt_Mal_MtRedoute_LostFocus();
    } else if (const int i = cbo_Inval_Index.indexOf(liste); liste && i >= 0) {
        // Entry alone matters for this list. A choice made in it comes through the activated
        // signal connected in buildControls.
        if (in)
            cbo_Inval_Index_GotFocus(i);
    }
    // The event is passed on after the handler, so the box still gets its normal focus behaviour.
    // The handlers thus run before the box itself has reacted to the change.
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Closing

bool frmCalc_Corv::queryUnload()
{
    Form_QueryUnload();
    return true;
}

void frmCalc_Corv::Form_QueryUnload()
{
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"),
        [&] {
            // When the session is ending no question is put. The return leaves this step only; the
            // one after it, back to the clients, still takes place.
            if (Fin_De_Session(Module, QStringLiteral("Corvantique"), m_bDataChanged, m_AEC))
                return;
            // Also asked for a hidden form of a new client: his quotation would be lost otherwise,
            // and the client screen still holds him.
            const bool sauver =
                m_bDataChanged && m_bSaveEnabled && Valider_Rapport_Save()
                && Demander_Sauvegarde_Fermeture(
                    this, [this] { return m_bDataChanged; }, m_AEC, m_bSave_Assure_Precedent, Titre, Question, true);
            // The session may have ended while a question was up: nobody answered it.
            if (!Fin_De_Session(Module, QStringLiteral("Corvantique"), m_bDataChanged, m_AEC) && sauver)
                Save_Soumission(m_bSave_Assure_Precedent);
        },
        NoIcon);
    // Kept apart from the step above so that an early return or an error there does not leave the
    // user without the client screen.
    modUtil::Trap(
        Module, QStringLiteral("Form_QueryUnload"), [] { Revenir_Aux_Clients(); }, NoIcon);
}

void frmCalc_Corv::formUnloaded()
{
    // The report outlives the form: it must not keep the rows the form is about to free.
    Rap_Delier();
    // The recordsets are closed before the connections they were opened on. The objects themselves
    // are freed later, with the form.
    for (db::Recordset *rs :
         {m_rsSoumission.get(), m_rsCorv_ValRachat.get(), m_rsRap_Assure_Repres.get(), m_rsRap_Garanties_Main.get(),
          m_rsRap_Garanties_UnAssure.get(), m_rsRap_ValRachat_UnAssure.get()})
        rs->Close();
    m_cnAssur->Close();
    m_cnTaux->Close();
    m_cnRap->Close();
}
