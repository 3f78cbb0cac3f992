#include "WidgetHelpers.h"

#include <QPushButton>

#include "modMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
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
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace WidgetHelpers {

bool isUserFocusChange(const QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // As the focus goes out, the application already has it where it goes. A window given back
    // its focus takes it from the one in front before that one is told it lost it.
    if (event->type() == QEvent::FocusOut) {
        const auto *box = qobject_cast<const QWidget *>(watched);
        const QWidget *now = QApplication::focusWidget();
        if (box && now && now->window() != box->window())
            return false;
    }
    return true;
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

// A key pressed with Alt reaches a control only when no access key of the window in front took
// it: the shortcuts are tried first. Such a key would otherwise type its letter into the box, or
// choose by it in a list, as no desktop the representatives know does.
class AltTypesNothing : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Alt with Control is AltGr on Windows keyboards, whose characters are typed.
        if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier))
            return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }
};

const char *const ToolBarButton = "brevio_toolBarButton";
const char *const OptionWired = "brevio_optionWired";
const char *const KeysName = "brevio_windowKeys";

bool onToolBar(const QWidget *w)
{
    return w && w->property(ToolBarButton).toBool();
}

// A control of the window that Tab reaches, as the window stands.
bool reachedByTab(const QWidget *w, const QWidget *window)
{
    return w && w->window() == window && w->isEnabled() && w->isVisibleTo(window)
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Where the user types or chooses; a tab strip only leads to its pages.
bool isInput(const QWidget *w, const QWidget *window)
{
    return reachedByTab(w, window) && !qobject_cast<const QTabBar *>(w);
}

// The ticked option of the group of `option`, when Tab reaches it.
QAbstractButton *tickedOfGroup(QWidget *option, const QWidget *window)
{
    auto *button = qobject_cast<QRadioButton *>(option);
    if (!button || !button->isEnabled() || !button->isVisibleTo(window))
        return nullptr;
    QList<QAbstractButton *> group;
    if (button->group())
        group = button->group()->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        group = button->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractButton *b : group)
        if (b->isChecked() && b->autoExclusive() == button->autoExclusive() && b->group() == button->group()
            && reachedByTab(b, window))
            return b;
    return nullptr;
}

QWidget *firstInput(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (isInput(w, window) && !w->focusProxy())
            return w;
        // A group of options stands where its first option does, whichever of them is ticked.
        if (QAbstractButton *ticked = tickedOfGroup(w, window))
            return ticked;
    }
    return nullptr;
}

// Qt makes the option that last had the focus the group's Tab stop; the window's own ticking of
// another one would leave Tab landing on an option that is not chosen.
void makeTabStop(QAbstractButton *ticked)
{
    QList<QAbstractButton *> group;
    if (ticked->group())
        group = ticked->group()->buttons();
    else if (ticked->autoExclusive() && ticked->parentWidget())
        group = ticked->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractButton *b : group) {
        const bool sameGroup = ticked->group() ? b->group() == ticked->group() : b->autoExclusive() && !b->group();
        if (!sameGroup || !b->isCheckable() || !(b->focusPolicy() & Qt::ClickFocus))
            continue;
        b->setFocusPolicy(b == ticked ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                      : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    }
}

class WindowKeys : public QObject
{
public:
    explicit WindowKeys(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(KeysName));
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (isInput(now, m_window))
                m_lastInput = now;
        });
        tickedOptionsAreTabStops();
    }

    void focusBack()
    {
        if (!m_window->isVisible())
            return;
        QWidget *now = m_window->focusWidget();
        if (now && !onToolBar(now))
            return;
        if (QWidget *input = isInput(m_lastInput, m_window) ? m_lastInput.data() : firstInput(m_window))
            input->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show)
                opening();
            else if (event->type() == QEvent::WindowActivate)
                focusBack();
        }
        return false;
    }

private:
    // Back on screen, the window gets the focus as any window that opens, not on the button that
    // sent it away; its own opening then puts the focus where it wants. No input is given the
    // focus here: as the opening moved it on, that box would be checked though never seen.
    void opening()
    {
        tickedOptionsAreTabStops();
        if (QWidget *now = m_window->focusWidget(); onToolBar(now))
            now->clearFocus();
    }

    void tickedOptionsAreTabStops()
    {
        for (QRadioButton *option : m_window->findChildren<QRadioButton *>()) {
            if (option->property(OptionWired).toBool())
                continue;
            option->setProperty(OptionWired, true);
            connect(option, &QAbstractButton::toggled, this, [option](bool on) {
                if (on)
                    makeTabStop(option);
            });
            if (option->isChecked())
                makeTabStop(option);
        }
    }

    QWidget *m_window;
    QPointer<QWidget> m_lastInput;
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

void windowKeys(QWidget *window, const QList<QWidget *> &toolBars, ToolBarClick click)
{
    for (QWidget *bar : toolBars)
        for (QAbstractButton *b : bar->findChildren<QAbstractButton *>()) {
            b->setFocusPolicy(click == ToolBarClick::TakesFocus ? Qt::ClickFocus : Qt::NoFocus);
            b->setProperty(ToolBarButton, true);
        }
    if (!window->findChild<QObject *>(QLatin1String(KeysName), Qt::FindDirectChildrenOnly))
        new WindowKeys(window);
    // Once for the program: its message boxes and dialogs are windows too.
    static bool altWatched = false;
    if (!altWatched) {
        altWatched = true;
        QCoreApplication::instance()->installEventFilter(sharedFilter<AltTypesNothing>());
    }
}

void tabsTurnFromAnywhere(QTabWidget *tabs)
{
    if (!tabs)
        return;
    // The window's own keys: the tab widget hears Ctrl+Tab only from its pages, and a list with the
    // focus would take it for a letter to search by.
    auto turn = [tabs](int step) {
        const int count = tabs->count();
        for (int i = 1; i <= count; ++i) {
            const int index = ((tabs->currentIndex() + step * i) % count + count) % count;
            if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) {
                tabs->setCurrentIndex(index);
                return;
            }
        }
    };
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                 // Shift+Tab comes from the keyboard as Backtab.
                                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}};
    for (const auto &[key, step] : keys) {
        auto *shortcut = new QShortcut(key, tabs->window());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [turn, step = step] { turn(step); });
    }
}

void openOnInput(QWidget *window)
{
    if (!window->isVisible() || isInput(window->focusWidget(), window))
        return;
    if (QWidget *input = firstInput(window))
        input->setFocus(Qt::OtherFocusReason);
}

void focusBackOnInput(QWidget *window)
{
    if (!window)
        return;
    // Only windowKeys names its object so.
    if (auto *keys = static_cast<WindowKeys *>(
            window->findChild<QObject *>(QLatin1String(KeysName), Qt::FindDirectChildrenOnly)))
        keys->focusBack();
}

void tabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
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
