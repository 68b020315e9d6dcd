#include "app/help_text.h"

#include <cstddef>
#include <string_view>

namespace {

// The text as a list of blocks. Inline, `code` is a pattern as typed (<tt> in HTML, as it
// stands in plain text) and *words* are the names of controls (<b> in HTML, between
// guillemets in plain text). Heading texts are written in capitals where the plain text
// shows them: the plain form upper-cases nothing itself.
struct Block {
    enum class Kind { Heading, Paragraph, Item };
    Kind kind;
    std::string_view html;  // the heading as HTML shows it, or empty: the same as plain
    std::string_view text;
    int only = -1;          // a HelpFor value when the block belongs to one dialog only
};

constexpr int kQt = static_cast<int>(HelpFor::Qt);
constexpr int kWin32 = static_cast<int>(HelpFor::Win32);
using K = Block::Kind;

// UTF-8 throughout.
constexpr Block kBlocks[] = {
    {K::Heading, "Rechercher un mot", "RECHERCHER UN MOT"},
    {K::Paragraph, "",
     "Saisissez un motif dans le champ puis appuyez sur Entrée ou cliquez sur *Rechercher*. Les mots du "
     "dictionnaire qui correspondent s'affichent dans une fenêtre de message, ou dans la liste des "
     "réponses quand elle est ouverte."},

    {K::Heading, "Les trois sortes de motifs", "LES TROIS SORTES DE MOTIFS"},
    {K::Item, "", "Mot exact : `maison` ne trouve que le mot maison."},
    {K::Item, "",
     "Mot à trous : `ma#s#n`. Chaque `#` remplace exactement un caractère, ni plus ni moins : `ma#s#n` "
     "trouve maison, mais pas maisons."},
    {K::Item, "",
     "Mot partiel : `mais*`. L'étoile termine le motif et remplace un ou plusieurs caractères, jamais "
     "aucun : `mais*` trouve maison et maisonnette, mais pas mais. Les caractères placés après l'étoile ne "
     "sont pas comparés ; chacun allonge seulement d'un caractère la longueur minimale du mot."},

    {K::Heading, "Ignorer accents et tirets (Alt+I)", "IGNORER ACCENTS ET TIRETS (Alt+I)"},
    {K::Paragraph, "",
     "Une grille de mots croisés s'écrit en capitales, sans accents, tirets, apostrophes ni espaces. "
     "Cochez *Ignorer accents et tirets* pour taper le mot comme la grille l'écrit : les majuscules et les "
     "accents ne comptent plus (é, è, ê et ë valent e, ç vaut c), œ et æ prennent deux cases (oe, ae), et "
     "les tirets, les apostrophes, les espaces et les points des abréviations n'en prennent aucune. Les mots "
     "s'affichent tels qu'ils sont dans le dictionnaire."},
    {K::Item, "",
     "La grille montre E, une case vide, E : `e#e` trouve ère, été… ; `ecole` trouve école, "
     "`portemonnaie` porte-monnaie, `aujourdhui` aujourd'hui et `cad` c.-à-d."},
    {K::Item, "", "Une case inconnue s'écrit `#`, `?` ou `.` (point)."},
    {K::Item, "",
     "Chaque `*` remplace une ou plusieurs cases, où qu'il soit : `*son` trouve les mots qui finissent "
     "par son, `ma*n` ceux qui commencent par ma et finissent par n."},
    {K::Item, "", "Les espaces tapés avant ou après le motif ne comptent pas, et `MAISON` trouve maison."},

    {K::Heading, "Afficher toutes les réponses (Alt+T)", "AFFICHER TOUTES LES RÉPONSES (Alt+T)"},
    {K::Paragraph, "",
     "Quand on ne connaît que quelques lettres, les réponses dépassent vite la trentaine. Cochez *Afficher "
     "toutes les réponses* : une liste s'ouvre sous les cases et montre tous les mots qui correspondent au "
     "motif, dans l'ordre du dictionnaire, au fur et à mesure que vous tapez ; la ligne au-dessus dit "
     "combien il y en a. Entrée et *Rechercher* mettent la liste à jour sans ouvrir de fenêtre de message. "
     "La fenêtre peut alors être agrandie en hauteur."},
    {K::Item, "", "Tab mène à la liste ; les flèches, Page préc., Page suiv., Début et Fin s'y déplacent, et une "
                  "lettre tapée mène au premier mot qui commence par elle."},
    {K::Item, "", "Ctrl+C ou *Copier* (clic droit) copie les mots choisis, un par ligne ; Maj et Ctrl avec la "
                  "souris ou les flèches en choisissent plusieurs."},
    {K::Item, "", "Entrée ou un double clic sur un mot le copie seul."},
    {K::Item, "", "Décochée, la case referme la liste et la fenêtre reprend sa taille."},

    {K::Heading, "Chercher par la définition (Alt+D)", "CHERCHER PAR LA DÉFINITION (Alt+D)"},
    {K::Paragraph, "",
     "La liste ouverte, tapez dans *Définition* la définition imprimée à côté de la grille, telle "
     "qu'elle est : les mots qu'elle désigne passent en tête de la liste, les plus probables d'abord, "
     "les plus sûrs en gras, et la ligne au-dessus dit combien sont liés à la définition. Les autres "
     "suivent, ceux que les grilles emploient le plus d'abord. Lexigril s'appuie sur les synonymes, les "
     "définitions du Littré, les formes des mots (un pluriel appelle un pluriel, un verbe conjugué la même "
     "personne) et ce que les grilles ont déjà dit : des définitions connues avec leurs réponses et les "
     "mots qu'elles demandent le plus (données de La Petite Case (lapetitecase.fr), CC BY 4.0). Le poids "
     "de chaque indice a été ajusté sur des milliers de grilles publiées."},
    {K::Item, "", "La grille montre P, une case vide, R, une case vide, E, et la définition dit « Joyau » : "
                  "`p?r?e` et `Joyau` mettent perle en tête."},
    {K::Item, "", "Sans motif, la liste montre les mots liés à la définition, de toutes longueurs."},
    {K::Item, "", "Pourquoi un mot lié l'est : la souris posée sur lui le dit, par exemple synonyme de "
                  "joyau, ou défini par « pierre fine » (Littré) ; la ligne sous la liste le dit du mot "
                  "choisi au clavier, et un lecteur d'écran le lit après le mot."},
    {K::Item, "", "Les jeux de mots, les noms propres et les sigles échappent souvent au classement : "
                  "la liste reste complète, vérifiez plus bas."},

    {K::Heading, "Bon à savoir", "BON À SAVOIR"},
    {K::Item, "", "Au plus 30 mots sont affichés dans la fenêtre de message. Au-delà, précisez votre recherche, "
                  "ou cochez *Afficher toutes les réponses*."},
    {K::Item, "",
     "Sans l'option, les accents et les majuscules comptent : `elan` ne trouve pas élan, `Paris` ne "
     "trouve pas paris."},
    {K::Item, "",
     "Sans l'option, les espaces comptent aussi : un espace tapé en fin de motif ne trouve que des mots "
     "qui en ont un à cette place."},
    {K::Item, "",
     "Échap ou *Quitter* ferme Lexigril ; le clic droit ouvre « A propos de Lexigril ». Échap ferme aussi "
     "cette aide.",
     kQt},
    {K::Item, "", "Échap ou *Quitter* ferme Lexigril ; le menu système (Alt+Espace) ouvre « A propos de "
                  "Lexigril ».",
     kWin32},

    {K::Heading, "Le dictionnaire", "LE DICTIONNAIRE"},
    {K::Paragraph, "",
     "Les mots viennent du dictionnaire français de Dicollecte (hunspell-fr 7.0, licence MPL-2.0) et de la "
     "liste wfrench de Debian (licence GPL-2.0-or-later)."},
};

// The inline marks of one block: `code` and *name*.
std::string Inline(std::string_view text, bool html)
{
    std::string out;
    bool inCode = false;
    bool inName = false;
    for (const char c : text) {
        if (c == '`') {
            if (html)
                out += inCode ? "</tt>" : "<tt>";
            inCode = !inCode;
        } else if (c == '*' && !inCode) {
            if (html)
                out += inName ? "</b>" : "<b>";
            else
                out += inName ? "\xC2\xBB" : "\xC2\xAB"; // » «
            inName = !inName;
        } else if (html && c == '<') {
            out += "&lt;";
        } else if (html && c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

bool Shown(const Block& block, HelpFor dialog)
{
    return block.only < 0 || block.only == static_cast<int>(dialog);
}

} // namespace

std::string HelpHtml(HelpFor dialog)
{
    std::string out;
    bool inList = false;
    for (const Block& block : kBlocks) {
        if (!Shown(block, dialog))
            continue;
        if (inList && block.kind != K::Item) {
            out += "</ul>";
            inList = false;
        }
        switch (block.kind) {
        case K::Heading:
            out += "<h3>" + Inline(block.html.empty() ? block.text : block.html, true) + "</h3>";
            break;
        case K::Paragraph:
            out += "<p>" + Inline(block.text, true) + "</p>";
            break;
        case K::Item:
            if (!inList)
                out += "<ul>";
            inList = true;
            out += "<li>" + Inline(block.text, true) + "</li>";
            break;
        }
    }
    if (inList)
        out += "</ul>";
    return out;
}

std::string HelpPlainText(HelpFor dialog)
{
    std::string out;
    for (const Block& block : kBlocks) {
        if (!Shown(block, dialog))
            continue;
        switch (block.kind) {
        case K::Heading:
            if (!out.empty())
                out += '\n';
            out += Inline(block.text, false);
            break;
        case K::Paragraph:
            out += Inline(block.text, false);
            break;
        case K::Item:
            out += "\xE2\x80\xA2 " + Inline(block.text, false); // •
            break;
        }
        out += '\n';
    }
    if (!out.empty())
        out.pop_back();
    return out;
}
