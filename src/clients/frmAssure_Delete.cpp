#include "frmAssure_Delete.h"

#include "ClientEntry.h"
#include "Langue.h"
#include "MessageBox.h"
#include "NameListView.h"
#include "StatusBar.h"
#include "WidgetHelpers.h"
#include "WorkUnderWay.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAide.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Module = QStringLiteral("frmAssure_Delete");

// Submissions first, the client row last, so that no submission is ever left without its client.
const char *const DeleteStatements[] = {
    "DELETE FROM tblAssureZentaro WHERE Zent_NoAssure=?",     "DELETE FROM tblAssureT100 WHERE T100_NoAssure=?",
    "DELETE FROM tblAssureDaviro WHERE Davr_NoAssure=?",      "DELETE FROM tblAssureOrbelis WHERE Orbl_NoAssure=?",
    "DELETE FROM tblAssureCorvantique WHERE Corv_NoAssure=?", "DELETE FROM tblAssureVelmora WHERE Velm_NoAssure=?",
    "DELETE FROM tblAssureBase WHERE As_NoAssure=?",
};

QString totalPrefix()
{
    return Texte_Langue(" Nombre total de clients détruits : ", " Total number of deleted customers : ");
}

void announce(QWidget *parent, const QString &text)
{
    MessageBox::show(parent, QString(), text, MessageBox::Warning, MessageBox::Ok);
}

QLabel *label(QWidget *parent, const QString &name, int pointSize, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize / 100.0);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QPushButton *transferButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *b = WidgetHelpers::commandButton(parent, name);
    b->setText(caption);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    b->setFont(f);
    b->setFixedWidth(50);
    return b;
}

// Labels are read by their text; a list by the heading above it, without its count.
void setLabelText(QLabel *l, const QString &text)
{
    l->setText(text);
    l->setAccessibleName(text.simplified());
}

}  // namespace

frmAssure_Delete::frmAssure_Delete(QWidget *parent) : Form(parent)
{
    buildControls();
    Form_Load();
}

frmAssure_Delete::~frmAssure_Delete() = default;

void frmAssure_Delete::buildControls()
{
    setObjectName(QStringLiteral("frmAssure_Delete"));
    // No system menu and no close box: the window closes through its own button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("  Destruction de dossiers  "));
    resize(640, 500);
    setWindowState(Qt::WindowMaximized);

    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    cmdHelp = WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdHelp"), QStyle::SP_DialogHelpButton);
    cmdToolBar = {nullptr, WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdToolBar_1"),
                                                        QStyle::SP_DialogCloseButton)};
    auto *tools = new QHBoxLayout(picToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(cmdHelp);
    tools->addStretch();
    tools->addWidget(cmdToolBar[1]);
    WidgetHelpers::windowKeys(this, {picToolBar});

    lblTitre = label(this, QStringLiteral("lblTitre"), 1125, true);
    lblTitre->setFrameShape(QFrame::Box);
    lblTitre->setAutoFillBackground(true);
    QPalette titre = lblTitre->palette();
    titre.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    lblTitre->setPalette(titre);

    fraDelete = new QGroupBox(this);
    fraDelete->setObjectName(QStringLiteral("fraDelete"));
    lblAll = label(fraDelete, QStringLiteral("lblAll"), 975, true);
    lblTransferer = label(fraDelete, QStringLiteral("lblTransferer"), 975, true);
    lblSelected = label(fraDelete, QStringLiteral("lblSelected"), 975, true);
    lbl_DeleteEnCours = label(fraDelete, QStringLiteral("lbl_DeleteEnCours"), 1125, false);
    lbl_DeleteEnCours->setAutoFillBackground(true);
    QPalette enCours = lbl_DeleteEnCours->palette();
    enCours.setColor(QPalette::WindowText, QColor(255, 0, 0));
    enCours.setColor(QPalette::Window, QColor(255, 255, 0xC0));
    lbl_DeleteEnCours->setPalette(enCours);

    m_all = new ClientList(m_source, this);
    m_selected = new ClientList(m_source, this);
    lstAll = new NameListView(fraDelete);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lstAll->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstAll->setModel(m_all);
    lstSelected = new NameListView(fraDelete);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    lstSelected->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSelected->setModel(m_selected);

    cmdRightOne = transferButton(fraDelete, QStringLiteral("cmdRightOne"), QStringLiteral(">"));
    cmdRightAll = transferButton(fraDelete, QStringLiteral("cmdRightAll"), QStringLiteral(">>"));
    cmdLeftOne = transferButton(fraDelete, QStringLiteral("cmdLeftOne"), QStringLiteral("<"));
    cmdLeftAll = transferButton(fraDelete, QStringLiteral("cmdLeftAll"), QStringLiteral("<<"));
    cmdAnnulerDelete =
        WidgetHelpers::commandButton(fraDelete, QStringLiteral("cmdAnnulerDelete"), QStyle::SP_DialogCancelButton);
    cmdDelete = WidgetHelpers::commandButton(fraDelete, QStringLiteral("cmdDelete"), QStyle::SP_TrashIcon);
    cmdAnnulerDelete->setEnabled(false);
    cmdDelete->setEnabled(false);
    lblToTalDelete = label(fraDelete, QStringLiteral("lblToTalDelete"), 825, false);
    lblToTalDelete->hide();
    lbl_DeleteEnCours->hide();
    lblNotes = label(fraDelete, QStringLiteral("lblNotes"), 975, false);

    auto *transfers = new QVBoxLayout;
    transfers->addStretch();
    transfers->addWidget(cmdRightOne);
    transfers->addWidget(cmdRightAll);
    transfers->addSpacing(40);
    transfers->addWidget(cmdLeftOne);
    transfers->addWidget(cmdLeftAll);
    transfers->addStretch();

    auto *grid = new QGridLayout(fraDelete);
    grid->addWidget(lblAll, 0, 0);
    grid->addWidget(lblTransferer, 0, 1);
    grid->addWidget(lblSelected, 0, 2);
    grid->addWidget(lbl_DeleteEnCours, 0, 2);
    grid->addWidget(lstAll, 1, 0);
    grid->addLayout(transfers, 1, 1);
    grid->addWidget(lstSelected, 1, 2);
    grid->addWidget(cmdAnnulerDelete, 2, 0);
    grid->addWidget(cmdDelete, 2, 2);
    grid->addWidget(lblToTalDelete, 3, 2);
    grid->addWidget(lblNotes, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);

    statBar = new StatusBar(this);
    statBar->setObjectName(QStringLiteral("statBar"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picToolBar);
    layout->addWidget(lblTitre);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(fraDelete, 1);
    layout->addLayout(body, 1);
    layout->addWidget(statBar);

    connect(cmdRightOne, &QPushButton::clicked, this, &frmAssure_Delete::cmdRightOne_Click);
    connect(cmdRightAll, &QPushButton::clicked, this, &frmAssure_Delete::cmdRightAll_Click);
    connect(cmdLeftOne, &QPushButton::clicked, this, &frmAssure_Delete::cmdLeftOne_Click);
    connect(cmdLeftAll, &QPushButton::clicked, this, &frmAssure_Delete::cmdLeftAll_Click);
    connect(lstAll, &QAbstractItemView::doubleClicked, this, &frmAssure_Delete::cmdRightOne_Click);
    connect(lstSelected, &QAbstractItemView::doubleClicked, this, &frmAssure_Delete::cmdLeftOne_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAssure_Delete::cmdDelete_Click);
    connect(cmdAnnulerDelete, &QPushButton::clicked, this, &frmAssure_Delete::cmdAnnulerDelete_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAssure_Delete::cmdHelp_Click);
    connect(cmdToolBar[1], &QPushButton::clicked, this, [this] { cmdToolBar_Click(1); });

    // The design texts, French, until the opener sets the session's language.
    const QString language = g_s_Langue;
    g_s_Langue = QStringLiteral("F");
    Init_Lang_DELETE();
    g_s_Langue = language;
}

// ---------------------------------------------------------------------------------------------
// Loading and the existing clients

void frmAssure_Delete::Form_Load()
{
    m_iTotalDetruits = 0;
    modUtil::Trap(Module, QStringLiteral("Form_Load"), [&] {
        cnAssur = std::make_unique<db::Connection>();
        rsAssure = std::make_unique<db::Recordset>();
        cnAssur->Open(g_s_Provider + g_s_Cnx_Assur);
        // Pages the deletions change beyond it go to the file, and the journal still undoes them.
        cnAssur->Execute(ClientEntry::SqlCacheListe);
        rsAssure->Open(ClientEntry::SqlListe, *cnAssur, db::adOpenStatic, db::adLockBatchOptimistic);
        m_source->setRows(rsAssure.get());
        Remplir_ListeAssureExistant(false);
        cnAssur->BeginTrans();
    });
}

void frmAssure_Delete::Remplir_ListeAssureExistant(bool bReRun)
{
    const QString singular = Texte_Langue(" Client existant ( ", " Existing customer ( ");
    const QString plural = Texte_Langue(" Clients existants ( ", " Existing customers ( ");
    modUtil::Trap(Module, QStringLiteral("Remplir_ListeAssureExistant"), [&] {
        setHourglass(true);
        QCoreApplication::processEvents();
        if (!rsAssure || !rsAssure->isOpen())
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        // The entries read the record set: they let go of it before it is read again, the clients
        // waiting on the right with their own texts.
        m_iNbAssure = 0;
        m_all->clear();
        if (bReRun) {
            m_selected->keep();
            rsAssure->Requery();
            m_selected->rejoin();
        }
        if (rsAssure->RecordCount() > 0) {
            m_all->fillAll();
            m_iNbAssure = m_all->rowCount();
            lstAll->setCurrentRow(0);
        }
    });
    setLabelText(lblAll, (m_iNbAssure <= 1 ? singular : plural) + QString::number(m_iNbAssure) + QStringLiteral(" )"));
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// Choosing the clients

void frmAssure_Delete::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

void frmAssure_Delete::Set_NbAss_A_Detruire()
{
    const int count = lstSelected->count();
    setLabelText(lblSelected, Texte_Langue("Clients à détruire ( ", "Customers to delete ( ") + QString::number(count)
                                  + QStringLiteral(" )"));
    cmdDelete->setEnabled(count > 0);
}

void frmAssure_Delete::ACTION_Enable(bool bEnable)
{
    modUtil::Trap(Module, QStringLiteral("ACTION_Enable"), [&] {
        for (QWidget *w : {static_cast<QWidget *>(lstAll), static_cast<QWidget *>(cmdRightOne),
                           static_cast<QWidget *>(cmdRightAll), static_cast<QWidget *>(cmdLeftOne),
                           static_cast<QWidget *>(cmdLeftAll), static_cast<QWidget *>(lstSelected),
                           static_cast<QWidget *>(cmdDelete), static_cast<QWidget *>(cmdToolBar[1])})
            w->setEnabled(bEnable);
    });
}

void frmAssure_Delete::cmdRightOne_Click()
{
    if (lstAll->count() == 0)
        return;
    const int current = lstAll->currentRow();
    QVector<int> chosen;
    for (const QItemSelectionRange &range : lstAll->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            chosen << row;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    QVector<ClientList::Entry> moved;
    moved.reserve(chosen.size());
    for (int row : chosen)
        moved << m_all->entries()[row];
    m_selected->append(moved);
    m_all->remove(chosen);
    if (lstAll->count() > 0) {
        if (chosen.isEmpty())
            lstAll->setCurrentRow(0);
        else if (current >= 0 && current < lstAll->count())
            lstAll->setCurrentRow(current);
        else if (current - 1 >= 0 && current - 1 < lstAll->count())
            lstAll->setCurrentRow(current - 1);
    }
    if (!chosen.isEmpty())
        lstSelected->setCurrentRow(lstSelected->count() - 1);
    Set_NbAss_A_Detruire();
}

void frmAssure_Delete::cmdRightAll_Click()
{
    m_selected->append(m_all->entries());
    m_all->clear();
    if (lstSelected->count() > 0)
        lstSelected->setCurrentRow(0);
    Set_NbAss_A_Detruire();
}

void frmAssure_Delete::cmdLeftOne_Click()
{
    if (lstSelected->count() == 0)
        return;
    const int current = lstSelected->currentRow();
    if (current >= 0) {
        m_all->append({m_selected->entries()[current]});
        lstAll->setCurrentRow(lstAll->count() - 1);
        m_selected->remove({current});
        if (current < lstSelected->count())
            lstSelected->setCurrentRow(current);
        else if (lstSelected->count() > 0)
            lstSelected->setCurrentRow(current - 1);
    }
    Set_NbAss_A_Detruire();
}

void frmAssure_Delete::cmdLeftAll_Click()
{
    m_all->append(m_selected->entries());
    m_selected->clear();
    if (lstAll->count() > 0)
        lstAll->setCurrentRow(lstAll->count() - 1);
    Set_NbAss_A_Detruire();
}

// ---------------------------------------------------------------------------------------------
// Deleting, cancelling, closing

void frmAssure_Delete::cmdDelete_Click()
{
    // The user asked for the run: the session's end lets it finish, and the closing commits it.
    const WorkUnderWay work;
    modUtil::Trap(Module, QStringLiteral("cmdDelete_Click"), [&] {
        const QString endMessage = Texte_Langue("  FIN de la destruction des clients choisis  ",
                                                "  Delete of selected customers - Completed  ");
        const QString countPrefix = Texte_Langue("Clients existants ( ", "Existing customers ( ");
        setHourglass(false);
        m_bDeleteEnCours = true;
        lbl_DeleteEnCours->show();
        lblSelected->hide();
        m_bAnnuler = false;
        ACTION_Enable(false);

        DELETE_AssuresChoisis();

        cmdAnnulerDelete->setEnabled(m_iTotalDetruits > 0);
        ACTION_Enable(true);
        setHourglass(false);
        m_bDeleteEnCours = false;
        lbl_DeleteEnCours->hide();
        lblSelected->show();
        setLabelText(lblToTalDelete, totalPrefix() + QString::number(m_iTotalDetruits));
        lblToTalDelete->show();
        m_selected->clear();
        Set_NbAss_A_Detruire();
        QCoreApplication::processEvents();
        setLabelText(lblAll, countPrefix + QString::number(lstAll->count()) + QStringLiteral(" )"));
        announce(this, endMessage);
    });
    // An error that cut the handler short must not leave the window unable to close.
    m_bDeleteEnCours = false;
    // The program's end came during the run, which kept the window open: it closes now and
    // commits what the visit deleted.
    if (g_b_Fin_App && !isUnloaded())
        Unload();
}

void frmAssure_Delete::DELETE_AssuresChoisis()
{
    try {
        qint32 iNbDetruits = 0;
        for (int i = lstSelected->count() - 1; i >= 0; --i) {
            const qint32 noAssure = m_selected->number(i);
            lstSelected->setCurrentRow(i);
            QCoreApplication::processEvents();
            if (m_bAnnuler)
                break;
            if (!cnAssur)
                throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
            for (const char *statement : DeleteStatements)
                cnAssur->Execute(QString::fromLatin1(statement), {noAssure});
            modUtil::Pause_Secondes(0.2f);
            ++iNbDetruits;
            m_selected->remove({i});
            QCoreApplication::processEvents();
        }
        if (!m_bAnnuler)
            m_iTotalDetruits += iNbDetruits;
        Set_StatusBar(QString(), 1);
        lbl_DeleteEnCours->hide();
    } catch (const std::exception &) {
        const AppError e = modUtil::currentError();
        m_iTotalDetruits = 0;
        // The rollback undoes the whole visit, earlier runs included; a new transaction keeps the
        // window usable as in a fresh visit.
        try {
            if (cnAssur) {
                cnAssur->RollbackTrans();
                cnAssur->BeginTrans();
            }
        } catch (const std::exception &) {
        }
        modUtil::ErrorReport how;
        how.message = QStringLiteral("Msg...");
        modUtil::ReportError(Module, QStringLiteral("DELETE_AssuresChoisis"), e.number(), e.description(), how);
        // Every client of the visit is back in the database: list them again.
        Remplir_ListeAssureExistant(true);
    }
}

void frmAssure_Delete::cmdAnnulerDelete_Click()
{
    modUtil::Trap(Module, QStringLiteral("cmdAnnulerDelete_Click"), [&] {
        const QString message = Texte_Langue(" La destruction des clients choisis, est annulée ",
                                             " All deleted customers where undeleted ");
        m_bAnnuler = true;
        m_iTotalDetruits = 0;
        setLabelText(lblToTalDelete, totalPrefix() + QStringLiteral("0"));
        if (!cnAssur)
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        cnAssur->RollbackTrans();
        cnAssur->BeginTrans();
        cmdAnnulerDelete->setEnabled(false);
        QCoreApplication::processEvents();
        announce(this, message);
        Remplir_ListeAssureExistant(true);
        QCoreApplication::processEvents();
    });
}

bool frmAssure_Delete::queryUnload()
{
    bool stay = false;
    modUtil::Trap(Module, QStringLiteral("Form_QueryUnload"), [&] {
        if (m_bDeleteEnCours) {
            announce(this, Texte_Langue(" Impossible de fermer maintenant, destruction en cours ",
                                        " Delete in progress, can not close now "));
            stay = true;
            return;
        }
        if (!g_b_Fin_App) {
            frmlogo *logo = formInstance<frmlogo>();
            logo->show();
            WidgetHelpers::restoreIfMinimised(logo);
            QCoreApplication::processEvents();
        }
        // A visit that deleted nothing leaves its empty transaction to end with the connection.
        if (m_iTotalDetruits > 0)
            cnAssur->CommitTrans();
    });
    return !stay;
}

void frmAssure_Delete::formUnloaded()
{
    m_all->clear();
    m_selected->clear();
    m_source->setRows(nullptr);
    rsAssure.reset();
    cnAssur.reset();
}

void frmAssure_Delete::cmdToolBar_Click(int)
{
    Unload();
}

void frmAssure_Delete::cmdHelp_Click()
{
    modUtil::Trap(Module, QStringLiteral("cmdHelp_Click"), [&] {
        setHourglass(true);
        frmAide::ShowTopic(Texte_Langue("rUravez.rtf", "rUravez - eng.rtf"));
        QCoreApplication::processEvents();
        setHourglass(false);
    });
    setHourglass(false);
}

// ---------------------------------------------------------------------------------------------
// Captions

void frmAssure_Delete::Init_Lang_DELETE()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_DELETE"), [&] {
        const bool en = Langue_Anglaise();
        auto t = [en](const char *fr, const char *an) { return QString::fromUtf8(en ? an : fr); };
        setWindowTitle(t("  Destruction de dossiers  ", " File deletion "));
        lstAll->setToolTip(t(" Sélectioner un ou plusieurs clients et les transférer dans la liste '... à détruire'",
                             " Select one or more customers and transfer them to the '... to delete' list"));
        lstAll->setAccessibleName(t("Clients existants", "Existing customers"));
        lstSelected->setAccessibleName(t("Clients à détruire", "Customers to delete"));
        setLabelText(lblTitre, t("Destruction des dossiers clients", "Customer File Deletion"));
        setLabelText(lblAll, t("Clients existants ", "Existing Customers "));
        setLabelText(lblTransferer, t("Transférer", "Transfer"));
        setLabelText(lblSelected, t("Clients à détruire ( 0 )", "Customers to delete ( 0 )"));
        setLabelText(lbl_DeleteEnCours, t("Destruction en cours", "Delete in progress"));
        setLabelText(lblToTalDelete, t("Total : clients détruits = ", "Total : Customers deleted = "));
        setLabelText(lblNotes, t("Il est possible de faire une multi-sélection dans la liste ' Clients existants ' ",
                                 "A multi-selection can be made from the 'Existing Customers' list "));
        WidgetHelpers::setCaption(cmdHelp, t("   Fonct&ionnement", "   &Operation"));
        cmdHelp->setToolTip(t(" Comment utiliser cette forme ", " How to use this form "));
        WidgetHelpers::setCaption(cmdToolBar[1], t(" &Fermer ", " &Close "));
        cmdToolBar[1]->setToolTip(t(" Fermer cette forme ", " Close this form "));
        // The arrows say nothing to a screen reader: the button is read by what it does.
        const auto arrow = [](QPushButton *b, const QString &tip) {
            b->setToolTip(tip);
            b->setAccessibleName(tip.simplified());
        };
        arrow(cmdRightOne, t(" Transférer vers la droite, le ou les clients choisis dans la liste de gauche",
                             " Transfer to the right, the customer(s) selected in the list on the left"));
        arrow(cmdRightAll, t(" Transférer vers la droite, tous les clients de la liste de gauche",
                             " Transfer to the right, all the customers from the list on the left"));
        arrow(cmdLeftOne, t(" Transférer vers la gauche, le client choisi dans la liste de droite",
                            " Transfer to the left, the customer selected in the list on the right"));
        arrow(cmdLeftAll, t("  Transférer vers la gauche, tous les clients de la liste de droite",
                            " Transfer to the left, all the customers from the list on the right"));
        WidgetHelpers::setCaption(cmdAnnulerDelete, t(" &Annuler  destruction", " &Cancel deletion"));
        cmdAnnulerDelete->setToolTip(t("  Annuler la destruction de tous les clients détruits",
                                       " Cancel the deletion of all the customers deleted during this session"));
        WidgetHelpers::setCaption(cmdDelete, t(" &Détruire ces clients", " &Delete these customers"));
        cmdDelete->setToolTip(t(" Détruire les dossiers des clients choisis", " Delete the selected customers"));
        QCoreApplication::processEvents();
    });
}
