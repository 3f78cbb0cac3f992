#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// Base of the program's windows. A window is loaded (created), shown, hidden and unloaded
// (closed through its own closing handler, then destroyed); each one is reached through one
// accessor, formInstance<T>(), that loads it on first use and loads a fresh one after an unload.
//
// Loading may show an error box, whose event loop lets the user close the window being loaded.
// Such a window is destroyed only after its loading has returned, and formInstance<T>() hands it
// back unloaded: whoever asked for it checks isUnloaded() and leaves it alone.
class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Closes through queryUnload(); false when the window refused to close.
    bool Unload();
    bool isUnloaded() const { return m_unloaded; }
    // True while formInstance<T>() runs the window's constructor.
    bool isLoading() const { return m_loading; }

    // A window hidden and shown again comes back as it left (maximised or not), whatever the
    // window manager said of it meanwhile.
    void setVisible(bool visible) override;

    // Shows the window modally, through the message seam so that tests never block.
    int ShowModal();
    // Shows the window, restored and active when it was minimised.
    void showRestored();

    // Windows loaded at this moment, oldest first.
    static QList<Form *> loadedForms();
    // Unloads every window loaded at this moment, once each, oldest first.
    static void UnloadAll();

    // formInstance's bracket around one load: the first window constructed inside it is the one
    // being loaded.
    class Loading
    {
    public:
        Loading();
        ~Loading();
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;
        // The constructor returned: an unload asked for meanwhile takes effect now, the window
        // living on until the caller's event loop deletes it.
        void finished(Form *form);
    };

protected:
    // The window's closing handler: return false to stay open.
    virtual bool queryUnload() { return true; }
    // Last words before the window is destroyed (release connections...).
    virtual void formUnloaded() {}

    void closeEvent(QCloseEvent *event) override;
    // Enter presses the push or tool button that has the focus, as on Windows, else the window's default
    // button (QPushButton::setDefault); Escape closes the window as its close box does when
    // m_escapeCloses is set, and does nothing otherwise.
    void keyPressEvent(QKeyEvent *event) override;
    // Escape does not end a modal window unless it asks for it.
    void reject() override;

    // The window's pointer: the hourglass while on, the normal one otherwise.
    void setHourglass(bool on);

    bool m_escapeCloses = false;

private:
    bool m_unloaded = false;
    bool m_closing = false;
    bool m_loading = false;
    bool m_stateKept = false;
    Qt::WindowStates m_keptState;
    QRect m_keptGeometry;
    // Made the first time the window is shown again maximised.
    class KeptState;
    KeptState *m_keptStateBack = nullptr;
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
    if (!slot || slot->isUnloaded()) {
        Form::Loading loading;
        T *form = new T();
        slot = form;
        loading.finished(form);
    }
    return slot;
}

template <typename T>
bool isFormLoaded()
{
    const QPointer<T> &slot = formSlot<T>();
    return slot && !slot->isUnloaded();
}
