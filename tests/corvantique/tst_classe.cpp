/*
 * Plays a user through the occupation search dialog, frmClasse_Corv, on a temporary rates
 * database. A case builds the database and publishes its address in g_s_Cnx_Taux, and only then
 * creates the dialog, because the dialog reads the class table while it loads. Initialiser_Classe
 * then sets the starting row, and the search helper runs a lambda while the dialog is up. The
 * outcome is read from m_bCancel, m_CdClasse and m_DescClasse, which outlive the closing because
 * the dialog hides without unloading. Message boxes, clock, log path and database address are
 * program-wide state, so init and cleanup set and undo most of it around each case.
 */
#include "Accessibility.h"
#include "Clock.h"
#include "CorvFixture.h"
#include "MessageBox.h"
#include "frmClasse_Corv.h"
#include "modMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

// Occupations as a small rates database holds them, in no particular order.
const QList<QPair<QString, QString>> Occupations = {
    {QStringLiteral("Plombier"), QStringLiteral("B")},          {QStringLiteral("Actuaire"), QStringLiteral("4A")},
    {QStringLiteral("Électricien"), QStringLiteral("A")},       {QStringLiteral("avocat"), QStringLiteral("4A")},
    {QStringLiteral("Enseignant"), QStringLiteral("3A")},       {QStringLiteral("Plâtrier"), QStringLiteral("PA")},
    {QStringLiteral("Commis de bureau"), QStringLiteral("2A")},
};

// The class table as the shipped schema declares it, alone in the file.
QStringList classTable()
{
    // The blank after the table name ends the match there, so a table whose name merely begins
    // with tblCorv_Classe is not taken instead.
    for (const QString &create : corv_test::creates({}))
        if (create.startsWith(QLatin1String("CREATE TABLE tblCorv_Classe ")))
            return {create};
    return {};
}

using Dialog = frmClasse_Corv;

}  // namespace

// One instance serves the whole run, so the members carry over from case to case; cleanup drops
// the database, and a case that needs one builds its own.
class TestClasse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstSearchOffersTheFirstOccupation();
    void searchStartsOnTheJob_data();
    void searchStartsOnTheJob();
    void typingMovesTheCurrentRow_data();
    void typingMovesTheCurrentRow();
    void pickCopiesTheRow();
    void laterSearchStartsOnThePick();
    void cancelAfterPick();
    void endOfChoiceCopiesTheRow_data();
    void endOfChoiceCopiesTheRow();
    void doubleClickConfirms();
    void keyboardOnlySearch();
    void unreadableTableLeavesAnEmptyList_data();
    void unreadableTableLeavesAnEmptyList();

private:
    // Loads the dialog on a rates database holding `schema` and, when it has the table, the rows.
    Dialog *load(const QStringList &schema, bool withRows = true);
    // The usual start: the class table filled with the seven occupations.
    Dialog *load() { return load(classTable()); }
    // Plays the user inside the modal search; true when the dialog hid itself.
    bool search(Dialog *d, const std::function<void(Dialog *)> &play);
    // Display texts of one model column from top to bottom: column 0 holds the descriptions,
    // column 1 the class codes.
    static QStringList column(const Dialog *d, int col);
    // The combo's popup is a two-column tree; the cast gives null if the dialog ever uses another
    // kind of view.
    static QTreeView *list(const Dialog *d) { return qobject_cast<QTreeView *>(d->cboClasse->view()); }
    // The row the combo stands on, which can differ from its text: after typing "plo" the text is
    // still "plo" while the row is Plombier.
    static int currentRow(const Dialog *d) { return d->cboClasse->currentIndex(); }
    static void pick(Dialog *d, int row);

    // One folder for all the cases, which is why the log file in it is removed both before and
    // after each of them.
    QTemporaryDir m_logDir;
    // Owned here and released in cleanup, after the dialog that reads it is gone.
    std::unique_ptr<TestSupport::FixtureDb> m_taux;
};

void TestClasse::init()
{
    MessageBox::enableTesting(true);
    QLocale::setDefault(QLocale("fr_CA"));
    // A fixed time makes log entries comparable as text: the failure case expects 2024-06-15 09 h
    // 30 min 00 s.
    Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 30, 0)));
    g_s_Log_Err = m_logDir.filePath("TQ_Err.Log");
    QFile::remove(g_s_Log_Err);
}

void TestClasse::cleanup()
{
    // formInstance creates the dialog when there is none, so asking for it without this test would
    // load a new one just to unload it.
    if (isFormLoaded<Dialog>())
        formInstance<Dialog>()->Unload();
    // Runs the deletions queued with deleteLater now, so that no old dialog is still waiting when
    // the database goes or the next case starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_taux.reset();
    MessageBox::enableTesting(false);
    Clock::reset();
    QFile::remove(g_s_Log_Err);
}

// The database address has to be in g_s_Cnx_Taux before formInstance is called, since creating the
// dialog already reads the table. The rows go in unsorted, which leaves the ordering seen in the
// list to the dialog.
Dialog *TestClasse::load(const QStringList &schema, bool withRows)
{
    m_taux = std::make_unique<TestSupport::FixtureDb>(QStringLiteral("TQ_Taux.mdb"), corv_test::Password, schema);
    if (withRows)
        for (const auto &o : Occupations)
            m_taux->exec(QStringLiteral("INSERT INTO tblCorv_Classe (CLA_DescClasse, CLA_CdClasse) VALUES (?, ?)"),
                         {o.first, o.second});
    g_s_Cnx_Taux = m_taux->dataSource();
    return formInstance<Dialog>();
}

// The lambda given to setNextDialogAction stands in for the modal loop: ShowModal runs it, and its
// return value is the dialog's result. It must be registered before ShowModal. Capturing locals by
// reference works because the lambda has finished by the time ShowModal returns.
bool TestClasse::search(Dialog *d, const std::function<void(Dialog *)> &play)
{
    bool closed = false;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *dialog = qobject_cast<Dialog *>(shown);
        // QVERIFY leaves its function with a plain return, which a lambda returning int cannot
        // have, so it sits in a small void lambda. That return ends only the inner lambda, hence
        // the separate test that follows.
        [dialog] { QVERIFY(dialog); }();
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->activateWindow();
        // Key presses and focus checks depend on an active window; without one the failure is
        // recorded and the user's part is skipped.
        const bool active = QTest::qWaitForWindowActive(dialog);
        [active] { QVERIFY(active); }();
        if (active)
            play(dialog);
        // Read before the hide below, which would otherwise make every dialog look as if it had
        // closed itself.
        closed = !dialog->isVisible();
        dialog->hide();
        return dialog->result();
    });
    d->ShowModal();
    return closed;
}

QStringList TestClasse::column(const Dialog *d, int col)
{
    QStringList out;
    const QAbstractItemModel *model = d->cboClasse->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, col).data().toString();
    return out;
}

// Clicks the middle of the row's first cell. The click goes to the viewport, because that is where
// an item view takes mouse events and what visualRect's coordinates refer to.
void TestClasse::pick(Dialog *d, int row)
{
    d->cboClasse->showPopup();
    QTreeView *view = list(d);
    QVERIFY(view->isVisible());
    const QRect at = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
}

// --- Opening ----------------------------------------------------------------------------------

void TestClasse::firstSearchOffersTheFirstOccupation()
{
    Dialog *d = load();
    // Sorted without regard to case or accents: avocat comes before Commis de bureau, Électricien
    // before Enseignant, and Plâtrier before Plombier. The row numbers used by the other cases
    // rest on this order.
    QCOMPARE(column(d, 0), QStringList({"Actuaire", "avocat", "Commis de bureau", "Électricien", "Enseignant",
                                        "Plâtrier", "Plombier"}));
    QCOMPARE(column(d, 1), QStringList({"4A", "4A", "2A", "A", "3A", "PA", "B"}));
    const QHeaderView *header = list(d)->header();
    QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Description "));
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Classe"));

    d->Initialiser_Classe(QString());
    QString title, frame, note;
    // Starts with a dummy entry, so the later comparison with an empty list also proves that the
    // lambda ran.
    QStringList unnamed{"?"};
    const bool closed = search(d, [&](Dialog *d) {
        title = d->windowTitle();
        frame = d->SSFrame1->title();
        note = d->lbl_Note->text();
        unnamed = TestSupport::unnamedControls(d);
        QCOMPARE(d->cboClasse->currentText(), QStringLiteral("Actuaire"));
        QCOMPARE(d->lblClasse->text(), QStringLiteral(" Classe : 4A"));
        QVERIFY(!list(d)->isVisible());
        QCOMPARE(d->cmdFin[0]->text(), QStringLiteral("&Ok"));
        QCOMPARE(d->cmdFin[1]->text(), QStringLiteral("&Annuler"));
        QTest::mouseClick(d->cmdFin[0], Qt::LeftButton);
    });
    QVERIFY(closed);
    QCOMPARE(title, QStringLiteral(" Corvantique - Recherche de la classe  "));
    QCOMPARE(frame, QStringLiteral(" Recherche de la classe , selon le métier ou l'emploi "));
    QCOMPARE(note, QStringLiteral(" Recherche a chaque lettre entrée ..."));
    QCOMPARE(unnamed, QStringList());
    QVERIFY(!d->m_bCancel);
    QCOMPARE(d->m_CdClasse, QStringLiteral("4A"));
    // Ok without a choice returns the class of the first row but no description; the description
    // is filled only when the user chooses a row.
    QCOMPARE(d->m_DescClasse, QString());
    // Still loaded after Ok, so the caller can read the result from its fields.
    QVERIFY(!d->isUnloaded());
    // The single record is the dialog itself, which means that no error box appeared. The size is
    // tested first so that the index is valid.
    QVERIFY(MessageBox::shown().size() == 1 && MessageBox::shown()[0].isDialog);
}

void TestClasse::searchStartsOnTheJob_data()
{
    QTest::addColumn<QString>("metier");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    QTest::newRow("no job: first row") << ""
                                       << "Actuaire"
                                       << "4A";
    QTest::newRow("the job") << "Plombier"
                             << "Plombier"
                             << "B";
    // The row is found without its accent and capital, yet the text stays as it was passed in:
    // electricien, with class A from Électricien.
    QTest::newRow("without accents or capitals") << "electricien"
                                                 << "electricien"
                                                 << "A";
    QTest::newRow("no occupation matches: current row kept") << "Zoologiste"
                                                             << "Zoologiste"
                                                             << "4A";
}

void TestClasse::searchStartsOnTheJob()
{
    QFETCH(QString, metier);
    QFETCH(QString, text);
    QFETCH(QString, code);

    Dialog *d = load();
    // Holds a value beforehand to show that Initialiser_Classe moves the row and the class code
    // but leaves the chosen description alone.
    d->m_DescClasse = QStringLiteral("Actuaire");
    d->Initialiser_Classe(metier);
    QCOMPARE(d->cboClasse->currentText(), text);
    QCOMPARE(d->m_CdClasse, code);
    QCOMPARE(d->lblClasse->text(), " Classe : " + code);
    QCOMPARE(d->m_DescClasse, QStringLiteral("Actuaire"));
}

// --- Choosing ---------------------------------------------------------------------------------

void TestClasse::typingMovesTheCurrentRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");

    QTest::newRow("start of a description") << "plo"
                                            << "Plombier";
    // Plâtrier is row 5 and Plombier row 6, so the first match from the top wins.
    QTest::newRow("first of two that start alike") << "pl"
                                                   << "Plâtrier";
    QTest::newRow("accents and capitals ignored") << "ELE"
                                                  << "Électricien";
    QTest::newRow("lower-case description") << "Av"
                                            << "avocat";
    // "pl" has already moved to Plâtrier; the "x" matches nothing and leaves the row there.
    QTest::newRow("nothing matches: last match kept") << "plx"
                                                      << "Plâtrier";
    QTest::newRow("words with blanks") << "commis d"
                                       << "Commis de bureau";
}

void TestClasse::typingMovesTheCurrentRow()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);

    Dialog *d = load();
    d->Initialiser_Classe(QString());
    search(d, [&](Dialog *d) {
        // Selects the initial Actuaire so that the first key replaces it instead of adding to it.
        d->cboClasse->lineEdit()->selectAll();
        QTest::keyClicks(d->cboClasse, typed);
        // The text is exactly what was typed, with no completion; the match shows only in the
        // current row and in the open list.
        QCOMPARE(d->cboClasse->currentText(), typed);
        QCOMPARE(d->cboClasse->itemText(currentRow(d)), current);
        QVERIFY(list(d)->isVisible());
        QCOMPARE(list(d)->currentIndex().row(), currentRow(d));
        // Only a choice copies the row.
        QCOMPARE(d->lblClasse->text(), QStringLiteral(" Classe : 4A"));
        QCOMPARE(d->m_CdClasse, QStringLiteral("4A"));
        QCOMPARE(d->m_DescClasse, QString());
        QTest::mouseClick(d->cmdFin[1], Qt::LeftButton);
    });
}

void TestClasse::pickCopiesTheRow()
{
    Dialog *d = load();
    d->Initialiser_Classe(QString());
    bool open = false;
    QString text, shown;
    const bool closed = search(d, [&](Dialog *d) {
        QTest::keyClicks(d->cboClasse, "Pl");
        // Typing "Pl" stands on Plâtrier, row 5; clicking row 6 shows that the click decides, not
        // the typed match.
        pick(d, 6);
        open = list(d)->isVisible();
        text = d->cboClasse->currentText();
        shown = d->lblClasse->text();
        QTest::mouseClick(d->cmdFin[0], Qt::LeftButton);
    });
    QVERIFY(closed);
    // A single click chooses the row but leaves the list open; Ok still works from there.
    QVERIFY(open);
    QCOMPARE(text, QStringLiteral("Plombier"));
    QCOMPARE(shown, QStringLiteral(" Classe : B"));
    QVERIFY(!d->m_bCancel);
    QCOMPARE(d->m_CdClasse, QStringLiteral("B"));
    QCOMPARE(d->m_DescClasse, QStringLiteral("Plombier"));
}

void TestClasse::laterSearchStartsOnThePick()
{
    Dialog *d = load();
    d->Initialiser_Classe(QString());
    search(d, [&](Dialog *d) {
        pick(d, 3);
        QTest::mouseClick(d->cmdFin[0], Qt::LeftButton);
    });
    QCOMPARE(d->m_DescClasse, QStringLiteral("Électricien"));

    // The caller starts the next search on the job the last one returned.
    Dialog *again = formInstance<Dialog>();
    // The same object comes back because Ok only hid it, so its fields still hold the previous
    // result.
    QCOMPARE(again, d);
    again->Initialiser_Classe(d->m_DescClasse);
    QString text, shown;
    bool focused = false;
    search(again, [&](Dialog *d) {
        text = d->cboClasse->currentText();
        shown = d->lblClasse->text();
        focused = d->focusWidget() == d->cboClasse;
        QTest::mouseClick(d->cmdFin[0], Qt::LeftButton);
    });
    QCOMPARE(text, QStringLiteral("Électricien"));
    QCOMPARE(shown, QStringLiteral(" Classe : A"));
    QVERIFY(focused);
    QCOMPARE(again->m_CdClasse, QStringLiteral("A"));
    QCOMPARE(again->m_DescClasse, QStringLiteral("Électricien"));
}

void TestClasse::cancelAfterPick()
{
    Dialog *d = load();
    d->Initialiser_Classe(QString());
    const bool closed = search(d, [&](Dialog *d) {
        pick(d, 4);
        QTest::mouseClick(d->cmdFin[1], Qt::LeftButton);
    });
    QVERIFY(closed);
    // Cancel does not undo the pick: the code and description below are those of row 4, so a
    // caller has to look at m_bCancel before using them.
    QVERIFY(d->m_bCancel);
    QCOMPARE(d->m_CdClasse, QStringLiteral("3A"));
    QCOMPARE(d->m_DescClasse, QStringLiteral("Enseignant"));

    // The next Ok sets the flag back.
    d->Initialiser_Classe(d->m_DescClasse);
    search(d, [&](Dialog *d) { QTest::mouseClick(d->cmdFin[0], Qt::LeftButton); });
    QVERIFY(!d->m_bCancel);
}

// Three ways to end a choice, each of which copies the row. Only Enter in the open list also
// closes the dialog; after the other two the case clicks Cancel itself, so m_bCancel ends up as
// the opposite of the closes column.
void TestClasse::endOfChoiceCopiesTheRow_data()
{
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter in the text") << false << int(Qt::Key_Return) << false;
    QTest::newRow("Escape in the open list") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter in the open list confirms") << true << int(Qt::Key_Return) << true;
}

void TestClasse::endOfChoiceCopiesTheRow()
{
    QFETCH(bool, listOpen);
    QFETCH(int, key);
    QFETCH(bool, closes);

    Dialog *d = load();
    d->Initialiser_Classe(QString());
    QString text, shown;
    const bool closed = search(d, [&](Dialog *d) {
        QTest::keyClicks(d->cboClasse, "ens");
        // Typing has already opened the list, so the closed state has to be set explicitly.
        if (listOpen)
            d->cboClasse->showPopup();
        else
            d->cboClasse->hidePopup();
        QCOMPARE(list(d)->isVisible(), listOpen);
        QWidget *target = listOpen ? static_cast<QWidget *>(list(d)) : d->cboClasse;
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!list(d)->isVisible());
        text = d->cboClasse->currentText();
        shown = d->lblClasse->text();
        if (d->isVisible())
            QTest::mouseClick(d->cmdFin[1], Qt::LeftButton);
    });
    QCOMPARE(text, QStringLiteral("Enseignant"));
    QCOMPARE(shown, QStringLiteral(" Classe : 3A"));
    QCOMPARE(d->m_CdClasse, QStringLiteral("3A"));
    QCOMPARE(d->m_DescClasse, QStringLiteral("Enseignant"));
    QVERIFY(closed);
    QCOMPARE(d->m_bCancel, !closes);
}

void TestClasse::doubleClickConfirms()
{
    Dialog *d = load();
    d->Initialiser_Classe(QString());
    const bool closed = search(d, [&](Dialog *d) {
        d->cboClasse->showPopup();
        QTreeView *view = list(d);
        const QPoint at = view->visualRect(view->model()->index(2, 0)).center();
        // A real double click reaches the view as a single click followed by the double one, so
        // both are sent.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    });
    QVERIFY(closed);
    QVERIFY(!d->m_bCancel);
    QCOMPARE(d->m_CdClasse, QStringLiteral("2A"));
    QCOMPARE(d->m_DescClasse, QStringLiteral("Commis de bureau"));
}

void TestClasse::keyboardOnlySearch()
{
    Dialog *d = load();
    d->Initialiser_Classe(QString());
    bool open = false;
    QString text, current;
    const bool closed = search(d, [&](Dialog *d) {
        d->cmdFin[0]->setFocus();
        // Shift+Tab from Ok must land on the combo, which therefore has to come just before Ok in
        // the tab order.
        QTest::keyClick(d->cmdFin[0], Qt::Key_Backtab);
        // Entering the list opens it, and what is typed goes on in its text.
        open = list(d)->isVisible();
        QTest::keyClicks(list(d), "plo");
        text = d->cboClasse->currentText();
        current = d->cboClasse->itemText(currentRow(d));
        QTest::keyClick(list(d), Qt::Key_Return);
    });
    QVERIFY(open);
    // Taken before Enter, so it still holds the typed letters; Enter then copies the full
    // description of the row they matched.
    QCOMPARE(text, QStringLiteral("plo"));
    QCOMPARE(current, QStringLiteral("Plombier"));
    QVERIFY(closed);
    QVERIFY(!d->m_bCancel);
    QCOMPARE(d->m_CdClasse, QStringLiteral("B"));
    QCOMPARE(d->m_DescClasse, QStringLiteral("Plombier"));
}

// --- Failures ---------------------------------------------------------------------------------

void TestClasse::unreadableTableLeavesAnEmptyList_data()
{
    QTest::addColumn<bool>("withFile");

    QTest::newRow("no class table") << true;
    QTest::newRow("no rates database") << false;
}

// Both failures must end alike: one warning and one log entry while the dialog loads, then a
// dialog that opens and closes normally with an empty list and an empty class.
void TestClasse::unreadableTableLeavesAnEmptyList()
{
    QFETCH(bool, withFile);

    // Built without any table; the second row of data goes further and points to a file name that
    // does not exist.
    m_taux = std::make_unique<TestSupport::FixtureDb>(QStringLiteral("TQ_Taux.mdb"), corv_test::Password);
    g_s_Cnx_Taux = withFile ? m_taux->dataSource() : m_taux->dataSource().replace("TQ_Taux.mdb", "Absent.mdb");
    Dialog *d = formInstance<Dialog>();

    const auto boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.startsWith(" ERREUR / Module : frmClasse_Corv\r\n\r\n ERREUR / Procedure : Form_Load\r\n"));
    QCOMPARE(boxes[0].icon, MessageBox::Warning);
    QVERIFY(corv_test::readLog().contains("dans frmClasse_Corv - Form_Load 2024-06-15 09 h 30 min 00 s\r\n"
                                          "               Msg ...\r\n"));
    QCOMPARE(d->cboClasse->count(), 0);

    d->Initialiser_Classe(QString());
    QCOMPARE(d->m_CdClasse, QString());
    QCOMPARE(d->lblClasse->text(), QStringLiteral(" Classe : "));
    bool shown = false;
    const bool closed = search(d, [&](Dialog *d) {
        shown = d->isVisible();
        // Typing and Enter on a list without rows must neither raise an error nor invent a class.
        QTest::keyClicks(d->cboClasse, "pl");
        QTest::keyClick(d->cboClasse, Qt::Key_Return);
        QTest::mouseClick(d->cmdFin[0], Qt::LeftButton);
    });
    QVERIFY(shown);
    QVERIFY(closed);
    QCOMPARE(d->m_CdClasse, QString());
    // The load warning and the dialog itself; the keys and Ok have added no further box.
    QCOMPARE(MessageBox::shown().size(), 2);
}

QTEST_MAIN(TestClasse)
#include "tst_classe.moc"
