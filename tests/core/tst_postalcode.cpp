/*
 * Drives one PostalCodeBox with key clicks, pastes, drops and input-method commits, and compares
 * what it displays with what it gives to store. Each test slot reads its rows from the matching
 * _data slot, and Qt Test runs init() and cleanup() around each row, so a row starts with a new
 * window and box in m_window and m_box. The typing and pasting tests go through load(), which sets
 * the code, the focus and the caret before the input is sent. Typed results are also checked by
 * loading the stored value into a second box.
 */
#include "PostalCodeBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The display with all six places open. Rows that expect it after some input say that nothing of
// that input was taken.
const QString Empty = QStringLiteral("___ ___");

}  // namespace

// The postal-code box as the user works it: what it shows, what it gives to store, and what a
// stored code shows again.
class TestPostalCode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void storedValues_data();
    void storedValues();
    void pasting_data();
    void pasting();
    void inputMethod_data();
    void inputMethod();

private:
    // The box as loaded from a stored code, with the focus.
    void load(const QString &stored);
    // The code shown and given to store is shown the same once stored and loaded again.
    void checkReload(const QString &shown, const QString &value);

    // Owns the layout and the box. Both pointers are valid only between init() and cleanup().
    QWidget *m_window = nullptr;
    PostalCodeBox *m_box = nullptr;
};

void TestPostalCode::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_box = new PostalCodeBox(m_window);
    layout->addWidget(m_box);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    // The box can hold the focus only in an active window, so a window that does not become active
    // fails the row here instead of in a later comparison.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestPostalCode::cleanup()
{
    // The box is a child of the window and goes with it, so m_box must only be cleared, not
    // deleted.
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

void TestPostalCode::load(const QString &stored)
{
    m_box->setStoredValue(stored);
    m_box->setFocus();
    // Set last, so that neither the loaded text nor the focus decides where the first key lands.
    m_box->setCursorPosition(0);
}

void TestPostalCode::checkReload(const QString &shown, const QString &value)
{
    // A box of its own, so that nothing remembered by m_box can hide a loss in the stored value. A
    // failed comparison leaves only this helper, not the test that called it.
    PostalCodeBox again;
    again.setStoredValue(value);
    QCOMPARE(again.displayText(), shown);
    QCOMPARE(again.storedValue(), value);
}

void TestPostalCode::typing_data()
{
    QTest::addColumn<QString>("stored");  // loaded before the keys
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");

    // Sends one click per character, the blank included, so "H2X 1Y4" is seven keys and "h2x1y4"
    // is six.
    auto typed = [](const QString &text) {
        QTestEventList keys;
        keys.addKeyClicks(text);
        return keys;
    };
    // Ctrl+A comes first, so the first accepted key replaces the whole loaded code.
    auto overAll = [](const QString &text) {
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        keys.addKeyClicks(text);
        return keys;
    };
    // Home and Right put the caret between the first two characters. In "H2X 1Y4" the next key
    // then meets the 2, and a 7 gives "H7X 1Y4".
    auto fromSecondPlace = [] {
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_Right);
        return keys;
    };
    QTestEventList digitOver = fromSecondPlace();
    digitOver.addKeyClicks("7");
    QTestEventList letterOver = fromSecondPlace();
    letterOver.addKeyClicks("k");
    QTestEventList deleted = fromSecondPlace();
    deleted.addKeyClick(Qt::Key_Delete);

    QTest::newRow("nothing") << "" << QTestEventList() << Empty << "";
    QTest::newRow("small letters") << "" << typed("h2x1y4") << "H2X 1Y4"
                                   << "H2X 1Y4";
    QTest::newRow("with its blank") << "" << typed("H2X 1Y4") << "H2X 1Y4"
                                    << "H2X 1Y4";
    // Open places at the end are not stored: "H2X ___" gives "H2X", without blanks after it.
    QTest::newRow("first half") << "" << typed("h2x") << "H2X ___"
                                << "H2X";
    // The blank between the halves is stored as soon as a place after it is filled.
    QTest::newRow("four places") << "" << typed("h2x1") << "H2X 1__"
                                 << "H2X 1";
    // Each refused key leaves the caret where it was; nothing slides to a later place.
    QTest::newRow("digits first") << "" << typed("123abc") << "A__ ___"
                                  << "A";
    // The blank is refused at the second place, so the 2 that follows still lands there.
    QTest::newRow("blank too early") << "" << typed("h 2x1y4") << "H2X 1Y4"
                                     << "H2X 1Y4";
    // The second h meets a digit's place and is refused. The 2 then fills that place.
    QTest::newRow("a letter twice") << "" << typed("hh2x1y4") << "H2X 1Y4"
                                    << "H2X 1Y4";
    QTest::newRow("beyond the last place") << "" << typed("h2x1y4k") << "H2X 1Y4"
                                           << "H2X 1Y4";
    QTest::newRow("all chosen, a new code") << "K1A 0B1" << overAll("h2x1y4") << "H2X 1Y4"
                                            << "H2X 1Y4";
    // A digit cannot start a code, and a refused key must not erase the selected code either.
    QTest::newRow("all chosen, a digit first") << "K1A 0B1" << overAll("1") << "K1A 0B1"
                                               << "K1A 0B1";
    QTest::newRow("a place typed over") << "H2X 1Y4" << digitOver << "H7X 1Y4"
                                        << "H7X 1Y4";
    QTest::newRow("a letter on a digit") << "H2X 1Y4" << letterOver << "H2X 1Y4"
                                         << "H2X 1Y4";
    // Delete opens the place without pulling the later characters forward. The open place is
    // stored as a blank, "H X 1Y4", which keeps the X third when the code is loaded again.
    QTest::newRow("a place emptied") << "H2X 1Y4" << deleted << "H_X 1Y4"
                                     << "H X 1Y4";
}

void TestPostalCode::typing()
{
    QFETCH(QString, stored);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, value);

    load(stored);
    keys.simulate(m_box);
    QCOMPARE(m_box->displayText(), shown);
    QCOMPARE(m_box->storedValue(), value);
    // Comes last, after the box itself has been compared, so a failure here points to the
    // reloading.
    checkReload(shown, value);
}

void TestPostalCode::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << "" << Empty;
    QTest::newRow("complete") << "H2X 1Y4"
                              << "H2X 1Y4";
    QTest::newRow("small letters") << "h2x 1y4"
                                   << "H2X 1Y4";
    // The fourth character belongs after the blank, so the 1 is shown there and the blank is put
    // in.
    QTest::newRow("without its blank") << "H2X1Y4"
                                       << "H2X 1Y4";
    QTest::newRow("a dash for the blank") << "K1A-0B1"
                                          << "K1A 0B1";
    QTest::newRow("blanks after it") << "H2X 1Y4  "
                                     << "H2X 1Y4";
    QTest::newRow("first half") << "H2X"
                                << "H2X ___";
    // Blanks in the stored text hold places open. By position, " 1  2 3" has the 1 second, the
    // separating blank fourth, the 2 fifth and the 3 seventh, which shows "_1_ 2_3".
    QTest::newRow("open places") << " 1  2 3"
                                 << "_1_ 2_3";
    QTest::newRow("two open places before a letter") << "  X 1Y4"
                                                     << "__X 1Y4";
    QTest::newRow("too long") << "H2X 1Y4Z"
                              << "H2X 1Y4";
    // A character that does not suit its place leaves it open: the 9 and 2 fall on letters'
    // places, the 0 on a digit's. After the blank, the 1 fits and the last 0 does not, giving "_0_
    // 1__".
    QTest::newRow("a zip code") << "90210"
                                << "_0_ 1__";
}

void TestPostalCode::storedValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    // Both spies are set up before the loading, since they record only signals sent after they
    // exist.
    QSignalSpy changed(m_box, &QLineEdit::textChanged);
    QSignalSpy edited(m_box, &QLineEdit::textEdited);
    m_box->setStoredValue(stored);
    QCOMPARE(m_box->displayText(), shown);
    // A loading that leaves the display empty sends no textChanged and any other sends exactly
    // one. None counts as an edit by the user.
    QCOMPARE(changed.count(), shown == Empty ? 0 : 1);
    QCOMPARE(edited.count(), 0);
    QVERIFY(!m_box->isModified());
    // Saved again untouched, the code stays as it was stored.
    QCOMPARE(m_box->storedValue(), stored);

    // Cleared for a new entry, the box gives nothing to store.
    m_box->clear();
    // The text kept from the loading must go too. Otherwise "90210" would still be given to store
    // from an empty box.
    QCOMPARE(m_box->storedValue(), QString());

    // Once the user changes the box, what it shows is stored.
    m_box->setStoredValue(stored);
    m_box->setFocus();
    // Choosing all makes the result the same for each row, whatever the stored text left in the
    // places.
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_box, QStringLiteral("k1a"));
    QCOMPARE(m_box->storedValue(), QString("K1A"));
}

void TestPostalCode::pasting_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("stored");  // loaded, then all chosen; a drop lands on the first place
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // One text to insert and the display expected, whichever way it is inserted.
    struct Case {
        const char *name;
        QString stored;
        QString text;
        QString shown;
    };
    // A text is taken whole or refused whole, unlike single keys: "123abc" typed gives "A__ ___",
    // but pasted it changes nothing. Blanks and a line end around a code are dropped, while a
    // character too many refuses the text.
    const Case cases[] = {
        {"complete", "", "H2X 1Y4", "H2X 1Y4"},
        {"without its blank", "", "h2x1y4", "H2X 1Y4"},
        {"within blanks and a line end", "", " H2X 1Y4\n", "H2X 1Y4"},
        {"first half", "", "H2X", "H2X ___"},
        {"digits first", "", "123abc", Empty},
        {"a word", "", "Montréal", Empty},
        {"too long", "", "H2X 1Y4 5", Empty},
        {"over a code", "K1A 0B1", "H2X1Y4", "H2X 1Y4"},
        {"garbage over a code", "K1A 0B1", "123abc", "K1A 0B1"},
    };
    // Crosses the three ways with the nine cases, 27 rows in all, named like "menu, too long".
    for (const char *way : {"keys", "menu", "drop"})
        for (const Case &c : cases)
            QTest::addRow("%s, %s", way, c.name) << QString(way) << c.stored << c.text << c.shown;
}

void TestPostalCode::pasting()
{
    QFETCH(QString, way);
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    load(stored);
    m_box->selectAll();
    if (way == "drop") {
        QMimeData mime;
        mime.setText(text);
        // The event only points to the mime data, which must therefore live until the event is
        // handled. One pixel from the left edge, at half the height, is on the first place.
        QDropEvent drop(QPointF(1, m_box->height() / 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Outside a real drag the application does not deliver drops; hand it to the box itself.
        static_cast<QObject *>(m_box)->event(&drop);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (way == "keys") {
            QTest::keySequence(m_box, QKeySequence::Paste);
        } else {
            const QPoint at(5, 5);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, m_box->mapToGlobal(at));
            QApplication::sendEvent(m_box, &click);
            // The popup is looked up once sendEvent() has returned, so the box must open its menu
            // without waiting for it to close.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = nullptr;
            // The text is searched, not compared whole, because it can also hold a mnemonic mark
            // and a shortcut. It is the English text, so a translated menu would fail the check
            // below.
            for (QAction *action : menu->actions())
                if (action->text().contains("Paste"))
                    paste = action;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        }
    }
    QCOMPARE(m_box->displayText(), shown);
}

void TestPostalCode::inputMethod_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a digit first") << "1" << Empty;
    QTest::newRow("a letter") << "h"
                              << "H__ ___";
    QTest::newRow("a whole code") << "h2x1y4"
                                  << "H2X 1Y4";
    // Committed in one piece, the text is refused whole as a paste is, where the same characters
    // typed would leave an A.
    QTest::newRow("digits first") << "123abc" << Empty;
}

void TestPostalCode::inputMethod()
{
    QFETCH(QString, committed);
    QFETCH(QString, shown);

    load(QString());
    // An input method delivers its text in one event without key presses, so checks made on keys
    // alone would not see it.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(m_box, &commit);
    QCOMPARE(m_box->displayText(), shown);
}

QTEST_MAIN(TestPostalCode)
#include "tst_postalcode.moc"
