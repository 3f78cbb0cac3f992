/*
 * Works the representative window through simulated clicks and keys and checks what the user sees
 * and what reaches the table. Rows are added to the fixture before the window opens, since the
 * window shows what it reads while loading. Data-driven tests describe user actions as short
 * strings that act() replays, and stateOf() condenses the resulting mode into one string to
 * compare. Focus, message boxes, stored rows and the opener that comes back on closing complete
 * the checks. Answers to questions must be queued before the step that raises the question.
 */
#include "Navigation.h"
#include "RepresentativesFixture.h"
#include "SessionEnd.h"
#include "RichTextBox.h"
#include "frmAide.h"
#include "frmlogo.h"

#include <QDir>
#include <QRadioButton>

using namespace rep_test;

namespace {

// What is enabled, in the order the user reads the window.
QString stateOf(const frmRepresentant *w)
{
    // One string holds the whole mode, so a failed comparison shows all seven flags at once.
    // txtRep[0] stands for the entry boxes as a group. The last flag uses isVisible(), which is
    // also 0 while the window itself is hidden, so the window must be on screen.
    return QStringLiteral("boxes:%1 list:%2 modify:%3 new:%4 save:%5 cancel:%6 nouveau:%7")
        .arg(int(w->txtRep[0]->isEnabled()))
        .arg(int(w->cboRepres->isEnabled()))
        .arg(int(w->cmdRep[1]->isEnabled()))
        .arg(int(w->cmdRep[0]->isEnabled()))
        .arg(int(w->cmdAction[1]->isEnabled()))
        .arg(int(w->cmdAction[0]->isEnabled()))
        .arg(int(w->lblNouveauRep->isVisible()));
}

// The three modes must match the format in stateOf() character for character. Editing and Entering
// differ in the last flag alone: the label for a new representative.
const QString Viewing = QStringLiteral("boxes:0 list:1 modify:1 new:1 save:0 cancel:0 nouveau:0");
const QString Editing = QStringLiteral("boxes:1 list:0 modify:0 new:0 save:1 cancel:1 nouveau:0");
const QString Entering = QStringLiteral("boxes:1 list:0 modify:0 new:0 save:1 cancel:1 nouveau:1");

// Null when no window of the program has the focus. It returns a plain QWidget pointer, and
// QCOMPARE needs both sides of the same type, hence the casts in the callers.
QWidget *focused()
{
    return QApplication::focusWidget();
}

}  // namespace

// The representative window as the user works it: modes, keys, closing and the way back.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_fx.setUp(); }
    void init();
    // Qt Test runs this after each data row, even a failed one, so a session end raised by
    // programEnd() does not carry over into the next row.
    void cleanup()
    {
        m_fx.tearDown();
        SessionEnd::reset();
    }

    void modes_data();
    void modes();
    void keys();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void provincePreset_data();
    void provincePreset();
    void labelsOnLeaving_data();
    void labelsOnLeaving();
    void closing_data();
    void closing();
    void rereadOnce_data();
    void rereadOnce();
    void fromMainWindow();
    void programEnd_data();
    void programEnd();
    void representativeCheck();
    void help_data();
    void help();
    void missingDatabase();

private:
    // Replays one step of a data row, so that the tables can spell out a whole user session as a
    // list of strings.
    void act(frmRepresentant *w, const QString &step);

    Fixture m_fx;
    // The form the window goes back to. It outlives the row's cleanup(): the next init() builds
    // the new opener first, and the assignment then destroys the old one.
    std::unique_ptr<Opener> m_opener;
};

// Runs before each data row, so rows and counts from one case cannot influence the next. The
// opener is on screen before the test opens the window.
void TestWindow::init()
{
    m_fx.reset();
    m_opener = std::make_unique<Opener>();
    m_opener->show();
}

// One user step: a button, "next" in the list, or "type:<box>:<text>" into txtRep(box), or "tab:<box>".
void TestWindow::act(frmRepresentant *w, const QString &step)
{
    // For "type:3:Gatineau", section 1 gives box 3, and everything from section 2 on is the text,
    // so the text may itself contain colons. The box number is not checked against the array. An
    // unknown step marks the test as failed but returns from this method alone; the caller's loop
    // goes on.
    if (step == "New")
        QTest::mouseClick(w->cmdRep[0], Qt::LeftButton);
    else if (step == "Modify")
        QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    else if (step == "Save")
        QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    else if (step == "Cancel")
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    else if (step == "next")
        QTest::keyClick(w->cboRepres, Qt::Key_Down);
    else if (step == "Close")
        QTest::mouseClick(w->cmdToolBar[1], Qt::LeftButton);
    else if (step.startsWith("type:"))
        typeInto(w->txtRep[step.section(':', 1, 1).toInt()], step.section(':', 2));
    else if (step.startsWith("tab:"))
        tabOut(w->txtRep[step.section(':', 1, 1).toInt()]);
    else
        QFAIL(qPrintable("unknown step " + step));
}

// With two representatives the list is in name order: Gagnon has number 2 but is shown first, and
// "next" leads to Tremblay.
void TestWindow::modes_data()
{
    // Acts as a switch: anything above 0 adds the same two representatives.
    QTest::addColumn<int>("reps");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("codeHasFocus");

    QTest::newRow("loaded") << 2 << QStringList() << Viewing << "Gagnon" << false;
    QTest::newRow("new") << 2 << QStringList{"New"} << Entering << "" << true;
    QTest::newRow("modify") << 2 << QStringList{"Modify"} << Editing << "Gagnon" << true;
    QTest::newRow("cancel after new") << 2 << QStringList{"New", "type:0:Roy", "Cancel"} << Viewing << "Gagnon"
                                      << false;
    QTest::newRow("cancel after modify") << 2 << QStringList{"Modify", "type:0:Roy", "Cancel"} << Viewing << "Gagnon"
                                         << false;
    // Cancel must return to the representative chosen before New, here Tremblay, and not to the
    // first in the list.
    QTest::newRow("another chosen, cancel after new")
        << 2 << QStringList{"next", "New", "type:0:Roy", "Cancel"} << Viewing << "Tremblay" << false;
    // With no row to show, the boxes start out enabled and Modify is off, so none of the three
    // named modes fits and the state is written out.
    QTest::newRow("empty table") << 0 << QStringList() << "boxes:1 list:1 modify:0 new:1 save:0 cancel:0 nouveau:0"
                                 << "" << false;
    QTest::newRow("empty table, new") << 0 << QStringList{"New"}
                                      << "boxes:1 list:0 modify:0 new:0 save:1 cancel:1 nouveau:1"
                                      << "" << true;
    // Nothing to show again: what was typed stays, locked.
    QTest::newRow("empty table, cancel after new")
        << 0 << QStringList{"New", "type:0:Roy", "Cancel"} << "boxes:0 list:0 modify:0 new:1 save:0 cancel:0 nouveau:0"
        << "Roy" << false;
}

void TestWindow::modes()
{
    QFETCH(int, reps);
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    QFETCH(QString, nom);
    QFETCH(bool, codeHasFocus);

    // Added against name order, so that showing the first name and showing the lowest number give
    // different results.
    if (reps > 0) {
        m_fx.add(1, "Tremblay", "Luc");
        m_fx.add(2, "Gagnon", "Marie");
    }
    frmRepresentant *w = m_fx.open(m_opener.get());
    for (const QString &step : steps)
        act(w, step);
    QCOMPARE(stateOf(w), state);
    QCOMPARE(w->txtRep[0]->text(), nom);
    // A false flag leaves the focus unchecked; it does not claim that the focus is elsewhere.
    if (codeHasFocus)
        QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[6]));
    // Close and Help stay available in each mode, including while an entry is under way.
    QVERIFY(w->cmdToolBar[1]->isEnabled() && w->cmdHelp->isEnabled());
    // The postal code box is a separate control outside the txtRep array, so it is checked here
    // for following the same lock.
    QCOMPARE(w->MaskCdPostal->isEnabled(), w->txtRep[0]->isEnabled());
    QVERIFY(MessageBox::shown().isEmpty());
}

// One window goes through the whole sequence, so each block relies on the mode and the texts left
// by the one before it.
void TestWindow::keys()
{
    m_fx.add(1, "Gagnon", "Marie");
    frmRepresentant *w = m_fx.open(m_opener.get());
    // The boxes are locked while viewing; Modify unlocks them so that they can take the keys.
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);

    // Enter moves on without typing anything; from the code it goes to the name.
    QTest::keyClick(w->txtRep[6], Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[0]));
    // The keypad's Enter arrives as a different key code from Return, so both are tried.
    QTest::keyClick(w->txtRep[0], Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[1]));
    QCOMPARE(w->txtRep[0]->text(), QString("Gagnon"));
    // Arriving by Enter selects the content, so that typing replaces it.
    QCOMPARE(w->txtRep[1]->selectedText(), QString("Marie"));
    // The way from box 4 to box 5 passes through the postal code, so the order cannot be read from
    // the array indexes.
    w->txtRep[4]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w->txtRep[4], Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(w->MaskCdPostal));
    QTest::keyClick(w->MaskCdPostal, Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[5]));

    // Esc in edit mode gives back the stored value, whatever was typed since.
    typeInto(w->txtRep[0], "Roy");
    // Leaving the box between the two entries makes Roy the text it held on the last arrival. A
    // box that merely restored that text would show Roy, while the stored value is Gagnon.
    tabOut(w->txtRep[0]);
    typeInto(w->txtRep[0], "Bédard");
    QTest::keyClick(w->txtRep[0], Qt::Key_Escape);
    QCOMPARE(w->txtRep[0]->text(), QString("Gagnon"));
    QCOMPARE(w->txtRep[0]->selectedText(), QString("Gagnon"));
    // Esc is handled by the box and must not close the window.
    QVERIFY(w->isVisible());

    // Esc in the code only selects it.
    typeInto(w->txtRep[6], "ZZZ");
    // Moving the caret leaves nothing selected, so the full selection checked below must come from
    // Esc.
    QTest::keyClick(w->txtRep[6], Qt::Key_Left);
    QTest::keyClick(w->txtRep[6], Qt::Key_Escape);
    QCOMPARE(w->txtRep[6]->text(), QString("ZZZ"));
    QCOMPARE(w->txtRep[6]->selectedText(), QString("ZZZ"));
    // The code takes six characters at most.
    typeInto(w->txtRep[6], "ABCDEFGH");
    // Eight characters are typed and the last two, G and H, are dropped.
    QCOMPARE(w->txtRep[6]->text(), QString("ABCDEF"));

    // Esc in new mode changes nothing.
    QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    // New is disabled while editing, so the Cancel just before is needed to get back to viewing
    // first.
    QTest::mouseClick(w->cmdRep[0], Qt::LeftButton);
    typeInto(w->txtRep[0], "Roy");
    QTest::keyClick(w->txtRep[0], Qt::Key_Escape);
    QCOMPARE(w->txtRep[0]->text(), QString("Roy"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// The tab counts fix the tab order: from the telephone box, one Tab reaches Save and two reach
// Cancel; from the list, two Tabs reach New.
void TestWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("tabs");  // from the telephone box, or the list while the boxes are locked
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("storedNom");
    QTest::newRow("Enregistrer") << QStringList{"Modify", "type:0:Roy"} << 1 << "cmdAction_1" << Viewing << "Roy";
    QTest::newRow("Abandonner") << QStringList{"Modify", "type:0:Roy"} << 2 << "cmdAction_0" << Viewing << "Gagnon";
    // New stores nothing by itself, so the table still holds Gagnon although the window is in
    // entry mode.
    QTest::newRow("Nouveau représentant") << QStringList() << 2 << "cmdRep_0" << Entering << "Gagnon";
}

// Tab onto a button and Enter, as on Windows: the button is pressed.
void TestWindow::enterPressesTheFocusedButton()
{
    QFETCH(QStringList, steps);
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(QString, state);
    QFETCH(QString, storedNom);
    m_fx.add(1, "Gagnon", "Marie");
    frmRepresentant *w = m_fx.open(m_opener.get());
    for (const QString &step : steps)
        act(w, step);
    // A disabled box cannot take the focus, so the walk starts at the list when the telephone box
    // is locked.
    QWidget *from = w->txtRep[5]->isEnabled() ? static_cast<QWidget *>(w->txtRep[5]) : w->cboRepres;
    from->setFocus(Qt::TabFocusReason);
    // The focus is looked up again on each pass because each Tab moves it to another control.
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    // Checked before pressing Enter, so that a changed tab order is reported as such and not as a
    // puzzling state further down.
    QCOMPARE(focused()->objectName(), button);

    QTest::keyClick(focused(), Qt::Key_Return);

    QCOMPARE(stateOf(w), state);
    // Tells the two buttons apart: Save and Cancel both end in viewing mode, but Save alone
    // changes the stored name.
    QCOMPARE(m_fx.row(1).value("Re_Nom").toString(), storedNom);
    QVERIFY(w->isVisible());
}

// The preset needs French, a city that is more than blanks, and a province that is empty or blank.
// An empty last column means that the province stays as it was typed.
void TestWindow::provincePreset_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("ville");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("shown");

    QTest::newRow("French, city given") << "F"
                                        << "Laval"
                                        << ""
                                        << "Québec";
    QTest::newRow("French, blank province") << "F"
                                            << "Laval"
                                            << "   "
                                            << "Québec";
    QTest::newRow("English") << "A"
                             << "Laval"
                             << ""
                             << "";
    QTest::newRow("no city") << "F"
                             << "  "
                             << ""
                             << "";
    QTest::newRow("province already there") << "F"
                                            << "Ottawa"
                                            << "Ontario"
                                            << "Ontario";
}

void TestWindow::provincePreset()
{
    QFETCH(QString, langue);
    QFETCH(QString, ville);
    QFETCH(QString, province);
    QFETCH(QString, shown);

    m_fx.add(1, "Gagnon", "Marie");
    // Set before the window opens, so that the language is in force whichever moment the window
    // reads it.
    g_s_Langue = langue;
    frmRepresentant *w = m_fx.open(m_opener.get());
    QTest::mouseClick(w->cmdRep[0], Qt::LeftButton);
    // The province goes in before the city, because leaving the city box is what triggers the
    // preset.
    if (!province.isEmpty())
        typeInto(w->txtRep[4], province);
    typeInto(w->txtRep[3], ville);
    tabOut(w->txtRep[3]);

    QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[4]));
    // For the Ontario row both columns agree. For the English and no-city rows both are empty, so
    // the box must stay empty.
    const QString expected = shown.isEmpty() ? province : shown;
    QCOMPARE(w->txtRep[4]->text(), expected);
    // The preset is selected on arrival, so a user from another province can simply type over it.
    QCOMPARE(w->txtRep[4]->selectedText(), expected);
}

// The code must have exactly six characters with no blank at either end: " ABCDE" has six and is
// still marked red. Box 6 belongs to label 8; the other boxes used here share their label's index.
void TestWindow::labelsOnLeaving_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("label");
    QTest::addColumn<bool>("red");

    QTest::newRow("code of 6") << 6 << "ABCDEF" << 8 << false;
    QTest::newRow("code of 6 with a leading blank") << 6 << " ABCDE" << 8 << true;
    QTest::newRow("code of 6 with a trailing blank") << 6 << "ABCDE " << 8 << true;
    QTest::newRow("code of 3") << 6 << "ABC" << 8 << true;
    QTest::newRow("name blank") << 0 << "  " << 0 << true;
    QTest::newRow("name given") << 0 << "Roy" << 0 << false;
    QTest::newRow("first name blank") << 1 << "" << 1 << true;
    // The city is optional, so leaving it empty keeps its label black.
    QTest::newRow("city blank") << 3 << "" << 3 << false;
}

void TestWindow::labelsOnLeaving()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, label);
    QFETCH(bool, red);

    m_fx.add(1, "Gagnon", "Marie");
    frmRepresentant *w = m_fx.open(m_opener.get());
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    // Black beforehand shows that the red checked later comes from leaving the box and not from
    // opening or from Modify.
    QCOMPARE(labelColor(w->lblLabels[label]), QColor(0, 0, 0));
    typeInto(w->txtRep[box], text);
    tabOut(w->txtRep[box]);
    QCOMPARE(labelColor(w->lblLabels[label]), red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // Leaving a box warns by colour alone; a message box here would interrupt the user at each
    // field.
    QVERIFY(MessageBox::shown().isEmpty());
}

// Each row plays a session ending in Close and lists the answers in the order the questions come.
// Questions are counted by the answers and not under "boxes", which holds the other messages. A
// focusBox of -1 goes with the rows where the window closes and is not read.
void TestWindow::closing_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("answers");  // one per question expected
    QTest::addColumn<int>("boxes");            // message boxes shown
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedVille");  // of representative 1 afterwards
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("focusBox");  // where the user is put back when the window stays

    // Passing through the boxes fires their leaving code without changing a value, and that must
    // not count as a change to save.
    const QStringList allBoxes = {"tab:6", "tab:0", "tab:1", "tab:2", "tab:3", "tab:4"};
    // Code and address are filled in but neither name, so a save is turned down with a message and
    // the focus goes to box 0.
    const QStringList blankNames = {"New", "type:6:NEW001", "type:2:3 rue du Port", "Close"};
    QTest::newRow("modify, moved through, nothing changed")
        << "F" << (QStringList{"Modify"} + allBoxes + QStringList{"Close"}) << QList<bool>() << 0 << true << "Laval"
        << 1 << -1;
    QTest::newRow("viewing") << "F" << QStringList{"Close"} << QList<bool>() << 0 << true << "Laval" << 1 << -1;
    QTest::newRow("modify, changed, yes") << "F" << QStringList{"Modify", "type:3:Gatineau", "Close"}
                                          << QList<bool>{true} << 0 << true << "Gatineau" << 1 << -1;
    QTest::newRow("modify, changed, no") << "A" << QStringList{"Modify", "type:3:Gatineau", "Close"}
                                         << QList<bool>{false} << 0 << true << "Laval" << 1 << -1;
    // In entry mode, leaving the code box without typing is already enough for the question to be
    // asked.
    QTest::newRow("new, left the code, no")
        << "F" << QStringList{"New", "tab:6", "Close"} << QList<bool>{false} << 0 << true << "Laval" << 1 << -1;
    // Invalid entry: the message, and the window stays with what was typed.
    QTest::newRow("new, blank names, yes") << "F" << blankNames << QList<bool>{true} << 1 << false << "Laval" << 1 << 0;
    QTest::newRow("new, blank code, yes")
        << "F" << QStringList{"New", "type:0:Roy", "type:1:Paul", "type:2:3 rue du Port", "Close"} << QList<bool>{true}
        << 1 << false << "Laval" << 1 << 6;
    // The first Close is answered yes and stopped by the missing names; the second asks again and
    // is answered no. That makes two questions, one message and a closed window.
    QTest::newRow("new, blank names, yes, then no")
        << "F" << (blankNames + QStringList{"Close"}) << QList<bool>{true, false} << 1 << true << "Laval" << 1 << -1;
    // The new representative is added as a second row, while number 1 keeps its city.
    QTest::newRow("new, valid, yes") << "F" << QStringList{"New", "type:6:NEW001", "type:0:Roy", "type:1:Paul", "Close"}
                                     << QList<bool>{true} << 0 << true << "Laval" << 2 << -1;
    // The database refuses: reported, and the window stays.
    QTest::newRow("modify, province too long, yes")
        << "A" << QStringList{"Modify", "type:3:Gatineau", "type:4:" + QString(51, 'p'), "Close"} << QList<bool>{true}
        << 1 << false << "Laval" << 1 << 4;
}

void TestWindow::closing()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, answers);
    QFETCH(int, boxes);
    QFETCH(bool, closed);
    QFETCH(QString, storedVille);
    QFETCH(int, rows);
    QFETCH(int, focusBox);

    m_fx.add(1, "Gagnon", "Marie");
    g_s_Langue = langue;
    // Closing may destroy the window; the QPointer then turns null, where a plain pointer would
    // dangle.
    QPointer<frmRepresentant> w = m_fx.open(m_opener.get());
    // Sized in full before any address is taken: answerNext() keeps pointers to the elements, and
    // growing the list later could move them.
    QList<Question> seen(answers.size());
    for (int i = 0; i < answers.size(); ++i)
        answerNext(answers[i], &seen[i]);
    for (const QString &step : steps)
        act(w, step);

    // Nothing left over means that each expected question really came up and used its answer.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    for (const Question &q : seen) {
        QVERIFY(q.asked);
        QCOMPARE(q.title, QString("Ardenix Assurance"));
        QCOMPARE(q.text, langue == "A" ? QString("Do you want to save this representative ? ")
                                       : QString("Désirez-vous sauvegarder le dossier "));
        QCOMPARE(q.yes, langue == "A" ? QString("&Yes") : QString("&Oui"));
    }
    QCOMPARE(boxTexts().size(), boxes);
    QCOMPARE(m_fx.row(1).value("Re_Ville").toString(), storedVille);
    QCOMPARE(m_fx.count(), rows);
    // A closed window may be destroyed already or still exist in its unloaded state; both count as
    // closed.
    QCOMPARE(w.isNull() || w->isUnloaded(), closed);
    // The opener comes back exactly when the window goes: a refused save must not leave both on
    // screen.
    QCOMPARE(m_opener->isVisible(), closed);
    if (!closed) {
        // Nothing typed is lost, and the user is put where the entry needs mending.
        QVERIFY(w->isVisible());
        QVERIFY(w->cmdAction[1]->isEnabled());
        // The rows that stay open typed either this address or this city; whichever it was must
        // still be there.
        QVERIFY(w->txtRep[2]->text() == "3 rue du Port" || w->txtRep[3]->text() == "Gatineau");
        QCOMPARE(focused(), static_cast<QWidget *>(w->txtRep[focusBox]));
    }
}

// The opener rereads its data once on return however many saves were made, and not at all when
// nothing was saved.
void TestWindow::rereadOnce_data()
{
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("rereads");

    QTest::newRow("no save") << 0 << 0;
    QTest::newRow("one save") << 1 << 1;
    QTest::newRow("three saves") << 3 << 1;
}

void TestWindow::rereadOnce()
{
    QFETCH(int, saves);
    QFETCH(int, rereads);

    m_fx.add(1, "Gagnon", "Marie");
    frmRepresentant *w = m_fx.open(m_opener.get());
    // Minimised and hidden at once, so that the checks after closing prove the opener is both
    // shown and restored.
    m_opener->showMinimized();
    m_opener->hide();
    for (int i = 0; i < saves; ++i) {
        // A save goes back to viewing and locks the boxes, so each pass has to press Modify again.
        QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
        // The last digit follows the loop counter, so each pass has a new value to save.
        typeInto(w->txtRep[5], QStringLiteral("514 555-010%1").arg(i));
        QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    }
    QTest::mouseClick(w->cmdToolBar[1], Qt::LeftButton);
    QVERIFY(w->isUnloaded());
    QVERIFY(m_opener->isVisible());
    QVERIFY(!m_opener->isMinimized());
    QCOMPARE(m_opener->rereads, rereads);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Goes the whole way from the main window to the representative window and back, with the language
// chosen on the main window.
void TestWindow::fromMainWindow()
{
    m_fx.add(1, "Gagnon", "Marie");
    Navigation::RepresentativeFile &nav = Navigation::representativeFile();
    // The main window reaches this window through these hooks. They capture nothing, so they stay
    // valid after the test returns, and the test does not take them down.
    nav.load = [] { return static_cast<Form *>(formInstance<frmRepresentant>()); };
    nav.setFormToShow = [](Form *f, QWidget *w) { static_cast<frmRepresentant *>(f)->form_To_Show = w; };
    nav.Init_Lang_REP = [](Form *f) { static_cast<frmRepresentant *>(f)->Init_Lang_REP(); };

    frmlogo *logo = formInstance<frmlogo>();
    // The language is chosen before opening, and the English texts checked below depend on it.
    QTest::mouseClick(logo->opt_Lang[1], Qt::LeftButton);
    QTest::mouseClick(logo->ssCmdToolB[1], Qt::LeftButton);
    // Asked before formInstance(), which would load a window itself and hide that the button had
    // not.
    QVERIFY(isFormLoaded<frmRepresentant>());
    frmRepresentant *w = formInstance<frmRepresentant>();
    QVERIFY(!logo->isVisible());
    QCOMPARE(w->windowTitle(), QString(" Representative"));
    QCOMPARE(w->cmdAction[1]->text(), QString("  &Save "));
    QCOMPARE(w->fraRep[0]->title(), QString(" Representative "));
    Fixture::activate(w);

    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    typeInto(w->txtRep[3], "Gatineau");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    // The title gains the count after a save; on opening it was still without one.
    QCOMPARE(w->fraRep[0]->title(), QString(" Representative ( 1 ) "));
    QTest::mouseClick(w->cmdToolBar[1], Qt::LeftButton);
    QVERIFY(!isFormLoaded<frmRepresentant>());
    QVERIFY(logo->isVisible());
    QCOMPARE(m_fx.row(1).value("Re_Ville").toString(), QString("Gatineau"));
    QVERIFY(MessageBox::shown().isEmpty());

    // Each opening is a fresh window reading the table again.
    QTest::mouseClick(logo->ssCmdToolB[1], Qt::LeftButton);
    QVERIFY(isFormLoaded<frmRepresentant>());
    // Shows that the saved city is read back from the table by a newly loaded window.
    QCOMPARE(formInstance<frmRepresentant>()->txtRep[3]->text(), QString("Gatineau"));
}

// An empty "logged" column demands an empty log, not just the absence of a certain line.
void TestWindow::programEnd_data()
{
    QTest::addColumn<bool>("sessionEnd");
    QTest::addColumn<QString>("storedVille");
    QTest::addColumn<QString>("logged");

    QTest::newRow("quit: asked") << false << "Gatineau"
                                 << "";
    // Nobody is there to answer: nothing is saved unasked, and the log says what was left.
    QTest::newRow("end of the desktop session: not asked")
        << true << "Laval"
        << "              Desc:  Modifications du représentant 1 non sauvegardées\r\n";
}

void TestWindow::programEnd()
{
    QFETCH(bool, sessionEnd);
    QFETCH(QString, storedVille);
    QFETCH(QString, logged);
    m_fx.add(1, "Gagnon", "Marie");
    QPointer<frmRepresentant> w = m_fx.open(m_opener.get());
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    typeInto(w->txtRep[3], "Gatineau");
    tabOut(w->txtRep[3]);
    Question seen;
    // Queued in both rows. At the end of the session it must stay unused, which the check on
    // seen.asked shows.
    answerNext(true, &seen);
    if (sessionEnd)
        SessionEnd::end();
    else
        modUtil::End_App();

    QCOMPARE(seen.asked, !sessionEnd);
    QVERIFY(w.isNull() || w->isUnloaded());
    // On a normal close the opener would be shown and would reread after a save. When the program
    // ends neither may happen, even in the row where the change is saved.
    QVERIFY(!m_opener->isVisible());
    QCOMPARE(m_opener->rereads, 0);
    QCOMPARE(m_fx.row(1).value("Re_Ville").toString(), storedVille);
    // The log entry is looked for as a part of the text, since other lines may surround it.
    if (logged.isEmpty())
        QCOMPARE(readLog(), QString());
    else
        QVERIFY2(readLog().contains(logged), qPrintable(readLog()));
}

void TestWindow::representativeCheck()
{
    // A representative from before codes existed, as the client screen finds it incomplete.
    m_fx.add(1, "Tremblay", "Luc");
    // The empty QVariant stores this representative without a code.
    m_fx.add(2, "Gagnon", "Marie", QVariant());
    g_s_Langue = "A";

    // Here the window is prepared from outside, step by step, instead of through the fixture's
    // open(): choose the representative, unlock, switch the buttons, name the form to return to,
    // then activate.
    frmRepresentant *w = formInstance<frmRepresentant>();
    // Looked up by the number kept as item data, because the position in the list depends on the
    // names.
    w->cboRepres->setCurrentIndex(w->cboRepres->findData(2));
    w->show();
    // True unlocks the boxes, as the comparison with Editing below confirms.
    w->Lock_UnLock_Controls(true);
    w->Set_CmdAction_Enabled(true);
    w->Set_CmdRep_Enabled(false);
    w->form_To_Show = m_opener.get();
    Fixture::activate(w);
    // The window must be active first, or the focus would not take effect yet.
    w->txtRep[6]->setFocus();

    QCOMPARE(stateOf(w), Editing);
    QCOMPARE(w->txtRep[0]->text(), QString("Gagnon"));
    QCOMPARE(w->txtRep[6]->text(), QString());
    // Its first texts, and the count caption.
    QCOMPARE(w->cmdAction[1]->text(), QString(" Enre&gistrer"));
    // Nothing here calls Init_Lang_REP(), so button and window title keep their French texts
    // although the language is English. The frame title with the count follows the language, and
    // is plural for 2.
    QCOMPARE(w->windowTitle(), QString("  Représentant"));
    QCOMPARE(w->fraRep[0]->title(), QString(" Representatives ( 2 ) "));

    QTest::keyClicks(w->txtRep[6], "GAG002");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());
    // The code was missing and is now stored, with the six characters that the check on leaving
    // the box asks for.
    QCOMPARE(m_fx.row(2).value("Re_Code").toString(), QString("GAG002"));
    QCOMPARE(stateOf(w), Viewing);
    // After saving, the list still stands on the same representative.
    QCOMPARE(w->cboRepres->currentText(), QString("Gagnon, Marie"));

    QTest::mouseClick(w->cmdToolBar[1], Qt::LeftButton);
    QVERIFY(w->isUnloaded());
    QVERIFY(m_opener->isVisible());
    // One save was made, so the opener rereads once, as in rereadOnce().
    QCOMPARE(m_opener->rereads, 1);
}

// Each language has its own help file, recognised by the title its text begins with.
void TestWindow::help_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");

    QTest::newRow("French") << "F"
                            << "aRepres.rtf"
                            << "Dossier des représentants";
    QTest::newRow("English") << "A"
                             << "aRepres - eng.rtf"
                             << "Representative File";
}

void TestWindow::help()
{
    QFETCH(QString, langue);
    QFETCH(QString, file);
    QFETCH(QString, title);

    const QString target = QDir(m_fx.folder()).filePath(file);
    // QFile::copy() does not overwrite an existing file and would return false, so an earlier copy
    // is removed first.
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(BREVIO_HELP_DIR "/") + file, target));
    g_s_Langue = langue;
    frmRepresentant *w = m_fx.open(m_opener.get());
    QTest::mouseClick(w->cmdHelp, Qt::LeftButton);

    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(boxTexts().join('\n')));
    QVERIFY(isFormLoaded<frmAide>());
    frmAide *aide = formInstance<frmAide>();
    QVERIFY(aide->isVisible());
    // The folder and the file name are joined without a separator, so g_s_Chemin_App has to end
    // with one.
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + file);
    QVERIFY(aide->TexteAide->toPlainText().startsWith(title));
    // The help must state the same rule for the code that the window applies.
    QVERIFY(
        aide->TexteAide->toPlainText().contains(langue == "A" ? "exactly 6 characters" : "exactement 6 caractères"));
    // The help opens beside the window, which stays.
    QVERIFY(w->isVisible());
}

void TestWindow::missingDatabase()
{
    // The file does not exist, and its path lies in the fixture's folder so that the message can
    // be searched for that folder below.
    g_s_Cnx_Assur = QDir(m_fx.folder()).filePath("absent.mdb") + ";Jet OLEDB:Database Password=essai";
    frmRepresentant *w = formInstance<frmRepresentant>();
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // A failed load is reported once, not once for each thing that could not be read.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(" ERREUR / Procedure : Form_Load\r\n"));
    // The message names the failing procedure but must not reveal where the database lies.
    QVERIFY(!shown[0].text.contains(m_fx.folder()));
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    // The window still comes up after the error, with an empty list.
    QVERIFY(w->isVisible());
    QCOMPARE(w->cboRepres->count(), 0);
}

// Builds the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
