#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// Base of the program's windows. A window is loaded (created), shown, hidden and unloaded
// (closed through its own closing handler, then destroyed); each one is reached through one
// accessor, formInstance<T>(), that loads it on first use and loads a fresh one after an unload.
class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Closes through queryUnload(); false when the window refused to close.
    bool Unload();
    bool isUnloaded() const { return m_unloaded; }

    // Shows the window modally, through the message seam so that tests never block.
    int ShowModal();
    // Shows the window, restored and active when it was minimised.
    void showRestored();

    // Windows loaded at this moment, oldest first.
    static QList<Form *> loadedForms();
    // Unloads every window loaded at this moment, once each, oldest first.
    static void UnloadAll();

protected:
    // The window's closing handler: return false to stay open.
    virtual bool queryUnload() { return true; }
    // Last words before the window is destroyed (release connections...).
    virtual void formUnloaded() {}

    void closeEvent(QCloseEvent *event) override;
    // The dialog's own Enter/Escape handling is off: each window decides its keys.
    void keyPressEvent(QKeyEvent *event) override;
    // Escape does not end a modal window unless it asks for it.
    void reject() override;

    // The window's pointer: the hourglass while on, the normal one otherwise.
    void setHourglass(bool on);

    bool m_escapeCloses = false;

private:
    bool m_unloaded = false;
    bool m_closing = false;
};

template <typename T>
QPointer<T> &formSlot()
{
    static QPointer<T> slot;
    return slot;
}

// The one instance of a window, loaded on first use.
template <typename T>
T *formInstance()
{
    QPointer<T> &slot = formSlot<T>();
    if (!slot || slot->isUnloaded())
        slot = new T();
    return slot;
}

template <typename T>
bool isFormLoaded()
{
    const QPointer<T> &slot = formSlot<T>();
    return slot && !slot->isUnloaded();
}
