/*
 * Lets the user browse, add and edit the representatives of tblRepresentant. One recordset serves
 * the list, the boxes and the save: choosing in the list moves its current row, and saving an edit
 * or pressing Esc works on that row, so the list is locked during an entry. cmdRep_Click opens an
 * entry and browseMode ends it after a save or a cancel. m_bNouveau tells an added row from an
 * edited one, and m_bDataChanged decides whether closing asks to save first. On closing, the
 * waiting window is shown again and rereads its list if something was saved.
 */
#include "frmRepresentant.h"
#include "RepresentantOfficiel.h"

#include "ChangeMarks.h"
#include "Clock.h"
#include "Colors.h"
#include "Langue.h"
#include "MessageBox.h"
#include "SessionEnd.h"
#include "WidgetHelpers.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAide.h"
#include "frm_VB_YesNo.h"
#include "modMain.h"
#include "modUtil.h"
#include "StatusBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString Module = QStringLiteral("frmRepresentant");

// Column of each txtRep box, by index.
const char *const Columns[] = {"Re_Nom", "Re_Prenom", "Re_Adresse", "Re_Ville", "Re_Province", "Re_Notel", "Re_Code"};

}  // namespace

frmRepresentant::frmRepresentant(QWidget *parent) : Form(parent)
{
    buildControls();
    Form_Load();
}

// Defined here, where both db headers are included: destroying the smart pointers to the
// connection and the recordset needs their complete types.
frmRepresentant::~frmRepresentant() = default;

void frmRepresentant::buildControls()
{
    setObjectName(QStringLiteral("frmRepresentant"));
    // No system menu and no close box: the window closes through its own button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("  Représentant"));
    resize(800, 600);

    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    // Index 0 has no button and stays null, so code that walks cmdToolBar has to skip it.
    cmdToolBar = {nullptr, WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdToolBar_1"),
                                                        QStyle::SP_DialogCloseButton)};
    cmdToolBar[1]->setText(QStringLiteral("&Fermer "));
    cmdToolBar[1]->setToolTip(QStringLiteral(" Fermer cette forme "));
    cmdHelp = WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdHelp"), QStyle::SP_DialogHelpButton);
    cmdHelp->setText(QStringLiteral(" A&ide représentant"));
    cmdHelp->setToolTip(QStringLiteral(" Comment utiliser cette forme "));
    auto *tools = new QHBoxLayout(picToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(cmdToolBar[1]);
    tools->addWidget(cmdHelp);
    tools->addStretch();
    WidgetHelpers::windowKeys(this, {picToolBar});

    // The list.
    fraRep = {new QGroupBox(QStringLiteral(" Représentant "), this),
              new QGroupBox(QStringLiteral("Détails - représentant "), this)};
    fraRep[0]->setObjectName(QStringLiteral("fraRep_0"));
    fraRep[1]->setObjectName(QStringLiteral("fraRep_1"));

    lblChoixRep = new QLabel(QStringLiteral("C&hoisir un représentant"), fraRep[0]);
    lblChoixRep->setObjectName(QStringLiteral("lblChoixRep"));
    cboRepres = new QComboBox(fraRep[0]);
    cboRepres->setObjectName(QStringLiteral("cboRepres"));
    cboRepres->setEditable(false);
    cboRepres->setMinimumWidth(320);
    cboRepres->setToolTip(QStringLiteral("Choisir un représentant"));
    lblChoixRep->setBuddy(cboRepres);
    // Index 0 adds a representative and index 1 edits the chosen one, as cmdRep_Click reads them;
    // the layout shows them in the other order.
    cmdRep = {WidgetHelpers::commandButton(fraRep[0], QStringLiteral("cmdRep_0"), QStyle::SP_FileIcon),
              WidgetHelpers::commandButton(fraRep[0], QStringLiteral("cmdRep_1"), QStyle::SP_FileDialogDetailedView)};
    cmdRep[1]->setText(QStringLiteral(" &Modifier représentant"));
    cmdRep[1]->setToolTip(QStringLiteral(" Modifier le représentant choisi "));
    cmdRep[0]->setText(QStringLiteral("Nouveau Re&présentant"));
    cmdRep[0]->setToolTip(QStringLiteral(" Nouveau  représentant "));
    auto *listRow = new QHBoxLayout(fraRep[0]);
    listRow->addWidget(lblChoixRep);
    listRow->addWidget(cboRepres, 1);
    listRow->addSpacing(16);
    listRow->addWidget(cmdRep[1]);
    listRow->addWidget(cmdRep[0]);

    // The detail.
    const QStringList labelTexts = {
        QStringLiteral("Nom:"),         QStringLiteral("Prénom:"),          QStringLiteral("Adresse:"),
        QStringLiteral("Ville:"),       QStringLiteral("Province:"),        QStringLiteral("Téléphone:"),
        QStringLiteral("Code postal:"), QStringLiteral("No représentant:"), QStringLiteral("Code")};
    // Labels and boxes share their numbers only from 0 to 5. Label 6 belongs to MaskCdPostal,
    // label 7 to the hidden number and label 8 to the code, whose box is txtRep[6].
    for (int i = 0; i < labelTexts.size(); ++i) {
        auto *label = new QLabel(labelTexts[i], fraRep[1]);
        label->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        lblLabels.append(label);
    }
    // Same numbering as Columns, which Afficher_Rep, the Esc key and focusOverlongBox use to go
    // from a box to its column.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(fraRep[1]);
        box->setObjectName(QStringLiteral("txtRep_%1").arg(i));
        txtRep.append(box);
    }
    // Caps the code at the six characters that Valider_Rep requires exactly.
    txtRep[6]->setMaxLength(6);
    txtRep[6]->setMaximumWidth(120);
    MaskCdPostal = new PostalCodeBox(fraRep[1]);
    MaskCdPostal->setObjectName(QStringLiteral("MaskCdPostal"));
    MaskCdPostal->setMaximumWidth(120);
    lblNo_Rep = new QLabel(QStringLiteral("0"), fraRep[1]);
    lblNo_Rep->setObjectName(QStringLiteral("lblNo_Rep"));
    lblNo_Rep->hide();
    lblLabels[7]->hide();
    lblNouveauRep = new QLabel(QStringLiteral("Nouveau représentant"), fraRep[1]);
    lblNouveauRep->setObjectName(QStringLiteral("lblNouveauRep"));
    QFont bold = lblNouveauRep->font();
    bold.setBold(true);
    lblNouveauRep->setFont(bold);
    Colors::setTextColor(lblNouveauRep, QColor(0, 0, 160));
    lblNouveauRep->hide();

    lblLabels[8]->setBuddy(txtRep[6]);
    for (int i = 0; i < 6; ++i)
        lblLabels[i]->setBuddy(txtRep[i]);
    lblLabels[6]->setBuddy(MaskCdPostal);

    // Index 0 gives the entry up and index 1 saves it, as cmdAction_Click reads them.
    cmdAction = {WidgetHelpers::commandButton(fraRep[1], QStringLiteral("cmdAction_0"), QStyle::SP_DialogCancelButton),
                 WidgetHelpers::commandButton(fraRep[1], QStringLiteral("cmdAction_1"), QStyle::SP_DialogSaveButton)};
    cmdAction[1]->setText(QStringLiteral(" Enre&gistrer"));
    cmdAction[1]->setToolTip(QStringLiteral(" Sauvegarder le dossier "));
    cmdAction[0]->setText(QStringLiteral("A&bandonner"));
    cmdAction[0]->setToolTip(QStringLiteral(" Aucun changement au dossier "));

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    auto addRow = [&](int row, QLabel *label, QWidget *box) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    addRow(0, lblLabels[8], txtRep[6]);
    addRow(1, lblLabels[0], txtRep[0]);
    addRow(2, lblLabels[1], txtRep[1]);
    addRow(3, lblLabels[2], txtRep[2]);
    addRow(4, lblLabels[3], txtRep[3]);
    addRow(5, lblLabels[4], txtRep[4]);
    addRow(6, lblLabels[6], MaskCdPostal);
    addRow(7, lblLabels[5], txtRep[5]);
    addRow(8, lblLabels[7], lblNo_Rep);
    grid->addWidget(lblNouveauRep, 0, 2, Qt::AlignRight);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdAction[1]);
    actions->addWidget(cmdAction[0]);
    auto *detail = new QVBoxLayout(fraRep[1]);
    detail->addLayout(grid);
    detail->addSpacing(12);
    detail->addLayout(actions);
    detail->addStretch();

    cmdPrintForm = new QPushButton(QStringLiteral("cmdPrintForm Test"), this);
    cmdPrintForm->setObjectName(QStringLiteral("cmdPrintForm"));
    cmdPrintForm->setAutoDefault(false);
    cmdPrintForm->hide();

    statBar = new StatusBar(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(fraRep[0]);
    body->addWidget(fraRep[1], 1);
    WidgetHelpers::layOutWindow(this, picToolBar, body, statBar);

    // From the code box, where New and Modify put the focus, the next field is the name.
    const QList<QWidget *> order = {cboRepres,    txtRep[0],    txtRep[1], txtRep[2], txtRep[3],
                                    txtRep[4],    MaskCdPostal, txtRep[5], cmdRep[1], cmdRep[0],
                                    cmdAction[1], cmdAction[0], txtRep[6]};
    // In entry mode the list is disabled, so Tab from the code box, the last in the chain, wraps
    // past it to the name.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // No posting flag: what the window fills in itself counts as a change; showing a stored
    // representative clears the marks afterwards.
    m_changeMarks = new ChangeMarks({}, this);
    for (int i = 0; i < txtRep.size(); ++i) {
        QLineEdit *box = txtRep[i];
        WidgetHelpers::enterActsAsTab(box);
        WidgetHelpers::selectAllOnEntry(box);
        // Installed after the shared helpers so that it sees the focus first: the province is
        // filled in before the text is selected.
        box->installEventFilter(this);
        m_changeMarks->watch(box);
    }
    // Gets no selectAllOnEntry: MaskCdPostal_GotFocus does the selecting, because the masked box
    // needs a second try.
    WidgetHelpers::enterActsAsTab(MaskCdPostal);
    MaskCdPostal->installEventFilter(this);
    m_changeMarks->watch(MaskCdPostal);

    // currentIndexChanged, not activated: other windows choose a representative by setting the index.
    connect(cboRepres, &QComboBox::currentIndexChanged, this, [this] { cboRepres_Click(); });
    for (int i = 0; i < cmdRep.size(); ++i)
        connect(cmdRep[i], &QPushButton::clicked, this, [this, i] { cmdRep_Click(i); });
    for (int i = 0; i < cmdAction.size(); ++i)
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    connect(cmdToolBar[1], &QPushButton::clicked, this, [this] { cmdToolBar_Click(1); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmRepresentant::cmdHelp_Click);
}

// ---------------------------------------------------------------------------------------------
// Records

void frmRepresentant::Form_Load()
{
    modUtil::Trap(
        Module, QStringLiteral("Form_Load"),
        [&] {
            m_cnRep = std::make_unique<db::Connection>();
            m_rsRep = std::make_unique<db::Recordset>();
            showMaximized();
            QCoreApplication::processEvents();
            m_iNbSave = 0;
            lblNouveauRep->hide();
            m_cnRep->Open(g_s_Provider + g_s_Cnx_Assur);
            // Batch mode keeps changed values in memory until Save_Rep calls UpdateBatch. The sort
            // gives the order of the list.
            m_rsRep->Open(QStringLiteral("SELECT * FROM tblRepresentant ORDER BY Re_Nom, Re_Prenom"), *m_cnRep,
                          db::adOpenDynamic, db::adLockBatchOptimistic);
            m_bNouveau = false;
            Remplir_CboRepres(false);
            Set_CmdAction_Enabled(false);
            // Has to follow Remplir_CboRepres, which on an empty table turns the required labels
            // red through Clear_Controls.
            Set_Labels_Black();
        },
        modUtil::NoIcon);
}

// Fills the list from the recordset and shows its first representative, whatever was chosen
// before. A caller that wants another one has to call Positionner_cboRepres afterwards, as
// saveEntry does. With bRelire the query is run again first.
void frmRepresentant::Remplir_CboRepres(bool bRelire)
{
    modUtil::Trap(Module, QStringLiteral("Remplir_CboRepres"), [&] {
        setHourglass(true);
        QCoreApplication::processEvents();
        if (!m_rsRep)
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        if (bRelire)
            m_rsRep->Requery();
        {
            // Filling the list is not a choice in it.
            const QSignalBlocker quiet(cboRepres);
            cboRepres->clear();
            m_iNbRep = 0;
            if (m_rsRep->RecordCount() == 0) {
                cboRepres->setCurrentIndex(-1);
            } else {
                for (m_rsRep->MoveFirst(); !m_rsRep->eof(); m_rsRep->MoveNext()) {
                    const QString nom = m_rsRep->text(QStringLiteral("Re_Nom"));
                    const QString prenom = m_rsRep->text(QStringLiteral("Re_Prenom"));
                    // Only the text shown in the list changes; the number kept as item data still
                    // identifies the representative.
                    const QString item = Langue_Anglaise() && Representant_Officiel(nom, prenom)
                                             ? QStringLiteral("Official Representative")
                                             : nom + QStringLiteral(", ") + prenom;
                    // m_iNbRep is a qint16: the test stops at 32 767 rows, before the increment
                    // would overflow.
                    if (m_iNbRep == std::numeric_limits<qint16>::max())
                        throw modUtil::rt::error(modUtil::rt::Overflow);
                    // The item data carries Re_NoRep, which cboRepres_Click and
                    // Positionner_cboRepres use in place of the row index.
                    cboRepres->addItem(item, m_rsRep->value(QStringLiteral("Re_NoRep")).toInt());
                    ++m_iNbRep;
                }
            }
        }
        if (m_iNbRep == 0) {
            Clear_Controls();
            Set_NbRep();
            cmdRep[1]->setEnabled(false);
        } else {
            // Adding the first item already made it current while the signals were blocked, so
            // setCurrentIndex(0) changes nothing and emits nothing. The direct call is what shows
            // the first representative.
            cboRepres->setCurrentIndex(0);
            cboRepres_Click();
        }
    });
    // Outside the trap, so that the hourglass goes away when the body failed as well.
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmRepresentant::Set_NbRep()
{
    try {
        // 0 and 1 take the singular: " Représentant ( 1 ) ", but " Représentants ( 2 ) ".
        const bool plural = m_iNbRep > 1;
        const QString prefix = plural ? Texte_Langue(" Représentants ( ", " Representatives ( ")
                                      : Texte_Langue(" Représentant ( ", " Representative ( ");
        fraRep[0]->setTitle(prefix + QString::number(m_iNbRep) + QStringLiteral(" ) "));
    } catch (...) {
    }
}

// Runs when the list changes, by the user or by code, and is called directly where the wanted
// index is already current and no signal would come. It records the number, loads the row and
// leaves the boxes locked.
void frmRepresentant::cboRepres_Click()
{
    modUtil::Trap(Module, QStringLiteral("cboRepres_Click"), [&] {
        m_lngNoRep = cboRepres->currentData().toInt();
        Afficher_Rep(m_lngNoRep);
        Lock_UnLock_Controls(false);
    });
}

// Moves the recordset to the representative and copies the row into the boxes. Save_Rep and the
// Esc key rely on the recordset staying on this row.
void frmRepresentant::Afficher_Rep(qint32 lngNoRep)
{
    modUtil::Trap(Module, QStringLiteral("Afficher_Rep"), [&] {
        Set_NbRep();
        if (m_iNbRep == 0)
            return;
        if (!m_rsRep)
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        setHourglass(true);
        m_rsRep->MoveFirst();
        // The search goes forward from the current row, hence the MoveFirst before it.
        m_rsRep->Find(QStringLiteral("Re_NoRep = ") + QString::number(lngNoRep));
        setHourglass(false);
        // Read the whole row first: a number that is not there leaves the detail as it was.
        const QString no = m_rsRep->text(QStringLiteral("Re_NoRep"));
        QStringList values;
        for (const char *column : Columns)
            values << m_rsRep->text(QLatin1String(column));
        const QString postal = m_rsRep->text(QStringLiteral("Re_CdPostal"));

        lblNo_Rep->setText(no);
        txtRep[6]->setText(values[6]);
        txtRep[0]->setText(values[0]);
        txtRep[1]->setText(values[1]);
        // The English wording goes into the boxes only; Save_Rep recognises it and keeps the
        // stored French names.
        if (Langue_Anglaise() && Representant_Officiel(values[0], values[1])) {
            txtRep[1]->setText(QStringLiteral("Representative"));
            txtRep[0]->setText(QStringLiteral("Official"));
        }
        // Box 6, the code, was set above; the postal code is not in Columns because it has its own
        // masked box.
        for (int i = 2; i <= 5; ++i)
            txtRep[i]->setText(values[i]);
        MaskCdPostal->setStoredValue(postal);
        // Filling the boxes marked them as changed; without this, showing a representative would
        // count as an edit.
        Set_DataChanged_False();
    });
    setHourglass(false);
}

// Prepares an empty entry. The labels that turn red are those of the boxes Valider_Rep does not
// accept empty: name, first name and code.
void frmRepresentant::Clear_Controls()
{
    modUtil::Trap(Module, QStringLiteral("Clear_Controls"), [&] {
        for (QLineEdit *box : txtRep)
            box->clear();
        MaskCdPostal->clear();
        Colors::setRed(lblLabels[0], true);
        Colors::setRed(lblLabels[1], true);
        Colors::setRed(lblLabels[8], true);
        lblNo_Rep->setText(QStringLiteral("0"));
    });
}

void frmRepresentant::Set_Labels_Black()
{
    modUtil::Trap(Module, QStringLiteral("Set_Labels_Black"), [&] {
        for (int i = 0; i <= 6; ++i)
            Colors::setRed(lblLabels[i], false);
    });
}

// Checks the entry and, when a rule fails, puts the focus in the box concerned and shows one
// message. Lengths are measured without the blanks at both ends, so a name made of blanks counts
// as empty.
bool frmRepresentant::Valider_Rep()
{
    bool result = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Rep"),
        [&] {
            auto tooLong = [&](const char *french, const char *englishText, int limit) {
                return Texte_Langue(french, englishText) + QString::number(limit)
                       + Texte_Langue(" charactères ", " characters ");
            };
            auto len = [&](int index) { return txtRep[index]->text().trimmed().length(); };

            QString message;
            bool failed = false;
            if (len(0) == 0) {
                message = Texte_Langue("- Le nom ne peut être à blanc ", "- The family name is blank ");
                m_iIndexFocus = 0;
                failed = true;
                Colors::setRed(lblLabels[0], true);
            } else {
                Colors::setRed(lblLabels[0], false);
            }
            if (len(1) == 0) {
                const QString blank = Texte_Langue("- Le prénom ne peut être à blanc ", "- The first name is blank ");
                // Both names blank gives the two messages in one box, with the focus on the name,
                // the first of them.
                if (failed) {
                    message += QStringLiteral("\n\n") + blank;
                } else {
                    message = blank;
                    m_iIndexFocus = 1;
                }
                failed = true;
            }
            // A length rule replaces whatever was said before it.
            struct LengthRule {
                int index;
                int limit;
                const char *french;
                const char *englishText;
            };
            static const LengthRule rules[] = {
                {0, 50, "- Le nom ne peut dépasser  ", "- The family name must have less than "},
                {1, 50, "- Le prénom ne peut dépasser  ", "- The first name must have less than "},
                {2, 50, "- L'adresse ne peut dépasser  ", "- The street address must have less than "},
                {3, 50, "- La ville ne peut dépasser  ", "- The city name must have less than "},
                {5, 30, "- Le no de téléphone ne peut dépasser  ", "- The phone number must have less than "},
            };
            // Goes through all the rules without stopping, so the last one that fails sets message
            // and focus. With a name of 60 characters and a city of 55, only the city is
            // mentioned.
            for (const LengthRule &rule : rules) {
                if (len(rule.index) > rule.limit) {
                    message = tooLong(rule.french, rule.englishText, rule.limit);
                    m_iIndexFocus = qint16(rule.index);
                    failed = true;
                }
            }
            // Checked last, so a wrong code wins over the other messages. "AB12" fails, and so
            // does "AB123 ", which counts as five once trimmed.
            if (len(6) != 6) {
                message = tooLong("- Le code doit être de ", "- The code must be of ", 6);
                m_iIndexFocus = 6;
                failed = true;
            }

            if (!failed) {
                m_iIndexFocus = -1;
                result = true;
                return;
            }
            // The focus is set before the message, so that it is back in this box when the message
            // closes.
            txtRep[m_iIndexFocus]->setFocus();
            MessageBox::show(this, QString(), message, MessageBox::Warning, MessageBox::Ok);
        },
        modUtil::NoIcon);
    return result;
}

// Writes the entry to the current row, or to a new one when m_bNouveau is set, inside a
// transaction. Returns true only after the commit. An error is passed on to the trap once the rows
// in memory are repaired, and the boxes keep what was typed.
bool frmRepresentant::Save_Rep()
{
    bool result = false;
    modUtil::Trap(
        Module, QStringLiteral("Save_Rep"),
        [&] {
            if (!m_cnRep || !m_rsRep)
                throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
            // Says whether there is something to roll back: false until BeginTrans has succeeded
            // and again after the commit.
            bool inTransaction = false;
            // Tells the handler which repair to make: remove the new row or put back the old
            // values.
            bool added = false;
            QVariantList before;
            try {
                m_cnRep->BeginTrans();
                inTransaction = true;
                result = false;
                setHourglass(true);
                bool keepNom = false;
                bool keepPrenom = false;
                if (m_bNouveau) {
                    m_rsRep->AddNew();
                    added = true;
                    m_rsRep->setValue(QStringLiteral("Re_DtCree"), Clock::now());
                } else {
                    // The official representative keeps its French names when saved in English.
                    if (Langue_Anglaise()
                        && Representant_Officiel(m_rsRep->text(QStringLiteral("Re_Nom")),
                                                 m_rsRep->text(QStringLiteral("Re_Prenom")))) {
                        // Each name is judged alone: a box that still shows the English wording
                        // leaves the stored French name in place, and a box typed over is stored
                        // as typed.
                        keepNom = txtRep[0]->text().trimmed() == QLatin1String("Official");
                        keepPrenom = txtRep[1]->text().trimmed() == QLatin1String("Representative");
                    }
                    // Copied before the first setValue, since the handler needs the values as they
                    // were stored.
                    for (int i = 0; i < m_rsRep->fieldCount(); ++i)
                        before << m_rsRep->value(i);
                }
                if (!keepNom)
                    m_rsRep->setValue(QStringLiteral("Re_Nom"), txtRep[0]->text());
                if (!keepPrenom)
                    m_rsRep->setValue(QStringLiteral("Re_Prenom"), txtRep[1]->text());
                m_rsRep->setValue(QStringLiteral("Re_Adresse"), txtRep[2]->text());
                m_rsRep->setValue(QStringLiteral("Re_Ville"), txtRep[3]->text());
                m_rsRep->setValue(QStringLiteral("Re_Province"), txtRep[4]->text());
                m_rsRep->setValue(QStringLiteral("Re_CdPostal"), MaskCdPostal->storedValue());
                m_rsRep->setValue(QStringLiteral("Re_Notel"), txtRep[5]->text());
                m_rsRep->setValue(QStringLiteral("Re_DtDerniereMaj"), Clock::now());
                m_rsRep->setValue(QStringLiteral("Re_Code"), txtRep[6]->text());
                m_rsRep->UpdateBatch(db::adAffectCurrent);
                QCoreApplication::processEvents();
                m_cnRep->CommitTrans();
                inTransaction = false;
                QCoreApplication::processEvents();
                result = true;
                ++m_iNbSave;
                // Kept aside because saveEntry fills the list again, which moves m_lngNoRep to the
                // first representative.
                m_lngNoRepModifie = m_lngNoRep;
                if (m_bNouveau)
                    m_lngNoRepNouveau = m_rsRep->value(QStringLiteral("Re_NoRep")).toInt();
            } catch (...) {
                if (inTransaction) {
                    try {
                        // A rollback that fails is swallowed, so the first error is the one passed
                        // on.
                        m_cnRep->RollbackTrans();
                    } catch (...) {
                    }
                }
                // The refused entry stays in the boxes only; the rows in memory are again those stored,
                // so that Esc and the list do not show what was never saved.
                try {
                    // Fields without a source table are skipped, and only values that changed are
                    // written back.
                    if (added)
                        m_rsRep->Delete();
                    else if (!before.isEmpty())
                        for (int i = 0; i < before.size(); ++i)
                            if (!m_rsRep->field(i).table.isEmpty() && m_rsRep->value(i) != before[i])
                                m_rsRep->setValue(m_rsRep->field(i).name, before[i]);
                } catch (...) {
                }
                throw;
            }
        },
        modUtil::NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
    return result;
}

// Chooses a representative by number, as saveEntry does after refilling the list. A number that is
// not in the list is an error and leaves the choice as it was.
void frmRepresentant::Positionner_cboRepres(qint32 NoRepres)
{
    modUtil::Trap(
        Module, QStringLiteral("Positionner_cboRepres"),
        [&] {
            const QString error = Texte_Langue(" Erreur - Représentant mal positionné ",
                                               " Error while positioning the representative file  ");
            const int found = cboRepres->findData(NoRepres);
            if (found < 0)
                throw AppError::rule(error);
            // Setting the index already in place emits no signal, so the row has to be shown by a
            // direct call.
            if (cboRepres->currentIndex() == found)
                cboRepres_Click();
            else
                cboRepres->setCurrentIndex(found);
            m_lngNoRep = NoRepres;
        },
        modUtil::NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Window

void frmRepresentant::Init_Lang_REP()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_REP"), [&] {
        // Any other language code leaves the captions as they are.
        if (g_s_Langue != QLatin1String("F") && !Langue_Anglaise())
            return;
        setWindowTitle(Texte_Langue("  Représentant", " Representative"));
        fraRep[0]->setTitle(Texte_Langue(" Représentant ", " Representative "));
        fraRep[1]->setTitle(Texte_Langue(" Détails - représentant  ", " Details - Representative  "));
        lblChoixRep->setText(Texte_Langue("C&hoisir un représentant", "Select a representative"));
        cboRepres->setToolTip(Texte_Langue(" Choisir un représentant ", " Select a representative "));
        lblNouveauRep->setText(Texte_Langue("Nouveau représentant", "New representative"));
        // Labels 7 and 8 are left out: the first is hidden, and "Code" reads the same in both
        // languages.
        lblLabels[0]->setText(Texte_Langue("Nom :", "Family Name:"));
        lblLabels[1]->setText(Texte_Langue("Prénom :", "First Name:"));
        lblLabels[2]->setText(Texte_Langue("Adresse :", "Street Address:"));
        lblLabels[3]->setText(Texte_Langue("Ville :", "City:"));
        lblLabels[4]->setText(Texte_Langue("Province :", "Province:"));
        lblLabels[6]->setText(Texte_Langue("Code postal :", "Postal Code:"));
        lblLabels[5]->setText(Texte_Langue("Téléphone :", "Telephone:"));
        cmdHelp->setText(Texte_Langue("  A&ide représentant", "  &Help Representative"));
        cmdHelp->setToolTip(Texte_Langue(" Comment utiliser cette forme ", " How to use this form "));
        cmdToolBar[1]->setText(Texte_Langue(" &Fermer ", " &Close "));
        cmdToolBar[1]->setToolTip(Texte_Langue(" Fermer cette forme ", " Close this form "));
        cmdRep[1]->setText(Texte_Langue(" &Modifier représentant ", " &Edit representative "));
        cmdRep[1]->setToolTip(Texte_Langue(" Modifier le représentant choisi ", " Edit the selected representative "));
        cmdRep[0]->setText(Texte_Langue(" Nouveau Re&présentant ", " &New representative "));
        cmdRep[0]->setToolTip(Texte_Langue(" Nouveau  représentant ", " Enter a new representative "));
        cmdAction[1]->setText(Texte_Langue("  Enre&gistrer ", "  &Save "));
        cmdAction[1]->setToolTip(Texte_Langue(" Sauvegarder le dossier ", " Save the current representative "));
        cmdAction[0]->setText(Texte_Langue(" A&bandonner ", " C&ancel "));
        cmdAction[0]->setToolTip(Texte_Langue(" Aucun changement au dossier ", " Cancel any changes "));
        QCoreApplication::processEvents();
    });
}

// true opens the boxes for typing and false locks them; the name covers both.
void frmRepresentant::Lock_UnLock_Controls(bool bEnable)
{
    modUtil::Trap(Module, QStringLiteral("Lock_UnLock_Controls"), [&] {
        for (QLineEdit *box : txtRep)
            box->setEnabled(bEnable);
        MaskCdPostal->setEnabled(bEnable);
    });
}

void frmRepresentant::Set_CmdAction_Enabled(bool bEnable)
{
    modUtil::Trap(Module, QStringLiteral("Set_CmdAction_Enabled"), [&] {
        cmdAction[0]->setEnabled(bEnable);
        cmdAction[1]->setEnabled(bEnable);
    });
}

// The list goes off together with the buttons during an entry: another choice would move the
// recordset, and an edit would be saved on the wrong row. With no representative, the list and
// Modify stay off whatever bEnable says, and New alone follows it.
void frmRepresentant::Set_CmdRep_Enabled(bool bEnable)
{
    modUtil::Trap(Module, QStringLiteral("Set_CmdRep_Enabled"), [&] {
        cmdRep[0]->setEnabled(bEnable);
        cmdRep[1]->setEnabled(bEnable);
        if (m_iNbRep > 0) {
            cboRepres->setEnabled(bEnable);
        } else {
            cmdRep[1]->setEnabled(false);
            cboRepres->setEnabled(false);
        }
    });
}

void frmRepresentant::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// Called when a box loses the focus, so m_bDataChanged is as recent as the last box left, not the
// last key typed.
void frmRepresentant::Evaluer_DataChanged()
{
    modUtil::Trap(Module, QStringLiteral("Evaluer_DataChanged"), [&] { m_bDataChanged = m_changeMarks->anyMarked(); });
}

// Clears the marks but not m_bDataChanged, which saveEntry and Appel_Abandonner reset themselves.
void frmRepresentant::Set_DataChanged_False()
{
    modUtil::Trap(Module, QStringLiteral("Set_DataChanged_False"), [&] { m_changeMarks->clear(); });
}

// The whole save: check, write, refill the list, choose the saved row again and go back to browse
// mode. m_bNouveau has to keep its value until the number has been picked, as it decides both the
// requery and which number is used.
bool frmRepresentant::saveEntry()
{
    if (!Valider_Rep())
        return false;
    // A refused write keeps the window as it was, the typed values with it.
    if (!Save_Rep()) {
        focusOverlongBox();
        return false;
    }
    m_bDataChanged = false;
    Set_DataChanged_False();
    // A new row gets its number from the file: read the list again to show it.
    Remplir_CboRepres(m_bNouveau);
    m_lngNoRep = m_bNouveau ? m_lngNoRepNouveau : m_lngNoRepModifie;
    Positionner_cboRepres(m_lngNoRep);
    m_bNouveau = false;
    browseMode();
    return true;
}

// Common end of a save, a cancel and an entry given up on closing. Set_CmdRep_Enabled comes before
// the choice of focus, which depends on whether the list is enabled.
void frmRepresentant::browseMode()
{
    Set_DataChanged_False();
    Set_CmdAction_Enabled(false);
    Set_CmdRep_Enabled(true);
    Lock_UnLock_Controls(false);
    Set_Labels_Black();
    lblNouveauRep->hide();
    // The controls the keyboard was on are locked now: it goes on from the list, else from New.
    if (isVisible())
        (cboRepres->isEnabled() ? static_cast<QWidget *>(cboRepres) : cmdRep[0])->setFocus(Qt::OtherFocusReason);
}

// After a refused write, looks for the first box whose text is wider than its column and puts the
// focus there. Widths come from the recordset, and a column that is unknown or has no width is
// passed over. Texts are measured as Save_Rep stores them, blanks included, and the province and
// postal code, which Valider_Rep does not measure, are looked at too.
void frmRepresentant::focusOverlongBox()
{
    try {
        if (!m_rsRep)
            return;
        auto tooWide = [&](const QString &column, const QString &text) {
            const int index = m_rsRep->fieldIndex(column);
            const int width = index < 0 ? 0 : m_rsRep->field(index).type.width;
            return width > 0 && text.length() > width;
        };
        for (int i = 0; i < txtRep.size(); ++i) {
            if (tooWide(QLatin1String(Columns[i]), txtRep[i]->text())) {
                txtRep[i]->setFocus();
                return;
            }
        }
        if (tooWide(QStringLiteral("Re_CdPostal"), MaskCdPostal->storedValue()))
            MaskCdPostal->setFocus();
    } catch (...) {
    }
}

// `saved` stays false when saveEntry throws, so closeQuestion then keeps the window open.
bool frmRepresentant::Appel_Save()
{
    bool saved = false;
    modUtil::Trap(Module, QStringLiteral("Appel_Save"), [&] { saved = saveEntry(); });
    return saved;
}

// Leaves the entry without writing. The boxes keep their text: a caller that stays in the window
// shows the stored row first, as cmdAction_Click does.
void frmRepresentant::Appel_Abandonner()
{
    modUtil::Trap(Module, QStringLiteral("Appel_Abandonner"), [&] {
        m_bDataChanged = false;
        browseMode();
    });
}

// Decides whether the window may close: true when nothing was changed or when the changes are
// given up or saved, false when the save was refused. Each way to true goes through
// Appel_Abandonner or saveEntry, which reset m_bDataChanged, so queryUnload does not ask a second
// time.
bool frmRepresentant::closeQuestion()
{
    if (!m_bDataChanged) {
        Appel_Abandonner();
        return true;
    }
    // At the end of the session nobody can answer, so the unsaved entry is logged and given up,
    // and the window may close.
    const auto finDeSession = [this] {
        if (!SessionEnd::isEnding())
            return false;
        SessionEnd::logUnsaved(Module, QStringLiteral("Form_QueryUnload"),
                               m_bNouveau ? QStringLiteral("Nouveau représentant non sauvegardé")
                                          : QStringLiteral("Modifications du représentant ")
                                                + QString::number(m_lngNoRep) + QStringLiteral(" non sauvegardées"));
        Appel_Abandonner();
        return true;
    };
    if (finDeSession())
        return true;
    frm_VB_YesNo *question = formInstance<frm_VB_YesNo>();
    question->Init_Lang_VB_YesNo();
    const QString text =
        Texte_Langue_Connue("Désirez-vous sauvegarder le dossier ", "Do you want to save this representative ? ");
    question->Init_Dialogue(QStringLiteral("Ardenix Assurance"), text);
    question->ShowModal();
    // The session may have ended while the question was up: nobody answered it.
    if (finDeSession())
        return true;
    if (!question->bOui) {
        Appel_Abandonner();
        return true;
    }
    // An entry that could not be saved keeps the window open, so that nothing typed is lost.
    return Appel_Save();
}

bool frmRepresentant::Appel_Fermer()
{
    // Starts as true, so an error raised while asking lets the window close.
    bool mayClose = true;
    modUtil::Trap(Module, QStringLiteral("Appel_Fermer"), [&] { mayClose = closeQuestion(); });
    return mayClose;
}

// Opens an entry. The boxes are enabled before the code box gets the focus, since a disabled box
// cannot take it.
void frmRepresentant::cmdRep_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("cmdRep_Click"),
        [&] {
            if (Index == 0) {
                // The recordset does not move and gets no row yet: AddNew waits for Save_Rep, so a
                // cancelled entry leaves nothing to undo there.
                m_bNouveau = true;
                Lock_UnLock_Controls(true);
                Clear_Controls();
                lblNouveauRep->show();
            } else if (Index == 1) {
                m_bNouveau = false;
                Lock_UnLock_Controls(true);
            } else {
                return;
            }
            Set_CmdAction_Enabled(true);
            Set_CmdRep_Enabled(false);
            txtRep[6]->setFocus();
        },
        modUtil::NoIcon);
}

void frmRepresentant::cmdAction_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("cmdAction_Click"),
        [&] {
            if (Index == 1) {
                Appel_Save();
            } else if (Index == 0) {
                // New did not touch m_lngNoRep, so cancelling shows the representative chosen
                // before, with the stored values in place of those typed.
                if (m_iNbRep > 0)
                    Afficher_Rep(m_lngNoRep);
                m_bNouveau = false;
                Appel_Abandonner();
            }
        },
        modUtil::NoIcon);
}

void frmRepresentant::cmdToolBar_Click(int Index)
{
    modUtil::Trap(Module, QStringLiteral("cmdToolBar_Click"), [&] {
        if (Index == 1 && Appel_Fermer())
            Unload();
    });
}

void frmRepresentant::cmdHelp_Click()
{
    modUtil::Trap(Module, QStringLiteral("cmdHelp_Click"), [&] {
        setHourglass(true);
        frmAide::ShowTopic(Texte_Langue("aRepres.rtf", "aRepres - eng.rtf"));
        QCoreApplication::processEvents();
        setHourglass(false);
    });
    setHourglass(false);
}

// Returns false to keep the window open. With changes pending, Appel_Fermer is called even when
// the program is ending, so the entry is still saved, given up or logged, and only its refusal is
// ignored then.
bool frmRepresentant::queryUnload()
{
    bool stay = false;
    modUtil::Trap(Module, QStringLiteral("Form_QueryUnload"), [&] {
        // At the program's end nothing can keep the window open.
        if (m_bDataChanged && !Appel_Fermer() && !g_b_Fin_App) {
            stay = true;
            return;
        }
        if (g_b_Fin_App || !form_To_Show)
            return;
        form_To_Show->show();
        WidgetHelpers::restoreIfMinimised(form_To_Show);
        QCoreApplication::processEvents();
        // m_iNbSave counts the saves since Form_Load. The cast gives null for a window that does
        // not implement RepresentativeReader, and such a window is only shown.
        if (m_iNbSave > 0)
            if (auto *reader = dynamic_cast<RepresentativeReader *>(form_To_Show.data()))
                reader->Appel_Relire_Representants();
    });
    return !stay;
}

// The recordset goes before the connection it was opened on.
void frmRepresentant::formUnloaded()
{
    m_rsRep.reset();
    m_cnRep.reset();
}

// ---------------------------------------------------------------------------------------------
// Entry boxes

void frmRepresentant::txtRep_GotFocus(int Index)
{
    try {
        // Tab reaches the province right after the city, so the city is known by then. Only a
        // blank province is filled, and only in French; one already typed is left alone.
        if (Index == 4 && g_s_Langue == QLatin1String("F") && txtRep[4]->text().trimmed().isEmpty()
            && !txtRep[3]->text().trimmed().isEmpty()) {
            txtRep[4]->setText(QStringLiteral("Québec"));
            QCoreApplication::processEvents();
        }
    } catch (...) {
    }
}

// KeyAscii 27 is Esc, the one key passed on by eventFilter. In a new entry the recordset still
// stands on the representative chosen before, so it holds nothing of this entry to give back.
void frmRepresentant::txtRep_KeyPress(int Index, int KeyAscii)
{
    modUtil::Trap(Module, QStringLiteral("txtRep_KeyPress"), [&] {
        if (KeyAscii != 27 || m_bNouveau)
            return;
        // Esc gives back the stored value of the representative being edited.
        if (Index != 6) {
            if (!m_rsRep)
                throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
            txtRep[Index]->setText(m_rsRep->text(QLatin1String(Columns[Index])));
        }
        modMain::Selectionner_Texte(txtRep[Index]);
    });
}

// Recolours the label of a required box when it is left, without holding the user there; the
// refusal itself waits for Valider_Rep.
void frmRepresentant::txtRep_Validate(int Index)
{
    modUtil::Trap(Module, QStringLiteral("txtRep_Validate"), [&] {
        const int length = txtRep[Index]->text().trimmed().length();
        if (Index == 0)
            Colors::setRed(lblLabels[0], length == 0);
        else if (Index == 1)
            Colors::setRed(lblLabels[1], length == 0);
        else if (Index == 6)
            Colors::setRed(lblLabels[8], length != 6);
    });
}

void frmRepresentant::MaskCdPostal_GotFocus()
{
    try {
        if (MaskCdPostal->storedValue().isEmpty())
            return;
        MaskCdPostal->setSelection(0, 7);
        // The masked box moves its caret after the focus arrives; select again once it has.
        QPointer<QLineEdit> box = MaskCdPostal;
        // The QPointer covers a box destroyed before the timer fires, and the focus test a user
        // who has already moved on.
        QTimer::singleShot(0, this, [box] {
            if (box && box->hasFocus())
                box->setSelection(0, 7);
        });
    } catch (...) {
    }
}

// Sends the focus and key events of the entry boxes to the handlers above. Each path but a plain
// Esc ends in Form::eventFilter, so the base class still sees the event after the handler ran.
bool frmRepresentant::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    // A drop-down list or a menu opening is not leaving the box.
    if (type == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
        return Form::eventFilter(watched, event);

    if (watched == MaskCdPostal) {
        if (type == QEvent::FocusIn)
            MaskCdPostal_GotFocus();
        else if (type == QEvent::FocusOut)
            Evaluer_DataChanged();
        return Form::eventFilter(watched, event);
    }
    const int index = txtRep.indexOf(qobject_cast<QLineEdit *>(watched));
    if (index < 0)
        return Form::eventFilter(watched, event);
    switch (type) {
    case QEvent::FocusIn:
        txtRep_GotFocus(index);
        break;
    case QEvent::FocusOut:
        // Only the user's own leaving recolours; another window given the focus leaves the box as it is.
        if (WidgetHelpers::isUserFocusChange(watched, event))
            txtRep_Validate(index);
        // Outside the condition: changes are evaluated however the focus left, the popup case
        // above excepted.
        Evaluer_DataChanged();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true consumes a plain Esc, in a new entry too, so it goes no further; Esc with
        // a modifier key passes through.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            txtRep_KeyPress(index, 27);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}
