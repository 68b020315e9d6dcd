#include "help_window.h"

#include "app_icon.h"

#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aide de Lexigril"));
    setWindowIcon(LoadAppIcon());

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("helpText"));
    text->setOpenLinks(false);
    text->setHtml(Contents());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    resize(460, 420);
}

HelpWindow::~HelpWindow() = default;

QString HelpWindow::Contents()
{
    return QString::fromUtf8(
        "<h3>Rechercher un mot</h3>"
        "<p>Saisissez un motif dans le champ puis appuyez sur Entrée ou cliquez sur "
        "<b>Rechercher</b>. Les mots du dictionnaire qui correspondent s'affichent dans une "
        "fenêtre de message.</p>"
        "<h3>Les trois sortes de motifs</h3>"
        "<ul>"
        "<li><b>Mot exact</b> : <tt>maison</tt> ne trouve que le mot maison.</li>"
        "<li><b>Mot à trous</b> : <tt>ma#s#n</tt>. Chaque <tt>#</tt> remplace exactement un "
        "caractère, ni plus ni moins : <tt>ma#s#n</tt> trouve maison, mais pas maisons.</li>"
        "<li><b>Mot partiel</b> : <tt>mais*</tt>. L'étoile termine le motif et remplace un ou "
        "plusieurs caractères, jamais aucun : <tt>mais*</tt> trouve maison et maisonnette, "
        "mais pas mais. Les caractères placés après l'étoile ne sont pas comparés ; chacun "
        "allonge seulement d'un caractère la longueur minimale du mot.</li>"
        "</ul>"
        "<h3>Bon à savoir</h3>"
        "<ul>"
        "<li>Au plus 30 mots sont affichés. Au-delà, précisez votre recherche.</li>"
        "<li>Les accents et les majuscules comptent : <tt>elan</tt> ne trouve pas élan, "
        "<tt>Paris</tt> ne trouve pas paris.</li>"
        "<li>Les espaces comptent aussi : un espace tapé en fin de motif ne trouve que des "
        "mots qui en ont un à cette place.</li>"
        "<li>Échap ou <b>Quitter</b> ferme Lexigril ; le clic droit ouvre « A propos de "
        "Lexigril ».</li>"
        "</ul>");
}

bool OpenHelpWindow(QWidget* owner)
{
    HelpWindow* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window)
        window = new HelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}

QString HelpFailedMessage()
{
    return QString::fromUtf8("Le démarrage de l'aide a échoué.");
}
