#pragma once

// The Corvantique form on a program folder of its own, reached as the client screen reaches it.

#include "../products_common/FormTestSupport.h"
#include "StatusBar.h"
#include "frmCalc_Corv.h"
#include "mod_Corv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace corv_form_test {

using clients_test::chooseTab;
using clients_test::click;
using clients_test::isRed;
using clients_test::leave;
using clients_test::shownTexts;
using clients_test::tick;
using clients_test::type;
using product_form_test::activate;
using product_form_test::answerYesNo;
using product_form_test::client;
using product_form_test::fr;

class FormFixture : public product_form_test::ProductFolder
{
public:
    FormFixture() : ProductFolder(QStringLiteral("essai-corv")) {}

    void setUp()
    {
        ProductFolder::setUp();
        frmCalc_Corv::Register();
    }

    void load() { ProductFolder::load(&mod_Corv::Initialiser_RecordSets); }

    void tearDown() { ProductFolder::tearDown(ProductForms::Corvantique); }

    // The form as the client screen hands a client over to it.
    frmCalc_Corv *handOver(const ProductForms::Client &c)
    {
        return product_form_test::handOver<frmCalc_Corv>(ProductForms::Corvantique, c);
    }
};

// --- What the user sees ------------------------------------------------------------------------

inline bool shownOnForm(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

inline bool saveAndPrintEnabled(const frmCalc_Corv *f)
{
    return f->cmdToolBar[3]->isEnabled() && f->cmdToolBar[4]->isEnabled();
}

inline QString status(const frmCalc_Corv *f)
{
    return f->statBar->panels[0]->text();
}

// The text a list shows: its row, or what it says when it holds a code none of its rows has.
inline QString shownText(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
}

// Types a class into its box and leaves it, as a user does.
inline void typeClass(frmCalc_Corv *f, const QString &classe)
{
    type(f->txtClasse, classe);
    leave(f->txtClasse);
}

}  // namespace corv_form_test
