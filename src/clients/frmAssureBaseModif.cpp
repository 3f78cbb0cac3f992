#include "frmAssureBaseModif.h"

#include "db/Recordset.h"
#include "frmAssureBase.h"
#include "modMain.h"
#include "modUtil.h"
#include "WidgetHelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmAssureBaseModif");
}

frmAssureBaseModif::frmAssureBaseModif(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAssureBaseModif"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral(" Modification du client"));
    resize(520, 240);

    lblClient = new QLabel(this);
    lblClient->setObjectName(QStringLiteral("lblClient"));
    lblClient->setTextFormat(Qt::PlainText);
    cmdFermer = WidgetHelpers::commandButton(this, QStringLiteral("cmdFermer"));
    cmdFermer->setText(QStringLiteral(" &Fermer "));
    connect(cmdFermer, &QPushButton::clicked, this, [this] { Unload(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblClient, 1);
    layout->addWidget(cmdFermer, 0, Qt::AlignRight);
}

void frmAssureBaseModif::Init_Assure(db::Recordset &rst_Assure)
{
    modUtil::Trap(Module, QStringLiteral("Init_Assure"), [&] {
        lblClient->setText(QString::number(m_lngNoAssure) + QStringLiteral("  ")
                           + rst_Assure.text(QStringLiteral("As_Nom")) + QStringLiteral(", ")
                           + rst_Assure.text(QStringLiteral("As_Prenom")));
    });
    unsetCursor();
}

void frmAssureBaseModif::Init_Lang_AssureModif()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_AssureModif"), [&] {
        if (g_s_Langue == QLatin1String("F")) {
            setWindowTitle(QStringLiteral(" Modification du client"));
            cmdFermer->setText(QStringLiteral(" &Fermer "));
        } else if (g_s_Langue == QLatin1String("A")) {
            setWindowTitle(QStringLiteral(" Edit customer"));
            cmdFermer->setText(QStringLiteral(" &Close "));
        }
    });
}

bool frmAssureBaseModif::queryUnload()
{
    modUtil::Trap(Module, QStringLiteral("Form_QueryUnload"), [&] {
        frmAssureBase *screen = frmAssureBase::loaded();
        if (g_b_Fin_App || !screen)
            return;
        screen->show();
        QCoreApplication::processEvents();
    });
    return true;
}
