// The dispatch of the main window's menu and tool bars: one table from tool id to what the
// entry opens. A form entry names the form; the form itself is registered in the session's
// opener table (Session::openers) under that name by the part of the program that builds
// it. Until it is registered, the entry shows that the part is not yet available.
#pragma once

#include <QtCore/QString>
#include <vector>

class QWidget;

namespace tv::common { class Session; }

namespace tv::shell {

using common::Session;

enum class Nazorg {
    Geen,
    Reminder,                 // Reminder when the reminder window is shown
    ReadUserGegevensReminder, // ReadUserGegevens, then Reminder when shown
};

enum class ToolSoort {
    Formulier,          // the form named in `formulier`, through the opener table
    Administratiekiezen, // the change of administration
    Afsluiten,          // ends the program
    Telebank,           // the form, only when CheckTelebankRekeningen passes
};

struct ToolActie {
    QString id;        // "ID_Rekeningschema"
    QString formulier; // "frmGrootboek"
    ToolSoort soort = ToolSoort::Formulier;
    Nazorg nazorg = Nazorg::Geen;
};

// Every tool id of the menus, in menu order.
const std::vector<ToolActie>& DispatchTabel();
// The entry of a tool id (compared exactly), or nullptr.
const ToolActie* ZoekToolActie(const QString& id);
// The menu-title ids (a click only refreshes).
bool IsMenuTitel(const QString& id);

// The second tool bar: button key -> form.
struct ToolbarKnop {
    QString key;
    QString tooltip;
    QString formulier;
};
const std::vector<ToolbarKnop>& ToolbarKnoppen();

// The message of an entry whose part is not there yet.
QString NietBeschikbaarTekst();

// Opens the form registered under `formulier` modally. Without a registration the
// not-yet-available message is shown; an error while it opens or runs shows the
// unexpected-error message. True when the form was opened.
bool OpenFormulier(Session& s, const QString& formulier, QWidget* parent);

// The precondition of the bank statement import: the three ledger links of the settings
// are filled; otherwise a message says which are present.
bool CheckTelebankRekeningen(Session& s, QWidget* parent = nullptr);

// Registers the forms of this part of the program that the dispatch opens (about box,
// printer set-up, help, web site), leaving entries a caller put there already.
void RegistreerShellFormulieren(Session& s);

// The product's web site.
inline const QString WebsiteAdres = QStringLiteral("https://www.tresvana.nl/");

} // namespace tv::shell
