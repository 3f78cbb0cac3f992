/*
 * Shows help topics in a resizable viewer, with a coloured strip beside the text. Callers go
 * through the static ShowTopic, which obtains the form, shows it and only then loads the topic.
 * The constructor ends with Form_Load, which empties the text box and sets the captions.
 */
#include "frmAide.h"

#include "RichTextBox.h"
#include "modMain.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

frmAide::frmAide(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAide"));
    setWindowTitle(QStringLiteral("Ardenix Assurance - Aide"));
    setSizeGripEnabled(true);
    m_escapeCloses = true;
    resize(680, 560);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(36);
    Image1->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:0.6 #4f86c6, stop:1 #dce8f5);"));

    TexteAide = new RichTextBox(this);
    TexteAide->setObjectName(QStringLiteral("TexteAide"));
    TexteAide->setAccessibleName(QStringLiteral("Texte de l'aide"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addWidget(TexteAide, 1);

    Form_Load();
}

void frmAide::Form_Load()
{
    TexteAide->setFileName(QString());
    Init_Caption();
}

// ShowTopic does not call this, so a viewer already loaded keeps its captions until this runs
// again.
void frmAide::Init_Caption()
{
    if (g_s_Langue == QLatin1String("F")) {
        setWindowTitle(QStringLiteral("Ardenix Assurance - Aide"));
        TexteAide->setAccessibleName(QStringLiteral("Texte de l'aide"));
    } else if (g_s_Langue == QLatin1String("A")) {
        setWindowTitle(QStringLiteral("Ardenix Assurance - Help"));
        TexteAide->setAccessibleName(QStringLiteral("Help text"));
    }
}

void frmAide::ShowTopic(const QString &fileName)
{
    frmAide *aide = formInstance<frmAide>();
    if (aide->isUnloaded())
        return;
    aide->showRestored();
    // The name is appended as is, so g_s_Chemin_App must end with its separator. If loading
    // throws, the two calls that bring the viewer forward are not reached.
    aide->TexteAide->setFileName(g_s_Chemin_App + fileName);
    aide->raise();
    aide->activateWindow();
    QCoreApplication::processEvents();
}
