#pragma once

// The Corvantique form on a program folder of its own, reached as the client screen reaches it.

#include "../products_common/FormTestSupport.h"
#include "Colors.h"
#include "StatusBar.h"
#include "frmCalc_Corv.h"
#include "mod_Corv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace corv_form_test {

using namespace product_form_test::user;

// Types into a box and leaves it, as a user does.
inline void typeAndLeave(QLineEdit *box, const QString &text)
{
    type(box, text);
    leave(box);
}

// Types a class into its box and leaves it, as a user does.
inline void typeClass(frmCalc_Corv *f, const QString &classe)
{
    typeAndLeave(f->txtClasse, classe);
}

inline void enterT1(frmCalc_Corv *f, const QString &montant)
{
    tick(f->chk_Vie[0]);
    typeAndLeave(f->txt_Vie_Mt[0], montant);
}

class FormFixture : public product_form_test::FormFolder<frmCalc_Corv>
{
public:
    FormFixture()
        : FormFolder(QStringLiteral("essai-corv"), ProductForms::Corvantique, &mod_Corv::Initialiser_RecordSets,
                     QStringLiteral("tblAssureCorvantique"), QStringLiteral("Corv_NoAssure"))
    {
    }

    // Box titles carry the program's name, and every amount is read and shown in French.
    static void initTestCase()
    {
        QCoreApplication::setApplicationName(g_s_Titre_App);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    }

    // Client 1001 of that age on a new form, its class typed in, no box shown so far kept.
    frmCalc_Corv *openWithClass(qint16 age, const QString &classe, const QString &sexe = QStringLiteral("H"))
    {
        load();
        frmCalc_Corv *f = handOver(client(1001, age, sexe));
        typeClass(f, classe);
        MessageBox::clearShown();
        return f;
    }

    // The form closed from its toolbar and the same client handed over again, a birthday later.
    frmCalc_Corv *comeBack(frmCalc_Corv *f, qint16 age)
    {
        click(f->cmdToolBar[2]);
        f = handOver(client(1001, age));
        // Handed over from behind the client screen: the user's next keys go to this window.
        QApplication::setActiveWindow(f);
        [f] { QVERIFY(activate(f)); }();
        MessageBox::clearShown();
        return f;
    }
};

// --- What the user sees ------------------------------------------------------------------------

inline Currency dollars(qint64 n)
{
    return Currency::fromUnits(n);
}

inline bool greyed(const QWidget *input)
{
    return !input->isEnabled() && Colors::backColor(input) == Colors::menuBarColor();
}

inline bool white(const QWidget *input)
{
    return input->isEnabled() && Colors::backColor(input) == Colors::white();
}

// The text a list shows: its row, or what it says when it holds a code none of its rows has.
inline QString shownText(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
}

}  // namespace corv_form_test
