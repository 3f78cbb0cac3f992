#include "WidgetHelpers.h"

#include <QPushButton>

#include "modMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace WidgetHelpers {

bool isUserFocusChange(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

namespace {

const char *const JustEntered = "brevio_justEnteredByMouse";

class EnterAsTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // An open drop-down list takes Enter as its choice.
        if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->view() && combo->view()->isVisible())
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

class SelectOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QWidget *>(watched);
        if (!box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            modMain::Selectionner_Texte(box);
            // A masked box puts its caret on the first blank after us; select once it has.
            if (auto *line = qobject_cast<QLineEdit *>(box); line && !line->inputMask().isEmpty())
                QTimer::singleShot(0, line, [line] {
                    if (line->hasFocus())
                        modMain::Selectionner_Texte(line);
                });
            // The click that gave the focus would put the caret where it landed; select again after it.
            box->setProperty(JustEntered, static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
            break;
        case QEvent::MouseButtonRelease:
            if (box->property(JustEntered).toBool()) {
                box->setProperty(JustEntered, false);
                auto *line = qobject_cast<QLineEdit *>(box);
                // A drag that chose part of the text keeps its choice.
                if (!line || !line->hasSelectedText())
                    modMain::Selectionner_Texte(box);
            }
            break;
        case QEvent::FocusOut:
            box->setProperty(JustEntered, false);
            break;
        default:
            break;
        }
        return false;
    }
};

const char *const DroppedByWindow = "brevio_droppedByWindow";

// Watches the popups of lists: while a list that its window dropped down itself is down, a press
// outside it, on another control of that window, closes the list and is then given to that
// control as a whole click. A list the user opened closes as lists always do.
class ClickThrough : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *popup = qobject_cast<QWidget *>(watched);
        // The popup belongs to its list.
        auto *list = popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
        if (!list || !list->property(DroppedByWindow).toBool())
            return false;
        if (event->type() == QEvent::Hide)
            list->setProperty(DroppedByWindow, false);
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (popup->rect().contains(popup->mapFromGlobal(global)))
            return false;
        QWidget *target = QApplication::widgetAt(global);
        // A click on the list itself only closes it, as the list does on its own.
        if (!target || target->window() != list->window() || target == list || list->isAncestorOf(target))
            return false;
        list->hidePopup();
        for (QWidget *w = target; w; w = w->parentWidget())
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        const QPoint local = target->mapFromGlobal(global);
        QMouseEvent down(QEvent::MouseButtonPress, local, global, press->button(), press->buttons(),
                         press->modifiers());
        QMouseEvent up(QEvent::MouseButtonRelease, local, global, press->button(), press->buttons() & ~press->button(),
                       press->modifiers());
        QCoreApplication::sendEvent(target, &down);
        QCoreApplication::sendEvent(target, &up);
        return true;
    }
};

template <typename Filter>
Filter *sharedFilter()
{
    static Filter *filter = new Filter(QCoreApplication::instance());
    return filter;
}

}  // namespace

void enterActsAsTab(QWidget *box)
{
    if (box)
        box->installEventFilter(sharedFilter<EnterAsTab>());
}

void clickThroughDropDown(QComboBox *list)
{
    if (!list)
        return;
    list->showPopup();
    // The view's parent is the popup that the list shows and hides.
    QWidget *popup = list->view() ? list->view()->parentWidget() : nullptr;
    if (!popup || !popup->isVisible())
        return;
    popup->installEventFilter(sharedFilter<ClickThrough>());
    list->setProperty(DroppedByWindow, true);
}

void selectAllOnEntry(QWidget *box)
{
    if (!box)
        return;
    box->installEventFilter(sharedFilter<SelectOnEntry>());
    // An editable drop-down list receives its clicks in its own text box.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(sharedFilter<SelectOnEntry>());
}

void digitsOnly(QLineEdit *box)
{
    if (box)
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

QLineEdit *displayBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel *plainLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void layOutWindow(QWidget *window, QWidget *toolBar, QLayout *body, QWidget *statusBar)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);
}

void restoreIfMinimised(QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

QPushButton *commandButton(QWidget *parent, const QString &name, QStyle::StandardPixmap picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (picture != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(picture));
        button->setIconSize(QSize(24, 24));
    }
    return button;
}

void setCaption(QAbstractButton *button, const QString &caption)
{
    button->setText(caption);
    QString spoken;
    for (int i = 0; i < caption.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the mnemonic.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    button->setAccessibleName(spoken.simplified());
}

void printWindowImage(QWidget *window)
{
    try {
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const qreal scale = qMin(page.width() / window->width(), page.height() / window->height());
        painter.scale(scale, scale);
        window->render(&painter);
        painter.end();
    } catch (...) {
    }
}

}  // namespace WidgetHelpers
