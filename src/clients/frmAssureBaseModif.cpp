/*
 * Edits one existing client in a window, working on a row set that the caller lends through
 * Init_Assure. The constructor builds the controls and loads the list of representatives;
 * Init_Assure must follow to fill the boxes from the current row. Leaving a text box queues a
 * check that runs a moment later or just before a toolbar click, and its result enables or
 * disables saving. A save validates the boxes, copies them to members, writes those to the
 * borrowed row and unloads the window. Closing may first offer to save, then brings the client
 * screen back, reread if a save took place.
 */
#include "frmAssureBaseModif.h"

#include "BirthDate.h"
#include "ClientEntry.h"
#include "ChangeMarks.h"
#include "Clock.h"
#include "Colors.h"
#include "ComboItems.h"
#include "Langue.h"
#include "MessageBox.h"
#include "PostalCodeBox.h"
#include "SessionEnd.h"
#include "StatusBar.h"
#include "WidgetHelpers.h"
#include "frmAssureBase.h"
#include "frm_VB_YesNo.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <optional>

namespace {

const QString Module = QStringLiteral("frmAssureBaseModif");
// The order of this query is the order in which the representatives appear in the list.
const QString SqlRepres = QStringLiteral("SELECT * FROM tblRepresentant ORDER BY Re_Nom, Re_Prenom");
const QString Paragraph = QStringLiteral("\r\n\r\n");

// Indexed by the box number in txtAssure, so the two orders must agree: storedText(4) reads
// As_Ville. The postal code has its own control and no entry here.
const char *const StoredColumns[] = {"As_Nom",   "As_Prenom",   "As_DtNais", "As_Adresse",
                                     "As_Ville", "As_Province", "As_Notel"};

// Loading the birth date and restoring it on Escape both go through this format, so the restored
// text equals the loaded one.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// The date, and its time when it has one, as the system's general date format shows them.
QString generalDate(const QDateTime &dt)
{
    QString text = shortDate(dt.date());
    // Midnight counts as "no time": a value of 00:00 gives the date alone, one of 14:30 gives the
    // date, a space and the time.
    if (dt.time() != QTime(0, 0)) {
        text += QLatin1Char(' ') + modUtil::TexteHeure(dt.time());
    }
    return text;
}

QDate dateOf(const QVariant &value)
{
    // A null column becomes an invalid date, which the callers test with isValid() rather than
    // with a separate null check.
    return value.isNull() ? QDate() : value.toDateTime().date();
}

}  // namespace

// Form_Load fills the combo box, so the controls have to exist first. No client is attached yet:
// m_rsAssure is set by Init_Assure, and the methods that restore stored values return blanks until
// then.
frmAssureBaseModif::frmAssureBaseModif(QWidget *parent) : Form(parent)
{
    buildControls();
    Form_Load();
}

// Creates the controls, lays them out, then connects them, and sets the captions last because
// Init_Lang_AssureModif writes to nearly all of them. The signals are connected after the combo
// box has received its model, so giving it the model does not run cboRepres_Click.
void frmAssureBaseModif::buildControls()
{
    setObjectName(QStringLiteral("frmAssureBaseModif"));
    // No control box: the toolbar closes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Client existant - modifications"));
    setWindowState(Qt::WindowMaximized);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8.25);
    setFont(base);
    QFont fields = base;
    fields.setPointSizeF(9.75);

    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    // Slot 0 stays null so that an index equals the button number handled by cmdToolBar_Click: 1
    // closes, 2 saves, 3 abandons. Loops over this list must start at 1.
    cmdToolBar = {
        nullptr, WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdToolBar_1"), QStyle::SP_ArrowBack),
        WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdToolBar_2"), QStyle::SP_DialogSaveButton),
        WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdToolBar_3"), QStyle::SP_DialogCancelButton)};
    // A click leaves the focus in its box: closing before a box was left asks nothing.
    WidgetHelpers::windowKeys(this, {picToolBar}, WidgetHelpers::ToolBarClick::LeavesFocus);
    auto *tools = new QHBoxLayout(picToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addStretch();
    tools->addWidget(cmdToolBar[2]);
    tools->addWidget(cmdToolBar[3]);
    tools->addWidget(cmdToolBar[1]);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraAssureBase_1"));
    QFont frameFont = fields;
    frameFont.setBold(true);
    frame->setFont(frameFont);
    // Numbered from 1 like the toolbar, hence the null first entry.
    fraAssureBase = {nullptr, frame};

    for (int i = 0; i < 9; ++i) {
        QLabel *l = WidgetHelpers::plainLabel(frame, QStringLiteral("lblLabels_%1").arg(i));
        l->setFont(fields);
        lblLabels << l;
    }
    // The box numbers are used throughout: 0 family name, 1 first name, 2 birth date, 3 address, 4
    // city, 5 province, 6 telephone. StoredColumns, the accessible names and the focus index of
    // Valider_Assure all depend on this order.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtAssure_%1").arg(i));
        box->setFont(i < 3 ? fields : base);
        txtAssure << box;
    }
    lblAge = WidgetHelpers::plainLabel(frame, QStringLiteral("lblAge"));
    QFont ageFont = base;
    ageFont.setBold(true);
    lblAge->setFont(ageFont);
    txtAge = WidgetHelpers::displayBox(frame, QStringLiteral("txtAge"));
    txtAge->setAlignment(Qt::AlignCenter);
    txtAge->setFont(base);
    Colors::setBackColor(txtAge, QColor(255, 255, 192));
    txtAge->setMaximumWidth(140);
    lblDtNaisAuLong = WidgetHelpers::plainLabel(frame, QStringLiteral("lblDtNaisAuLong"));
    lblDtNaisAuLong->setFont(base);
    lbl_PPA_NB = WidgetHelpers::plainLabel(frame, QStringLiteral("lbl_PPA_NB"));
    lbl_PPA_NB->setFont(base);
    lbl_PPA_NB->setText(QStringLiteral("* Nearest birthday"));
    MaskCdPostal = new PostalCodeBox(frame);
    MaskCdPostal->setObjectName(QStringLiteral("MaskCdPostal"));
    MaskCdPostal->setFont(base);
    MaskCdPostal->setMaximumWidth(100);
    cboRepres = new QComboBox(frame);
    cboRepres->setObjectName(QStringLiteral("cboRepres"));
    cboRepres->setFont(base);
    cboRepres->setMinimumContentsLength(24);
    Colors::setBackColor(cboRepres, QColor(255, 255, 192));
    // The model carries the representative's number beside the name shown; cboRepres_Click reads
    // it back through itemData.
    m_represItems = new ComboItems(cboRepres);
    cboRepres->setModel(m_represItems);

    FrSexe = new QGroupBox(frame);
    FrSexe->setObjectName(QStringLiteral("FrSexe"));
    FrFumeur = new QGroupBox(frame);
    FrFumeur->setObjectName(QStringLiteral("FrFumeur"));
    QFont optionFrames = base;
    optionFrames.setBold(true);
    FrSexe->setFont(optionFrames);
    FrFumeur->setFont(optionFrames);
    // Index 0 is "Homme" and "Non", index 1 is "Femme" and "Oui"; loading and saving rely on this.
    // Each pair has its own group box as parent, which is what makes Qt treat the two pairs as
    // separate exclusive choices.
    optSexe = {new QRadioButton(FrSexe), new QRadioButton(FrSexe)};
    optFumeur = {new QRadioButton(FrFumeur), new QRadioButton(FrFumeur)};
    auto *sexes = new QVBoxLayout(FrSexe);
    auto *smokers = new QVBoxLayout(FrFumeur);
    for (int i = 0; i < 2; ++i) {
        optSexe[i]->setObjectName(QStringLiteral("optSexe_%1").arg(i));
        optFumeur[i]->setObjectName(QStringLiteral("optFumeur_%1").arg(i));
        optSexe[i]->setFont(base);
        optFumeur[i]->setFont(base);
        sexes->addWidget(optSexe[i]);
        smokers->addWidget(optFumeur[i]);
    }

    lblDtCree = WidgetHelpers::plainLabel(frame, QStringLiteral("lblDtCree"));
    lblDtCree->setAlignment(Qt::AlignCenter);
    lblDtCree->setFont(base);

    statBar = new StatusBar(this);

    // The layouts scale the controls with the window, as the form resizer did.
    auto *entry = new QGridLayout;
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(2, 1);
    // A grid row is not a box number: row 3 holds the long form of the birth date and row 7 the
    // postal code, so box 3 sits on row 4 and box 6 on row 8.
    auto row = [&](int r, QLabel *caption, QWidget *field) {
        caption->setBuddy(field);
        entry->addWidget(caption, r, 0);
        entry->addWidget(field, r, 1);
    };
    row(0, lblLabels[0], txtAssure[0]);
    row(1, lblLabels[1], txtAssure[1]);
    row(2, lblLabels[2], txtAssure[2]);
    auto *ages = new QHBoxLayout;
    ages->addWidget(lblAge);
    ages->addWidget(txtAge);
    ages->addWidget(lbl_PPA_NB);
    ages->addStretch();
    lblAge->setBuddy(txtAge);
    entry->addLayout(ages, 2, 2);
    entry->addWidget(lblDtNaisAuLong, 3, 1, 1, 2);
    row(4, lblLabels[3], txtAssure[3]);
    row(5, lblLabels[4], txtAssure[4]);
    row(6, lblLabels[5], txtAssure[5]);
    row(7, lblLabels[6], MaskCdPostal);
    row(8, lblLabels[7], txtAssure[6]);
    row(9, lblLabels[8], cboRepres);
    auto *options = new QVBoxLayout;
    options->addWidget(FrSexe);
    options->addWidget(FrFumeur);
    options->addStretch();
    // Spans rows 0 to 9, the full height of the entry grid; a further row of fields means raising
    // the 10.
    entry->addLayout(options, 0, 3, 10, 1);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(entry);
    frameLayout->addSpacing(12);
    frameLayout->addWidget(lblDtCree);
    frameLayout->addStretch();

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(frame, 1);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // The postal code comes between the province and the telephone although it is not in
    // txtAssure, so the order is spelled out instead of being taken from the box numbers.
    QWidget *order[] = {txtAssure[0], txtAssure[1], txtAssure[2], txtAssure[3], txtAssure[4],
                        txtAssure[5], MaskCdPostal, txtAssure[6], cboRepres,    optSexe[0],
                        optSexe[1],   optFumeur[0], optFumeur[1]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every change of a box's text counts, the window's own included; Set_DataChanged_False alone
    // lowers the marks.
    m_marks = new ChangeMarks({}, this);
    for (QLineEdit *box : txtAssure)
        m_marks->watch(box);
    m_marks->watch(txtAge);
    m_marks->watch(MaskCdPostal);
    m_marks->watch(cboRepres);

    for (QLineEdit *box : txtAssure) {
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        // After the shared filters, so that ours runs first: the province default precedes the selection.
        box->installEventFilter(this);
    }
    WidgetHelpers::enterActsAsTab(MaskCdPostal);
    WidgetHelpers::selectAllOnEntry(MaskCdPostal);
    MaskCdPostal->installEventFilter(this);

    for (int i = 1; i < cmdToolBar.size(); ++i)
        connect(cmdToolBar[i], &QPushButton::clicked, this, [this, i] { cmdToolBar_Click(i); });
    // currentIndexChanged: positioning the list runs its click as a choice does.
    connect(cboRepres, &QComboBox::currentIndexChanged, this, [this] { cboRepres_Click(); });

    Init_Lang_AssureModif();
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmAssureBaseModif::Form_Load()
{
    // This connection serves only the list of representatives. The client's row is read and
    // written through the row set passed to Init_Assure.
    modUtil::Trap(Module, QStringLiteral("Form_Load"), [&] {
        m_cnAssur.Open(g_s_Provider + g_s_Cnx_Assur);
        m_rsRepres.Open(SqlRepres, m_cnAssur, db::adOpenStatic, db::adLockBatchOptimistic);
        Remplir_CboRepres();
    });
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Loads the names and selects the first one, so that m_lngNoRep has a value before a client is
// loaded. With an empty table the list stays empty and the number is left alone.
void frmAssureBaseModif::Remplir_CboRepres()
{
    modUtil::Trap(Module, QStringLiteral("Remplir_CboRepres"), [&] {
        m_represItems->clear();
        if (m_rsRepres.RecordCount() == 0)
            return;
        m_represItems->setRows(&m_rsRepres, QStringLiteral("Re_Nom"), QStringLiteral("Re_Prenom"),
                               QStringLiteral("Re_NoRep"), Langue_Anglaise());
        // setCurrentIndex emits nothing when the index does not change. If filling the model
        // already made row 0 current, the handler has to be called by hand.
        if (cboRepres->currentIndex() == 0)
            cboRepres_Click();
        else
            cboRepres->setCurrentIndex(0);
    });
}

void frmAssureBaseModif::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// Keeps the address of the caller's row set, not a copy. It must outlive this window and stay on
// the client's row, because Escape rereads that row and Save_Assure writes to it.
void frmAssureBaseModif::Init_Assure(db::Recordset &rst_Assure)
{
    modUtil::Trap(Module, QStringLiteral("Init_Assure"), [&] {
        m_rsAssure = &rst_Assure;
        Load_Controls();
        m_bDataChanged = false;
    });
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Fills every control from the current row. Setting texts and moving the list raise change marks,
// so clearing the marks has to remain the last step; anything loaded after it would count as an
// edit by the user.
void frmAssureBaseModif::Load_Controls()
{
    modUtil::Trap(Module, QStringLiteral("Load_Controls"), [&] {
        const db::Recordset &as = *m_rsAssure;
        txtAssure[0]->setText(as.text(QStringLiteral("As_Nom")));
        txtAssure[1]->setText(as.text(QStringLiteral("As_Prenom")));

        // A client stored without a birth date loads as an invalid date to correct, not as an error
        // that would leave the later fields empty and a save writing them so.
        const QDate born = dateOf(as.value(QStringLiteral("As_DtNais")));
        const bool en = Langue_Anglaise();
        if (born.isValid()) {
            txtAssure[2]->setText(shortDate(born));
            m_iAgePPA = modAssure::Calcul_AgePlusProcheAniv(born);
            m_iAgeDernierAniv = modAssure::Calcul_Age_DernierAniversaire(born);
            txtAge->setText(QString::number(m_iAgeDernierAniv)
                            + (en ? QStringLiteral(" ( NB* = ") : QStringLiteral(" ( PPA = "))
                            + QString::number(m_iAgePPA) + QStringLiteral(" )"));
            BirthDate::showLongDate(lblDtNaisAuLong, born);
        } else {
            // The ages and the long date are emptied along with the box, so nothing computed from
            // an earlier date stays on screen.
            txtAssure[2]->clear();
            m_iAgePPA = 0;
            m_iAgeDernierAniv = 0;
            txtAge->clear();
            BirthDate::showLongDate(lblDtNaisAuLong, QDate());
        }

        // Only the exact text "H" selects the first button; any other content, blank included,
        // selects "Femme". The smoker field works the same way: anything but "Non" selects "Oui".
        const bool homme = as.text(QStringLiteral("As_Sexe")) == QLatin1String("H");
        optSexe[homme ? 0 : 1]->setChecked(true);
        const bool nonFumeur = as.text(QStringLiteral("As_Fumeur")) == QLatin1String("Non");
        optFumeur[nonFumeur ? 0 : 1]->setChecked(true);

        txtAssure[3]->setText(as.text(QStringLiteral("As_Adresse")));
        txtAssure[4]->setText(as.text(QStringLiteral("As_Ville")));
        txtAssure[5]->setText(as.text(QStringLiteral("As_Province")));
        txtAssure[6]->setText(as.text(QStringLiteral("As_Notel")));

        // Must come before Positionner_Cbo_Rep, which looks up this number. A null column converts
        // to 0.
        m_lngNoRep = qint32(as.value(QStringLiteral("As_NoRep")).toInt());
        Positionner_Cbo_Rep();

        QString created = Texte_Langue(" Créé le : ", " Date created : ");
        // The creation is shown as a day only, while the last modification also shows its time
        // unless that is midnight. Either part is left out when the column has no date.
        const QDate cree = dateOf(as.value(QStringLiteral("As_DtCree")));
        if (cree.isValid())
            created += shortDate(cree);
        const QVariant maj = as.value(QStringLiteral("As_DtDerniereMaj"));
        if (!maj.isNull())
            created +=
                Texte_Langue("   Dernière modification : ", "   Last modified : ") + generalDate(maj.toDateTime());
        lblDtCree->setText(created);

        MaskCdPostal->setStoredValue(as.text(QStringLiteral("As_CdPostal")));
        Set_DataChanged_False();
    });
}

// Selects the representative whose number is in m_lngNoRep, or empties the selection with a
// warning when the list does not have that number.
void frmAssureBaseModif::Positionner_Cbo_Rep()
{
    modUtil::Trap(Module, QStringLiteral("Positionner_Cbo_Rep"), [&] {
        const int index = m_represItems->indexOfData(m_lngNoRep);
        if (index >= 0) {
            // As in Remplir_CboRepres, an unchanged index sends no signal, so the handler is run
            // directly.
            if (cboRepres->currentIndex() == index)
                cboRepres_Click();
            else
                cboRepres->setCurrentIndex(index);
        } else {
            // The stored number stays: a save without a new choice writes it back.
            const qint32 stored = m_lngNoRep;
            warn(Texte_Langue(" Représentant non trouvé - SVP Re-sélectionner ",
                              " Representative not found - Please Re-select "));
            // Index -1 shows no name at all, rather than leaving another representative selected
            // who is not the client's.
            cboRepres->setCurrentIndex(-1);
            m_lngNoRep = stored;
        }
    });
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Runs for the user's choice and for the window's own positioning alike, and sets the number that
// Save_Assure writes. An index of -1 means no selection and keeps the previous number.
void frmAssureBaseModif::cboRepres_Click()
{
    modUtil::Trap(Module, QStringLiteral("cboRepres_Click"), [&] {
        const int index = cboRepres->currentIndex();
        if (index < 0)
            return;
        m_lngNoRep = m_represItems->itemData(index);
        Evaluer_DataChanged();
    });
}

void frmAssureBaseModif::showEvent(QShowEvent *event)
{
    // Arms the first-focus step for this showing. The next WindowActivate in event() uses it up,
    // so later activations leave the focus where the user had it.
    m_bActivatePending = true;
    Form::showEvent(event);
}

void frmAssureBaseModif::Form_Activate()
{
    try {
        txtAssure[0]->setFocus(Qt::ActiveWindowFocusReason);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// The fields

bool frmAssureBaseModif::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MaskCdPostal) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            MaskCdPostal_KeyPress();
            return true;
        }
        // Handled at once, unlike the text boxes: leaving the postal code only re-evaluates the
        // changes and can neither show a message nor send the focus back.
        if (event->type() == QEvent::FocusOut && WidgetHelpers::isUserFocusChange(watched, event) && !m_bClosing)
            MaskCdPostal_LostFocus();
        return Form::eventFilter(watched, event);
    }
    // The cast gives null for anything that is not a line edit, and the list holds no null, so
    // such objects yield -1 and fall through to the base class.
    const int index = int(txtAssure.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtAssure_GotFocus(index);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                txtAssure_KeyPress(index);
                return true;
            }
            break;
        case QEvent::FocusOut:
            // Focus moved by the checks themselves, or by the closing, is no leaving of the user's.
            if (WidgetHelpers::isUserFocusChange(watched, event) && m_iPendingLeave != -2 && !m_bValidating
                && !m_bClosing) {
                // A leave still waiting is completed before its number is overwritten. If box 0
                // and then box 1 are left before the timer fires, box 0 is checked here and box 1
                // waits; the surplus timer call later finds -1 and does nothing.
                runPendingLeave();
                m_iPendingLeave = index;
                // The zero delay lets the focus change finish first. The checks may show a message
                // or move the focus, which should not happen in the middle of the event being
                // delivered.
                QTimer::singleShot(0, this, [this] { runPendingLeave(); });
            }
            break;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmAssureBaseModif::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_bActivatePending) {
        // Only the window's coming to the front counts, not a message box of its own closing.
        m_bActivatePending = false;
        Form_Activate();
    }
    return Form::event(event);
}

// Checks the box that was just left and returns true if the focus was sent back to it.
// m_iPendingLeave holds the box number while one waits, -1 when none does and -2 during the
// checks. The timer and cmdToolBar_Click both call this: the first to arrive does the work and the
// other returns false.
bool frmAssureBaseModif::runPendingLeave()
{
    if (m_iPendingLeave < 0)
        return false;
    const int index = m_iPendingLeave;
    // -2: the checks are running; the focus they move starts no other leaving.
    m_iPendingLeave = -2;
    bool cancel = false;
    // The check comes first, and the leaving is completed only if it was not cancelled. Only the
    // birth date can cancel.
    txtAssure_Validate(index, cancel);
    if (cancel)
        txtAssure[index]->setFocus(Qt::OtherFocusReason);
    else
        txtAssure_LostFocus(index);
    m_iPendingLeave = -1;
    return cancel;
}

void frmAssureBaseModif::txtAssure_GotFocus(int Index)
{
    try {
        // In French, entering a blank province when a city is given proposes "Québec". The check
        // on the city keeps a wholly empty address empty.
        if (Index == 5 && g_s_Langue == QLatin1String("F") && txtAssure[5]->text().trimmed().isEmpty()
            && !txtAssure[4]->text().trimmed().isEmpty()) {
            txtAssure[5]->setText(QStringLiteral("Québec"));
            QCoreApplication::processEvents();
        }
        // The shared filter selects the whole text after us.
    } catch (...) {
    }
}

// Gives the text a box would show for the stored row, which is how Escape undoes typing. The birth
// date goes through the short format because the raw column would not match what was loaded.
QString frmAssureBaseModif::storedText(int Index) const
{
    if (!m_rsAssure)
        return QString();
    if (Index == 2) {
        const QDate born = storedBirthDate();
        return born.isValid() ? shortDate(born) : QString();
    }
    return m_rsAssure->text(QString::fromLatin1(StoredColumns[Index]));
}

QDate frmAssureBaseModif::storedBirthDate() const
{
    return m_rsAssure ? dateOf(m_rsAssure->value(QStringLiteral("As_DtNais"))) : QDate();
}

// Puts the stored text back and selects it. For the birth date the ages and the long date are
// recomputed too, since they follow the box. m_dtNais is not touched here; the check before a save
// reads the box again.
void frmAssureBaseModif::txtAssure_KeyPress(int Index)
{
    modUtil::Trap(Module, QStringLiteral("txtAssure_KeyPress"), [&] {
        txtAssure[Index]->setText(storedText(Index));
        if (Index == 2) {
            const QDate born = storedBirthDate();
            Set_DateCalculAgeAffiche(born.isValid(), born);
        }
        txtAssure[Index]->selectAll();
    });
}

// A bad birth date holds the user in the box through Cancel. The family name runs the full check,
// which may itself move the focus to the faulty box, but it does not cancel. The other boxes are
// checked in txtAssure_LostFocus.
void frmAssureBaseModif::txtAssure_Validate(int Index, bool &Cancel)
{
    modUtil::Trap(Module, QStringLiteral("txtAssure_Validate"), [&] {
        if (Index == 0) {
            Valider_Assure();
        } else if (Index == 2) {
            const bool valid = Valider_Assure_DtNais();
            Colors::setRed(lblLabels[2], !valid);
            Cancel = !valid;
        }
    });
}

// Reached only when txtAssure_Validate did not cancel. Running the full check after any box is
// what turns the Save button on again once the last faulty entry is corrected.
void frmAssureBaseModif::txtAssure_LostFocus(int Index)
{
    Evaluer_DataChanged();
    // Leaving the family name was checked a moment ago: one box for one leaving.
    if (Index != 0)
        Valider_Assure();
    cmdToolBar[2]->setEnabled(m_bSaveEnabled);
    setHourglass(false);
}

void frmAssureBaseModif::MaskCdPostal_KeyPress()
{
    try {
        MaskCdPostal->setStoredValue(m_rsAssure ? m_rsAssure->text(QStringLiteral("As_CdPostal")) : QString());
        MaskCdPostal->selectAll();
    } catch (...) {
    }
}

void frmAssureBaseModif::MaskCdPostal_LostFocus()
{
    try {
        Evaluer_DataChanged();
    } catch (...) {
    }
}

void frmAssureBaseModif::warn(const QString &text)
{
    MessageBox::show(this, QString(), text, MessageBox::Warning, MessageBox::Ok);
}

// ---------------------------------------------------------------------------------------------
// Validation

bool frmAssureBaseModif::Valider_Assure()
{
    bool valid = false;
    // While this is up, focus lost to a message box or moved by setFocus below queues no further
    // leave. The rollback restores the earlier value on every way out.
    const QScopedValueRollback<bool> validating(m_bValidating, true);
    modUtil::Trap(Module, QStringLiteral("Valider_Assure"), [&] {
        QString text;
        int count = 0;
        auto add = [&](const QString &message) {
            text += text.isEmpty() ? message : Paragraph + message;
            ++count;
        };
        const bool nomBlank = txtAssure[0]->text().trimmed().isEmpty();
        if (nomBlank) {
            add(Texte_Langue(" - Le nom ne peut être à blanc ", " - The family name is blank "));
            m_iFocus = 0;
        }
        Colors::setRed(lblLabels[0], nomBlank);
        const bool prenomBlank = txtAssure[1]->text().trimmed().isEmpty();
        if (prenomBlank) {
            add(Texte_Langue(" - Le prénom ne peut être à blanc ", " - The first name is blank "));
            // A blank family name keeps the focus ahead of a blank first name. The later checks
            // simply overwrite m_iFocus: with a blank first name and a city that is too long, it
            // goes from 1 to 4 and the cursor lands in the city.
            if (!nomBlank)
                m_iFocus = 1;
        }
        Colors::setRed(lblLabels[1], prenomBlank);
        // This call shows its own message for a bad date and adds nothing to the list.
        const bool dateBad = !Valider_Assure_DtNais();
        if (dateBad)
            m_iFocus = 2;
        Colors::setRed(lblLabels[2], dateBad);

        for (const ClientEntry::Longueur &rule : ClientEntry::Longueurs_Depassees(txtAssure)) {
            add(ClientEntry::Texte_Longueur(rule));
            m_iFocus = rule.field;
        }

        if (count > 0)
            warn(text);
        // The date has to be tested apart from the count: when it is the only fault, count is
        // still 0 although the entry must be refused.
        if (count > 0 || dateBad) {
            txtAssure[m_iFocus]->setFocus(Qt::OtherFocusReason);
            m_bSaveEnabled = false;
        } else {
            m_bSaveEnabled = true;
            valid = true;
        }
        cmdToolBar[2]->setEnabled(m_bSaveEnabled);
    });
    return valid;
}

// Reads the birth date box, refreshes the ages from it and returns m_bDtNaisValide. This is also
// where m_dtNais, the date that gets saved, is set.
bool frmAssureBaseModif::Valider_Assure_DtNais()
{
    modUtil::Trap(Module, QStringLiteral("Valider_Assure_DtNais"), [&] {
        const BirthDate::Entry entry = BirthDate::read(txtAssure[2]->text());
        // Reading a date and accepting it are two steps. Text that is no date keeps the previous
        // m_dtNais, so only m_bDtNaisValide tells whether the member matches the box.
        if (entry.status != BirthDate::Status::Invalid)
            m_dtNais = entry.date;
        const QString message = ClientEntry::Texte_DtNais_Refusee(entry);
        if (message.isEmpty()) {
            m_bDtNaisValide = true;
            Set_DateCalculAgeAffiche(true, m_dtNais);
            return;
        }
        warn(message);
        m_bDtNaisValide = false;
        m_iAgePPA = 0;
        Set_DateCalculAgeAffiche(false, QDate());
    });
    return m_bDtNaisValide;
}

// Shows the ages and the long date for a valid date, or empties them; DateNais is ignored when the
// flag is false. With 44 at the last birthday and 45 at the nearest one, the box reads "44 (NB* =
// 45)" in English and "44 (PPA = 45)" otherwise. The asterisk refers to lbl_PPA_NB, hence that
// label is visible in English only.
void frmAssureBaseModif::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(Module, QStringLiteral("Set_DateCalculAgeAffiche"), [&] {
        const bool en = Langue_Anglaise();
        lbl_PPA_NB->setVisible(en);
        if (bDtNaisVAlide) {
            m_iAgePPA = modAssure::Calcul_AgePlusProcheAniv(DateNais);
            m_iAgeDernierAniv = modAssure::Calcul_Age_DernierAniversaire(DateNais);
            txtAge->setText(QString::number(m_iAgeDernierAniv)
                            + (en ? QStringLiteral(" (NB* = ") : QStringLiteral(" (PPA = "))
                            + QString::number(m_iAgePPA) + QStringLiteral(")"));
            BirthDate::showLongDate(lblDtNaisAuLong, DateNais);
        } else {
            m_iAgePPA = 0;
            m_iAgeDernierAniv = 0;
            txtAge->clear();
            BirthDate::showLongDate(lblDtNaisAuLong, QDate());
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Changes, saving and closing

void frmAssureBaseModif::Evaluer_DataChanged()
{
    modUtil::Trap(Module, QStringLiteral("Evaluer_DataChanged"), [&] { m_bDataChanged = m_marks->anyMarked(); });
}

void frmAssureBaseModif::Set_DataChanged_False()
{
    modUtil::Trap(Module, QStringLiteral("Set_DataChanged_False"), [&] {
        // Marks and flag are lowered together: with the marks still up, the next
        // Evaluer_DataChanged would raise the flag again.
        m_marks->clear();
        m_bDataChanged = false;
    });
}

void frmAssureBaseModif::cmdToolBar_Click(int Index)
{
    // A box just left is checked first; kept there, the click is not acted upon.
    if (runPendingLeave())
        return;
    modUtil::Trap(Module, QStringLiteral("cmdToolBar_Click"), [&] {
        switch (Index) {
        case 1:
            Unload();
            break;
        case 2:
            Appel_Save();
            break;
        case 3:
            Appel_Abandonner();
            break;
        default:
            break;
        }
    });
}

// The order matters: the check refreshes m_dtNais, the copy fills the other members, and only then
// is the row written.
void frmAssureBaseModif::Appel_Save()
{
    modUtil::Trap(Module, QStringLiteral("Appel_Save"), [&] {
        if (!Valider_Assure())
            return;
        Remplir_Variables_Assure();
        // Kept in a member because queryUnload uses it to decide whether the client screen rereads
        // the row.
        m_bSave = Save_Assure();
        // A row that could not be written stays to be corrected or abandoned: the window keeps
        // the user's changes and their marks.
        if (!m_bSave)
            return;
        m_bDataChanged = false;
        // Has to precede Unload, since queryUnload offers to save whenever m_bDataChanged is still
        // true.
        Set_DataChanged_False();
        Unload();
    });
}

// Copies the trimmed entries to the members that Save_Assure writes. Two values are not taken
// here: the birth date was set by Valider_Assure_DtNais and the representative's number by
// cboRepres_Click.
void frmAssureBaseModif::Remplir_Variables_Assure()
{
    modUtil::Trap(Module, QStringLiteral("Remplir_Variables_Assure"), [&] {
        m_Nom = txtAssure[0]->text().trimmed();
        m_Prenom = txtAssure[1]->text().trimmed();
        m_Adresse = txtAssure[3]->text().trimmed();
        m_Ville = txtAssure[4]->text().trimmed();
        m_Prov = txtAssure[5]->text().trimmed();
        m_Tel = txtAssure[6]->text().trimmed();
        // The stored codes do not depend on the display language: "H" or "F", and "Non" or "Oui",
        // as Load_Controls expects them.
        m_Sexe = optSexe[0]->isChecked() ? QStringLiteral("H") : QStringLiteral("F");
        m_Fumeur = optFumeur[0]->isChecked() ? QStringLiteral("Non") : QStringLiteral("Oui");
        m_CdPostal = MaskCdPostal->storedValue().trimmed();
    });
}

// Writes the members to the borrowed row and returns true only if the update went through. It
// catches errors itself because a failure needs more than a report: the assigned values must also
// be dropped from the row set.
bool frmAssureBaseModif::Save_Assure()
{
    bool saved = false;
    setHourglass(true);
    std::optional<AppError> failure;
    try {
        db::Recordset &rs = *m_rsAssure;
        rs.setValue(QStringLiteral("As_Nom"), m_Nom);
        rs.setValue(QStringLiteral("As_Prenom"), m_Prenom);
        rs.setValue(QStringLiteral("As_Adresse"), m_Adresse);
        rs.setValue(QStringLiteral("As_Ville"), m_Ville);
        rs.setValue(QStringLiteral("As_Province"), m_Prov);
        rs.setValue(QStringLiteral("As_CdPostal"), m_CdPostal);
        rs.setValue(QStringLiteral("As_Notel"), m_Tel);
        rs.setValue(QStringLiteral("As_NoRep"), m_lngNoRep);
        rs.setValue(QStringLiteral("As_DtNais"), m_dtNais.startOfDay());
        rs.setValue(QStringLiteral("As_Sexe"), m_Sexe);
        rs.setValue(QStringLiteral("As_Fumeur"), m_Fumeur);
        rs.setValue(QStringLiteral("As_NbProduits"), 0);
        rs.setValue(QStringLiteral("As_DtDerniereMaj"), Clock::now());
        // adAffectCurrent limits the write to the client's row; other rows of the caller's set are
        // not sent.
        rs.UpdateBatch(db::adAffectCurrent);
        m_bDataChanged = false;
        QCoreApplication::processEvents();
        saved = true;
    } catch (const std::exception &) {
        failure = modUtil::currentError();
        modUtil::ReportError(Module, QStringLiteral("Save_Assure"), failure->number(), failure->description());
    }
    if (failure && m_rsAssure) {
        // Values assigned before the failure must not wait in the client screen's row set for a
        // later write: it reads the row again, back on this client.
        try {
            db::Recordset &rs = *m_rsAssure;
            // Rereading discards the assigned values but also loses the position. The search by
            // client number starts from the first row, and the count is tested because an empty
            // set has no first row to move to.
            rs.Requery();
            if (rs.RecordCount() > 0) {
                rs.MoveFirst();
                rs.Find(QStringLiteral("As_NoAssure = ") + QString::number(m_lngNoAssure));
            }
        } catch (const std::exception &) {
            // A file that refused the write may refuse the reading too (a write-protected file
            // keeps the write to undo): the user has been told of that already.
            const AppError e = modUtil::currentError();
            if (e.description() != failure->description())
                modUtil::ReportError(Module, QStringLiteral("Save_Assure"), e.number(), e.description());
        }
    }
    setHourglass(false);
    Set_StatusBar(QString(), 1);
    return saved;
}

// Nothing has to be undone in the row set, because the boxes are copied to it only by Save_Assure.
// Lowering the flag makes the unload ask no question, and m_bSave at false spares the client
// screen a reread.
void frmAssureBaseModif::Appel_Abandonner()
{
    modUtil::Trap(Module, QStringLiteral("Appel_Abandonner"), [&] {
        m_bSave = false;
        Set_DataChanged_False();
        m_bDataChanged = false;
        Unload();
    });
}

// Offers to save the changes while the window closes. It returns without a question when nothing
// changed, when saving is disabled, or when the session is ending, in which case the unsaved
// client is logged.
void frmAssureBaseModif::Appel_Fermer()
{
    modUtil::Trap(Module, QStringLiteral("Appel_Fermer"), [&] {
        // Called before and after the question. It logs and returns true only if there are changes
        // and the session is ending, so it must be asked first on each occasion.
        const auto finDeSession = [this] {
            if (!m_bDataChanged || !SessionEnd::isEnding())
                return false;
            SessionEnd::logUnsaved(Module, QStringLiteral("Form_QueryUnload"),
                                   QStringLiteral("Modifications du client ") + QString::number(m_lngNoAssure)
                                       + QStringLiteral(" non sauvegardées"));
            return true;
        };
        if (finDeSession() || !m_bDataChanged || !m_bSaveEnabled)
            return;
        const QString title = Texte_Langue("Sauvegarde des données", "Save data");
        const QString question =
            Texte_Langue("Désirez-vous sauvegarder le dossier ", "Do you want to save the changes ");
        frm_VB_YesNo *dialog = formInstance<frm_VB_YesNo>();
        dialog->Init_Lang_VB_YesNo();
        dialog->Init_Dialogue(title, question);
        dialog->ShowModal();
        // The session may have ended while the question was up: nobody answered it.
        if (!finDeSession() && dialog->bOui)
            Appel_Save();
    });
}

// Runs the closing steps: the question about changes, then the return to the client screen. Both
// return paths give true, so the window closes whatever the answer was.
bool frmAssureBaseModif::queryUnload()
{
    // A second unload asked for while this one runs (Appel_Save from the question) is this one.
    if (m_bClosing)
        return true;
    // Besides stopping a nested unload, this flag makes eventFilter ignore the focus lost while
    // the window goes away, so no check starts on a closing form.
    const QScopedValueRollback<bool> closing(m_bClosing, true);
    modUtil::Trap(Module, QStringLiteral("Form_QueryUnload"), [&] {
        if (m_bDataChanged)
            Appel_Fermer();
        // When the whole application is ending the client screen must not be brought back; the
        // question above has been dealt with by then.
        if (g_b_Fin_App)
            return;
        frmAssureBase *screen = frmAssureBase::loaded();
        if (!screen)
            return;
        // Only a completed save calls for a reread; after abandoning, the client screen is shown
        // as it was.
        if (m_bSave) {
            screen->Relire_Assure_Modif(m_lngNoAssure);
            QCoreApplication::processEvents();
        }
        screen->show();
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Captions

void frmAssureBaseModif::Init_Lang_AssureModif()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_AssureModif"), [&] {
        const bool fr = g_s_Langue == QLatin1String("F");
        if (!fr && g_s_Langue != QLatin1String("A"))
            return;
        auto t = [fr](const char *f, const char *a) { return QString::fromUtf8(fr ? f : a); };
        setWindowTitle(t(" Client existant - modifications", " Existing Customer - modifications"));
        // Nine captions in the order of lblLabels, where the postal code is number 6 and the
        // telephone number 7. The accessible names further down follow the boxes instead: seven
        // entries, with the telephone at 6.
        const char *const french[] = {"Nom :",      "Prénom :",      "Date de naissance :", "Adresse :",     "Ville :",
                                      "Province :", "Code postal :", "Téléphone :",         "Représentant :"};
        const char *const english[] = {"Family Name:", "First Name:",  "Date of birth:", "Street Address:", "City:",
                                       "Province:",    "Postal code:", "Telephone:",     "Representative:"};
        for (int i = 0; i < 9; ++i)
            lblLabels[i]->setText(t(french[i], english[i]));
        lblAge->setText(t("Âge :", "Age:"));
        lbl_PPA_NB->setVisible(!fr);
        WidgetHelpers::setCaption(cmdToolBar[2], t(" Enre&gistrer", " &Save"));
        cmdToolBar[2]->setToolTip(t(" Sauvegarder le dossier ", ""));
        WidgetHelpers::setCaption(cmdToolBar[1], t(" &Fermer ", " &Close "));
        cmdToolBar[1]->setToolTip(t(" Fermer cette forme ", " Close this form "));
        WidgetHelpers::setCaption(cmdToolBar[3], t(" A&bandonner", " C&ancel"));
        cmdToolBar[3]->setToolTip(t(" Aucun changement au dossier ", " Cancel any changes "));
        // The leading spaces push the title along the frame's top edge; their number differs by
        // one between the two languages.
        fraAssureBase[1]->setTitle(fr ? QString(47, QLatin1Char(' ')) + QStringLiteral("Client - modifications")
                                            + QString(5, QLatin1Char(' '))
                                      : QString(46, QLatin1Char(' ')) + QStringLiteral("Customer - modifications")
                                            + QString(5, QLatin1Char(' ')));
        FrSexe->setTitle(t("Sexe ", "Sex "));
        FrFumeur->setTitle(t("Fumeur ", "Smoker "));
        optSexe[0]->setText(t("Homme ", "Male "));
        optSexe[1]->setText(t("Femme ", "Female "));
        optFumeur[0]->setText(t("Non", "No"));
        optFumeur[1]->setText(t("Oui", "Yes"));
        cboRepres->setToolTip(t(" Choisir un représentant ", " Select a representative "));
        // What assistive tools read for the controls whose caption says nothing of them.
        cboRepres->setAccessibleName(t("Représentant", "Representative"));
        txtAge->setAccessibleName(t("Âge", "Age"));
        MaskCdPostal->setAccessibleName(t("Code postal", "Postal code"));
        const char *const boxFr[] = {"Nom", "Prénom", "Date de naissance", "Adresse", "Ville", "Province", "Téléphone"};
        const char *const boxEn[] = {"Family name", "First name", "Date of birth", "Street address",
                                     "City",        "Province",   "Telephone"};
        for (int i = 0; i < 7; ++i)
            txtAssure[i]->setAccessibleName(t(boxFr[i], boxEn[i]));
        QCoreApplication::processEvents();
    });
}
