/*
 * Finds the controls of a window that a screen reader would announce without a name.
 * unnamedControls() walks the child widgets, keeps the ones a user operates and asks
 * accessibleName() for each, which goes through Qt's accessibility interface.
 */
#include "Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace TestSupport {

namespace {

// The whole parent chain is searched, since an inner part can sit several levels below its list or
// spin box.
bool isUserControl(const QWidget *w)
{
    // The parts Qt builds inside a drop-down list or a spin box are read as the control itself.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QAbstractItemView *>(w);
}

}  // namespace

QString accessibleName(const QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
    if (!iface)
        return QString();
    // Other controls can be asked directly; a drop-down list would answer with its current item
    // and so seem named.
    if (!qobject_cast<const QComboBox *>(control))
        return iface->text(QAccessible::Name).trimmed();
    if (!control->accessibleName().trimmed().isEmpty())
        return control->accessibleName().trimmed();
    // Each relation pairs an interface with its role; the first one present supplies the name.
    for (const auto &relation : iface->relations(QAccessible::Label))
        if (relation.first)
            return relation.first->text(QAccessible::Name).trimmed();
    return QString();
}

QStringList unnamedControls(const QWidget *window)
{
    QStringList out;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // The program names its controls; Qt's own inner parts carry no name or a qt_ one.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // isHidden() is true for a child hidden explicitly, not for one whose parent is hidden, so
        // controls on a page not shown at present are still checked.
        if (w->isHidden() || !isUserControl(w))
            continue;
        if (accessibleName(w).isEmpty())
            out << w->objectName();
    }
    return out;
}

}  // namespace TestSupport
