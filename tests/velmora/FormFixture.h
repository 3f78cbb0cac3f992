#pragma once

// The Velmora form on a program folder of its own: the client database of the program's schema,
// rate and report databases holding only the rows a case adds, and the form reached as the
// client screen reaches it.

#include "StatusBar.h"
#include "../clients/ClientsFixture.h"
#include "../products_common/FormTestSupport.h"
#include "VelmoraFixture.h"
#include "frmCalc_Velmora.h"
#include "frmVelmo_Choix_Impresion.h"
#include "frmVelmo_Rabais.h"
#include "frm_VB_YesNo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora_form_test {

using namespace product_form_test::user;

const QString Titre = QStringLiteral("Ardenix Assurance - Illustrations");

// Plays the user on the discount dialog.
inline void answerRabais(std::function<void(frmVelmo_Rabais *)> play)
{
    MessageBox::setNextDialogAction([play](QDialog *dialog) {
        // The play may close the window for good.
        QPointer<frmVelmo_Rabais> rabais = qobject_cast<frmVelmo_Rabais *>(dialog);
        if (!rabais)
            return int(QDialog::Rejected);
        rabais->show();
        const bool active = activate(rabais);
        [active] { QVERIFY(active); }();
        if (active)
            play(rabais);
        if (rabais)
            rabais->hide();
        return int(active ? QDialog::Accepted : QDialog::Rejected);
    });
}

class FormFixture
{
public:
    // Rates are added to rates() before load().
    void setUp()
    {
        m_clients.setUp();
        m_rates = std::make_unique<velmora_test::Fixture>();
        frmCalc_Velmora::Register();
    }

    void load() { m_rates->load(); }

    void tearDown()
    {
        ProductForms::product(ProductForms::Velmora) = ProductForms::Product();
        m_clients.tearDown();
        m_rates.reset();
    }

    velmora_test::Fixture &rates() { return *m_rates; }
    clients_test::Fixture &clients() { return m_clients; }
    db::Connection &assur() { return m_clients.cn(); }

    // A rate per 1000 of a plan, in the table of the plan's payment option (MA, MC, MB).
    void rate(const QString &plan, int age, const QString &volume, double perThousand,
              const QString &fumeur = QStringLiteral("N"), const QString &sexe = QStringLiteral("M"))
    {
        const QString prefix = plan.startsWith(QLatin1String("MA"))   ? QStringLiteral("PAV")
                               : plan.startsWith(QLatin1String("MC")) ? QStringLiteral("P20")
                                                                      : QStringLiteral("P65");
        m_rates->rate(prefix, plan, age, fumeur, sexe, volume, velmora_test::money(perThousand));
    }

    // The form as the client screen hands a client over to it.
    frmCalc_Velmora *handOver(const ProductForms::Client &c)
    {
        return product_form_test::handOver<frmCalc_Velmora>(ProductForms::Velmora, c);
    }

    // The rates loaded and a man of that age, client 1001, handed over; no box shown so far kept.
    frmCalc_Velmora *open(qint16 age = 45)
    {
        load();
        frmCalc_Velmora *f = handOver(client(1001, age));
        MessageBox::clearShown();
        return f;
    }

    // The stored submission of a client, by column name; empty when there is none.
    QVariantMap submission(qint32 no)
    {
        return product_form_test::storedSubmission(assur(), QStringLiteral("tblAssureVelmora"),
                                                   QStringLiteral("Velm_NoAssure"), no);
    }
    int submissionCount() { return product_form_test::storedSubmissions(assur(), QStringLiteral("tblAssureVelmora")); }

private:
    clients_test::Fixture m_clients;
    std::unique_ptr<velmora_test::Fixture> m_rates;
};

// --- What the user sees ------------------------------------------------------------------------

// Types an amount and leaves the box, as a user does.
inline void typeAmount(frmCalc_Velmora *f, const QString &amount)
{
    QVERIFY(activate(f));
    if (f->tabGar->currentIndex() != 0)
        chooseTab(f->tabGar, 0);
    type(f->txt_Mal_Grave_Mt, amount);
    leave(f->txt_Mal_Grave_Mt);
}

inline void openRabais(frmCalc_Velmora *f)
{
    QTest::mouseDClick(f->statBar->panels[0], Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Opens the discount dialog and saves it with the box and the programme given.
inline void setRabais(frmCalc_Velmora *f, bool on, const QString &programme = QString())
{
    answerRabais([on, programme](frmVelmo_Rabais *d) {
        if (d->chkRabais->isChecked() != on)
            tick(d->chkRabais);
        if (on)
            type(d->txt_Programme, programme);
        click(d->cmd_Action[0]);
    });
    openRabais(f);
}

// Sections as the print dialog's six boxes: cover, summary, coverages, illnesses, assistance,
// statistics.
struct Sections {
    bool couv, somaire, resume, mal, assistance, statistique;
};
const Sections Toutes{true, true, true, true, true, true};

// Clicks where the box itself is drawn, as the user ticks it.
inline void tickBox(QCheckBox *box)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box).center());
    QCoreApplication::processEvents();
}

// Plays the user on the print-sections dialog: the boxes as given, then View/Print.
inline void answerSections(const Sections &s)
{
    MessageBox::setNextDialogAction([s](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        [d] { QVERIFY(activate(d)); }();
        const bool wanted[6] = {s.couv, s.somaire, s.resume, s.mal, s.assistance, s.statistique};
        for (int i = 0; i < 6; ++i)
            if (d->chk_Section[i]->isChecked() != wanted[i])
                tickBox(d->chk_Section[i]);

        click(d->cmdFrame[0]);
        d->hide();
        return d->result();
    });
}

}  // namespace velmora_form_test
