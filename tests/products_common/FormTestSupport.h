#pragma once

// What the tests of every product form do alike: the client handed over, money as the
// French-Canadian settings write it, a window brought to the front, the yes/no answer.

#include "../clients/ClientsFixture.h"
#include "ClientScreen.h"
#include "MessageBox.h"
#include "db/Recordset.h"
#include "ProductForms.h"
#include "StatusBar.h"
#include "TestSupport.h"
#include "modMain.h"
#include "ReportViewer.h"
#include "frmCrViewer.h"
#include "frm_VB_YesNo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>

namespace product_form_test {

// Money as the French-Canadian regional settings write it.
inline QString fr(const char *amount)
{
    return QString::fromUtf8(amount).replace(QLatin1Char(' '), QChar(0x00A0)) + QStringLiteral("\u00A0$");
}

// Brings a window to the front, as the user's click on it does: focus changes count only there,
// so a case whose window stays behind tests nothing and must fail.
[[nodiscard]] inline bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A click as the window system delivers it: to the popup in front when there is one, as a
// dropped-down list takes every click while it is down; at `pos` in the widget, its middle unless
// given.
inline void clickOnScreen(QWidget *w, QPoint pos = QPoint())
{
    const QPoint global = w->mapToGlobal(pos.isNull() ? w->rect().center() : pos);
    QWidget *front = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : w->window();
    QWindow *window = front->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
    QCoreApplication::processEvents();
}

// A check box or option button clicked so on its indicator, as its text may be short.
inline void tickOnScreen(QWidget *option)
{
    clickOnScreen(option, QPoint(6, option->height() / 2));
}

// Where a case clicks while a list is down: a check box, an amount box, a "?" button, a tab.
enum ClickTarget { OnBox, OnAmount, OnHelp, OnTab };

// The table of a case in which the form drops a list down by itself and the user clicks elsewhere:
// each list (by the number given with it, in the column "list") with each target, the click
// heard; then the first list opened again by the user himself, his click on the box only closing
// it. `targets` names the four targets as the rows read them.
inline void clickWhileDownTable(std::initializer_list<std::pair<int, const char *>> lists,
                                const std::array<const char *, 4> &targets)
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("userOpened");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("clickHeard");
    for (const auto &[list, name] : lists)
        for (int t : {OnBox, OnAmount, OnHelp, OnTab})
            QTest::newRow(QByteArray(name) + " list dropped by the form, click " + targets[t])
                << list << false << t << true;
    const auto &[first, name] = *lists.begin();
    QTest::newRow(QByteArray(name) + " list opened by the user, click " + targets[OnBox])
        << first << true << int(OnBox) << false;
}

inline ProductForms::Client client(qint32 no, qint16 age, const QString &sexe = QStringLiteral("H"),
                                   const QString &fumeur = QStringLiteral("Non"),
                                   const QString &nom = QStringLiteral("Gagnon"),
                                   const QString &prenom = QStringLiteral("Lucie"))
{
    ProductForms::Client c;
    c.lngNoAssure = no;
    c.Nom = nom;
    c.Prenom = prenom;
    c.Sexe = sexe;
    c.Fumeur = fumeur;
    c.iAge = age;
    return c;
}

// Plays the user's answer on the yes/no question.
inline void answerYesNo(bool yes, QString *question = nullptr)
{
    MessageBox::setNextDialogAction([yes, question](QDialog *dialog) {
        auto *yesNo = qobject_cast<frm_VB_YesNo *>(dialog);
        if (!yesNo)
            return int(QDialog::Rejected);
        if (question)
            *question = dialog->windowTitle() + QStringLiteral(" | ") + yesNo->lbl_Msg->text();
        yesNo->show();
        QTest::mouseClick(yesNo->cmdAction[yes ? 0 : 1], Qt::LeftButton);
        return int(yes ? QDialog::Accepted : QDialog::Rejected);
    });
}

// The form as the client screen hands a client over to it: loaded, shown, given the client and
// its language, then Init_Assure.
template <class F>
F *handOver(qint16 product, const ProductForms::Client &c)
{
    ProductForms::Product &p = ProductForms::product(product);
    Form *f = p.load();
    f->show();
    QCoreApplication::processEvents();
    p.setClient(f, c);
    if (p.Init_Lang)
        p.Init_Lang(f);
    p.Init_Assure(f);
    auto *form = static_cast<F *>(f);
    [form] { QVERIFY(activate(form)); }();
    return form;
}

// A product form's program folder of its own: the client database of the program's schema, and
// the rate and report databases as the program ships them (sample rates included). They are
// made by setUp(); a case may change them before load() points the program at them.
class ProductFolder
{
public:
    explicit ProductFolder(const QString &password) : m_password(password) {}

    void setUp()
    {
        m_clients.setUp();
        m_taux =
            std::make_unique<TestSupport::FixtureDb>(QStringLiteral("TQ_Taux.mdb"), m_password,
                                                     QStringList{TestSupport::sqlText(QStringLiteral("TQ_Taux.sql"))});
        m_rap = std::make_unique<TestSupport::FixtureDb>(
            QStringLiteral("TQ_Rap.mdb"), m_password, QStringList{TestSupport::sqlText(QStringLiteral("TQ_Rap.sql"))});
    }

    // Points the program at the databases and opens the product's rate module, as start-up does.
    void load(void (*Initialiser_RecordSets)())
    {
        g_s_Cnx_Taux = m_taux->dataSource();
        g_s_Cnx_Rap = m_rap->dataSource();
        Initialiser_RecordSets();
    }

    void tearDown(qint16 product)
    {
        ProductForms::product(product) = ProductForms::Product();
        m_clients.tearDown();
        m_taux.reset();
        m_rap.reset();
    }

    clients_test::Fixture &clients() { return m_clients; }
    db::Connection &assur() { return m_clients.cn(); }
    db::Connection &taux() { return m_taux->connection(); }
    TestSupport::FixtureDb &tauxDb() { return *m_taux; }
    TestSupport::FixtureDb &rapDb() { return *m_rap; }
    db::Connection &rap() { return m_rap->connection(); }

private:
    QString m_password;
    clients_test::Fixture m_clients;
    std::unique_ptr<TestSupport::FixtureDb> m_taux;
    std::unique_ptr<TestSupport::FixtureDb> m_rap;
};

// A product's stored submission of a client, by column name; empty when there is none.
inline QVariantMap storedSubmission(db::Connection &cn, const QString &table, const QString &key, qint32 no)
{
    return TestSupport::firstRow(cn, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {no});
}

inline int storedSubmissions(db::Connection &cn, const QString &table)
{
    return TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM %1").arg(table));
}

// The product form F on a program folder of its own, registered as the program registers it,
// its rate module opened as start-up opens it, reached as the client screen reaches it.
template <class F>
class FormFolder : public ProductFolder
{
public:
    FormFolder(const QString &password, qint16 product, void (*Initialiser_RecordSets)(), const QString &table,
               const QString &key)
        : ProductFolder(password),
          m_product(product),
          m_rates(Initialiser_RecordSets),
          m_table(table),
          m_key(key)
    {
    }

    void setUp()
    {
        ProductFolder::setUp();
        F::Register();
    }

    void load() { ProductFolder::load(m_rates); }

    void tearDown() { ProductFolder::tearDown(m_product); }

    // The form as the client screen hands a client over to it.
    F *handOver(const ProductForms::Client &c) { return product_form_test::handOver<F>(m_product, c); }

    // The rate module opened and a man of that age, client `no`, handed over.
    F *open(qint16 age = 45, qint32 no = 1001)
    {
        load();
        return handOver(product_form_test::client(no, age));
    }

    // The stored submission of a client, by column name; empty when there is none.
    QVariantMap submission(qint32 no) { return storedSubmission(assur(), m_table, m_key, no); }
    int submissionCount() { return storedSubmissions(assur(), m_table); }

private:
    qint16 m_product;
    void (*m_rates)();
    QString m_table;
    QString m_key;
};

// --- What the user sees on a product form ------------------------------------------------------

inline bool shownOnForm(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

// View/Print and Save, which the form's input errors close.
template <class F>
bool saveAndPrintEnabled(const F *f)
{
    return f->cmdToolBar[3]->isEnabled() && f->cmdToolBar[4]->isEnabled();
}

// The form's messages, in panel 1 of its status bar.
template <class F>
QString status(const F *f)
{
    return f->statBar->panels[0]->text();
}

// The client screen's identity of the last hand-over, as an illustration reads it.
class StandInScreen : public ClientScreen
{
public:
    ReportIdentity id;
    std::function<void()> pendantLecture;  // runs while a preparation reads the identity
    void Afficher_Ecran() override {}
    void Set_Produit_En_Attente(const QString &, bool) override {}
    void Remplir_Variables_FuturAssurePrecedent() override {}
    qint32 Appel_SaveAssureDeExterieur(bool) override { return id.lngNoAss; }
    bool Entree_Contient(const QString &) const override { return false; }
    ReportIdentity Identite_Rapport() const override
    {
        if (pendantLecture)
            pendantLecture();
        return id;
    }

    // Becomes the client screen the product forms know, with no client yet.
    void install()
    {
        id = ReportIdentity();
        pendantLecture = nullptr;
        ClientScreen::setLoaded(this);
    }
    void remove() { ClientScreen::setDestroyed(this); }
};

// Lucie Gagnon of Laval, client `no` of the representative Marc Tremblay, as the client screen
// hands an illustration her identity.
inline ReportIdentity sampleIdentity(qint32 no, qint16 age, const QDate &dtNais,
                                     const QString &prenom = QStringLiteral("Lucie"))
{
    ReportIdentity id;
    id.lngNoAss = no;
    id.Nom = QStringLiteral("Gagnon");
    id.Prenom = prenom;
    id.Adresse = QStringLiteral("12, rue des Érables");
    id.Ville = QStringLiteral("Laval");
    id.Prov = QStringLiteral("QC");
    id.CdPostal = QStringLiteral("H7N 2T4");
    id.Tel = QStringLiteral("4505550123");
    id.Sexe = QStringLiteral("F");
    id.Fumeur = QStringLiteral("Non");
    id.DtNais = dtNais;
    id.iAge = id.iAgeDernierAniv = age;
    id.lngNoRep = 2;
    id.Re_Nom = QStringLiteral("Tremblay");
    id.Re_Prenom = QStringLiteral("Marc");
    id.Re_Tel = QStringLiteral("4505550199");
    return id;
}

// The longest values the client and representative screens accept (50 characters for the
// names, address, city and province, 30 for the telephone), as an illustration must print them.
namespace longest {
const QString Nom = QStringLiteral("Lachapelle-Wolfenstein-Beauregard-Montmorency-Wood");
const QString Prenom = QStringLiteral("Marie-Geneviève-Wilhelmina-Bernadette-Maximilienne");
const QString Adresse = QStringLiteral("12345, boulevard Montmorency-Beauregard, app. 9876");
const QString Ville = QStringLiteral("Saint-Wenceslas-de-Montmorency-Beauregard-du-Lac-W");
const QString Prov = QStringLiteral("Territoires du Nord-Ouest, Nunavut et Terre-Neuve-");
const QString Tel = QStringLiteral("(450) 555-0123, poste 98765432");
const QString ReNom = QStringLiteral("Vanderhoeven-Montmorency-Beauregard-Wolfensteiners");
const QString RePrenom = QStringLiteral("Jean-Christophe-Maximilien-Wolfgang-Barthélemy-Luc");
// Another person's, or a company's, name as a form takes it (its own limit of 50).
const QString Personne = QStringLiteral("Maximilien-Wolfgang-Bartholomew-Montgomery-Xavière");
}  // namespace longest

// Client `no` with the longest identity the screens accept, as the client screen hands it over.
inline ReportIdentity longestIdentity(qint32 no, qint16 age, const QDate &dtNais)
{
    ReportIdentity id = sampleIdentity(no, age, dtNais);
    id.Nom = longest::Nom;
    id.Prenom = longest::Prenom;
    id.Adresse = id.Re_Adresse = longest::Adresse;
    id.Ville = id.Re_Ville = longest::Ville;
    id.Prov = id.Re_Prov = longest::Prov;
    id.CdPostal = id.Re_CdPostal = QStringLiteral("H7N 2T4");
    id.Tel = id.Re_Tel = longest::Tel;
    id.Re_Nom = longest::ReNom;
    id.Re_Prenom = longest::RePrenom;
    return id;
}

// Where an illustration prints the client's and the representative's names: on its first page
// and in its particulars, the section and the objects of each; the language of the illustration
// when it has two.
struct NamePlaces {
    const char *langue = "";
    const char *premierePage = "Section1";
    const char *clientPremierePage = "Field12";
    const char *representantPremierePage = "Field14";
    const char *renseignements = "Section8";
    const char *clientRenseignements = "Field23";
    const char *representantRenseignements = "Field25";
};

// A table of where the illustrations print the longest client and representative names
// (columns "langue", "section", "objet", "nom"); by default the T100 and Corvantique places.
inline void longestNameRows(const QList<NamePlaces> &places = {NamePlaces()})
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("nom");
    const QString client = longest::Prenom + QLatin1Char(' ') + longest::Nom;
    const QString representant = longest::RePrenom + QLatin1Char(' ') + longest::ReNom;
    for (const NamePlaces &p : places) {
        const QString langue = QLatin1String(p.langue);
        const QString avant = langue.isEmpty() ? QString() : langue + QStringLiteral(", ");
        const auto row = [&](const char *what, const char *section, const char *objet, const QString &nom) {
            QTest::newRow(qPrintable(avant + QLatin1String(what))) << langue << section << objet << nom;
        };
        row("client, first page", p.premierePage, p.clientPremierePage, client);
        row("client, particulars", p.renseignements, p.clientRenseignements, client);
        row("representative, first page", p.premierePage, p.representantPremierePage, representant);
        row("representative, particulars", p.renseignements, p.representantRenseignements, representant);
    }
}

// Watches a form's boxes, options, lists and tabs while it lives: the ones the form changed while
// its posting flag was down, by name. Such a change runs its handler as if the user had made it.
class PostingWatch
{
public:
    PostingWatch(QWidget *form, const bool &posting) : m_posting(posting)
    {
        for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                m_links << QObject::connect(b, &QAbstractButton::toggled, [this, b] { note(b); });
        for (QComboBox *c : form->findChildren<QComboBox *>())
            m_links << QObject::connect(c, qOverload<int>(&QComboBox::currentIndexChanged), [this, c] { note(c); });
        for (QTabWidget *t : form->findChildren<QTabWidget *>())
            m_links << QObject::connect(t, &QTabWidget::currentChanged, [this, t] { note(t); });
    }
    ~PostingWatch()
    {
        for (const QMetaObject::Connection &link : m_links)
            QObject::disconnect(link);
    }
    PostingWatch(const PostingWatch &) = delete;
    PostingWatch &operator=(const PostingWatch &) = delete;

    QStringList whileDown;  // the controls changed with the flag down
    int changes = 0;        // every change seen, so that a case shows it changed something

private:
    void note(const QObject *control)
    {
        ++changes;
        if (!m_posting)
            whileDown << control->objectName();
    }
    const bool &m_posting;
    QList<QMetaObject::Connection> m_links;
};

// The product form of a case closed without its question on unsaved changes.
template <typename F>
void unloadWithoutQuestion()
{
    if (isFormLoaded<F>()) {
        formSlot<F>()->m_bDataChanged = false;
        formSlot<F>()->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows a report or subreport prints from, by column name: what a preparation handed it.
using Row = QVariantMap;
inline QList<Row> rowsOf(const db::Recordset *rs)
{
    QList<Row> out;
    if (!rs)
        return out;
    for (int r = 0; r < rs->RecordCount(); ++r) {
        Row row;
        for (int c = 0; c < rs->fieldCount(); ++c)
            row.insert(rs->field(c).name, rs->valueAt(r, c));
        out << row;
    }
    return out;
}

// A value as a case compares it: its text, or "<Null>" for no value.
inline QString textOrNull(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QStringLiteral("<Null>") : v.toString();
}

// The coverage numbers of an illustration's coverage rows, in their order.
inline QList<int> seqs(const QList<Row> &rows)
{
    QList<int> out;
    for (const Row &r : rows)
        out << r.value(QStringLiteral("Rpt_NoSeqGarantie")).toInt();
    return out;
}

// Clicks a form's View/Print button as a user does. With no answer queued the preview is closed
// at once; the number of previews shown.
inline int viewPrint(QWidget *button)
{
    auto previews = [] {
        int n = 0;
        for (const MessageBox::Shown &s : MessageBox::shown())
            n += s.dialogName == QLatin1String("frmCrViewer") ? 1 : 0;
        return n;
    };
    const int avant = previews();
    clients_test::click(button);
    return previews() - avant;
}

// The file name the preview's PDF export proposes, the preview brought up by a form's View/Print
// button and its export then cancelled. Whatever the button shows before the preview is answered
// first, as queued.
inline QString proposedPdfName(QWidget *button)
{
    QString name;
    MessageBox::setNextDialogAction([&name](QDialog *shown) {
        auto *viewer = qobject_cast<frmCrViewer *>(shown);
        if (!viewer)
            return int(QDialog::Rejected);
        MessageBox::setNextDialogAction([&name](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog))
                name = QFileInfo(files->selectedFiles().value(0)).fileName();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(viewer->CRViewer1->cmdExporter, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    clients_test::click(button);
    return name;
}

// What a file holds, to tell that nothing wrote it.
inline QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace product_form_test

// What the tests of every product form call by their bare names: the user's hands on a form, what
// the user sees, and the client handed over.
namespace product_form_test::user {
using clients_test::chooseTab;
using clients_test::click;
using clients_test::focusName;
using clients_test::isRed;
using clients_test::leave;
using clients_test::onToolBar;
using clients_test::shownTexts;
using clients_test::tabRoundLeavingTheInputs;
using clients_test::tick;
using clients_test::type;
using product_form_test::activate;
using product_form_test::answerYesNo;
using product_form_test::clickOnScreen;
using product_form_test::client;
using product_form_test::fr;
using product_form_test::saveAndPrintEnabled;
using product_form_test::shownOnForm;
using product_form_test::status;
using product_form_test::tickOnScreen;

// Corvantique: a valid occupation class opens the life coverages.
inline void classeSeule(Form *f)
{
    auto *classe = f->findChild<QLineEdit *>(QStringLiteral("txtClasse"));
    type(classe, QStringLiteral("A"));
    leave(classe);
}

// Corvantique: a valid occupation class, and T1 is chosen.
inline void classeEtT1(Form *f)
{
    classeSeule(f);
    tick(f->findChild<QWidget *>(QStringLiteral("chk_Vie_0")));
}
}  // namespace product_form_test::user
