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

const QString Password = QStringLiteral("essai-t100");

class FormFixture : public product_form_test::ProductFolder
{
public:
    FormFixture() : ProductFolder(Password) {}

    void setUp()
    {
        ProductFolder::setUp();
        frmCalc_T100::Register();
    }

    void load() { ProductFolder::load(&modT100::Initialiser_RecordSets); }

    void tearDown() { ProductFolder::tearDown(ProductForms::T100); }

    // The form as the client screen hands a client over to it.
    frmCalc_T100 *handOver(const ProductForms::Client &c)
    {
        return product_form_test::handOver<frmCalc_T100>(ProductForms::T100, c);
    }

    // The stored submission of a client, by column name; empty when there is none.
    QVariantMap submission(qint32 no)
    {
        return TestSupport::firstRow(assur(), QStringLiteral("SELECT * FROM tblAssureT100 WHERE T100_NoAssure = ?"),
                                     {no});
    }

    int submissionCount()
    {
        return TestSupport::rowCount(assur(), QStringLiteral("SELECT T100_NoAssure FROM tblAssureT100"));
    }
};

// --- What the user sees ------------------------------------------------------------------------

inline bool shownOnForm(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

inline bool saveAndPrintEnabled(const frmCalc_T100 *f)
{
    return f->cmdToolBar[3]->isEnabled() && f->cmdToolBar[4]->isEnabled();
}

inline QString status(const frmCalc_T100 *f)
{
    return f->statBar->panels[0]->text();
}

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
