/*
 * Runs the client window: one tab enters a new client, the other chooses an existing one, and
 * either can be handed to a product form. The entry is validated, copied into the m_NA_ variables
 * and saved to tblAssureBase; a chosen client's row is read into the m_AE_ variables. A hand-over
 * copies one of these sets into the m_Rap_ variables, which Identite_Rapport returns, and into a
 * ProductForms::Client. The m_NA_P_ set is a snapshot of the entry, which a product form can still
 * have saved once the entry holds someone else.
 */
#include "frmAssureBase.h"

#include "BirthDate.h"
#include "ClientEntry.h"
#include "Clock.h"
#include "Colors.h"
#include "ComboItems.h"
#include "Langue.h"
#include "MessageBox.h"
#include "NameListView.h"
#include "PostalCodeBox.h"
#include "RepresentantOfficiel.h"
#include "ProductForms.h"
#include "WidgetHelpers.h"
#include "WorkUnderWay.h"
#include "db/Types.h"
#include "frmAide.h"
#include "frmAssureBaseModif.h"
#include "frmRepresentant.h"
#include "frm_Pop_UP.h"
#include "frmlogo.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"
#include "StatusBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

namespace {

const QString Module = QStringLiteral("frmAssureBase");
const QString SqlRepres = QStringLiteral("SELECT * FROM tblRepresentant ORDER BY Re_Nom, Re_Prenom");
// The list holds only what it shows (ClientEntry::SqlListe); the chosen client's whole row is read
// by its number.
const QString SqlAssureChoisi = QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure=?");

// Procedures whose error box shows no icon.
using modUtil::NoIcon;

// Error 381 of the original runtime: an item index that the list does not have.
[[noreturn]] void invalidIndex()
{
    throw AppError(381, QStringLiteral("Index de tableau de propriétés non valide"));
}

// Error 91 of the original runtime: the window to open is not there.
Form *loadWindow(const std::function<Form *()> &load)
{
    // An empty function and a function that returns null end in the same error, so a caller gets
    // either a form or an exception, never a null pointer.
    Form *form = load ? load() : nullptr;
    if (!form)
        throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
    return form;
}

// A value made of digits alone laid out in a numeric pattern ("(000) 000-0000"): the digits fill
// the 0 places from the right, a missing leading digit shows as 0 and extra leading digits go
// into the first place. Any other value is shown as stored.
QString formatDigits(const QString &value, const QString &pattern)
{
    if (value.isEmpty())
        return value;
    // One character outside 0 to 9 is enough to leave the value alone, so a number stored with its
    // brackets and dash is not laid out a second time.
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return value;
    QString digits = value;
    // Stored leading zeros are dropped first, so that they do not count as extra digits. The loop
    // stops at one digit: "000" becomes "0", not an empty text.
    while (digits.size() > 1 && digits.at(0) == QLatin1Char('0'))
        digits.remove(0, 1);
    const int places = int(pattern.count(QLatin1Char('0')));
    // In a pattern of ten places, "5551234" is padded to "0005551234" and shows as "(000)
    // 555-1234".
    if (digits.size() < places)
        digits = QString(places - digits.size(), QLatin1Char('0')) + digits;
    QString out;
    int next = int(digits.size()) - 1;
    int placesLeft = places;
    for (int i = int(pattern.size()) - 1; i >= 0; --i) {
        if (pattern.at(i) != QLatin1Char('0')) {
            out.prepend(pattern.at(i));
            continue;
        }
        --placesLeft;
        if (placesLeft == 0) {
            // The leftmost place takes all the digits not used yet, so none is lost: "15145551234"
            // has eleven digits for ten places and shows as "(1514) 555-1234".
            out.prepend(digits.left(next + 1));
        } else {
            out.prepend(digits.at(next));
            --next;
        }
    }
    return out;
}

QString existingCaption(int n, bool singular)
{
    if (singular)
        return Texte_Langue(" Client &existant ( ", " Existing Customer ( ") + QString::number(n)
               + QStringLiteral(" )");
    return Texte_Langue(" Clients &existants ( ", " Existing Customers ( ") + QString::number(n) + QStringLiteral(" )");
}

// The drop-down of a long list opens as a list under the box, as wide as the box: the style's
// menu-like popup measures every item's text at each opening, which takes seconds for a hundred
// thousand clients.
class LongListStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QComboBox *bigList(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Measuring every item of a long list would cost more than reading it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    combo->setMaxVisibleItems(20);
    auto *style = new LongListStyle;
    // setStyle does not take ownership of the style. With the combo as its parent, the style is
    // deleted along with the combo.
    style->setParent(combo);
    combo->setStyle(style);
    if (auto *view = qobject_cast<QListView *>(combo->view()))
        view->setUniformItemSizes(true);
    return combo;
}

// A click leaves the focus where it is, so that leaving the birth date is not checked twice.
QPushButton *button(QWidget *parent, const QString &name, QStyle::StandardPixmap picture = QStyle::SP_CustomBase)
{
    QPushButton *b = WidgetHelpers::commandButton(parent, name, picture);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

frmAssureBase::frmAssureBase(QWidget *parent) : Form(parent)
{
    // The screen is registered before anything is built or read. Form_Load lets events run while
    // it fills the lists, and code that asks for the loaded screen at that time already finds it.
    ClientScreen::setLoaded(this);
    buildControls();
    Form_Load();
}

frmAssureBase::~frmAssureBase()
{
    // This also covers a screen destroyed without having been unloaded first: setDestroyed clears
    // the loaded pointer as well as the opening's, so ClientScreen keeps no pointer to a deleted
    // window.
    ClientScreen::setDestroyed(this);
}

frmAssureBase *frmAssureBase::loaded()
{
    return isFormLoaded<frmAssureBase>() ? formInstance<frmAssureBase>() : nullptr;
}

// Creates the widgets, lays them out and connects their signals last, so that adding tabs and
// setting models here runs no click handler; Form_Load fills the lists afterwards. Other methods
// rely on positions in the arrays. txtAssure holds last name, first name, birth date, address,
// city, province and telephone, 0 to 6. The postal code has a box of its own, so from there on
// labels and boxes part: the telephone is label 7 but box 6.
void frmAssureBase::buildControls()
{
    setObjectName(QStringLiteral("frmAssureBase"));
    // No system menu and no close box: the toolbar closes the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Client(s) - Informations de base"));
    setWindowState(Qt::WindowMaximized);

    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    cmdHelp = button(picToolBar, QStringLiteral("cmdHelp"), QStyle::SP_DialogHelpButton);
    // cmdToolBar_Click switches on these positions: 0 ends the program, 1 closes this window and 2
    // opens the representative file. The layout below places them in another order, so a button
    // must be moved there and not in this list.
    cmdToolBar = {button(picToolBar, QStringLiteral("cmdToolBar_0"), QStyle::SP_DialogCloseButton),
                  button(picToolBar, QStringLiteral("cmdToolBar_1"), QStyle::SP_ArrowBack),
                  button(picToolBar, QStringLiteral("cmdToolBar_2"), QStyle::SP_FileDialogDetailedView),
                  button(picToolBar, QStringLiteral("cmdToolBar_3"), QStyle::SP_DirOpenIcon)};
    cmdToolBar[3]->setToolTip(QStringLiteral(" Explorer les clients et leurs soumissions "));
    cmdToolBar[3]->hide();
    cmdPrintForm = button(picToolBar, QStringLiteral("cmdPrintForm"));
    cmdPrintForm->setText(QStringLiteral("cmdPrintForm Test"));
    cmdPrintForm->hide();
    auto *tools = new QHBoxLayout(picToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(cmdHelp);
    tools->addWidget(cmdToolBar[2]);
    tools->addWidget(cmdToolBar[3]);
    tools->addWidget(cmdPrintForm);
    tools->addStretch();
    tools->addWidget(cmdToolBar[1]);
    tools->addWidget(cmdToolBar[0]);
    WidgetHelpers::windowKeys(this, {picToolBar}, WidgetHelpers::ToolBarClick::LeavesFocus);

    tabAssure = new QTabWidget(this);
    tabAssure->setObjectName(QStringLiteral("tabAssure"));
    // Position 0 stays null so that each frame's position matches the number in its object name.
    // Loops over the frames must start at 1.
    fraAssureBase = {nullptr, new QFrame, new QFrame};
    for (int i = 1; i <= 2; ++i) {
        fraAssureBase[i]->setObjectName(QStringLiteral("fraAssureBase_%1").arg(i));
        fraAssureBase[i]->setFrameShape(QFrame::NoFrame);
    }

    // Tab 1: the new client.
    QFrame *nouveau = fraAssureBase[1];
    lblTitreNouvAssur = new QLabel(QStringLiteral("Nouveau client"), nouveau);
    lblTitreNouvAssur->setObjectName(QStringLiteral("lblTitreNouvAssur"));
    QFont title = lblTitreNouvAssur->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    lblTitreNouvAssur->setFont(title);
    const char *const labels[] = {"Nom :",      "Prénom :",      "Date de naissance :", "Adresse :",     "Ville :",
                                  "Province :", "Code postal :", "Téléphone :",         "Représentant :"};
    for (int i = 0; i < 9; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), nouveau);
        label->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        lblLabels << label;
    }
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(nouveau);
        box->setObjectName(QStringLiteral("txtAssure_%1").arg(i));
        txtAssure << box;
    }
    MaskCdPostal = new PostalCodeBox(nouveau);
    MaskCdPostal->setObjectName(QStringLiteral("MaskCdPostal"));
    MaskCdPostal->setMaximumWidth(100);

    FrSexe = new QGroupBox(QStringLiteral("Sexe "), nouveau);
    FrSexe->setObjectName(QStringLiteral("FrSexe"));
    // Position 0 decides what is stored: Remplir_Variables_NouvelAssure tests only the first
    // button of each pair, giving "H" or "F" for the sex and "Non" or "Oui" for the smoker.
    // Swapping two buttons here would reverse the stored values.
    optSexe = {new QRadioButton(QStringLiteral("Homme "), FrSexe), new QRadioButton(QStringLiteral("Femme "), FrSexe)};
    FrFumeur = new QGroupBox(QStringLiteral("Fumeur "), nouveau);
    FrFumeur->setObjectName(QStringLiteral("FrFumeur"));
    optFumeur = {new QRadioButton(QStringLiteral("Non"), FrFumeur), new QRadioButton(QStringLiteral("Oui"), FrFumeur)};
    for (int i = 0; i < 2; ++i) {
        optSexe[i]->setObjectName(QStringLiteral("optSexe_%1").arg(i));
        optFumeur[i]->setObjectName(QStringLiteral("optFumeur_%1").arg(i));
    }
    auto *sexes = new QHBoxLayout(FrSexe);
    sexes->addWidget(optSexe[0]);
    sexes->addWidget(optSexe[1]);
    auto *smokers = new QHBoxLayout(FrFumeur);
    smokers->addWidget(optFumeur[0]);
    smokers->addWidget(optFumeur[1]);

    cboRepres = bigList(nouveau, QStringLiteral("cboRepres"));
    cboRepres->setToolTip(QStringLiteral(" Choisir un représentant "));
    // A combo box does not own a model given to it, so the combo is made the model's parent. The
    // model stays empty until Remplir_CboRepres gives it the recordset.
    m_represItems = new ComboItems(cboRepres);
    cboRepres->setModel(m_represItems);

    lblAge = new QLabel(QStringLiteral("Âge :"), nouveau);
    lblAge->setObjectName(QStringLiteral("lblAge"));
    txtAge = WidgetHelpers::displayBox(nouveau, QStringLiteral("txtAge"));
    txtAge->setMaximumWidth(140);
    lblDtNaisAuLong = new QLabel(nouveau);
    lblDtNaisAuLong->setObjectName(QStringLiteral("lblDtNaisAuLong"));
    lbl_PPA_NB = new QLabel(QStringLiteral(" * Nearest birthday"), nouveau);
    lbl_PPA_NB->setObjectName(QStringLiteral("lbl_PPA_NB"));
    lbl_PPA_NB->hide();

    // The positions are the Index of cmdActionNvAssure_Click: 0 edits, 1 saves, 2 starts a new
    // client. Appel_SaveAssureDeExterieur passes 1 to save as the button does, so the numbers must
    // stay as they are.
    cmdActionNvAssure = {button(nouveau, QStringLiteral("cmdActionNvAssure_0")),
                         button(nouveau, QStringLiteral("cmdActionNvAssure_1")),
                         button(nouveau, QStringLiteral("cmdActionNvAssure_2"))};
    cmdActionNvAssure[0]->setText(QStringLiteral(" &Modifier client"));
    cmdActionNvAssure[1]->setText(QStringLiteral(" Enre&gistrer"));
    cmdActionNvAssure[2]->setText(QStringLiteral(" &Nouveau client"));

    lblSession = new QLabel(nouveau);
    lblSession->setObjectName(QStringLiteral("lblSession"));
    lblSession->hide();
    // This hidden list receives each client that Save_Nouvel_Assure adds, as name, first name and
    // number. A second save of the same entry does not add him again.
    cboSession = new QComboBox(nouveau);
    cboSession->setObjectName(QStringLiteral("cboSession"));
    cboSession->hide();

    auto *entry = new QGridLayout;
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 1);
    auto row = [&](int r, QLabel *label, QWidget *field, QWidget *beside = nullptr) {
        // The label names its box for assistive tools, and its access key reaches it.
        label->setBuddy(field);
        entry->addWidget(label, r, 0);
        entry->addWidget(field, r, 1);
        if (beside)
            entry->addWidget(beside, r, 2, 1, 2);
    };
    row(0, lblLabels[0], txtAssure[0], FrSexe);
    row(1, lblLabels[1], txtAssure[1], FrFumeur);
    row(2, lblLabels[2], txtAssure[2], lblDtNaisAuLong);
    auto *ages = new QHBoxLayout;
    ages->addWidget(txtAge);
    ages->addWidget(lbl_PPA_NB);
    ages->addStretch();
    lblAge->setBuddy(txtAge);
    entry->addWidget(lblAge, 3, 0);
    entry->addLayout(ages, 3, 1);
    row(4, lblLabels[3], txtAssure[3]);
    row(5, lblLabels[4], txtAssure[4]);
    row(6, lblLabels[5], txtAssure[5]);
    row(7, lblLabels[6], MaskCdPostal);
    row(8, lblLabels[7], txtAssure[6]);
    row(9, lblLabels[8], cboRepres);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdActionNvAssure[2]);
    actions->addWidget(cmdActionNvAssure[1]);
    actions->addWidget(cmdActionNvAssure[0]);
    actions->addStretch();
    auto *nouveauLayout = new QVBoxLayout(nouveau);
    nouveauLayout->addWidget(lblTitreNouvAssur);
    nouveauLayout->addLayout(entry);
    nouveauLayout->addSpacing(12);
    nouveauLayout->addLayout(actions);
    nouveauLayout->addWidget(lblSession);
    nouveauLayout->addWidget(cboSession);
    nouveauLayout->addStretch();

    // Tab 2: the existing clients.
    QFrame *existant = fraAssureBase[2];
    lblTitreAssExistant = new QLabel(existant);
    lblTitreAssExistant->setObjectName(QStringLiteral("lblTitreAssExistant"));
    lblTitreAssExistant->setFont(title);
    lblChoisirAss = new QLabel(QStringLiteral(" C&hoisir un client"), existant);
    lblChoisirAss->setObjectName(QStringLiteral("lblChoisirAss"));
    cboAssureExistant = bigList(existant, QStringLiteral("cboAssureExistant"));
    // Typing a name finds the client in the drop-down's view, open or not.
    cboAssureExistant->setView(new NameListView);
    // The new view replaces the one bigList had prepared. Uniform item sizes are set again by
    // NameListView's own constructor, so the long list is still not measured item by item.
    m_assureItems = new ComboItems(cboAssureExistant);
    cboAssureExistant->setModel(m_assureItems);
    lblChoisirAss->setBuddy(cboAssureExistant);
    lblTitreAssExistant->setBuddy(cboAssureExistant);
    LstAssureExistant = {new QListWidget(existant), new QListWidget(existant)};
    for (int i = 0; i < 2; ++i) {
        // These two lists only show the chosen client. With no selection and no focus, the
        // keyboard passes them by and a click marks nothing.
        LstAssureExistant[i]->setObjectName(QStringLiteral("LstAssureExistant_%1").arg(i));
        LstAssureExistant[i]->setSelectionMode(QAbstractItemView::NoSelection);
        LstAssureExistant[i]->setFocusPolicy(Qt::NoFocus);
    }
    cmdAssurExistantModif = button(existant, QStringLiteral("cmdAssurExistantModif"));
    cmdAssurExistantModif->setText(QStringLiteral(" &Modifier le client"));
    auto *choose = new QHBoxLayout;
    choose->addWidget(lblChoisirAss);
    choose->addWidget(cboAssureExistant, 1);
    auto *shown = new QHBoxLayout;
    shown->addWidget(LstAssureExistant[0], 3);
    shown->addWidget(LstAssureExistant[1], 2);
    auto *modify = new QHBoxLayout;
    modify->addStretch();
    modify->addWidget(cmdAssurExistantModif);
    auto *existantLayout = new QVBoxLayout(existant);
    existantLayout->addWidget(lblTitreAssExistant);
    existantLayout->addLayout(choose);
    existantLayout->addLayout(shown, 1);
    existantLayout->addLayout(modify);

    tabAssure->addTab(fraAssureBase[1], QStringLiteral(" Nouveau client "));
    // The caption of this tab carries the number of clients, so it stays empty until
    // setExistingClientsCaption writes it after the list has been read.
    tabAssure->addTab(fraAssureBase[2], QString());
    tabAssure->setTabToolTip(0, QStringLiteral("Creer un nouvel assuré "));
    tabAssure->setTabToolTip(1, QStringLiteral("Choisir , voir ou modifier un assuré déja créé "));
    WidgetHelpers::tabsTurnFromAnywhere(tabAssure);

    // The product frame.
    fraProduits = new QGroupBox(this);
    fraProduits->setObjectName(QStringLiteral("fraProduits"));
    lblChoisirProd = new QLabel(QStringLiteral("Choisir un &produit"), fraProduits);
    lblChoisirProd->setObjectName(QStringLiteral("lblChoisirProd"));
    cboChoixProduit = new QComboBox(fraProduits);
    cboChoixProduit->setObjectName(QStringLiteral("cboChoixProduit"));
    cboChoixProduit->setMinimumContentsLength(20);
    lblChoisirProd->setBuddy(cboChoixProduit);
    // As with the frames, position 0 is null and the one button stands at 1, the number in its
    // object name.
    cmdInfo = {nullptr, new QPushButton(QStringLiteral("?"), fraProduits)};
    cmdInfo[1]->setObjectName(QStringLiteral("cmdInfo_1"));
    cmdInfo[1]->setAutoDefault(false);
    cmdInfo[1]->setFocusPolicy(Qt::TabFocus);
    cmdInfo[1]->setFixedWidth(32);
    cmdCalcPrime = button(fraProduits, QStringLiteral("cmdCalcPrime"), QStyle::SP_MediaPlay);
    cmdCalcPrime->setText(QStringLiteral("&Calcul des primes"));
    lblProduitEnAttente = new QLabel(fraProduits);
    lblProduitEnAttente->setObjectName(QStringLiteral("lblProduitEnAttente"));
    lblProduitEnAttente->setAlignment(Qt::AlignCenter);
    Colors::setRed(lblProduitEnAttente, true);
    lblProduitEnAttente->hide();
    tmr_Pop_Up = new QTimer(this);
    tmr_Pop_Up->setObjectName(QStringLiteral("tmr_Pop_Up"));
    // The announcement comes half a second after Velmora is chosen. Another choice made within
    // that time stops the timer first.
    tmr_Pop_Up->setInterval(500);
    auto *products = new QHBoxLayout(fraProduits);
    products->addWidget(lblChoisirProd);
    products->addWidget(cboChoixProduit);
    products->addWidget(cmdInfo[1]);
    products->addSpacing(24);
    products->addWidget(cmdCalcPrime);
    products->addWidget(lblProduitEnAttente, 1);

    statBar = new StatusBar(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(tabAssure, 1);
    body->addWidget(fraProduits);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // The keyboard order differs from the order of creation: sex and smoker come between the birth
    // date and the address, and the action buttons go New, Save, Edit, as they stand on the
    // screen.
    QWidget *order[] = {txtAssure[0], txtAssure[1],         txtAssure[2],         optSexe[0],
                        optSexe[1],   optFumeur[0],         optFumeur[1],         txtAssure[3],
                        txtAssure[4], txtAssure[5],         MaskCdPostal,         txtAssure[6],
                        cboRepres,    cmdActionNvAssure[2], cmdActionNvAssure[1], cmdActionNvAssure[0]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QLineEdit *box : txtAssure) {
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        // After the shared filters, so that ours runs first: the province default precedes the selection.
        box->installEventFilter(this);
    }
    WidgetHelpers::enterActsAsTab(MaskCdPostal);
    WidgetHelpers::selectAllOnEntry(MaskCdPostal);

    connect(cmdHelp, &QPushButton::clicked, this, &frmAssureBase::cmdHelp_Click);
    for (int i = 0; i < cmdToolBar.size(); ++i)
        connect(cmdToolBar[i], &QPushButton::clicked, this, [this, i] { cmdToolBar_Click(i); });
    connect(cmdPrintForm, &QPushButton::clicked, this, &frmAssureBase::cmdPrintForm_Click);
    connect(tabAssure, &QTabWidget::currentChanged, this, [this] { tabAssure_Click(); });
    // currentIndexChanged: positioning a list by number runs its click as a choice does.
    connect(cboAssureExistant, &QComboBox::currentIndexChanged, this, [this] {
        // m_bFilling silences the list while code fills or positions it. That code then calls the
        // click procedure itself, so the procedure runs once whether or not the index changed;
        // setting an index that is already current would send no signal at all.
        if (!m_bFilling)
            cboAssureExistant_Click();
    });
    connect(cboRepres, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bFilling)
            cboRepres_Click();
    });
    for (int i = 0; i < cmdActionNvAssure.size(); ++i)
        connect(cmdActionNvAssure[i], &QPushButton::clicked, this, [this, i] { cmdActionNvAssure_Click(i); });
    connect(cmdAssurExistantModif, &QPushButton::clicked, this, &frmAssureBase::cmdAssurExistantModif_Click);
    // activated: choosing Velmora again is a choice too, and arms the announcement.
    connect(cboChoixProduit, &QComboBox::activated, this, [this] { cboChoixProduit_Click(); });
    connect(tmr_Pop_Up, &QTimer::timeout, this, &frmAssureBase::tmr_Pop_Up_Timer);
    connect(cmdCalcPrime, &QPushButton::clicked, this, &frmAssureBase::cmdCalcPrime_Click);
    connect(cmdInfo[1], &QPushButton::clicked, this, [this] { cmdInfo_Click(1); });
}

// ---------------------------------------------------------------------------------------------
// The window and its lists

void frmAssureBase::Form_Load()
{
    // Filling the lists lets events run, so a choice of product can arrive before loading is over.
    // While this flag is up, cboChoixProduit_Click returns at once.
    m_b_Posting = true;
    m_iNbNouveauxAssures = 0;
    modUtil::Trap(
        Module, QStringLiteral("Form_Load"),
        [&] {
            m_cnAssure.Open(g_s_Provider + g_s_Cnx_Assur);
            m_cnAssure.Execute(ClientEntry::SqlCacheListe);
            // The representatives are read before the clients: filling the client list shows its
            // first client, and Afficher_AssureBase looks up his representative in m_rsRepres.
            m_rsRepres.Open(SqlRepres, m_cnAssure, db::adOpenStatic, db::adLockBatchOptimistic);
            Remplir_CboRepres(false);
            m_rsAssure.Open(ClientEntry::SqlListe, m_cnAssure, db::adOpenStatic, db::adLockBatchOptimistic);
            Remplir_cboAssureExistant(false, false);
            tabAssure->setCurrentIndex(0);
            // Tab 0 is normally current already, and setCurrentIndex then sends no signal, so the
            // tab's procedure is called directly to set the buttons.
            tabAssure_Click();
            lblDtNaisAuLong->clear();
            Clear_Controls_Init_NouvelAssure();
            // The order of the items gives the product index, since cboChoixProduit_Click takes
            // the row as it is: row 0 is ProductForms::Velmora and row 1 is ProductForms::T100. An
            // item put in between would open the wrong product.
            cboChoixProduit->addItem(QStringLiteral("Velmora"));
            cboChoixProduit->addItem(QStringLiteral("Kestal 2000 - T100"));
            cboChoixProduit->setCurrentIndex(0);
            m_iIndexProduit = 0;
        },
        NoIcon);
    m_b_Posting = false;
}

// Brings frmlogo back before this window goes, except when g_b_Fin_App is set. The return inside
// the Trap leaves only the inner function. The method itself returns true in every case, so it
// does not hold back the closing.
bool frmAssureBase::queryUnload()
{
    modUtil::Trap(Module, QStringLiteral("Form_QueryUnload"), [&] {
        if (g_b_Fin_App)
            return;
        frmlogo *logo = formInstance<frmlogo>();
        logo->show();
        WidgetHelpers::restoreIfMinimised(logo);
        QCoreApplication::processEvents();
    });
    return true;
}

// Stops the timer, so that a waiting announcement does not open over a window already gone. Only
// the loaded mark is withdrawn here: a product form that knows the opening's number can still
// reach the object until the destructor runs.
void frmAssureBase::formUnloaded()
{
    tmr_Pop_Up->stop();
    ClientScreen::setUnloaded(this);
}

// Replaces m_rsAssureChoisi with the whole row of one client, read at the moment of the call. The
// hourglass is put back on both paths, and an error goes on to the caller. The earlier row is
// closed first, so after a failed reading the recordset no longer holds the client shown before.
void frmAssureBase::readChosenClient(qint32 lngNoAssure)
{
    setHourglass(true);
    try {
        m_rsAssureChoisi.Close();
        m_rsAssureChoisi.Open(SqlAssureChoisi, m_cnAssure, db::adOpenStatic, db::adLockBatchOptimistic, {lngNoAssure});
    } catch (...) {
        setHourglass(false);
        throw;
    }
    setHourglass(false);
}

// Starts from the first row so that the search covers the whole set, wherever the last one
// stopped. The method does not say whether the number was found: Remplir_Rapport_Variables tests
// the end of the set afterwards. An error leaves the hourglass up, and both callers put it back
// after their Trap.
void frmAssureBase::seek(db::Recordset &rs, const QString &column, qint32 number)
{
    setHourglass(true);
    rs.MoveFirst();
    rs.Find(column + QStringLiteral(" = ") + QString::number(number));
    setHourglass(false);
}

QWidget *frmAssureBase::boxParent()
{
    // While a product form has the screen hidden, its boxes belong to whatever is in front.
    return isVisible() ? this : nullptr;
}

// The text comes first and the panel second here, the reverse of setPanelText.
void frmAssureBase::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// With singularUpToOne, 0 and 1 both take the singular; without it, only 1 does. A refill of the
// list uses the first rule and a save uses the second. The tab and the title above the list always
// get the same text from here.
void frmAssureBase::setExistingClientsCaption(int n, bool singularUpToOne)
{
    const QString caption = existingCaption(n, singularUpToOne ? n <= 1 : n == 1);
    tabAssure->setTabText(1, caption);
    lblTitreAssExistant->setText(caption);
}

// Fills the client list from m_rsAssure. With neither flag it uses the rows already open, bRelire
// queries them again, and bRouvrir closes and reopens the set and wins when both are given. The
// first client becomes the chosen one, so a caller that wants another must position the list
// afterwards, as Relire_Assure_Modif does. The lines after the Trap also run when the list is
// empty, because the return there leaves only the inner function.
void frmAssureBase::Remplir_cboAssureExistant(bool bRelire, bool bRouvrir)
{
    modUtil::Trap(Module, QStringLiteral("Remplir_cboAssureExistant"), [&] {
        setHourglass(true);
        Set_StatusBar(Texte_Langue("Lecture des clients en cours", "Reading customers "), 1);
        QCoreApplication::processEvents();
        // Clearing and setting the rows resets the model, which moves the combo's index and sends
        // its signal. The flag keeps those signals from reading a client halfway through, and the
        // rollback lowers it however the block is left.
        const QScopedValueRollback<bool> filling(m_bFilling, true);
        // The items read the recordset: they let go of it before it is read again.
        m_assureItems->clear();
        if (bRouvrir) {
            m_rsAssure.Close();
            m_rsAssure.Open(ClientEntry::SqlListe, m_cnAssure, db::adOpenStatic, db::adLockBatchOptimistic);
        } else if (bRelire) {
            m_rsAssure.Requery();
        }
        // The count stays at 0 until the rows are in place, so a failure while setting them leaves
        // a caption of 0 clients and not the count of the earlier list.
        m_iNbAssure = 0;
        const int count = m_rsAssure.RecordCount();
        if (count == 0) {
            LstAssureExistant[0]->clear();
            LstAssureExistant[1]->clear();
            return;
        }
        m_assureItems->setRows(&m_rsAssure, QStringLiteral("As_Nom"), QStringLiteral("As_Prenom"),
                               QStringLiteral("As_NoAssure"), false);
        m_iNbAssure = count;
        cboAssureExistant->setCurrentIndex(0);
        cboAssureExistant_Click();
    });
    setExistingClientsCaption(m_iNbAssure, true);
    // On the entry tab a premium can be calculated with no existing client at all; on the other
    // tab there must be one to choose.
    cmdCalcPrime->setEnabled(m_iNbAssure > 0 || tabAssure->currentIndex() == 0);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Works as the client list does, and likewise chooses its first row, which overwrites m_lngNoRep.
// A caller that must keep the present representative has to save the number and position the list
// again. The language is read when the rows are set, so the title of the official representative
// is the one of that moment.
void frmAssureBase::Remplir_CboRepres(bool bRelire)
{
    modUtil::Trap(Module, QStringLiteral("Remplir_CboRepres"), [&] {
        setHourglass(true);
        Set_StatusBar(Texte_Langue("Lecture des représentants en cours", "Reading representatives  "), 1);
        QCoreApplication::processEvents();
        const QScopedValueRollback<bool> filling(m_bFilling, true);
        m_represItems->clear();
        if (bRelire)
            m_rsRepres.Requery();
        if (m_rsRepres.RecordCount() == 0)
            return;
        m_represItems->setRows(&m_rsRepres, QStringLiteral("Re_Nom"), QStringLiteral("Re_Prenom"),
                               QStringLiteral("Re_NoRep"), Langue_Anglaise());
        cboRepres->setCurrentIndex(0);
        cboRepres_Click();
    });
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmAssureBase::cboAssureExistant_Click()
{
    modUtil::Trap(Module, QStringLiteral("cboAssureExistant_Click"), [&] {
        const int index = cboAssureExistant->currentIndex();
        // ComboItems::itemData does not check its row, so a list with no current item must stop
        // here before the number is read.
        if (index < 0)
            invalidIndex();
        m_AE_lngNoAssure = m_assureItems->itemData(index);
        Afficher_AssureBase(m_AE_lngNoAssure);
    });
}

// Brings m_lngNoRep back to the representative selected in the entry's list. It is also called
// outside any click, because showing an existing client puts that client's representative in the
// same variable.
void frmAssureBase::cboRepres_Click()
{
    modUtil::Trap(Module, QStringLiteral("cboRepres_Click"), [&] {
        const int index = cboRepres->currentIndex();
        // No list at all because the client database could not be opened: the window's loading
        // said so, and the save that follows names it again.
        if (index < 0 && !m_cnAssure.isOpen())
            return;
        if (index < 0)
            invalidIndex();
        m_lngNoRep = m_represItems->itemData(index);
    });
}

// Reads one client's row into the m_AE_ variables and fills the two display lists. It also sets
// m_lngNoRep to this client's representative, the number Valider_Repr looks up before a hand-over.
// The display lists are emptied first and filled last, so an error on the way leaves them blank
// and does not show one client's lines under another's name.
void frmAssureBase::Afficher_AssureBase(qint32 lngNoAssure)
{
    modUtil::Trap(Module, QStringLiteral("Afficher_AssureBase"), [&] {
        LstAssureExistant[0]->clear();
        LstAssureExistant[1]->clear();
        if (m_iNbAssure == 0)
            return;
        readChosenClient(lngNoAssure);
        const db::Recordset &as = m_rsAssureChoisi;
        m_AE_Nom = as.text(QStringLiteral("As_Nom"));
        m_AE_Prenom = as.text(QStringLiteral("As_Prenom"));
        m_AE_Sexe = as.text(QStringLiteral("As_Sexe"));
        m_AE_Fumeur = as.text(QStringLiteral("As_Fumeur"));
        m_AE_Adresse = as.text(QStringLiteral("As_Adresse"));
        m_AE_Ville = as.text(QStringLiteral("As_Ville"));
        m_AE_Prov = as.text(QStringLiteral("As_Province"));
        m_AE_CdPostal = as.text(QStringLiteral("As_CdPostal"));
        m_AE_Tel = as.text(QStringLiteral("As_Notel"));
        m_lngNoRep = qint32(as.value(QStringLiteral("As_NoRep")).toInt());
        // The ages go with the client's own fields: nothing of the client shown before may reach the
        // age windows or the reports, not even when his representative cannot be read.
        const QVariant born = as.value(QStringLiteral("As_DtNais"));
        // A null date becomes an invalid QDate, which leads to the branch that clears the date and
        // both ages and to the line saying that the age is unknown.
        const QDate dtNais = born.isNull() ? QDate() : born.toDateTime().date();
        const bool isDate = dtNais.isValid();
        if (isDate) {
            m_AE_DtNais = dtNais;
            m_AE_iAgePPA = modAssure::Calcul_AgePlusProcheAniv(m_AE_DtNais);
            m_AE_iAgeDernierAniv = modAssure::Calcul_Age_DernierAniversaire(m_AE_DtNais);
        } else {
            m_AE_DtNais = QDate();
            m_AE_iAgePPA = 0;
            m_AE_iAgeDernierAniv = 0;
        }

        seek(m_rsRepres, QStringLiteral("Re_NoRep"), m_lngNoRep);
        const QString reNom = m_rsRepres.text(QStringLiteral("Re_Nom"));
        const QString rePrenom = m_rsRepres.text(QStringLiteral("Re_Prenom"));
        if (Langue_Anglaise() && Representant_Officiel(reNom, rePrenom)) {
            m_AE_Re_Nom = QStringLiteral("Official");
            m_AE_Re_Prenom = QStringLiteral("Representative");
        } else {
            m_AE_Re_Nom = reNom;
            m_AE_Re_Prenom = rePrenom;
        }

        const bool en = Langue_Anglaise();
        // The patterns apply only to values made of digits alone: a telephone stored as 5145551234
        // shows as (514) 555-1234, while a postal code with letters, such as A1A1A1, is shown as
        // stored.
        QStringList left;
        left << m_AE_Nom + QStringLiteral(", ") + m_AE_Prenom << m_AE_Adresse
             << m_AE_Ville + QStringLiteral("   ") + m_AE_Prov << formatDigits(m_AE_CdPostal, QStringLiteral("A0A 0A0"))
             << formatDigits(m_AE_Tel, QStringLiteral("(000) 000-0000"))
             << (en ? QStringLiteral("Representative : ") : QStringLiteral("Représentant : ")) + m_AE_Re_Nom
                    + QStringLiteral(", ") + m_AE_Re_Prenom;
        QStringList right;
        right << (en ? QStringLiteral("Sex : ") + modAssure::Get_Code_Sexe_Ang(m_AE_Sexe)
                     : QStringLiteral("Sexe : ") + m_AE_Sexe)
              << (en ? QStringLiteral("Smoker : ") + modAssure::Get_Code_Fumeur_Ang(m_AE_Fumeur)
                     : QStringLiteral("Fumeur : ") + m_AE_Fumeur)
              << (en ? QStringLiteral("Date of birth : ") : QStringLiteral("Date de naissance : "))
                     + (isDate ? BirthDate::longDate(dtNais) : QString());
        // The line gives the age at the last birthday, then the age at the nearest one in
        // brackets. A client aged 40 years and 9 months shows 40 with PPA = 41.
        if (isDate)
            right << (en ? QStringLiteral("Age :  ") : QStringLiteral("Âge :  "))
                         + QString::number(m_AE_iAgeDernierAniv)
                         + (en ? QStringLiteral(" ( Nearest birthday = ") : QStringLiteral(" ( PPA = "))
                         + QString::number(m_AE_iAgePPA) + QStringLiteral(" )");
        else
            right << (en ? QStringLiteral("Age unknown - Birth date invalid ! ")
                         : QStringLiteral("Âge inconnu - Date de naissance invalide ! "));
        LstAssureExistant[0]->addItems(left);
        LstAssureExistant[1]->addItems(right);
    });
    setHourglass(false);
}

// Chooses a client by number, reading the rows from the top until one carries it. The number must
// be in the list: if it is missing, the rule error leaves the present choice as it was. The index
// moves with the signal silenced, then the click procedure runs once and shows the client even if
// he was already the current one.
void frmAssureBase::Positionner_cboAssureExistant(qint32 lngNoAssure)
{
    modUtil::Trap(
        Module, QStringLiteral("Positionner_cboAssureExistant"),
        [&] {
            const int index = m_assureItems->indexOfData(lngNoAssure);
            if (index < 0)
                throw AppError::rule(Texte_Langue(" ERREUR - Combo Client mal affiché, No de client introuvable ",
                                                  " ERROR - ComboBox Customer, customer number not found "));
            {
                const QScopedValueRollback<bool> filling(m_bFilling, true);
                cboAssureExistant->setCurrentIndex(index);
            }
            cboAssureExistant_Click();
            m_AE_lngNoAssure = lngNoAssure;
        },
        NoIcon);
}

// The counterpart for representatives, under the same condition: a number not in the list is an
// error shown to the user. A caller that is not sure of the number should ask indexOfData first.
void frmAssureBase::Positionner_cboRepres(qint32 lng_NoRep)
{
    modUtil::Trap(
        Module, QStringLiteral("Positionner_cboRepres"),
        [&] {
            const int index = m_represItems->indexOfData(lng_NoRep);
            if (index < 0)
                throw AppError::rule(Texte_Langue(" Erreur - Représentant mal positionné ",
                                                  " Error while positioning the representative file  "));
            {
                const QScopedValueRollback<bool> filling(m_bFilling, true);
                cboRepres->setCurrentIndex(index);
            }
            cboRepres_Click();
            m_lngNoRep = lng_NoRep;
        },
        NoIcon);
}

// Runs at each change of tab and once from Form_Load. The client count decides the buttons of the
// second tab, so the lists must be filled before this is called.
void frmAssureBase::tabAssure_Click()
{
    modUtil::Trap(Module, QStringLiteral("tabAssure_Click"), [&] {
        // The tab strip shows the frame of the selected tab and hides the other.
        if (tabAssure->currentIndex() == 0) {
            cmdCalcPrime->setEnabled(true);
        } else {
            // With the keyboard on the list, a name can be typed at once to find a client, without
            // a click first.
            cboAssureExistant->setFocus();
            cmdAssurExistantModif->setEnabled(m_iNbAssure > 0);
            cmdCalcPrime->setEnabled(m_iNbAssure > 0);
        }
    });
}

void frmAssureBase::cmdToolBar_Click(int Index)
{
    modUtil::Trap(Module, QStringLiteral("cmdToolBar_Click"), [&] {
        switch (Index) {
        case 0:
            modUtil::End_App();
            break;
        case 1:
            Unload();
            break;
        case 2:
            Appel_frmRepresentant();
            break;
        default:
            break;
        }
    });
}

void frmAssureBase::cmdPrintForm_Click()
{
    WidgetHelpers::printWindowImage(this);
}

void frmAssureBase::Appel_Relire_Representants()
{
    modUtil::Trap(Module, QStringLiteral("Appel_Relire_Representants"), [&] {
        setHourglass(true);
        Set_StatusBar(Texte_Langue("Lecture des représentants en cours", "Reading the representatives"), 1);
        modUtil::Pause_Secondes(2);
        setHourglass(false);
        // The refill chooses its first representative; the one chosen before comes back after it.
        const qint32 current = m_lngNoRep;
        Remplir_CboRepres(true);
        // The representative may have been removed since the last reading. The test keeps
        // Positionner_cboRepres from reporting an error then, and the first one of the list stays
        // chosen.
        if (m_represItems->indexOfData(current) >= 0)
            Positionner_cboRepres(current);
    });
    setHourglass(false);
}

// ---------------------------------------------------------------------------------------------
// The new-client entry

bool frmAssureBase::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for an object that is not a line edit. No null is in txtAssure, so the
    // index is then -1 and the event passes through untouched.
    const int index = int(txtAssure.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (index >= 0) {
        if (event->type() == QEvent::FocusIn) {
            txtAssure_GotFocus(index);
        } else if (event->type() == QEvent::FocusOut) {
            if (WidgetHelpers::isUserFocusChange(watched, event)) {
                if (index == 2) {
                    // Valider_NouvelAssure checks the date itself, and its message box takes the
                    // focus away from the entry. The flag keeps that loss of focus from queueing a
                    // second check of the same date.
                    if (!m_bValidating) {
                        m_iPendingValidate = 2;
                        QTimer::singleShot(0, this, [this] { runPendingValidate(); });
                    }
                } else {
                    // cancel is not looked at here, since txtAssure_Validate sets it only for the
                    // birth date.
                    bool cancel = false;
                    txtAssure_Validate(index, cancel);
                }
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Puts Québec in the province box when the language is French, the province is blank and the city
// is filled; without a city the box stays empty. An error is dropped without a message, and the
// box then keeps what it had.
void frmAssureBase::txtAssure_GotFocus(int Index)
{
    try {
        if (Index == 5 && g_s_Langue == QLatin1String("F") && txtAssure[5]->text().trimmed().isEmpty()
            && !txtAssure[4]->text().trimmed().isEmpty()) {
            txtAssure[5]->setText(QStringLiteral("Québec"));
            QCoreApplication::processEvents();
        }
        // The shared filter selects the whole text after us.
    } catch (...) {
    }
}

// Runs the birth-date check that eventFilter queued, at most once. The timer calls it, and so do
// the buttons that act on the entry, because their click can arrive before the timer does.
// Whichever comes first does the check; the other finds -1 and gets false. True means that the
// focus went back to the date, and the caller must then drop its action.
bool frmAssureBase::runPendingValidate()
{
    if (m_iPendingValidate < 0)
        return false;
    const int index = m_iPendingValidate;
    // The mark is cleared before the check begins. The check lets events run, so the timer can
    // fire in the middle of it, and it must then find nothing left to do.
    m_iPendingValidate = -1;
    bool cancel = false;
    txtAssure_Validate(index, cancel);
    if (cancel)
        txtAssure[index]->setFocus(Qt::OtherFocusReason);
    return cancel;
}

// Colours the label of the box just left: red for a blank name or first name, or for a refused
// date. Only the date can set Cancel. The boxes after it have no check here; Valider_NouvelAssure
// applies the length rules at saving.
void frmAssureBase::txtAssure_Validate(int Index, bool &Cancel)
{
    modUtil::Trap(Module, QStringLiteral("txtAssure_Validate"), [&] {
        switch (Index) {
        case 0:
        case 1:
            Colors::setRed(lblLabels[Index], txtAssure[Index]->text().trimmed().isEmpty());
            break;
        case 2:
            QCoreApplication::processEvents();
            if (Valider_Assure_DtNais()) {
                Colors::setRed(lblLabels[2], false);
            } else {
                Colors::setRed(lblLabels[2], true);
                // Without a last name the user may leave a refused date, so an entry barely begun
                // does not hold him in the box. Once a name is typed, the date has to be corrected
                // first.
                if (!txtAssure[0]->text().trimmed().isEmpty())
                    Cancel = true;
            }
            break;
        default:
            break;
        }
    });
}

// Reads the birth-date box, keeps the date and returns whether it is accepted. Both ages are
// computed again at each call, so they match the day of the check. A refusal shows its reason
// here, and callers must not add a message of their own for the date.
bool frmAssureBase::Valider_Assure_DtNais()
{
    bool valid = false;
    modUtil::Trap(Module, QStringLiteral("Valider_Assure_DtNais"), [&] {
        const BirthDate::Entry entry = BirthDate::read(txtAssure[2]->text());
        if (entry.status != BirthDate::Status::Invalid)
            m_NA_DtNais = entry.date;
        // A readable date gets its ages before the refusal text is asked for. If the date is
        // refused all the same, the call at the end wipes the ages and the long date again.
        if (entry.status == BirthDate::Status::Valid)
            Set_DateCalculAgeAffiche(true, m_NA_DtNais);
        const QString message = ClientEntry::Texte_DtNais_Refusee(entry);
        if (message.isEmpty()) {
            valid = true;
            return;
        }
        MessageBox::show(boxParent(), QString(), message, MessageBox::Warning, MessageBox::Ok);
        m_NA_iAgePPA = 0;
        Set_DateCalculAgeAffiche(false, QDate());
    });
    return valid;
}

// Changes the two ages, the age box and the long date together, so that nothing of an earlier date
// stays beside a new one. For a client aged 40 years and 9 months the box reads "40 (PPA = 41)",
// or "40 (NB* = 41)" in English, where the note explaining the star is shown as well.
void frmAssureBase::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DateCalculAgeAffiche"),
        [&] {
            const bool en = Langue_Anglaise();
            lbl_PPA_NB->setVisible(en);
            const QString separator = en ? QStringLiteral(" (NB* = ") : QStringLiteral(" (PPA = ");
            if (bDtNaisVAlide) {
                m_NA_iAgePPA = modAssure::Calcul_AgePlusProcheAniv(DateNais);
                BirthDate::showLongDate(lblDtNaisAuLong, DateNais);
                m_NA_iAgeDernierAniv = modAssure::Calcul_Age_DernierAniversaire(DateNais);
                txtAge->setText(QString::number(m_NA_iAgeDernierAniv) + separator + QString::number(m_NA_iAgePPA)
                                + QStringLiteral(")"));
            } else {
                m_NA_iAgePPA = 0;
                m_NA_iAgeDernierAniv = 0;
                txtAge->clear();
                BirthDate::showLongDate(lblDtNaisAuLong, QDate());
            }
        },
        NoIcon);
}

// Checks the whole entry before a save or a hand-over. Blank names share one message: with both
// blank, count is 2, the text has two parts and the focus goes to the last name. A bad date has
// already shown its own box, so it is kept in dateBad and not counted. The focus goes to the last
// check that failed: a blank first name with a bad date ends on the date.
bool frmAssureBase::Valider_NouvelAssure()
{
    bool valid = false;
    // The flag stays up for the whole method, message boxes included, and drops on every way out.
    const QScopedValueRollback<bool> validating(m_bValidating, true);
    modUtil::Trap(
        Module, QStringLiteral("Valider_NouvelAssure"),
        [&] {
            QString text;
            int count = 0;
            int focus = 0;
            bool dateBad = false;
            if (txtAssure[0]->text().trimmed().isEmpty()) {
                text = Texte_Langue(" - Le nom ne peut être à blanc ", " - The family name is blank ");
                count = 1;
            }
            if (txtAssure[1]->text().trimmed().isEmpty()) {
                const QString blank = Texte_Langue(" - Le prénom ne peut être à blanc ", " - The first name is blank ");
                if (count > 0) {
                    text += QStringLiteral("\r\n\r\n") + blank;
                } else {
                    text = blank;
                    focus = 1;
                }
                ++count;
            }
            if (Valider_Assure_DtNais()) {
                Colors::setRed(lblLabels[2], false);
            } else {
                Colors::setRed(lblLabels[2], true);
                focus = 2;
                dateBad = true;
            }
            // A value that is too long takes over both the message and the focus: its text
            // replaces what was gathered for the blank names, and its box is preferred to the
            // date's.
            for (const ClientEntry::Longueur &rule : ClientEntry::Longueurs_Depassees(txtAssure)) {
                // The last failing length rule is the one shown.
                text = ClientEntry::Texte_Longueur(rule);
                ++count;
                focus = rule.field;
            }
            if (count > 0)
                MessageBox::show(boxParent(), QString(), text, MessageBox::Warning, MessageBox::Ok);
            if (count > 0 || dateBad) {
                // The screen may be hidden behind a product form: the focus then waits for its return.
                txtAssure[focus]->setFocus(Qt::OtherFocusReason);
                return;
            }
            valid = true;
            cmdActionNvAssure[2]->setEnabled(true);
        },
        NoIcon);
    return valid;
}

// Copies the controls into the m_NA_ variables, without blanks at either end. The birth date and
// the two ages are not copied here, because Valider_Assure_DtNais has already set them.
// Valider_NouvelAssure must therefore come first, as both callers do.
void frmAssureBase::Remplir_Variables_NouvelAssure()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Variables_NouvelAssure"),
        [&] {
            m_NA_Nom = txtAssure[0]->text().trimmed();
            m_NA_Prenom = txtAssure[1]->text().trimmed();
            m_NA_Adresse = txtAssure[3]->text().trimmed();
            m_NA_Ville = txtAssure[4]->text().trimmed();
            m_NA_Prov = txtAssure[5]->text().trimmed();
            m_NA_Tel = txtAssure[6]->text().trimmed();
            m_NA_Sexe = optSexe[0]->isChecked() ? QStringLiteral("H") : QStringLiteral("F");
            m_NA_Fumeur = optFumeur[0]->isChecked() ? QStringLiteral("Non") : QStringLiteral("Oui");
            m_NA_CdPostal = MaskCdPostal->storedValue();
            // m_lngNoRep may still hold the representative of an existing client shown on the
            // other tab, so it is taken again from the entry's own list before it is kept.
            cboRepres_Click();
            m_NA_lngNoRep = m_lngNoRep;
        },
        NoIcon);
}

// Copies the whole entry into the m_NA_P_ snapshot, number included; that number is 0 for a client
// not saved yet. The flag set at the end says that the entry and the snapshot are the same client.
// As long as it is up, saving the entry can give its number to the snapshot.
void frmAssureBase::Remplir_Variables_FuturAssurePrecedent()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Variables_FuturAssurePrecedent"),
        [&] {
            m_NA_P_lngNoAssure = m_NA_lngNoAssure;
            m_NA_P_Nom = m_NA_Nom;
            m_NA_P_Prenom = m_NA_Prenom;
            m_NA_P_Sexe = m_NA_Sexe;
            m_NA_P_Fumeur = m_NA_Fumeur;
            m_NA_P_DtNais = m_NA_DtNais;
            m_NA_P_Adresse = m_NA_Adresse;
            m_NA_P_Ville = m_NA_Ville;
            m_NA_P_Prov = m_NA_Prov;
            m_NA_P_CdPostal = m_NA_CdPostal;
            m_NA_P_Tel = m_NA_Tel;
            m_NA_P_lngNoRep = m_NA_lngNoRep;
            m_bSnapshotDeLEntree = true;
        },
        NoIcon);
}

// Starts an empty entry. With the number at 0 and m_NA_bSauvegarde down, the next save adds a
// client and does not change the last one. The snapshot is kept, since a product form may still
// ask to save it; only its link with the entry is cut.
void frmAssureBase::Clear_Controls_Init_NouvelAssure()
{
    modUtil::Trap(Module, QStringLiteral("Clear_Controls_Init_NouvelAssure"), [&] {
        m_NA_lngNoAssure = 0;
        m_NA_bSauvegarde = false;
        m_bSnapshotDeLEntree = false;
        for (QLineEdit *box : txtAssure)
            box->clear();
        txtAge->clear();
        MaskCdPostal->clear();
        // The name, first name and birth date must be filled, so their labels start red until each
        // box passes its check.
        for (int i = 0; i < 3; ++i)
            Colors::setRed(lblLabels[i], true);
        lblDtNaisAuLong->clear();
        optSexe[0]->setChecked(true);
        optFumeur[0]->setChecked(true);
        // Saving an entry only adds to the count; the list is read again here, once the user moves
        // on. With 3 clients saved and 2 at the last reading, the set is queried and the mark goes
        // to 3. The next clearing without a save leaves the list alone.
        if (m_iNbNouveauxAssures > iNbAssuresListe) {
            Remplir_cboAssureExistant(true, false);
            iNbAssuresListe = m_iNbNouveauxAssures;
            QCoreApplication::processEvents();
        }
        cmdActionNvAssure[2]->setEnabled(false);
        cmdActionNvAssure[0]->setEnabled(false);
        cmdActionNvAssure[1]->setEnabled(true);
    });
}

// A saved entry is locked, so what the boxes show is what was stored. Edit and New open them again
// through this method.
void frmAssureBase::Lock_UnLock_Controls(bool bEnable)
{
    modUtil::Trap(Module, QStringLiteral("Lock_UnLock_Controls"), [&] {
        for (QLineEdit *box : txtAssure)
            box->setEnabled(bEnable);
        txtAge->setEnabled(bEnable);
        MaskCdPostal->setEnabled(bEnable);
        for (QRadioButton *option : optSexe + optFumeur)
            option->setEnabled(bEnable);
        cboRepres->setEnabled(bEnable);
    });
}

// Each step needs the one before: the check sets the date and ages, the copy fills the variables,
// and the save writes them. False means that the entry was refused or not saved. The Save button
// then stays as it was and the boxes stay open for another try.
bool frmAssureBase::saveButton()
{
    if (!Valider_NouvelAssure())
        return false;
    Remplir_Variables_NouvelAssure();
    if (!Save_Nouvel_Assure(false)) {
        // Nothing reached the database: the entry stays open to be saved again.
        QCoreApplication::processEvents();
        return false;
    }
    cmdActionNvAssure[0]->setEnabled(true);
    cmdActionNvAssure[1]->setEnabled(false);
    Lock_UnLock_Controls(false);
    // The list has not been read again yet, so the client just saved is added by hand: with 12
    // listed, the caption says 13. Saving the same entry again before the list is refilled still
    // gives 13.
    const int n = m_iNbAssure + 1;
    setExistingClientsCaption(n, false);
    if (n == 1)
        cmdCalcPrime->setEnabled(false);
    QCoreApplication::processEvents();
    return true;
}

// The same procedure serves the buttons and a product form's request to save. It returns no value,
// so the result of the save is left in m_bDernierSaveReussi for Appel_SaveAssureDeExterieur to
// read.
void frmAssureBase::cmdActionNvAssure_Click(int Index)
{
    // A birth date just left is checked first; kept there, the click is not acted upon.
    if (runPendingValidate())
        return;
    modUtil::Trap(
        Module, QStringLiteral("cmdActionNvAssure_Click"),
        [&] {
            switch (Index) {
            case 2:
                Lock_UnLock_Controls(true);
                Clear_Controls_Init_NouvelAssure();
                txtAssure[0]->setFocus(Qt::OtherFocusReason);
                lbl_PPA_NB->hide();
                break;
            case 0:
                // Editing keeps the client's number and the saved mark, so the next save changes
                // the same record and adds nobody.
                Lock_UnLock_Controls(true);
                cmdActionNvAssure[0]->setEnabled(false);
                cmdActionNvAssure[1]->setEnabled(true);
                break;
            case 1:
                m_bDernierSaveReussi = saveButton();
                break;
            default:
                break;
            }
            if (tabAssure->currentIndex() == 0)
                cmdCalcPrime->setEnabled(true);
        },
        NoIcon);
}

// Writes the entry, or its snapshot when bAssurePrecedent is true, to tblAssureBase. Number 0 adds
// a row under the next client number; any other number changes that client's row, and a missing
// row is an error, not a reason to add him again. saved turns true only once UpdateBatch has
// returned, so an error before that gives false.
bool frmAssureBase::Save_Nouvel_Assure(bool bAssurePrecedent)
{
    const WorkUnderWay work;
    bool saved = false;
    modUtil::Trap(
        Module, QStringLiteral("Save_Nouvel_Assure"),
        [&] {
            const QString status = Texte_Langue(" Sauvegarde du nouveau client, en cours", " Saving the new customer ");
            const QString noNext = Texte_Langue(" ERREUR FATALE - Prochain No Client, introuvable ",
                                                " FATAL ERROR - Unable to find the next customer number ");
            const QString missing = Texte_Langue(" ERREUR FATALE - Enregistrement du nouveau Client, introuvable ",
                                                 " FATAL ERROR - Unable to find the new customer record ");
            qint32 number;
            qint32 noRep;
            // The snapshot has its own representative, kept at the hand-over. The entry takes the
            // one selected in its list now, after bringing m_lngNoRep back to that list.
            if (bAssurePrecedent) {
                number = m_NA_P_lngNoAssure;
                noRep = m_NA_P_lngNoRep;
            } else {
                number = m_NA_lngNoAssure;
                cboRepres_Click();
                noRep = m_lngNoRep;
            }
            // A new recordset for each save: changes left waiting in the last one by a failed save
            // go with it and cannot be written by this one.
            m_rsSaveAssure = std::make_unique<db::Recordset>();
            setHourglass(true);
            Set_StatusBar(status, 1);
            QCoreApplication::processEvents();
            db::Recordset &rs = *m_rsSaveAssure;
            // The row is looked up even for number 0, where no client is expected: the open set
            // gives AddNew its columns.
            rs.Open(QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure=?"), m_cnAssure, db::adOpenDynamic,
                    db::adLockBatchOptimistic, {number});
            if (number != 0) {
                if (rs.RecordCount() == 0)
                    throw AppError::rule(missing);
                rs.MoveFirst();
            } else {
                rs.AddNew();
                // If no number can be had, the error leaves before UpdateBatch, so the row begun
                // by AddNew is not written.
                number = modAssure::Get_Prochain_NoAssure();
                if (number == 0)
                    throw AppError::rule(noNext);
            }
            // When an entry already saved is changed, its number is left as the row has it. The
            // snapshot writes it every time, which puts back the same value when he already has a
            // number.
            if (bAssurePrecedent || !m_NA_bSauvegarde)
                rs.setValue(QStringLiteral("As_NoAssure"), number);
            auto field = [&](const char *name, const QVariant &value) {
                rs.setValue(QString::fromLatin1(name), value);
            };
            field("As_Nom", bAssurePrecedent ? m_NA_P_Nom : m_NA_Nom);
            field("As_Prenom", bAssurePrecedent ? m_NA_P_Prenom : m_NA_Prenom);
            field("As_Adresse", bAssurePrecedent ? m_NA_P_Adresse : m_NA_Adresse);
            field("As_Ville", bAssurePrecedent ? m_NA_P_Ville : m_NA_Ville);
            field("As_Province", bAssurePrecedent ? m_NA_P_Prov : m_NA_Prov);
            field("As_CdPostal", bAssurePrecedent ? m_NA_P_CdPostal : m_NA_CdPostal);
            field("As_Notel", bAssurePrecedent ? m_NA_P_Tel : m_NA_Tel);
            field("As_NoRep", noRep);
            const QDate born = bAssurePrecedent ? m_NA_P_DtNais : m_NA_DtNais;
            // A date that is not valid is stored as null, and Afficher_AssureBase reads that back
            // as an unknown age. A valid one is stored as the start of its day, since the column
            // holds a date and time.
            field("As_DtNais", born.isValid() ? QVariant(born.startOfDay()) : QVariant());
            field("As_Sexe", bAssurePrecedent ? m_NA_P_Sexe : m_NA_Sexe);
            field("As_Fumeur", bAssurePrecedent ? m_NA_P_Fumeur : m_NA_Fumeur);
            field("As_NbProduits", 0);
            field("As_DtCree", Clock::now());
            // The changes wait in the recordset until this call. The variables take the number
            // only after it, so a failed save of a new client leaves them at 0 and the next try
            // asks for a number again.
            rs.UpdateBatch(db::adAffectCurrent);

            const QString nom = bAssurePrecedent ? m_NA_P_Nom : m_NA_Nom;
            const QString prenom = bAssurePrecedent ? m_NA_P_Prenom : m_NA_Prenom;
            auto countNewClient = [&] {
                ++m_iNbNouveauxAssures;
                cboSession->addItem(nom + QStringLiteral(", ") + prenom + QStringLiteral(" ")
                                    + QString::number(number));
                cboSession->setCurrentIndex(cboSession->count() - 1);
            };
            // A saved snapshot refreshes the client list at once. The entry's own save leaves that
            // to Clear_Controls_Init_NouvelAssure, so the list is not read again while the same
            // client may still be edited.
            if (bAssurePrecedent) {
                m_NA_P_lngNoAssure = number;
                countNewClient();
                saved = true;
                Remplir_cboAssureExistant(true, false);
                QCoreApplication::processEvents();
            } else {
                m_NA_lngNoAssure = number;
                // A client is counted at his first save only. Counting each correction would make
                // the next clearing read the whole list again for nothing new.
                if (!m_NA_bSauvegarde)
                    countNewClient();
                m_NA_bSauvegarde = true;
                saved = true;
                // The client was handed over before he had a number: the snapshot and the product
                // forms that hold him take it, or a later save of theirs would add him a second time.
                if (m_bSnapshotDeLEntree && m_NA_P_lngNoAssure == 0 && m_NA_P_Nom.trimmed() == m_NA_Nom.trimmed())
                    Remplir_Variables_FuturAssurePrecedent();
                // Told after the snapshot has the number. Suppose the client got 5012: a product
                // form that later asks to save the snapshot then changes row 5012, where number 0
                // would have added a second row.
                ProductForms::Client_Sauvegarde(number, m_NA_Nom);
                QCoreApplication::processEvents();
            }
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
    return saved;
}

// Saves for a product form and returns the client's number, or 0 when he was not saved. The
// snapshot is written as it stands, without a new check. The entry goes through the Save button's
// procedure, with its checks, its messages and its locking of the boxes.
qint32 frmAssureBase::Appel_SaveAssureDeExterieur(bool bSaveAssurePrecedent)
{
    qint32 number = 0;
    modUtil::Trap(Module, QStringLiteral("Appel_SaveAssureDeExterieur"), [&] {
        if (bSaveAssurePrecedent) {
            if (Save_Nouvel_Assure(true))
                number = m_NA_P_lngNoAssure;
        } else {
            // The result is lowered first because the click can return before it reaches the save,
            // when a birth date just left is refused. An earlier success would otherwise pass for
            // this one.
            m_bDernierSaveReussi = false;
            cmdActionNvAssure_Click(1);
            if (m_bDernierSaveReussi)
                number = m_NA_lngNoAssure;
        }
    });
    return number;
}

// Compares with the box itself and not with m_NA_Nom, so a name typed since the last save or
// hand-over counts. Blanks at the ends are ignored, but capitals and accents must match, unlike in
// the typed-name search.
bool frmAssureBase::Entree_Contient(const QString &Nom) const
{
    return txtAssure[0]->text().trimmed() == Nom.trimmed();
}

// Returns a copy of the m_Rap_ variables. A caller that keeps it is not affected when a later
// hand-over fills them again. Before the first hand-over there is no client to give, so a report
// must not ask for it earlier.
ReportIdentity frmAssureBase::Identite_Rapport() const
{
    ReportIdentity id;
    id.lngNoAss = m_Rap_lngNoAss;
    id.Nom = m_Rap_Nom;
    id.Prenom = m_Rap_Prenom;
    id.Adresse = m_Rap_Adresse;
    id.Ville = m_Rap_Ville;
    id.Prov = m_Rap_Prov;
    id.CdPostal = m_Rap_CdPostal;
    id.Tel = m_Rap_Tel;
    id.Sexe = m_Rap_Sexe;
    id.Fumeur = m_Rap_Fumeur;
    id.DtNais = m_Rap_DtNais;
    id.iAge = m_Rap_iAge;
    id.iAgeDernierAniv = m_Rap_iAgeDernierAniv;
    id.lngNoRep = m_Rap_lngNoRep;
    id.Re_Nom = m_Rap_Re_Nom;
    id.Re_Prenom = m_Rap_Re_Prenom;
    id.Re_Code = m_Rap_Re_Code;
    id.Re_Adresse = m_Rap_Re_Adresse;
    id.Re_Ville = m_Rap_Re_Ville;
    id.Re_Prov = m_Rap_Re_Prov;
    id.Re_CdPostal = m_Rap_Re_CdPostal;
    id.Re_Tel = m_Rap_Re_Tel;
    return id;
}

void frmAssureBase::Afficher_Ecran()
{
    show();
    WidgetHelpers::restoreIfMinimised(this);
}

// Opens the edit window on the chosen client. It receives the number, then the row, then its
// captions, and is shown only after that, so the user never sees it half filled. This screen hides
// only once the row has been read, so an error in the reading leaves it in view.
void frmAssureBase::cmdAssurExistantModif_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("cmdAssurExistantModif_Click"),
        [&] {
            if (m_rsAssure.RecordCount() == 0) {
                MessageBox::show(boxParent(), QString(),
                                 Texte_Langue(" Aucun client à modifier ", " No customer to edit "),
                                 MessageBox::Warning, MessageBox::Ok);
                return;
            }
            setHourglass(true);
            Set_StatusBar(Texte_Langue(" Préparation - client à modifier ", " Preparing - customers to edit "), 1);
            frmAssureBaseModif *modif = formInstance<frmAssureBaseModif>();
            // Closed during its own loading (its error box up): nothing to show.
            if (modif->isUnloaded())
                return;
            QCoreApplication::processEvents();
            modif->m_lngNoAssure = m_AE_lngNoAssure;
            // The window works on the chosen client's own row, read afresh.
            readChosenClient(m_AE_lngNoAssure);
            modif->Init_Assure(m_rsAssureChoisi);
            modif->Init_Lang_AssureModif();
            hide();
            modif->show();
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Reopens the client list after a change and returns to the client by number. His row cannot be
// remembered instead: a corrected name can move him elsewhere in the order. Refilling has chosen
// the first client meanwhile, which the positioning then undoes.
void frmAssureBase::Relire_Assure_Modif(qint32 No_Assure_Choisi)
{
    modUtil::Trap(
        Module, QStringLiteral("Relire_Assure_Modif"),
        [&] {
            Remplir_cboAssureExistant(false, true);
            Positionner_cboAssureExistant(No_Assure_Choisi);
            Afficher_AssureBase(No_Assure_Choisi);
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// The product and the hand-over

void frmAssureBase::cboChoixProduit_Click()
{
    modUtil::Trap(Module, QStringLiteral("cboChoixProduit_Click"), [&] {
        if (m_b_Posting)
            return;
        m_iIndexProduit = qint16(cboChoixProduit->currentIndex());
        tmr_Pop_Up->stop();
        if (m_iIndexProduit == ProductForms::Velmora)
            tmr_Pop_Up->start();
    });
}

// Shows the Velmora announcement on the first tick only: the count goes to 1 and the window opens,
// then to 2, where it stays, and later choices of Velmora open nothing. The timer repeats by
// nature, so it is stopped after every tick. The product is tested again in case it changed during
// the wait.
void frmAssureBase::tmr_Pop_Up_Timer()
{
    modUtil::Trap(Module, QStringLiteral("tmr_Pop_Up_Timer"), [&] {
        if (m_iIndexProduit != ProductForms::Velmora)
            return;
        // Only the first tick matters; the count need not grow past it.
        if (iNbPopUp < 2)
            ++iNbPopUp;
        if (iNbPopUp == 1)
            frm_Pop_UP::ShowAnnouncement(this);
    });
    tmr_Pop_Up->stop();
}

// Leads from the button to the product form through three checks: the client, his representative,
// then the product's age range. Each refusal shows its own message and ends the launch. The
// current tab decides which client is meant, and from there on the checks use only the local
// copies of his ages and birth date.
void frmAssureBase::cmdCalcPrime_Click()
{
    if (runPendingValidate())
        return;
    modUtil::Trap(Module, QStringLiteral("cmdCalcPrime_Click"), [&] {
        const QString invalid = Texte_Langue(" L'information client est invalide ", " Client information is invalid ");
        bool bNouvelAssure;
        qint16 agePPA;
        qint16 ageDernierAniv;
        QDate dtNais;
        if (tabAssure->currentIndex() == 0) {
            if (!Valider_NouvelAssure())
                return;
            Remplir_Variables_NouvelAssure();
            bNouvelAssure = true;
            agePPA = m_NA_iAgePPA;
            ageDernierAniv = m_NA_iAgeDernierAniv;
            dtNais = m_NA_DtNais;
        } else {
            // An existing client without a name or first name cannot be handed over. After the
            // message, the edit window opens on him so that the gap can be filled.
            if (m_AE_Nom.isEmpty() || m_AE_Prenom.isEmpty()) {
                MessageBox::show(boxParent(), QString(), invalid, MessageBox::NoIcon, MessageBox::Ok);
                cmdAssurExistantModif_Click();
                return;
            }
            bNouvelAssure = false;
            agePPA = m_AE_iAgePPA;
            ageDernierAniv = m_AE_iAgeDernierAniv;
            dtNais = m_AE_DtNais;
        }
        if (!Valider_Repr())
            return;

        const bool en = Langue_Anglaise();
        auto window = [en](const QString &lower, const QString &upper) {
            return (en ? QStringLiteral(" The age must be between ") : QStringLiteral(" L'âge doit être entre "))
                   + lower + (en ? QStringLiteral(" and ") : QStringLiteral(" et ")) + upper
                   + (en ? QStringLiteral(" years ") : QStringLiteral(" ans "));
        };
        bool inside;
        QString message;
        switch (m_iIndexProduit) {
        case ProductForms::Corvantique:
            // This product goes by the last birthday, both ends included: a client aged 80 years
            // and 9 months still counts as 80 and passes.
            inside = ageDernierAniv >= 18 && ageDernierAniv <= 80;
            message = window(QStringLiteral("18"), QStringLiteral("80"));
            break;
        case ProductForms::T100:
            Set_StatusBar(QStringLiteral("Test Calc Prime -IndexProduit = ") + QString::number(m_iIndexProduit)
                              + QStringLiteral(" / T-100 "),
                          1);
            // Here the nearest birthday counts: at 80 years and 9 months the client is already 81
            // and is refused.
            inside = agePPA >= 0 && agePPA <= 80;
            message = window(QStringLiteral("0"), QStringLiteral("80"));
            break;
        case ProductForms::Velmora: {
            // Without a birth date there are no days to count: the client is not in the window.
            const qint64 days = dtNais.isValid() ? dtNais.daysTo(Clock::today()) : 0;
            // The lower limit is in days and the upper one in years to the nearest birthday. A
            // child of 29 days is refused and one of 30 days passes; a client aged 60 years and 9
            // months counts as 61 and is refused.
            inside = !(days < 30 || agePPA > 60);
            message = window(en ? QStringLiteral(" 30 days ") : QStringLiteral(" 30 jours "), QStringLiteral("60"));
            break;
        }
        default:
            return;
        }
        if (!inside) {
            MessageBox::show(boxParent(), QString(), message, MessageBox::Warning, MessageBox::Ok);
            return;
        }
        Appel_Produit(m_iIndexProduit, bNouvelAssure);
    });
}

// Reads the representative from the database and not from the open list, so that a change made
// since the list was filled counts. Name, first name and code must all be present. If one is
// missing, the representative file opens on that person, ready for editing, and the false result
// ends the launch; the user starts it again after the correction.
bool frmAssureBase::Valider_Repr()
{
    // No report of its own: a failure ends the launch with the launch's report.
    db::Recordset rs;
    setHourglass(true);
    try {
        rs.Open(QStringLiteral("SELECT Re_NoRep, Re_Nom, Re_Prenom, Re_Code FROM tblRepresentant where Re_NoRep =? "
                               "ORDER BY Re_Nom, Re_Prenom"),
                m_cnAssure, db::adOpenStatic, db::adLockBatchOptimistic, {m_lngNoRep});
        rs.MoveFirst();
    } catch (...) {
        setHourglass(false);
        throw;
    }
    setHourglass(false);
    const QString nom = rs.text(QStringLiteral("Re_Nom"));
    const QString prenom = rs.text(QStringLiteral("Re_Prenom"));
    const QString code = rs.text(QStringLiteral("Re_Code"));
    // The number is taken while the recordset is still open; it is needed further down to choose
    // the representative in his file.
    const QString noRep = rs.text(QStringLiteral("Re_NoRep"));
    rs.Close();
    if (!prenom.isEmpty() && !nom.isEmpty() && !code.isEmpty())
        return true;

    MessageBox::show(boxParent(), QString(), QStringLiteral("Erreur de validation veuillez modifier le courtier"),
                     MessageBox::NoIcon, MessageBox::Ok);
    frmRepresentant *rep = formInstance<frmRepresentant>();
    if (rep->isUnloaded())
        return false;
    rep->cboRepres->setCurrentIndex(rep->cboRepres->findData(noRep.toInt()));
    rep->show();
    rep->Lock_UnLock_Controls(true);
    rep->Set_CmdAction_Enabled(true);
    rep->Set_CmdRep_Enabled(false);
    rep->form_To_Show = this;
    rep->txtRep[6]->setFocus(Qt::OtherFocusReason);
    return false;
}

// Hands the client to the product form in a fixed order. The report variables are filled first,
// since the product may ask for Identite_Rapport as soon as it starts. Then the form is loaded and
// shown, and it receives the client, its language and Init_Assure, which works on the members that
// setClient has just filled. A function the product did not register is skipped; a missing load is
// an error.
void frmAssureBase::Appel_Produit(qint16 NoProduit, bool bNouvelAssure)
{
    modUtil::Trap(Module, QStringLiteral("Appel_Produit"), [&] {
        Remplir_Rapport_Variables(bNouvelAssure);
        ProductForms::Client client;
        qint16 agePPA;
        qint16 ageDernierAniv;
        if (bNouvelAssure) {
            client = {m_NA_lngNoAssure, m_NA_Nom, m_NA_Prenom, m_NA_Sexe, m_NA_Fumeur, 0};
            agePPA = m_NA_iAgePPA;
            ageDernierAniv = m_NA_iAgeDernierAniv;
        } else {
            client = {m_AE_lngNoAssure, m_AE_Nom, m_AE_Prenom, m_AE_Sexe, m_AE_Fumeur, 0};
            agePPA = m_AE_iAgePPA;
            ageDernierAniv = m_AE_iAgeDernierAniv;
        }
        // The product gets a single age: the one at the last birthday for Corvantique, the nearest
        // for the others. It is the same age that cmdCalcPrime_Click compared with the upper
        // limit.
        client.iAge = NoProduit == ProductForms::Corvantique ? ageDernierAniv : agePPA;
        setHourglass(true);

        const ProductForms::Product &product = ProductForms::product(NoProduit);
        Form *form = loadWindow(product.load);
        // The form can be closed while it loads. This screen is still visible at that point and
        // stays so.
        if (form->isUnloaded())
            return;
        // The product form appears before this screen hides, so the user is not left without a
        // window between the two. From the hide on, boxParent gives null and message boxes no
        // longer belong to this screen.
        form->show();
        WidgetHelpers::restoreIfMinimised(form);
        QCoreApplication::processEvents();
        hide();
        if (product.setClient)
            product.setClient(form, client);
        if (product.Init_Lang) {
            product.Init_Lang(form);
            QCoreApplication::processEvents();
        }
        if (product.Init_Assure)
            product.Init_Assure(form);
        setHourglass(false);
        Set_StatusBar(QString(), 1);
        // This window is hidden by now, so the call only empties the label and opens the product
        // list again. Nothing is waiting until the product form says so on its way back.
        Set_Produit_En_Attente(QString(), false);
        QCoreApplication::processEvents();
    });
    setHourglass(false);
    QCoreApplication::processEvents();
}

// Marks a product whose submission waits to be saved, and locks the product list meanwhile so that
// another product cannot be started over it. The label's text is written only while the screen is
// visible, so a form coming back must call Afficher_Ecran first.
void frmAssureBase::Set_Produit_En_Attente(const QString &sNomProduit, bool bSaveA_Faire)
{
    modUtil::Trap(Module, QStringLiteral("Set_Produit_En_Attente"), [&] {
        const QString suffix = Texte_Langue(" à sauvegarder ", " to be saved ");
        if (isVisible()) {
            lblProduitEnAttente->setVisible(bSaveA_Faire);
            lblProduitEnAttente->setText(sNomProduit + suffix);
        }
        // Emptying the label does not depend on the screen being visible, so an old product name
        // cannot reappear when the screen is shown again.
        if (!bSaveA_Faire)
            lblProduitEnAttente->clear();
        // The list locked with the keyboard on it: Qt would pass the keyboard on to the product's
        // help button, which Enter would then press. It goes to the button that reopens the quote.
        if (bSaveA_Faire && focusWidget() == cboChoixProduit && cmdCalcPrime->isEnabled())
            cmdCalcPrime->setFocus(Qt::OtherFocusReason);
        cboChoixProduit->setEnabled(!bSaveA_Faire);
        QCoreApplication::processEvents();
    });
}

// Opens the representative file and then hides this screen. form_To_Show is set before the file is
// shown, so it already knows this window when the user can first act on it. If the file closed
// during its own loading, this screen simply stays.
void frmAssureBase::Appel_frmRepresentant()
{
    modUtil::Trap(Module, QStringLiteral("Appel_frmRepresentant"), [&] {
        setHourglass(true);
        QCoreApplication::processEvents();
        frmRepresentant *rep = formInstance<frmRepresentant>();
        if (rep->isUnloaded())
            return;
        QCoreApplication::processEvents();
        rep->form_To_Show = this;
        rep->Init_Lang_REP();
        rep->show();
        setHourglass(false);
        Set_StatusBar(QString(), 1);
        QCoreApplication::processEvents();
        hide();
    });
    setHourglass(false);
}

// Fills the m_Rap_ variables from the new or the existing client, then adds the representative's
// details. They are kept apart from the other sets so that the reports go on describing the client
// handed over, even after another one is typed or chosen here.
void frmAssureBase::Remplir_Rapport_Variables(bool bNouvelAssure)
{
    modUtil::Trap(Module, QStringLiteral("Remplir_Rapport_Variables"), [&] {
        if (bNouvelAssure) {
            // For a client not saved yet this number is 0, and it stays 0 here after a later save:
            // only the next hand-over copies it again.
            m_Rap_lngNoAss = m_NA_lngNoAssure;
            m_Rap_Nom = m_NA_Nom;
            m_Rap_Prenom = m_NA_Prenom;
            m_Rap_Adresse = m_NA_Adresse;
            m_Rap_Ville = m_NA_Ville;
            m_Rap_Prov = m_NA_Prov;
            m_Rap_CdPostal = m_NA_CdPostal;
            m_Rap_Tel = m_NA_Tel;
            m_Rap_Sexe = m_NA_Sexe;
            m_Rap_Fumeur = m_NA_Fumeur;
            m_Rap_DtNais = m_NA_DtNais;
            m_Rap_iAge = m_NA_iAgePPA;
            m_Rap_iAgeDernierAniv = m_NA_iAgeDernierAniv;
            m_Rap_lngNoRep = m_NA_lngNoRep;
        } else {
            m_Rap_lngNoAss = m_AE_lngNoAssure;
            m_Rap_Nom = m_AE_Nom;
            m_Rap_Prenom = m_AE_Prenom;
            m_Rap_Adresse = m_AE_Adresse;
            m_Rap_Ville = m_AE_Ville;
            m_Rap_Prov = m_AE_Prov;
            m_Rap_CdPostal = m_AE_CdPostal;
            m_Rap_Tel = m_AE_Tel;
            m_Rap_Sexe = m_AE_Sexe;
            m_Rap_Fumeur = m_AE_Fumeur;
            m_Rap_DtNais = m_AE_DtNais;
            m_Rap_iAge = m_AE_iAgePPA;
            m_Rap_iAgeDernierAniv = m_AE_iAgeDernierAniv;
            // The representative's number is read again from the client's row, because m_lngNoRep
            // is shared with the entry and may have followed its list since this client was shown.
            readChosenClient(m_AE_lngNoAssure);
            const qint32 noRep = qint32(m_rsAssureChoisi.value(QStringLiteral("As_NoRep")).toInt());
            m_lngNoRep = noRep;
            m_Rap_lngNoRep = noRep;
        }
        seek(m_rsRepres, QStringLiteral("Re_NoRep"), m_Rap_lngNoRep);
        // No row for the number: the representative of an earlier hand-over must not sign this one.
        if (m_rsRepres.RecordCount() == 0 || m_rsRepres.eof()) {
            for (QString *member : {&m_Rap_Re_Nom, &m_Rap_Re_Prenom, &m_Rap_Re_Code, &m_Rap_Re_Adresse, &m_Rap_Re_Ville,
                                    &m_Rap_Re_Prov, &m_Rap_Re_CdPostal, &m_Rap_Re_Tel})
                member->clear();
        } else {
            const QString nom = m_rsRepres.text(QStringLiteral("Re_Nom"));
            const QString prenom = m_rsRepres.text(QStringLiteral("Re_Prenom"));
            if (Langue_Anglaise() && Representant_Officiel(nom, prenom)) {
                m_Rap_Re_Nom = QStringLiteral("Representative");
                m_Rap_Re_Prenom = QStringLiteral("Official");
            } else {
                m_Rap_Re_Nom = nom;
                m_Rap_Re_Prenom = prenom;
            }
            m_Rap_Re_Code = m_rsRepres.text(QStringLiteral("Re_Code"));
            m_Rap_Re_Adresse = m_rsRepres.text(QStringLiteral("Re_Adresse"));
            m_Rap_Re_Ville = m_rsRepres.text(QStringLiteral("Re_Ville"));
            m_Rap_Re_Prov = m_rsRepres.text(QStringLiteral("Re_Province"));
            // Seven characters hold a postal code with its space, such as A1A 1A1; anything beyond
            // them is cut for the reports.
            m_Rap_Re_CdPostal = m_rsRepres.text(QStringLiteral("Re_CdPostal")).left(7);
            m_Rap_Re_Tel = m_rsRepres.text(QStringLiteral("Re_Notel"));
        }
    });
    setHourglass(false);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------------
// Captions and help

void frmAssureBase::Init_Lang_Assure()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_Assure"), [&] {
        const bool fr = g_s_Langue == QLatin1String("F");
        if (!fr && g_s_Langue != QLatin1String("A"))
            return;
        // Chooses one of the two texts. The captions hold accented letters, so they are read as
        // UTF-8 and not as Latin-1.
        auto t = [fr](const char *f, const char *a) { return QString::fromUtf8(fr ? f : a); };
        setWindowTitle(t(" Client(s) - Informations de base", " Customer(s) - Basic information"));
        lblTitreNouvAssur->setText(t("Nouveau client", " New customer "));
        lblLabels[0]->setText(t("Nom :", "Family Name:"));
        lblLabels[1]->setText(t("Prénom :", "First Name:"));
        lblLabels[2]->setText(t("Date de naissance :", "Date of birth:"));
        lblLabels[3]->setText(t("Adresse :", "Street address:"));
        lblLabels[4]->setText(t("Ville :", "City:"));
        lblLabels[5]->setText(t("Province :", "Province:"));
        lblLabels[6]->setText(t("Code postal :", "Postal code:"));
        lblLabels[7]->setText(t("Téléphone :", "Telephone:"));
        lblLabels[8]->setText(t("Représentant :", "Representative:"));
        lblAge->setText(t("Âge :", "Age:"));
        // The note on the nearest birthday belongs to an age on display. Set_DateCalculAgeAffiche
        // brings it back in English when it next runs.
        lbl_PPA_NB->setVisible(false);
        cmdHelp->setText(t(" A&ide client", " &Help Customer"));
        cmdHelp->setToolTip(t(" Comment utiliser cette forme ", ""));
        cmdToolBar[1]->setText(t(" &Fermer ", " &Close "));
        cmdToolBar[1]->setToolTip(t(" Fermer cette forme ", " Close this form "));
        cmdToolBar[2]->setText(t("&Représentant", "&Representative"));
        cmdToolBar[2]->setToolTip(t(" Modifier dossier représentant  ", " Modify the representative file"));
        cmdToolBar[0]->setText(t(" &Quitter", " E&xit"));
        cmdToolBar[0]->setToolTip(t(" Quitter le logiciel d'illustrations  ", " Exit this application "));
        cmdActionNvAssure[2]->setText(t(" &Nouveau client", " &New customer"));
        cmdActionNvAssure[2]->setToolTip(QString());
        cmdActionNvAssure[1]->setText(t(" Enre&gistrer", " &Save"));
        cmdActionNvAssure[1]->setToolTip(t(" Sauvegarder le dossier ", ""));
        cmdActionNvAssure[0]->setText(t(" &Modifier client", " &Edit customer"));
        cmdActionNvAssure[0]->setToolTip(t(" Modifier le dossier du client ", ""));
        tabAssure->setTabText(0, t(" Nouveau client ", " New customer "));
        tabAssure->setTabText(1, t(" Clients &existants ( ", " Existing Customers ( ") + QString::number(m_iNbAssure)
                                     + QStringLiteral(" )"));
        FrSexe->setTitle(t("Sexe ", "Sex "));
        FrFumeur->setTitle(t("Fumeur ", "Smoker "));
        optSexe[0]->setText(t("Homme ", "Male "));
        optSexe[1]->setText(t("Femme ", "Female "));
        optFumeur[0]->setText(t("Non", "No"));
        optFumeur[1]->setText(t("Oui", "Yes"));
        cboRepres->setToolTip(t(" Choisir un représentant ", " Select a representative "));
        lblTitreAssExistant->setText(t("Client (s) existant (s)", "Existing Customers "));
        lblChoisirAss->setText(t(" C&hoisir un client", " Select a customer"));
        cboAssureExistant->setToolTip(t(" Choisir un client existant ", " Select an existing customer "));
        cmdAssurExistantModif->setText(t(" &Modifier le client", " &Edit customer"));
        cmdAssurExistantModif->setToolTip(t(" Modifier le client choisi", " Edit the selected customer"));
        lblChoisirProd->setText(t("Choisir un &produit", "Select a product"));
        lblProduitEnAttente->setText(t(" Produit à sauvegarder", " ...Product not saved"));
        cboChoixProduit->setToolTip(t(" Choisir un  produit ", " Select a product "));
        cmdInfo[1]->setToolTip(t(" Aide sur le produit choisi ", " Help for the selected product "));
        // What assistive tools read for the controls whose caption says nothing of them.
        cmdInfo[1]->setAccessibleName(t("Aide sur le produit choisi", "Help for the selected product"));
        LstAssureExistant[0]->setAccessibleName(
            t("Client choisi — nom, adresse et représentant", "Selected customer — name, address and representative"));
        LstAssureExistant[1]->setAccessibleName(
            t("Client choisi — sexe, fumeur, naissance et âge", "Selected customer — sex, smoker, birth and age"));
        cboSession->setAccessibleName(t("Nouveaux clients enregistrés", "New customers saved"));
        cmdCalcPrime->setText(t("&Calcul des primes", " &Premium calculation"));
        cmdCalcPrime->setToolTip(t(" Entrée ou modifier une soumission ", " Enter or edit an illustration "));
        QCoreApplication::processEvents();
    });
}

// Chooses one of four help files, by tab and by language. The hourglass is put back again after
// the Trap, for the case where showing the help fails.
void frmAssureBase::cmdHelp_Click()
{
    modUtil::Trap(Module, QStringLiteral("cmdHelp_Click"), [&] {
        setHourglass(true);
        const bool en = Langue_Anglaise();
        const QString nouveau = en ? QStringLiteral("aAssNouv- eng.rtf") : QStringLiteral("aAssNouv.rtf");
        const QString existant = en ? QStringLiteral("aAssExis - eng.rtf") : QStringLiteral("aAssExis.rtf");
        frmAide::ShowTopic(tabAssure->currentIndex() == 0 ? nouveau : existant);
        setHourglass(false);
    });
    setHourglass(false);
}

// The topic follows the chosen product and not the button. Velmora's file, which exists in both
// languages, is the starting value; the other two products replace it with a single file used in
// both languages.
void frmAssureBase::cmdInfo_Click(int)
{
    modUtil::Trap(Module, QStringLiteral("cmdInfo_Click"), [&] {
        QString topic =
            Langue_Anglaise() ? QStringLiteral("Velmora_Pop_Up_eng.RTF") : QStringLiteral("Velmora_Pop_Up.rtf");
        if (m_iIndexProduit == ProductForms::Corvantique)
            topic = QStringLiteral("Corvantique.rtf");
        else if (m_iIndexProduit == ProductForms::T100)
            topic = QStringLiteral("Inf_T100.RTF");
        frmAide::ShowTopic(topic);
    });
}
