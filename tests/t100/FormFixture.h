#pragma once

// The T100 form on a program folder of its own: the client database of the program's schema,
// the rate and report databases as the program ships them (sample rates included), and the
// form reached as the client screen reaches it.

#include "../products_common/FormTestSupport.h"
#include "StatusBar.h"
#include "TestSupport.h"
#include "frmCalc_T100.h"
#include "modMain.h"
#include "modT100.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

namespace t100_form_test {

using namespace product_form_test::user;

const QString Password = QStringLiteral("essai-t100");

class FormFixture : public product_form_test::FormFolder<frmCalc_T100>
{
public:
    FormFixture()
        : FormFolder(Password, ProductForms::T100, &modT100::Initialiser_RecordSets, QStringLiteral("tblAssureT100"),
                     QStringLiteral("T100_NoAssure"))
    {
    }
};

// --- What the user sees ------------------------------------------------------------------------

// Types an amount into a box of the premiums tab and leaves it, as a user does.
inline void typeAmount(frmCalc_T100 *f, QLineEdit *box, const QString &amount)
{
    QVERIFY(activate(f));
    if (f->tabT100->currentIndex() != 0)
        chooseTab(f->tabT100, 0);
    type(box, amount);
    leave(box);
}

}  // namespace t100_form_test
