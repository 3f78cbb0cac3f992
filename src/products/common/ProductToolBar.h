#pragma once

#include <QVector>
#include <QWidget>
#include <functional>

class Form;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The toolbar of a calculator form: 0 quit, 1 close, 2 back to the clients, 3 view/print,
// 4 save, and the help button; with the form's three red notices (invalid information,
// recomputed premiums, save to be made). Each form gives the captions and handles 3, 4 and help.
class ProductToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ProductToolBar(Form *form);

    // What a French-only form shows: the captions of buttons 0 to 4 and of the help button, and
    // its invalid-information notice.
    struct TextesFrancais {
        QStringList boutons;
        QString aide;
        QString invalide;
    };

    // A new toolbar attached to the form: the form's names for its buttons and notices, the
    // buttons to the form's handlers, and its French texts when it gives them (a bilingual form
    // sets its own with its language).
    template <class F>
    static ProductToolBar *attacher(F *form, void (F::*clic)(int), void (F::*aide)(),
                                    const TextesFrancais *francais = nullptr)
    {
        auto *bar = new ProductToolBar(form);
        form->picToolBar = bar;
        form->cmdToolBar = bar->cmdToolBar;
        form->cmdHelp = bar->cmdHelp;
        form->lblInvalide = bar->lblInvalide;
        form->lblSaveAfaire = bar->lblSaveAfaire;
        form->lblReCalcul = bar->lblReCalcul;
        connect(bar, &ProductToolBar::clicked, form, clic);
        connect(bar, &ProductToolBar::helpClicked, form, aide);
        if (francais)
            bar->Textes_Francais(*francais);
        return bar;
    }

    QVector<QPushButton *> cmdToolBar;
    QPushButton *cmdHelp = nullptr;
    QLabel *lblInvalide = nullptr;
    QLabel *lblSaveAfaire = nullptr;
    QLabel *lblReCalcul = nullptr;

    // The French captions, with the tips and notices every French-only form gives them.
    void Textes_Francais(const TextesFrancais &textes);

    // The row of the three notices, above the form's tabs: invalid information to the left, the
    // recomputed premiums and the save to be made to the right.
    QHBoxLayout *rangeeAvis() const;

    // The same client came back changed and his premiums were computed again: the submission
    // waits to be saved, and both notices say so.
    void Primes_Recalculees(bool &bDataChanged);

    // Buttons 0 to 4 on or off together (while the form fills itself from a stored submission).
    void ToolBar_Enable_Disable(bool bEnable);

    // Button 0: the program ends.
    static void quit();
    // Button 1: no submission waits any more; the form unloads.
    void close();
    // Button 2: the form hides and the client screen comes back, told whether the product's
    // submission waits to be saved.
    void backToClients(const QString &sNomProduit, bool bSaveA_Faire);

    // Buttons 0 to 2, alike on every form: true when Index is one of them. `changement` evaluates
    // whether the product's submission waits to be saved, for the client screen.
    bool boutonCommun(int Index, const QString &sNomProduit, const std::function<bool()> &changement);

    // Button 3's last steps: the illustration's rows prepared under the hourglass and the form's
    // progress text, then the preview window shown modally with the report `cdRapport` of the
    // client `sClient`. Nothing is shown when the preparation failed: its rows are of no use, or of
    // another client. A request made while one is prepared (the preparation lets events run) does
    // nothing.
    void voirImprimer(const QString &cdRapport, const QString &sClient, const std::function<bool()> &preparer,
                      const std::function<void(const QString &)> &statut);

signals:
    void clicked(int index);
    void helpClicked();

protected:
    // A product form on screen: its illustration's texts are laid out while the user works on it.
    void showEvent(QShowEvent *event) override;

private:
    Form *m_form;
    bool m_rapportEnCours = false;
};

// A bold red notice, hidden until the form shows it.
QLabel *redNotice(QWidget *parent, const QString &name);
