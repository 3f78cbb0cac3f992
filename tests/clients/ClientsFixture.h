#pragma once

// A client database of the program's own schema in a temporary program folder, holding only the
// rows a case adds, and the client screen opened on it as the main window opens it.

#include "Clock.h"
#include "Form.h"
#include "MessageBox.h"
#include "ProductForms.h"
#include "Settings.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAssureBase.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace clients_test {

const QStringList Topics = {"aAssNouv.rtf",       "aAssNouv- eng.rtf",      "aAssExis.rtf", "aAssExis - eng.rtf",
                            "Velmora_Pop_Up.rtf", "Velmora_Pop_Up_eng.RTF", "Inf_T100.RTF", "Corvantique.rtf"};

// Today for every case: 15 June 2024.
inline QDate today()
{
    return QDate(2024, 6, 15);
}

inline QString boxText(const QString &procedure, const QString &description, qint32 number)
{
    return TestSupport::errorBoxText(QStringLiteral("frmAssureBase"), procedure, description, number);
}

class Fixture
{
public:
    // A program folder with the help topics and the program's client database, emptied of its
    // representatives; the counter is at 1000.
    void setUp()
    {
        const QStringList schema{TestSupport::sqlText(QStringLiteral("TQ_Assur.sql")),
                                 QStringLiteral("DELETE FROM tblRepresentant")};
        m_db =
            std::make_unique<TestSupport::FixtureDb>(QStringLiteral("TQ_Assur.mdb"), QStringLiteral("essai"), schema);
        for (const QString &name : Topics) {
            QFile f(QDir(m_db->folder()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\\rtf1\\ansi Sujet " + name.toUtf8() + "\\par}");
        }
        Settings::setProgramFolder(m_db->folder());
        modMain::APP_Initialiser();
        g_s_Cnx_Assur = m_db->dataSource();
        modAssure::Initialiser_RecordSets();

        QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
        Clock::setNow(QDateTime(today(), QTime(10, 30)));
        g_s_Langue = QStringLiteral("F");
        g_b_Fin_App = false;
        MessageBox::enableTesting(true);
        modUtil::resetEndApp();
        modUtil::setTerminateHook([] {});
    }

    void tearDown()
    {
        g_b_Fin_App = true;
        Form::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modAssure::resetForTests();
        m_db.reset();
        Clock::reset();
        modUtil::resetEndApp();
        MessageBox::enableTesting(false);
        g_b_Fin_App = false;
    }

    db::Connection &cn() { return m_db->connection(); }
    QString folder() const { return m_db->folder(); }

    void addRep(qint32 no, const QString &nom, const QString &prenom, const QString &code = QStringLiteral("AB1234"),
                const QVariantMap &more = {})
    {
        cn().Execute(
            QStringLiteral("INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) VALUES (?, ?, ?, ?)"),
            {no, nom, prenom, code.isNull() ? QVariant() : QVariant(code)});
        for (auto it = more.begin(); it != more.end(); ++it)
            cn().Execute(QStringLiteral("UPDATE tblRepresentant SET %1 = ? WHERE Re_NoRep = ?").arg(it.key()),
                         {it.value(), no});
    }

    // A client; an invalid birth date is stored as Null.
    void addClient(qint32 no, const QString &nom, const QString &prenom, const QDate &born, qint32 noRep,
                   const QVariantMap &more = {})
    {
        cn().Execute(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_DtNais, As_Sexe, "
                                    "As_Fumeur, As_NoRep, As_NbProduits) VALUES (?, ?, ?, ?, 'H', 'Non', ?, 0)"),
                     {no, nom, prenom, born.isValid() ? QVariant(born.startOfDay()) : QVariant(), noRep});
        for (auto it = more.begin(); it != more.end(); ++it)
            cn().Execute(QStringLiteral("UPDATE tblAssureBase SET %1 = ? WHERE As_NoAssure = ?").arg(it.key()),
                         {it.value(), no});
    }

    int counter()
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT DernierNo_Assure FROM USys_tblNoAssure WHERE Rec_Id = 1111"), cn());
        return rs.value(QStringLiteral("DernierNo_Assure")).toInt();
    }

    int clientCount() { return TestSupport::rowCount(cn(), QStringLiteral("SELECT As_NoAssure FROM tblAssureBase")); }

    // The stored row of a client, by column name; empty when there is none.
    QVariantMap client(qint32 no)
    {
        return TestSupport::firstRow(cn(), QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = ?"), {no});
    }

    // Opens the client screen in the order the main window does.
    frmAssureBase *open()
    {
        frmAssureBase *screen = formInstance<frmAssureBase>();
        screen->show();
        screen->Init_Lang_Assure();
        screen->Clear_Controls_Init_NouvelAssure();
        screen->activateWindow();
        // Focus changes count only in the window in front: a case whose screen stays behind tests nothing.
        if (!QTest::qWaitForWindowActive(screen))
            QTest::qFail("the client screen did not become active", __FILE__, __LINE__);
        return screen;
    }

private:
    std::unique_ptr<TestSupport::FixtureDb> m_db;
};

// Stands for the three product forms: records what the client screen hands over and, as every
// product form does, has the screen keep a snapshot of a client numbered 0.
class FakeProducts
{
public:
    struct Received {
        ProductForms::Client client;
        QStringList calls;          // in order: load, setClient, Init_Lang, Init_Assure
        bool screenHidden = false;  // when the members were set
    };

    void install()
    {
        for (qint16 index : {ProductForms::Corvantique, ProductForms::Velmora, ProductForms::T100}) {
            ProductForms::Product &p = ProductForms::product(index);
            p.load = [this, index] {
                m_received[index].calls << QStringLiteral("load");
                QPointer<Form> &form = m_forms[index];
                if (!form || form->isUnloaded()) {
                    form = new Form;
                    form->setObjectName(QStringLiteral("product_%1").arg(index));
                }
                return form.data();
            };
            p.setClient = [this, index](Form *, const ProductForms::Client &c) {
                m_received[index].calls << QStringLiteral("setClient");
                m_received[index].client = c;
                m_received[index].screenHidden = !formInstance<frmAssureBase>()->isVisible();
            };
            p.Init_Lang = index == ProductForms::Velmora ? std::function<void(Form *)>(
                              [this, index](Form *) { m_received[index].calls << QStringLiteral("Init_Lang"); })
                                                         : std::function<void(Form *)>();
            p.Init_Assure = [this, index](Form *) {
                m_received[index].calls << QStringLiteral("Init_Assure");
                if (m_received[index].client.lngNoAssure == 0)
                    formInstance<frmAssureBase>()->Remplir_Variables_FuturAssurePrecedent();
            };
        }
    }

    void uninstall()
    {
        for (qint16 index : {ProductForms::Corvantique, ProductForms::Velmora, ProductForms::T100})
            ProductForms::product(index) = ProductForms::Product();
        m_received.clear();
    }

    bool handedOver(qint16 index) const { return m_received.contains(index) && !m_received[index].calls.isEmpty(); }
    const Received &received(qint16 index) { return m_received[index]; }
    Form *form(qint16 index) { return m_forms.value(index); }
    void forget() { m_received.clear(); }

    // The product form's way back, telling the screen whether a submission waits to be saved.
    void back(qint16 index, const QString &code, bool pending)
    {
        if (Form *f = form(index))
            f->hide();
        frmAssureBase *screen = formInstance<frmAssureBase>();
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen))
            QFAIL("the client screen did not become active");
        screen->Set_Produit_En_Attente(code, pending);
    }

private:
    QMap<qint16, Received> m_received;
    QMap<qint16, QPointer<Form>> m_forms;
};

// --- The user's hands -------------------------------------------------------------------------

inline void type(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Leaves the field with Tab and lets the checks of the field run.
inline void leave(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// An option button or a check box is clicked on its indicator, as its text may be short.
inline void tick(QWidget *option)
{
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    QCoreApplication::processEvents();
}

inline void chooseTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

// Chooses an item of a drop-down list by keyboard, as a user stepping through it does.
inline void choose(QComboBox *combo, int index)
{
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
    QCoreApplication::processEvents();
}

// The control's name; "(none)" for no control.
inline QString focusName(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

// A control of the window's toolbar.
inline bool onToolBar(const QWidget *window, const QWidget *w)
{
    const auto *bar = window->findChild<QWidget *>(QStringLiteral("picToolBar"));
    return w && bar && bar->isAncestorOf(w);
}

// Tab pressed `times` times where the keyboard is, as a user goes round a window; the way it went
// when it left the window's inputs, for another window or the window's toolbar, else "".
inline QString tabRoundLeavingTheInputs(const QWidget *window, int times)
{
    QStringList visited;
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QWidget *focus = QApplication::focusWidget();
        visited << focusName(focus);
        if (!focus || focus->window() != window || onToolBar(window, focus))
            return visited.join(' ');
    }
    return QString();
}

inline QStringList lines(const QAbstractItemView *list)
{
    QStringList out;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        out << list->model()->index(i, 0).data().toString();
    return out;
}

// Where a user clicks a list's row, brought into sight first.
inline QPoint rowPlace(QAbstractItemView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index).center();
}

// Types keys into whatever has the keyboard, an open drop-down included, as a user does: the keys
// close together; "|" waits past the keyboard input interval.
inline void typeKeys(const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('|')) {
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            continue;
        }
        QWidget *popup = QApplication::activePopupWidget();
        QWidget *target = popup && popup->focusWidget() ? popup->focusWidget() : QApplication::focusWidget();
        // The key of a Latin-1 letter is its capital's code.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

// Clients found by typing their names, in the lists' order: names that differ by accents or case
// only, several clients of one name, compound names; the first and the last are found too.
inline void addClientsToFind(Fixture &f)
{
    f.addRep(1, QStringLiteral("Gagnon"), QStringLiteral("Luc"));
    const char *const names[][2] = {{"Âbel", "Anne"},         {"Arsenault", "Julie"},   {"Côté", "Marc"},
                                    {"Émard", "Luc"},         {"emard", "Paul"},        {"EMARD", "Sophie"},
                                    {"Lachance", "André A."}, {"Tremblay", "Marie A."}, {"Tremblay Roy", "Paul"},
                                    {"Tremblay-Roy", "Anne"}, {"Zoé", "Marc"},          {"Zoël", "Éric"}};
    qint32 no = 1001;
    for (const auto &name : names)
        f.addClient(no++, QString::fromUtf8(name[0]), QString::fromUtf8(name[1]), QDate(1970, 1, 1), 1);
}

// What a user types in a list of those clients, from its first or its last entry, and the client
// the list ends on.
inline void typedNames_data()
{
    QTest::addColumn<bool>("fromLast");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");

    QTest::newRow("first client, accent not typed") << true << "abel"
                                                    << "Âbel, Anne";
    QTest::newRow("first client, capitals") << true << "ÂBEL"
                                            << "Âbel, Anne";
    QTest::newRow("middle, accent not typed") << false << "emard"
                                              << "Émard, Luc";
    QTest::newRow("middle, capitals") << false << "EMARD"
                                      << "Émard, Luc";
    QTest::newRow("middle, accent typed") << false << "émard"
                                          << "Émard, Luc";
    QTest::newRow("past the comma") << false << "emard, s"
                                    << "EMARD, Sophie";
    QTest::newRow("a letter typed twice is searched as typed") << false << "ee"
                                                               << "Émard, Luc";
    QTest::newRow("a name among many") << false << "Tremblay"
                                       << "Tremblay, Marie A.";
    QTest::newRow("its first name") << true << "tremblay, m"
                                    << "Tremblay, Marie A.";
    QTest::newRow("compound name with a hyphen") << false << "tremblay-"
                                                 << "Tremblay-Roy, Anne";
    QTest::newRow("compound name with a blank") << false << "TREMBLAY R"
                                                << "Tremblay Roy, Paul";
    QTest::newRow("past the interval a new search begins") << false << "tr|l"
                                                           << "Lachance, André A.";
    QTest::newRow("last client, accent not typed") << false << "zoel"
                                                   << "Zoël, Éric";
    QTest::newRow("last client, capitals") << false << "ZOËL"
                                           << "Zoël, Éric";
    QTest::newRow("nobody of that name: the list stays") << false << "emx"
                                                         << "Émard, Luc";
}

// Clients whose names hold letters that are no accented letter but sort as plain ones (ø as o, ł as
// l, œ as oe, æ as ae, ß as ss), among names of the plain letters, with accents, capitals,
// blanks, apostrophes and hyphens. In the lists' order: Coea, Cœur, Coez, L'Abbé, L'Œillet,
// Lecoanet, Lecœur, Lucas, Łuczak, Łukasz, Lupien, Øberg, Obrien (Bjarne, Bjørn), Ode,
// Ødegård-Roy, Sa, Sæther Dahl, Saß, Sasz, Sat, Strassburg, Straße, Vachon.
inline void addClientsWithOtherLetters(Fixture &f)
{
    f.addRep(1, QStringLiteral("Gagnon"), QStringLiteral("Luc"));
    const char *const names[][2] = {{"Vachon", "Denis"},       {"Ode", "Léa"},         {"Øberg", "Åsa"},
                                    {"Obrien", "Bjørn"},       {"Obrien", "Bjarne"},   {"Ødegård-Roy", "Kari"},
                                    {"Lupien", "Luc"},         {"Łukasz", "Anna"},     {"Lucas", "Marc"},
                                    {"Łuczak", "Zofia"},       {"Coez", "Paul"},       {"Cœur", "Marie"},
                                    {"Coea", "Jean"},          {"Lecoanet", "Paul"},   {"Lecœur", "Éric"},
                                    {"L'Œillet", "Anne"},      {"L'Abbé", "Guy"},      {"Sat", "Ana"},
                                    {"Sasz", "Ola"},           {"Saß", "Jürgen"},      {"Sa", "Li"},
                                    {"Sæther Dahl", "Ingrid"}, {"Strassburg", "Hans"}, {"Straße", "Heinz"}};
    qint32 no = 2001;
    for (const auto &name : names)
        f.addClient(no++, QString::fromUtf8(name[0]), QString::fromUtf8(name[1]), QDate(1970, 1, 1), 1);
}

// What a user types in a list of those clients, as for typedNames_data.
inline void typedOtherLetters_data()
{
    QTest::addColumn<bool>("fromLast");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");

    QTest::newRow("o finds the name written with ø") << false << "o"
                                                     << "Øberg, Åsa";
    QTest::newRow("o from the last client, going round") << true << "o"
                                                         << "Øberg, Åsa";
    QTest::newRow("ø typed for an o") << false << "øbr"
                                      << "Obrien, Bjarne";
    QTest::newRow("past the comma, ø in the first name") << false << "obrien, bjo"
                                                         << "Obrien, Bjørn";
    QTest::newRow("ø, å and a hyphen") << false << "odegard-r"
                                       << "Ødegård-Roy, Kari";
    QTest::newRow("ø in capitals") << true << "ØDEGÅRD"
                                   << "Ødegård-Roy, Kari";
    QTest::newRow("lu finds the first of the l names") << true << "lu"
                                                       << "Lucas, Marc";
    QTest::newRow("ł as l") << false << "luk"
                            << "Łukasz, Anna";
    QTest::newRow("ł among l names") << false << "lucz"
                                     << "Łuczak, Zofia";
    QTest::newRow("ł typed in capitals") << true << "ŁUCZ"
                                         << "Łuczak, Zofia";
    QTest::newRow("œ as oe") << true << "coeu"
                             << "Cœur, Marie";
    QTest::newRow("œ typed") << true << "cœz"
                             << "Coez, Paul";
    QTest::newRow("œ after an apostrophe") << false << "l'oe"
                                           << "L'Œillet, Anne";
    QTest::newRow("œ within a name") << false << "lecoe"
                                     << "Lecœur, Éric";
    QTest::newRow("ß as ss") << false << "sas"
                             << "Saß, Jürgen";
    QTest::newRow("ß typed") << true << "saß"
                             << "Saß, Jürgen";
    QTest::newRow("ß in capitals as SS") << false << "STRASSE"
                                         << "Straße, Heinz";
    QTest::newRow("æ as ae, then a blank") << false << "saether d"
                                           << "Sæther Dahl, Ingrid";
    QTest::newRow("æ typed") << true << "sæ"
                             << "Sæther Dahl, Ingrid";
    QTest::newRow("nobody of that name: the list stays") << false << "oex"
                                                         << "Øberg, Åsa";
}

inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QStringList shownTexts()
{
    QStringList out;
    for (const MessageBox::Shown &s : MessageBox::shown())
        out << s.text;
    return out;
}

inline bool isRed(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

}  // namespace clients_test
