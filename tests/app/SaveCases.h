#pragma once

// The saves a user makes in the program, each brought to the click that saves it: a new client, a
// representative, a quote on each product form and a client modification, with what each leaves in
// the client database once it went through. The tests of a storage that fails under a save share
// them.

#include "../products_common/FormTestSupport.h"
#include "frmAssureBaseModif.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmRepresentant.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QLineEdit>

namespace save_cases {

using namespace product_form_test::user;

enum Save { NewClient, Representative, Velmora, T100, Corvantique, Modification };

// A quote on a product form: the form, its rate module, and the amount typed into it.
struct Quote {
    qint16 index;
    void (*registerForm)();
    void (*openRates)();
    const char *table;  // the submission's, keyed by the client's number
    const char *key;
    const char *tabs;
    const char *amountBox;
    void (*beforeAmount)(Form *);  // the steps the form asks before the amount
};

inline const Quote *quoteOf(int save)
{
    static const Quote quotes[] = {
        {ProductForms::Velmora, &frmCalc_Velmora::Register, &mod_Velmora::Initialiser_RecordSets, "tblAssureVelmora",
         "Velm_NoAssure", "tabGar", "txt_Mal_Grave_Mt", nullptr},
        {ProductForms::T100, &frmCalc_T100::Register, &modT100::Initialiser_RecordSets, "tblAssureT100",
         "T100_NoAssure", "tabT100", "txtMtBase", nullptr},
        // A valid occupation class opens the life coverages; T1 is the one the quote must have.
        {ProductForms::Corvantique, &frmCalc_Corv::Register, &mod_Corv::Initialiser_RecordSets, "tblAssureCorvantique",
         "Corv_NoAssure", "tabGar", "txt_Vie_Mt_0", &classeEtT1},
    };
    switch (save) {
    case Velmora:
        return &quotes[0];
    case T100:
        return &quotes[1];
    case Corvantique:
        return &quotes[2];
    default:
        return nullptr;
    }
}

// A save, the box that names a failure under it, and the boxes its own rules show after that one.
struct SaveRow {
    const char *name;
    Save save;
    const char *module;
    const char *procedure;
    QStringList after;
};

inline QList<SaveRow> saveRows()
{
    return {
        // The client's number is written first; without one the client is not saved.
        {"new client",
         NewClient,
         "modAssure",
         "Get_Prochain_NoAssure",
         {TestSupport::errorBoxText(QStringLiteral("frmAssureBase"), QStringLiteral("Save_Nouvel_Assure"),
                                    QStringLiteral(" ERREUR FATALE - Prochain No Client, introuvable "))}},
        {"representative", Representative, "frmRepresentant", "Save_Rep", {}},
        {"Velmora quote", Velmora, "frmCalc_Velmora", "Save_Soumission", {}},
        {"T100 quote", T100, "frmCalc_T100", "Save_Soumission", {}},
        {"Corvantique quote", Corvantique, "frmCalc_Corvantique", "Save_Soumission", {}},
        {"client modification", Modification, "frmAssureBaseModif", "Save_Assure", {}},
    };
}

// Empty when the boxes shown under a save are the one naming `cause` in the save's procedure,
// then the save's own `after`; else what is wrong.
inline QString wrongBoxes(const QList<MessageBox::Shown> &boxes, const QString &module, const QString &procedure,
                          const QString &cause, const QStringList &after)
{
    QStringList texts;
    for (const MessageBox::Shown &box : boxes)
        texts << box.text;
    const QStringList expected =
        QStringList{TestSupport::errorBoxText(module, procedure, cause, db::err::Generic)} + after;
    return texts == expected ? QString() : QStringLiteral("shown: [%1]").arg(texts.join(QStringLiteral(" || ")));
}

// The error log's text holds the record of the save's procedure naming `cause`.
inline bool recorded(const QString &written, const QString &module, const QString &procedure, const QString &cause)
{
    return written.contains(QStringLiteral("    ***ERREUR - dans ") + module + QStringLiteral(" - ") + procedure
                            + QLatin1Char(' '))
           && written.contains(QStringLiteral("              Desc:  ") + cause + QStringLiteral("\r\n"));
}

// The saves on a program folder of their own: the representative 2 and his client 900 stored.
class Saves
{
public:
    explicit Saves(const QString &password) : m_fx(password) {}

    void setUp()
    {
        m_fx.setUp();
        m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
        m_fx.clients().addClient(900, QStringLiteral("Auger"), QStringLiteral("Anne"), QDate(1979, 3, 1), 2);
    }

    void tearDown()
    {
        m_fx.tearDown(ProductForms::Velmora);
        for (qint16 index : {ProductForms::T100, ProductForms::Corvantique})
            ProductForms::product(index) = ProductForms::Product();
    }

    product_form_test::ProductFolder &folder() { return m_fx; }

    // The product form of a quote registered and its rates opened, as start-up does.
    void prepare(int save)
    {
        if (const Quote *q = quoteOf(save)) {
            q->registerForm();
            m_fx.load(q->openRates);
        }
    }

    // The window of the save with the user's entry on it; the button that saves it.
    QWidget *entryToSave(int save)
    {
        if (const Quote *q = quoteOf(save)) {
            Form *f = product_form_test::handOver<Form>(q->index, client(900, 45));
            if (q->beforeAmount)
                q->beforeAmount(f);
            auto *tabs = f->findChild<QTabWidget *>(QLatin1String(q->tabs));
            if (tabs->currentIndex() != 0)
                chooseTab(tabs, 0);
            auto *amount = f->findChild<QLineEdit *>(QLatin1String(q->amountBox));
            type(amount, QStringLiteral("60000"));
            leave(amount);
            return f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_4"));
        }
        frmAssureBase *screen = m_fx.clients().open();
        switch (save) {
        case NewClient:
            type(screen->txtAssure[0], QStringLiteral("Gagnon"));
            type(screen->txtAssure[1], QStringLiteral("Lucie"));
            type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
            leave(screen->txtAssure[2]);
            return screen->cmdActionNvAssure[1];
        case Representative: {
            frmRepresentant *w = formInstance<frmRepresentant>();
            w->form_To_Show = screen;
            w->Init_Lang_REP();
            w->show();
            screen->hide();
            if (!activate(w))
                return nullptr;
            click(w->cmdRep[1]);
            type(w->txtRep[2], QStringLiteral("12 rue des Érables"));
            return w->cmdAction[1];
        }
        case Modification: {
            chooseTab(screen->tabAssure, 1);
            clients_test::choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(900));
            click(screen->cmdAssurExistantModif);
            if (!isFormLoaded<frmAssureBaseModif>())
                return nullptr;
            frmAssureBaseModif *modif = formInstance<frmAssureBaseModif>();
            if (!activate(modif))
                return nullptr;
            type(modif->txtAssure[0], QStringLiteral("Tremblay"));
            leave(modif->txtAssure[0]);
            return modif->cmdToolBar[2];
        }
        default:
            return nullptr;
        }
    }

    // What the save leaves in the client database once it went through.
    bool stored(int save)
    {
        db::Connection cn;
        cn.Open(g_s_Cnx_Assur);
        const auto client = [&](qint32 no) {
            return TestSupport::firstRow(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = ?"), {no});
        };
        switch (save) {
        case NewClient:
            return client(1001).value(QStringLiteral("As_Nom")) == QStringLiteral("Gagnon");
        case Representative:
            return TestSupport::firstRow(cn,
                                         QStringLiteral("SELECT Re_Adresse FROM tblRepresentant WHERE Re_NoRep = 2"))
                       .value(QStringLiteral("Re_Adresse"))
                   == QStringLiteral("12 rue des Érables");
        case Modification:
            return client(900).value(QStringLiteral("As_Nom")) == QStringLiteral("Tremblay");
        default: {
            const Quote *q = quoteOf(save);
            return !product_form_test::storedSubmission(cn, QLatin1String(q->table), QLatin1String(q->key), 900)
                        .isEmpty();
        }
        }
    }

    // Empty when the same entry, its storage back as it was, saves at a click, with no box; else
    // what is wrong.
    QString savesAgain(int save, QWidget *button)
    {
        MessageBox::clearShown();
        if (!button->isEnabled())
            return QStringLiteral("the button is disabled");
        click(button);
        if (!shownTexts().isEmpty())
            return shownTexts().join(QStringLiteral(" || "));
        if (!stored(save) || !storedBefore())
            return QStringLiteral("the rows are not as saved");
        return QString();
    }

    // The client and the representative stored before the case are still there.
    bool storedBefore()
    {
        db::Connection cn;
        cn.Open(g_s_Cnx_Assur);
        return TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = 900")) == 1
               && TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblRepresentant WHERE Re_NoRep = 2")) == 1;
    }

private:
    product_form_test::ProductFolder m_fx;
};

}  // namespace save_cases
