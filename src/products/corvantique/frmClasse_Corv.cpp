#include "frmClasse_Corv.h"

#include "WidgetHelpers.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmClasse_Corv");
const QString ClasseCaption = QStringLiteral(" Classe : ");

enum Column { ColDesc = 0, ColCode = 1, ColNoRec = 2 };

// The description as the search compares it: without case or accents, as the table sorts it.
constexpr int FoldedRole = Qt::UserRole + 1;

QString fold(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keys that edit the text: typed in the open list, they go on to the text box.
bool editsText(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

frmClasse_Corv::frmClasse_Corv(QWidget *parent)
    : Form(parent),
      m_cnTaux(std::make_unique<db::Connection>()),
      m_rsClasse(std::make_unique<db::Recordset>())
{
    setObjectName(QStringLiteral("frmClasse_Corv"));
    // A fixed frame with a title only: its two buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral(" Corvantique - Recherche de la classe  "));
    setAccessibleName(windowTitle().trimmed());

    SSFrame1 = new QGroupBox(QStringLiteral(" Recherche de la classe , selon le métier ou l'emploi "), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setAccessibleName(SSFrame1->title().trimmed());

    lbl_Note = new QLabel(QStringLiteral(" Recherche a chaque lettre entrée ..."), SSFrame1);
    lbl_Note->setObjectName(QStringLiteral("lbl_Note"));
    lbl_Note->setAccessibleName(lbl_Note->text().trimmed());

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Description "), QStringLiteral("Classe"), QStringLiteral("CLA_NoRec")});

    cboClasse = new QComboBox(SSFrame1);
    cboClasse->setObjectName(QStringLiteral("cboClasse"));
    cboClasse->setAccessibleName(QStringLiteral("Métier ou emploi"));
    cboClasse->setEditable(true);
    // The search is the list's own (below): Qt's completion would rewrite the text being typed,
    // and nothing typed ever becomes a new row.
    cboClasse->setCompleter(nullptr);
    cboClasse->setInsertPolicy(QComboBox::NoInsert);
    cboClasse->setMinimumWidth(320);
    cboClasse->setMaxVisibleItems(15);
    cboClasse->setModel(m_model);
    cboClasse->setModelColumn(ColDesc);

    m_list = new QTreeView;
    m_list->setObjectName(QStringLiteral("cboClasse_list"));
    m_list->setAccessibleName(QStringLiteral("Métiers et classes"));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    cboClasse->setView(m_list);
    m_list->setColumnHidden(ColNoRec, true);
    // Installed after the list's own popup handling, so that they see the events first.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->parentWidget()->installEventFilter(this);
    cboClasse->installEventFilter(this);

    lblClasse = new QLabel(QStringLiteral("Classe : "), SSFrame1);
    lblClasse->setObjectName(QStringLiteral("lblClasse"));
    lblClasse->setAccessibleName(QStringLiteral("Classe"));
    lblClasse->setAutoFillBackground(true);
    QPalette yellow = lblClasse->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblClasse->setPalette(yellow);
    QFont larger = lblClasse->font();
    larger.setPointSizeF(larger.pointSizeF() + 3);
    lblClasse->setFont(larger);
    lblClasse->setMinimumWidth(160);
    lblClasse->setFrameShape(QFrame::Panel);
    lblClasse->setFrameShadow(QFrame::Sunken);

    for (int i = 0; i < 2; ++i) {
        QPushButton *b = WidgetHelpers::commandButton(this, QStringLiteral("cmdFin_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFin_Click(i); });
        cmdFin.append(b);
    }
    WidgetHelpers::setCaption(cmdFin[0], QStringLiteral("&Ok"));
    WidgetHelpers::setCaption(cmdFin[1], QStringLiteral("&Annuler"));

    auto *frame = new QVBoxLayout(SSFrame1);
    frame->addWidget(lbl_Note);
    frame->addWidget(cboClasse);
    auto *code = new QHBoxLayout;
    code->addWidget(lblClasse);
    code->addStretch();
    frame->addLayout(code);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFin[0]);
    buttons->addWidget(cmdFin[1]);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(SSFrame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Typing replaces the occupation the search starts on.
    WidgetHelpers::selectAllOnEntry(cboClasse);
    setTabOrder(cboClasse, cmdFin[0]);
    setTabOrder(cmdFin[0], cmdFin[1]);

    connect(cboClasse->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) { cboClasse_Change(t); });

    Form_Load();
}

frmClasse_Corv::~frmClasse_Corv() = default;

// ---------------------------------------------------------------------------------------------
// Loading

void frmClasse_Corv::Form_Load()
{
    modUtil::Trap(Module, QStringLiteral("Form_Load"), [&] {
        m_cnTaux->Open(g_s_Provider + g_s_Cnx_Taux);
        m_rsClasse->Open(QStringLiteral("SELECT * FROM tblCorv_Classe ORDER BY CLA_DescClasse;"), *m_cnTaux,
                         db::adOpenStatic, db::adLockBatchOptimistic);
        Remplir_CBO_Classe();
    });
}

void frmClasse_Corv::formUnloaded()
{
    if (m_rsClasse->isOpen())
        m_rsClasse->Close();
    if (m_cnTaux->isOpen())
        m_cnTaux->Close();
}

void frmClasse_Corv::Remplir_CBO_Classe()
{
    modUtil::Trap(Module, QStringLiteral("Remplir_CBO_Classe"), [&] {
        QSignalBlocker quiet(cboClasse);
        m_model->removeRows(0, m_model->rowCount());
        // One repaint for the whole list, not one per row.
        m_list->setUpdatesEnabled(false);
        struct Restore {
            QWidget *w;
            ~Restore() { w->setUpdatesEnabled(true); }
        } restore{m_list};

        m_rsClasse->MoveFirst();
        while (!m_rsClasse->eof()) {
            const QString desc = m_rsClasse->text(QStringLiteral("CLA_DescClasse"));
            auto *descItem = new QStandardItem(desc);
            descItem->setData(fold(desc), FoldedRole);
            auto *codeItem = new QStandardItem(m_rsClasse->text(QStringLiteral("CLA_CdClasse")));
            m_model->appendRow({descItem, codeItem, new QStandardItem});
            m_rsClasse->MoveNext();
        }
        m_list->resizeColumnToContents(ColDesc);
        m_list->resizeColumnToContents(ColCode);
        m_list->setMinimumWidth(m_list->columnWidth(ColDesc) + m_list->columnWidth(ColCode)
                                + m_list->verticalScrollBar()->sizeHint().width() + 4);
    });
}

void frmClasse_Corv::Initialiser_Classe(const QString &Metier)
{
    modUtil::Trap(Module, QStringLiteral("Initialiser_Classe"), [&] {
        if (!Metier.isEmpty()) {
            const int row = matchingRow(Metier);
            if (row >= 0)
                setCurrentRow(row);
            cboClasse->setEditText(Metier);
        } else {
            setCurrentRow(m_model->rowCount() > 0 ? 0 : -1);
        }
        const int row = cboClasse->currentIndex();
        m_CdClasse = row >= 0 ? m_model->item(row, ColCode)->text() : QString();
        showCode();
        QCoreApplication::processEvents();
    });
}

// ---------------------------------------------------------------------------------------------
// The list

int frmClasse_Corv::matchingRow(const QString &text) const
{
    const QString wanted = fold(text);
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->item(row, ColDesc)->data(FoldedRole).toString().startsWith(wanted))
            return row;
    return -1;
}

void frmClasse_Corv::setCurrentRow(int row)
{
    QSignalBlocker quiet(cboClasse);
    cboClasse->setCurrentIndex(row);
    if (row >= 0 && m_list->isVisible()) {
        const QModelIndex index = m_model->index(row, ColDesc);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

void frmClasse_Corv::showCode()
{
    lblClasse->setText(ClasseCaption + m_CdClasse);
}

void frmClasse_Corv::copyCurrentRow()
{
    const int row = cboClasse->currentIndex();
    if (row < 0)
        return;
    m_CdClasse = m_model->item(row, ColCode)->text();
    m_DescClasse = m_model->item(row, ColDesc)->text();
    cboClasse->setEditText(m_DescClasse);
    showCode();
}

void frmClasse_Corv::openList()
{
    if (!m_list->isVisible() && isVisible() && m_model->rowCount() > 0)
        cboClasse->showPopup();
}

void frmClasse_Corv::closeList()
{
    if (m_list->isVisible())
        cboClasse->hidePopup();
}

void frmClasse_Corv::cboClasse_Change(const QString &typed)
{
    // The typed text stays as typed; only the current row moves.
    QLineEdit *edit = cboClasse->lineEdit();
    const int caret = edit->cursorPosition();
    const int row = matchingRow(typed);
    if (row >= 0)
        setCurrentRow(row);
    if (edit->text() != typed) {
        edit->setText(typed);
        edit->setCursorPosition(caret);
    }
    if (cboClasse->hasFocus())
        openList();
}

void frmClasse_Corv::cboClasse_Click()
{
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid())
        return;
    setCurrentRow(index.row());
    copyCurrentRow();
}

void frmClasse_Corv::cboClasse_CloseUp()
{
    if (m_closingOnChoice)
        return;
    copyCurrentRow();
}

void frmClasse_Corv::cboClasse_DblClick()
{
    const QModelIndex index = m_list->currentIndex();
    if (index.isValid())
        setCurrentRow(index.row());
    m_closingOnChoice = true;
    closeList();
    m_closingOnChoice = false;
    copyCurrentRow();
    cmdFin[0]->click();
}

bool frmClasse_Corv::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboClasse) {
        // Entering by the keyboard or by a mnemonic opens the list; a click lands in the text box,
        // which keeps it for typing. Leaving does not reopen it: a list opened as the focus goes
        // would catch the click meant for the button the user is going to.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A dialog being shown sends its focus control a focus event of its own, before the
            // control really has the focus: that is the search starting, not the user entering.
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                && cboClasse->hasFocus())
                openList();
        } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            if (m_list->isVisible())
                cboClasse_DblClick();
            else
                cboClasse_CloseUp();
            return true;
        }
        return false;
    }

    if (watched == m_list->parentWidget()) {
        // The open list closed without a choice (Escape, a click elsewhere): its highlighted row
        // ends the choice.
        if (event->type() == QEvent::Hide && !m_closingOnChoice) {
            const QModelIndex index = m_list->currentIndex();
            if (index.isValid())
                setCurrentRow(index.row());
            cboClasse_CloseUp();
        }
        return false;
    }

    if (watched == m_list) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key)) {
                if (event->type() == QEvent::ShortcutOverride) {
                    event->accept();
                    return true;
                }
                cboClasse_DblClick();
                return true;
            }
            // Typing goes on in the text box while the list is open.
            if (event->type() == QEvent::KeyPress && editsText(key)) {
                QCoreApplication::sendEvent(cboClasse->lineEdit(), event);
                return true;
            }
        }
        return false;
    }

    if (watched == m_list->viewport()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex under =
            mouse->button() == Qt::LeftButton ? m_list->indexAt(mouse->position().toPoint()) : QModelIndex();
        if (type == QEvent::MouseButtonPress) {
            m_pressOnRow = under.isValid();
        } else if (type == QEvent::MouseButtonRelease) {
            const bool pick = m_pressOnRow && under.isValid();
            m_pressOnRow = false;
            // A pick leaves the list open, as the list reopens itself after a click.
            if (pick) {
                cboClasse_Click();
                return true;
            }
        } else if (under.isValid()) {
            m_list->setCurrentIndex(under);
            cboClasse_DblClick();
            return true;
        }
        return false;
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The buttons

void frmClasse_Corv::cmdFin_Click(int Index)
{
    // An open list ends its choice first, as it does when the focus leaves it for a button.
    closeList();
    if (Index == 0)
        m_bCancel = false;
    else if (Index == 1)
        m_bCancel = true;
    cboClasse->setFocus(Qt::OtherFocusReason);
    done(m_bCancel ? QDialog::Rejected : QDialog::Accepted);
}

void frmClasse_Corv::showEvent(QShowEvent *event)
{
    // Centred on the window that opened it.
    QWidget *owner = QApplication::activeWindow();
    if (!event->spontaneous() && owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
    // Every search starts in the list. Given before the window is active, the focus comes with the
    // activation and does not count as the user entering the list, so the list stays closed.
    if (!event->spontaneous())
        cboClasse->setFocus(Qt::OtherFocusReason);
    Form::showEvent(event);
}
